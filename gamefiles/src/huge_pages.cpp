// The huge-page hint for large buffers.
#include "huge_pages.hpp"

#include <sys/mman.h>

#include <algorithm>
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
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t start = begin & ~(kPage - 1);
    const std::uintptr_t end = (begin + bytes + kPage - 1) & ~(kPage - 1);
    core::fan_out_ranges((end - start) / kPage, kPiecePages, [&](std::size_t first, std::size_t last) {
        const std::uintptr_t from = start + first * kPage;
        // One call faults a whole range in, where a write per page traps
        // into the system once per page: on some virtual machines each trap
        // costs more than zeroing the page.
        if (madvise(reinterpret_cast<void*>(from), (last - first) * kPage, MADV_POPULATE_WRITE) == 0) return;
        // A system without the call gets a write per page, of a byte of the
        // buffer's own: the page's first bytes may belong to another.
        for (std::uintptr_t page = from; page < start + last * kPage; page += kPage) {
            auto* byte = reinterpret_cast<volatile unsigned char*>(std::max(page, begin));
            *byte = *byte;
        }
    });
}

}  // namespace rk::gamefiles
