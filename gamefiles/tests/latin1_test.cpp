// Tests of the Latin-1 decoder: each byte is the character of its own code,
// the C1 range included, and the Latin-1 encoder gives every byte back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamefiles/src/text_encoding.hpp"

namespace rk::gamefiles {
namespace {

TEST(decode_latin1, each_byte_is_the_character_of_its_code) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"Abc", "Abc"},
        {"\x80", "\xC2\x80"},  // not the euro sign of Windows-1252
        {"\x9F\xA0", "\xC2\x9F\xC2\xA0"},
        {"G\xE9vle \xE4\xFF", "G\xC3\xA9vle \xC3\xA4\xC3\xBF"},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_latin1(c.bytes), c.utf8) << testing::PrintToString(c.bytes);
}

TEST(decode_latin1, encode_latin1_gives_every_byte_back) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        Result<std::string> back = encode_latin1(decode_latin1(byte));
        ASSERT_TRUE(back) << "byte 0x" << std::hex << b << ": " << back.error();
        EXPECT_EQ(*back, byte) << "byte 0x" << std::hex << b;
    }
}

}  // namespace
}  // namespace rk::gamefiles
