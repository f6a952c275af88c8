/*
 * Turns a file's size into an estimate of the memory its reading needs and compares that with a
 * budget. require_memory_for_file lets small files through at once; for others it takes the budget
 * from call_memory_budget and throws the sentence memory_refusal builds. The one shared state is
 * an atomic override: while nonzero it replaces the system's figure and also switches off the
 * small-file shortcut.
 */
#include "memory_budget.hpp"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <limits>

namespace rk::core {

namespace {

// 0: none.
std::atomic<std::uint64_t> budget_override{0};

// MemAvailable of /proc/meminfo (free memory and the caches the kernel can
// drop), else the free pages.
std::uint64_t available_memory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string name;
    std::uint64_t kib = 0;
    std::string unit;
    // Reading the rest of the line each time puts the next name at a line start. A file that
    // cannot be opened or parsed ends the loop and leads to the page count.
    while (meminfo >> name >> kib) {
        std::getline(meminfo, unit);
        if (name == "MemAvailable:") return kib * 1024;
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long page = sysconf(_SC_PAGESIZE);
    // With no figure to go by, the maximum is returned, so an unknown amount does not refuse
    // ordinary files.
    if (pages <= 0 || page <= 0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page);
}

std::string megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

}  // namespace

std::uint64_t call_memory_budget() {
    // An override is used whole, not halved; storing 0 equals clearing it.
    if (const std::uint64_t forced = budget_override.load()) return forced;
    return available_memory() / 2;
}

void override_memory_budget(std::optional<std::uint64_t> bytes) { budget_override.store(bytes.value_or(0)); }

std::optional<std::string> memory_refusal(std::string_view file, std::uint64_t bytes, std::uint64_t budget) {
    // Checked by division first, since a wrapped product could look small enough to fit. Needing
    // exactly the budget passes: under 100, 5 bytes fit and 6 (120) do not.
    const bool beyond_counting = bytes > std::numeric_limits<std::uint64_t>::max() / kReaderBytesPerFileByte;
    if (!beyond_counting && bytes * kReaderBytesPerFileByte <= budget) return std::nullopt;
    std::string out = "The file ";
    out.append(file).append(" (").append(megabytes(bytes)).append(") is too large to read: reading it needs about ");
    out.append(beyond_counting ? std::string("more memory than any machine has")
                               : megabytes(bytes * kReaderBytesPerFileByte) + " of memory");
    out.append(", and ").append(megabytes(budget)).append(" are free for it");
    return out;
}

void require_memory_for_file(std::string_view file, std::uint64_t bytes) {
    // A tree holds tens of thousands of small files: reading /proc/meminfo for
    // each would cost more than the parse, and no machine lacks this much.
    constexpr std::uint64_t kAlwaysFits = std::uint64_t{64} << 20;
    // The shortcut ends at 3355443 bytes, 64 MiB divided by 20.
    if (budget_override.load() == 0 && bytes <= kAlwaysFits / kReaderBytesPerFileByte) return;
    if (auto refusal = memory_refusal(file, bytes, call_memory_budget())) throw MemoryBudgetExceeded(*refusal);
}

}  // namespace rk::core
