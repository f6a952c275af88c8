// What one call may take of the machine's memory. A script reader holds a
// file several times over while it parses and describes it; before it reads
// one it asks whether a file of that size fits in what the machine has free,
// so that a huge file is refused with its name instead of the process
// running out of memory (an allocation that fails inside a destructor ends
// the process, whatever catches the error above it).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rk::core {

// The memory a script reader may hold per byte of the file it reads: the
// parse tree, the records and the answer together.
inline constexpr std::uint64_t kReaderBytesPerFileByte = 20;

// A file too large for the memory free; the dispatcher answers its text.
class MemoryBudgetExceeded : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The memory a call may take now: half of what the system reports available
// (the rest is for the other calls and the system), or the override.
std::uint64_t call_memory_budget();

// Replaces the system's figure while set (nullopt restores it); for tests.
void override_memory_budget(std::optional<std::uint64_t> bytes);

// The sentence refusing `file` of `bytes` bytes under `budget`, or nothing
// when it fits.
std::optional<std::string> memory_refusal(std::string_view file, std::uint64_t bytes, std::uint64_t budget);

// Throws MemoryBudgetExceeded when reading `file` of `bytes` bytes would
// need more than call_memory_budget().
void require_memory_for_file(std::string_view file, std::uint64_t bytes);

}  // namespace rk::core
