// The huge-page hint for large buffers.
#include "huge_pages.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace rk::map {

// Start rounds up and end rounds down to 2 MiB: a buffer from 0x300000 to 0x900000 advises
// 0x400000 to 0x800000, so memory next to the buffer is left alone.
void advise_huge_pages(void* data, std::size_t bytes) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    if (!data || bytes < 2 * kHugePage) return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace rk::map
