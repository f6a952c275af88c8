// Tests of the lossy UTF-8 decoder: well-formed text passes unchanged, each
// maximal ill-formed subpart becomes one U+FFFD.
#include "core/src/text_decode.hpp"

#include <gtest/gtest.h>

namespace rk::core {
namespace {

const std::string R = "\xEF\xBF\xBD";

TEST(decode_utf8_lossy, replaces_each_maximal_invalid_subpart) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain ascii", "plain ascii"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\xEF\xBB\xBFkey", "\xEF\xBB\xBFkey"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"caf\xE9", "caf" + R},                      // Windows-1252 e-acute
        {"\xFF\xFE", R + R},
        {"\x80", R},
        {"\xC0\xAF", R + R},                          // overlong
        {"\xC1\xBF", R + R},
        {"\xE0\x80\xAF", R + R + R},                  // overlong three-byte
        {"\xE0\xA0", R},                              // truncated at the end
        {"\xE1\x80" "x", R + "x"},                    // truncated before a letter
        {"\xED\xA0\x80", R + R + R},                  // surrogate
        {"\xED\x9F\xBF", "\xED\x9F\xBF"},             // U+D7FF is fine
        {"\xF0\x8F\xBF\xBF", R + R + R + R},          // overlong four-byte
        {"\xF0\x9F\x98", R},
        {"\xF0\x9F\x98" "a\xF0\x9F\x98\x80", R + "a\xF0\x9F\x98\x80"},
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},     // U+10FFFF
        {"\xF4\x90\x80\x80", R + R + R + R},          // above U+10FFFF
        {"\xF5\x80", R + R},
        {"ok\xC3", "ok" + R},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(core::decode_utf8_lossy(in), out);
        std::string in_place = in;
        core::decode_utf8_lossy_in_place(in_place);
        EXPECT_EQ(in_place, out);
        EXPECT_EQ(core::is_valid_utf8(in), in == out);
    }
}

}  // namespace
}  // namespace rk::core
