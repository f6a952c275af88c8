// Tests of the byte lists written into answers: every byte reads back as the
// same number, with nothing between the values.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/json_byte_list.hpp"

namespace rk::core {
namespace {

TEST(write_json_byte_list, writes_each_byte_as_its_number) {
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* text;
    } cases[] = {
        {{}, "[]"},
        {{0}, "[0]"},
        {{9, 10, 99, 100, 101, 199, 200, 255}, "[9,10,99,100,101,199,200,255]"},
    };
    for (const auto& c : cases) {
        std::string out = "x";
        write_json_byte_list(c.bytes, out);
        EXPECT_EQ(out, std::string("x") + c.text);
    }
    std::vector<std::uint8_t> all;
    for (int n = 0; n < 256; ++n) all.push_back(static_cast<std::uint8_t>(n));
    std::string text;
    write_json_byte_list(all, text);
    EXPECT_EQ(Json::parse(text).get<std::vector<std::uint8_t>>(), all);
}

}  // namespace
}  // namespace rk::core
