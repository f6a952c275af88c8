/*
 * Checks that a file is refused when the memory its reader needs, a fixed multiple of its size,
 * exceeds the budget, and that an override replaces the budget until it is cleared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/src/memory_budget.hpp"

namespace rk::core {
namespace {

constexpr std::uint64_t MB = 1024 * 1024;

TEST(MemoryBudget, a_file_fits_while_its_reader_stays_within_the_budget) {
    struct Case {
        std::uint64_t bytes;
        std::uint64_t budget;
        bool fits;
    };
    const Case cases[] = {
        {0, 0, true},
        {16 * MB, 16 * MB * kReaderBytesPerFileByte, true},
        {16 * MB + 1, 16 * MB * kReaderBytesPerFileByte, false},
        {1, 0, false},
        // So large that the product overflows: refused, never wrapped round to a small figure.
        {std::numeric_limits<std::uint64_t>::max() / 2, std::numeric_limits<std::uint64_t>::max(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!memory_refusal("common/x.txt", c.bytes, c.budget).has_value(), c.fits) << c.bytes;
    }
}

TEST(MemoryBudget, the_refusal_names_the_file_and_the_figures) {
    // The 2000.0 MB in the message are 100 MB times the 20 bytes that the reader is reckoned to
    // need for each byte of the file.
    const auto refusal = memory_refusal("/mod/common/rebel_types/big.txt", 100 * MB, 1000 * MB);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal,
              "The file /mod/common/rebel_types/big.txt (100.0 MB) is too large to read: reading it needs about "
              "2000.0 MB of memory, and 1000.0 MB are free for it");
}

TEST(MemoryBudget, the_override_decides_while_set) {
    override_memory_budget(10 * MB);
    EXPECT_EQ(call_memory_budget(), 10 * MB);
    // At 20 bytes for each byte, 1 MB needs 20 MB and exceeds the 10 MB set, while 1000 bytes need
    // only 20,000.
    EXPECT_THROW(require_memory_for_file("a.txt", MB), MemoryBudgetExceeded);
    EXPECT_NO_THROW(require_memory_for_file("a.txt", 1000));
    // The override outlives the test body unless cleared, and would then decide for later tests in
    // the same process.
    override_memory_budget(std::nullopt);
    EXPECT_GT(call_memory_budget(), 0u);
}

}  // namespace
}  // namespace rk::core
