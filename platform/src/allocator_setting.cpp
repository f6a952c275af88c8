// The heap's setting for the whole process.
#include "allocator_setting.hpp"

#include <malloc.h>

#include <cstddef>

namespace rk::platform {

namespace {

// Allocations of this size or more are mappings of their own.
constexpr std::size_t kOwnMappingBytes = std::size_t{1} << 20;
// Free space at the top of a heap is kept up to this size, not given back.
constexpr std::size_t kKeptHeapTopBytes = std::size_t{2} << 20;

}  // namespace

void use_own_mappings_for_large_buffers() {
    // Large buffers (a map pass, a decoded bitmap, an answer of tens of megabytes) come from their own
    // mappings and go back to the system when freed. By default the allocator raises this bound to the size
    // of the largest buffer freed so far, and every worker thread's arena then keeps such buffers after
    // their call: after the seventeen map modes of a full-size map that held some 150 MiB that nothing used.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
    // Fixing that bound also fixes the trim bound at 128 KiB, so a parse that frees a file's small strings
    // gave their pages back and the next file faulted them in again: a third of a script pass. A few
    // megabytes kept at each heap's top cost little beside that.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptHeapTopBytes));
}

}  // namespace rk::platform
