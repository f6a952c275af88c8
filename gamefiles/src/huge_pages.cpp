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
    constexpr std::size_t kPage = 4096;
    // Below this a thread costs more than the faults it takes over.
    constexpr std::size_t kWorthThreads = std::size_t{8} << 20;
    // Pages faulted by one thread at a time: one huge page.
    constexpr std::size_t kPiecePages = (std::size_t{2} << 20) / kPage;
    if (!data || bytes < kWorthThreads) return;
    auto* bytes_at = static_cast<volatile unsigned char*>(data);
    core::fan_out_ranges((bytes + kPage - 1) / kPage, kPiecePages, [&](std::size_t first, std::size_t end) {
        for (std::size_t page = first; page < end; ++page) bytes_at[page * kPage] = 0;
    });
}

}  // namespace rk::gamefiles
