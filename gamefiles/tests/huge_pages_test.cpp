// Tests of the preparation of large buffers: faulting pages in leaves every
// byte as it was, inside the range and beside it, whatever the range's
// alignment and size.
#include "gamefiles/src/huge_pages.hpp"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace rk::gamefiles {
namespace {

TEST(HugePages, faulting_pages_in_leaves_every_byte_as_it_was) {
    const struct {
        std::size_t offset, bytes;
    } cases[] = {{0, 100}, {1, (64 << 10) + 3}, {4095, 3 << 20}, {17, (9 << 20) + 5}, {4096, 20 << 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.bytes));
        std::vector<std::uint8_t> buffer(c.offset + c.bytes + 4096);
        for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<std::uint8_t>(i * 7 + 1);
        const std::vector<std::uint8_t> before = buffer;
        fault_in_pages(buffer.data() + c.offset, c.bytes);
        EXPECT_EQ(buffer, before);
    }
}

}  // namespace
}  // namespace rk::gamefiles
