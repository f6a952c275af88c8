// The huge-page hint for large buffers.
#include "huge_pages.hpp"

#include <sys/mman.h>

#include <cstdint>

#include "core/src/fan_out.hpp"

namespace rk::gamefiles {

void advise_huge_pages(void* data, std::size_t bytes) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    if (!data || bytes < 2 * kHugePage) return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void fault_in_pages(void* data, std::size_t bytes) {
    constexpr std::uintptr_t kPage = 4096;
    // Below this the faults cost little.
    constexpr std::size_t kWorthIt = std::size_t{64} << 10;
    // Populated by one thread at a time.
    constexpr std::size_t kPiecePages = (std::size_t{8} << 20) / kPage;
    if (!data || bytes < kWorthIt) return;
    const auto start = reinterpret_cast<std::uintptr_t>(data) & ~(kPage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes + kPage - 1) & ~(kPage - 1);
    core::fan_out_ranges((end - start) / kPage, kPiecePages, [&](std::size_t first, std::size_t last) {
        auto* at = reinterpret_cast<unsigned char*>(start + first * kPage);
        const std::size_t length = (last - first) * kPage;
        // One call faults a whole range in, where a write per page traps
        // into the system once per page: on some virtual machines each trap
        // costs more than zeroing the page. A system without the call gets
        // the writes.
        if (madvise(at, length, MADV_POPULATE_WRITE) == 0) return;
        auto* page = static_cast<volatile unsigned char*>(at);
        for (std::size_t offset = 0; offset < length; offset += kPage) page[offset] = page[offset];
    });
}

}  // namespace rk::gamefiles
