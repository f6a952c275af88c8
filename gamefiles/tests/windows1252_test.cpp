// Tests of the Windows-1252 table: the decoder on the code page's upper half,
// the five undefined bytes and the unchanged ranges, and the encoder giving
// every byte back.
#include <gtest/gtest.h>

#include <string>

#include "gamefiles/src/text_encoding.hpp"

namespace rk::gamefiles {
namespace {

struct Cp1252Case {
    unsigned char byte;
    std::string utf8;
};

class Windows1252Table : public ::testing::TestWithParam<Cp1252Case> {};

TEST_P(Windows1252Table, decodes_one_byte_to_one_character) {
    std::string out;
    decode_windows1252(std::string(1, static_cast<char>(GetParam().byte)), out);
    EXPECT_EQ(out, GetParam().utf8) << "byte 0x" << std::hex << static_cast<int>(GetParam().byte);
}

INSTANTIATE_TEST_SUITE_P(
    decode_windows1252, Windows1252Table,
    ::testing::Values(Cp1252Case{0x00, std::string(1, '\0')}, Cp1252Case{0x41, "A"}, Cp1252Case{0x7F, "\x7F"},
                      Cp1252Case{0x80, "\xE2\x82\xAC"},  // euro sign
                      Cp1252Case{0x81, "\xC2\x81"}, Cp1252Case{0x8D, "\xC2\x8D"}, Cp1252Case{0x8F, "\xC2\x8F"},
                      Cp1252Case{0x90, "\xC2\x90"}, Cp1252Case{0x9D, "\xC2\x9D"},
                      Cp1252Case{0x82, "\xE2\x80\x9A"},  // single low quote
                      Cp1252Case{0x83, "\xC6\x92"},      // f with hook
                      Cp1252Case{0x8A, "\xC5\xA0"},      // S caron
                      Cp1252Case{0x8E, "\xC5\xBD"},      // Z caron
                      Cp1252Case{0x93, "\xE2\x80\x9C"},  // left double quote
                      Cp1252Case{0x96, "\xE2\x80\x93"},  // en dash
                      Cp1252Case{0x99, "\xE2\x84\xA2"},  // trade mark
                      Cp1252Case{0x9C, "\xC5\x93"},      // oe
                      Cp1252Case{0x9F, "\xC5\xB8"},      // Y diaeresis
                      Cp1252Case{0xA0, "\xC2\xA0"}, Cp1252Case{0xE9, "\xC3\xA9"}, Cp1252Case{0xFF, "\xC3\xBF"}));

TEST(decode_windows1252, appends_to_the_text) {
    std::string out = "x";
    decode_windows1252("\x80\x81\xE9", out);
    EXPECT_EQ(out, "x\xE2\x82\xAC\xC2\x81\xC3\xA9");
}

// Decoding and encoding read the same table, so no byte changes on its way
// through the text.
TEST(encode_text, gives_every_windows1252_byte_back) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        Result<std::string> back = encode_text(decode_text(byte, TextEncoding::Windows1252), TextEncoding::Windows1252);
        ASSERT_TRUE(back) << "byte 0x" << std::hex << b << ": " << back.error();
        EXPECT_EQ(*back, byte) << "byte 0x" << std::hex << b;
    }
}

}  // namespace
}  // namespace rk::gamefiles
