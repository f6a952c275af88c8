// How the project views classify paths and turn file bytes into text and lines.
#include <gtest/gtest.h>

#include "edits/src/project_text.hpp"

namespace rk::edits {
namespace {

// The extension is what follows the last dot of the last path component, compared without regard
// to case: "x.txt.bak" is no text file, and the dot in "common.txt/readme" belongs to a folder. A
// path can be neither kind, as "x.psd" and "README" show, so a false from one check does not imply
// a true from the other.
TEST(ProjectText, extensions_decide_binary_and_text) {
    struct Case {
        const char* rel;
        bool binary;
        bool text;
    } cases[] = {
        {"textures/Flag.PNG", true, false},
        {"gfx/a.dds", true, false},
        {"music/x.OGG", true, false},
        {"gfx/models/x.mesh", true, false},
        {"sound/x.bank", true, false},
        {"common/ideas/x.txt", false, true},
        {"localisation/x_l_english.YML", false, true},
        {"interface/x.gui", false, true},
        {"common/defines.LUA", false, true},
        {"map/default.map", false, true},
        {"descriptor.mod", false, true},
        {"x.settings", false, true},
        {"x.shader", false, true},
        {"x.Txt", false, true},
        {"README", false, false},
        {"notes.", false, false},
        {"gfx.old/readme", false, false},
        {"common.txt/readme", false, false},
        {"x.psd", false, false},
        {"x.txt.bak", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_binary_extension(c.rel), c.binary) << c.rel;
        EXPECT_EQ(is_text_extension(c.rel), c.text) << c.rel;
    }
}

// ".yml" with nothing before it counts and the bare word "yml" does not: the test is on the ending
// with its dot, in either case.
TEST(ProjectText, yml_paths) {
    EXPECT_TRUE(is_yml_path("localisation/a_l_english.yml"));
    EXPECT_TRUE(is_yml_path("A.YML"));
    EXPECT_TRUE(is_yml_path(".yml"));
    EXPECT_FALSE(is_yml_path("a.yaml"));
    EXPECT_FALSE(is_yml_path("yml"));
    EXPECT_FALSE(is_yml_path("a.yml.txt"));
}

// A lone 0xE9 shows the two ways apart. It is broken UTF-8, so yml decoding puts U+FFFD in its
// place, while for other files the whole text is then read as Windows-1252 and the byte becomes
// U+00E9, written C3 A9.
TEST(ProjectText, bytes_become_text_by_kind_and_encoding) {
    struct Case {
        std::string bytes;
        bool yml;
        std::string text;
    } cases[] = {
        // yml: UTF-8, every leading byte-order mark removed.
        {"\xEF\xBB\xBF\xEF\xBB\xBFl_english:\n", true, "l_english:\n"},
        {"a\xEF\xBB\xBF", true, "a\xEF\xBB\xBF"},
        {"caf\xE9", true, "caf\xEF\xBF\xBD"},
        {"caf\xC3\xA9", true, "caf\xC3\xA9"},
        // Others: UTF-8 when the bytes are UTF-8, else Windows-1252; the
        // byte-order mark stays.
        {"caf\xC3\xA9", false, "caf\xC3\xA9"},
        {"caf\xE9 \x80 \x81", false, "caf\xC3\xA9 \xE2\x82\xAC \xC2\x81"},
        {"\xEF\xBB\xBFx", false, "\xEF\xBB\xBFx"},
        {"plain", false, "plain"},
        {"", false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_project_text(c.bytes, c.yml), c.text) << c.bytes;
}

// A line feed ends a line and takes one carriage return before it along, so "a\r\r\n" gives "a\r".
// A final line feed starts no further line: "\n" is one empty line, "" is none.
TEST(ProjectText, lines_lose_their_terminators) {
    using Lines = std::vector<std::string_view>;
    struct Case {
        const char* text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"\n", {""}},
        {"\n\n", {"", ""}},
        {"a\r", {"a\r"}},
        {"a\rb\r\n", {"a\rb"}},
        {"a\r\r\n", {"a\r"}},
        {" x \n", {" x "}},
    };
    for (const Case& c : cases) EXPECT_EQ(text_lines(c.text), c.lines) << c.text;
}

}  // namespace
}  // namespace rk::edits
