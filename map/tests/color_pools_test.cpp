// Tests of the colour pool reader: the comment scan and its agreement with
// the parser, the occurrence numbers, the scalars and other blocks of a
// file, and the two pools' folders in the layered view.
#include "map/src/color_pools.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::map {
namespace {

using gamefiles::FileOrigin;
using Comments = std::vector<std::optional<std::string>>;

// Checks how colour pool files become entries, from single lines up to whole folders. Two views of
// one text must be brought together: a line scan that finds the comments, and the parser that
// finds the colour blocks. When the two do not match for a key, that key loses its comments but
// keeps its colours. The helper here gives the text a fixed pool, path and origin, so those tests
// depend on the text alone; the folder tests at the end use temporary game trees.
ColorPoolFile read(std::string_view text) { return read_color_pool_file("p", "d/f.txt", FileOrigin::Base, text); }

TEST(scan_color_comments, claims_colour_lines_and_takes_the_text_behind_the_last_brace) {
    // An empty list means that no line was claimed for the key; a nullopt element means that a
    // line was claimed but has no comment text. The difference matters later, when claimed lines
    // are matched with parsed colours.
    struct Case {
        const char* text;
        Comments color;
        Comments flag_color;
    };
    // The comment is sought behind the last closing brace, so "# a } b # c" yields "c", while "# a
    // # b" keeps its second hash sign. Trimming also removes the no-break space (C2 A0) and the
    // ideographic space (E3 80 80). The literal is split before "color" because a hex escape would
    // otherwise swallow the letter c as another digit.
    const std::vector<Case> cases = {
        {"color = { 10 20 30 } # dark red", {"dark red"}, {}},
        {"flag_color={1 2 3}#x", {}, {"x"}},
        {"color = { 10 20 30 } #", {std::nullopt}, {}},
        {"color = { 10 20 30 }", {std::nullopt}, {}},
        {"color = { 1 2 3 } #   \t", {std::nullopt}, {}},
        {"  \t\xC2\xA0" "color = { 1 2 3 } #\xE3\x80\x80 spaced \xC2\xA0\r\n", {"spaced"}, {}},
        {"color = { 1 2 3 } # a } b # c", {"c"}, {}},
        {"color = { 1 2 3 } # a # b", {"a # b"}, {}},
        {"# above\ncolor = { 1 2 3 }", {std::nullopt}, {}},
        {"colors = { 1 2 3 } # no", {}, {}},
        {"color", {}, {}},
        {"color = {", {}, {}},
        {"color {1 2 3} # no equals", {}, {}},
        {"color=\t{1 2 3}}#x", {"x"}, {}},
        {"flag_color\t= { 1 2 3 } # f\ncolor = { 1 2 3 } # c\r\ncolor = { 4 5 6 }", {"c", std::nullopt}, {"f"}},
        {"\tcolor = { 1 2 3 } # nested lines count too", {"nested lines count too"}, {}},
    };
    for (const Case& c : cases) {
        // Slot 0 of the scan holds the lines of color, slot 1 those of flag_color.
        const ColorCommentScan scan = scan_color_comments(c.text);
        EXPECT_EQ(scan[0], c.color) << c.text;
        EXPECT_EQ(scan[1], c.flag_color) << c.text;
    }
}

// Keeps the nullopt of a colour without a comment, so the result has one element per colour of the
// key, in file order.
Comments comments_of(const ColorPoolFile& file, std::string_view key) {
    Comments out;
    for (const ColorPoolEntry& e : file.colors)
        if (e.key == key) out.push_back(e.comment);
    return out;
}

TEST(read_color_pool_file, comments_are_dropped_for_a_key_when_scan_and_parser_disagree) {
    struct Case {
        const char* name;
        const char* text;
        Comments color;
        Comments flag_color;
    };
    // Where comments vanish, the two views count differently. For the colour over two lines the
    // scan claims 2 lines and the parser finds 3 colours; for two colours on one line it is 1
    // against 2; for the nested line and for { a b c } it is 2 against 1. The loss is limited to
    // the key concerned: flag_color keeps "f" in the case where color loses all three.
    const std::vector<Case> cases = {
        {"one colour a line", "color = { 1 2 3 } # a\ncolor = { 4 5 6 }\nflag_color = { 7 8 9 } # f\n",
         {"a", std::nullopt}, {"f"}},
        {"a colour over two lines", "color = { 1 2 3 } # a\ncolor = {\n4 5 6 }\ncolor = { 7 8 9 } # c\n"
                                    "flag_color = { 1 1 1 } # f\n",
         {std::nullopt, std::nullopt, std::nullopt}, {"f"}},
        {"two colours on one line", "color = { 1 2 3 } color = { 4 5 6 } # b\n", {std::nullopt, std::nullopt}, {}},
        {"a colour line inside another block", "color = { 1 2 3 } # a\nother = {\n\tcolor = { 1 1 1 }\n}\n",
         {std::nullopt}, {}},
        {"a colour block that is no colour", "color = { 1 2 3 } # a\ncolor = { a b c } # no\n", {std::nullopt}, {}},
        {"CRLF lines", "color = { 1 2 3 } # a\r\ncolor = { 4 5 6 } # b\r\n", {"a", "b"}, {}},
    };
    for (const Case& c : cases) {
        const ColorPoolFile file = read(c.text);
        EXPECT_EQ(comments_of(file, "color"), c.color) << c.name;
        EXPECT_EQ(comments_of(file, "flag_color"), c.flag_color) << c.name;
    }
}

TEST(read_color_pool_file, occurrences_count_colours_and_block_occurrences_count_every_block) {
    // occ numbers the valid colours of a key and block_occ numbers its blocks, both from 0, so the
    // two drift apart as soon as a block is no colour.
    struct Case {
        const char* name;
        const char* text;
        // key, occ, block_occ per colour
        std::vector<std::tuple<std::string, std::uint64_t, std::uint64_t>> expected;
    };
    // In the second case the blocks are numbered 0 to 3 and the colours are blocks 1 and 3, hence
    // (0, 1) and (1, 3). COLOR and Color are counted as blocks before color, which gives it
    // block_occ 2, but they are not listed as colours themselves, so its occ stays 0.
    const std::vector<Case> cases = {
        {"keys counted apart", "color = {1 2 3}\nflag_color = {1 2 3}\ncolor = {1 2 3}",
         {{"color", 0, 0}, {"flag_color", 0, 0}, {"color", 1, 1}}},
        {"a block that is no colour", "color = { a b c }\ncolor = {1 2 3}\ncolor = {}\ncolor = {4 5 6}",
         {{"color", 0, 1}, {"color", 1, 3}}},
        {"scalars of the key are not blocks", "color = red\ncolor = {1 2 3}", {{"color", 0, 0}}},
        {"other ASCII case is a block of the path", "COLOR = {1 2 3}\nColor = {}\ncolor = {1 2 3}",
         {{"color", 0, 2}}},
        {"nested colours are not listed", "x = { color = {1 2 3} }\ncolor = {1 2 3}", {{"color", 0, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<std::tuple<std::string, std::uint64_t, std::uint64_t>> got;
        // The loop may run over a member of the returned temporary: binding the range to that
        // member keeps the whole file object alive until the loop ends.
        for (const ColorPoolEntry& e : read(c.text).colors) got.emplace_back(e.key, e.occ, e.block_occ);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(read_color_pool_file, scalars_colours_and_other_blocks) {
    // One text mixes every kind of entry. The block without a key and the lone word "bare" must
    // leave no trace in any of the three lists.
    const ColorPoolFile file = read(
        "flag_symbols = 120\ncolor = red\ncolor = { 0.5 1.0 0 } # half\nrestricted = { a }\n"
        "color = { a b c }\nrestricted = { b }\n{ 1 2 3 }\nbare\nflag_symbols = 7\nRestricted = { }\n");
    // Repeated scalars are all kept in file order, and "color = red" belongs here although its key
    // is that of a colour.
    EXPECT_EQ(file.scalars, (std::vector<gamedata::KeyValueRow>{
                                {"flag_symbols", "120"}, {"color", "red"}, {"flag_symbols", "7"}}));
    // A key is listed once, at its first place, so the second "restricted" adds nothing.
    // "Restricted" differs in case and is a key of its own. "color" is here because of the block {
    // a b c }.
    EXPECT_EQ(file.extra_keys, (std::vector<std::string>{"restricted", "color", "Restricted"}));
    // The colour line of "{ a b c }" is claimed too, so the comment is gone.
    ASSERT_EQ(file.colors.size(), 1u);
    // Fractions are scaled to 255 and rounded: 0.5 gives 127.5 and so 128, and 1.0 gives 255. Both
    // occurrence numbers are 0, since "color = red" is no block.
    EXPECT_EQ(file.colors[0], (ColorPoolEntry{"color", 0, 128, 255, 0, std::nullopt, 0}));
}

TEST(color_pool_json, keys_in_order) {
    // The first colour has a comment and the second none, which must come out as null and not as a
    // missing key or an empty string.
    ColorPoolFile file{"dynasty_colors", "common/dynasty_colors/a.txt", FileOrigin::Mod,
                       {{"flag_color", 2, 1, 2, 3, "c", 4}, {"color", 0, 0, 0, 0, std::nullopt, 0}},
                       {{"k", "v"}}, {"x"}};
    EXPECT_EQ(Json(ColorPools{{{"dynasty_colors", "common/dynasty_colors", "n", {file}}}}).dump(),
              R"({"groups":[{"pool":"dynasty_colors","dir":"common/dynasty_colors","new_file":"n","files":[)"
              R"({"pool":"dynasty_colors","rel":"common/dynasty_colors/a.txt","origin":"mod","colors":[)"
              R"({"key":"flag_color","occ":2,"r":1,"g":2,"b":3,"comment":"c","block_occ":4},)"
              R"({"key":"color","occ":0,"r":0,"g":0,"b":0,"comment":null,"block_occ":0}],)"
              R"("scalars":[{"key":"k","value":"v"}],"extra_keys":["x"]}]}]})");
}

// One tree covers the file choice of both pools: the mod's 00_colors.txt hides the base file of
// the same name, the .TXT ending counts like .txt, and the .md file, the .bak file and the file in
// the subfolder are left out.
TEST(load_color_pools, both_pools_from_the_layered_folders) {
    gamefiles::test::GameTree t;
    t.write("game/common/custom_country_colors/00_colors.txt", "color = { 1 2 3 } # base\n");
    t.write("game/common/custom_country_colors/01_base_only.txt", "color = { 4 5 6 }\n");
    t.write("mod/common/custom_country_colors/00_colors.txt", "color = { 7 8 9 } # mod\n");
    t.write("game/common/custom_country_colors/NOTES.TXT", "flag_color = { 1 1 1 }\n");
    t.write("game/common/custom_country_colors/readme.md", "color = { 1 1 1 }\n");
    t.write("game/common/custom_country_colors/x.txt.bak", "color = { 1 1 1 }\n");
    t.write("game/common/custom_country_colors/sub/inner.txt", "color = { 1 1 1 }\n");
    // A file that cannot be read must not make the load fail; the group is expected to hold just
    // d.txt.
    t.unreadable("game/common/dynasty_colors/broken.txt");
    // Both lines hold a byte that is not valid UTF-8: FF in place of a number, and E9 at the end
    // of a comment.
    t.write("game/common/dynasty_colors/d.txt", "color = { 1 \xFF 3 }\nflag_color = { 1 2 3 } # caf\xE9\n");

    const ColorPools pools = load_color_pools(t.open(true));
    ASSERT_EQ(pools.groups.size(), 2u);
    const ColorPoolGroup& custom = pools.groups[0];
    EXPECT_EQ(custom.pool, "custom_country_colors");
    EXPECT_EQ(custom.dir, "common/custom_country_colors");
    EXPECT_EQ(custom.new_file, "common/custom_country_colors/zz_rktoolkit_custom_country_colors.txt");
    std::vector<std::tuple<std::string, FileOrigin, std::optional<std::string>>> files;
    // Each file is reduced to its path, its origin and the comment of its first colour, which
    // shows whose content was read: "mod" stands in the mod's version of 00_colors.txt, "base" in
    // the hidden one.
    for (const ColorPoolFile& f : custom.files)
        files.emplace_back(f.rel, f.origin, f.colors.empty() ? std::nullopt : f.colors[0].comment);
    EXPECT_EQ(files, (std::vector<std::tuple<std::string, FileOrigin, std::optional<std::string>>>{
                         {"common/custom_country_colors/00_colors.txt", FileOrigin::Mod, "mod"},
                         {"common/custom_country_colors/01_base_only.txt", FileOrigin::Base, std::nullopt},
                         {"common/custom_country_colors/NOTES.TXT", FileOrigin::Base, std::nullopt}}));
    EXPECT_EQ(custom.files[0].pool, "custom_country_colors");

    const ColorPoolGroup& dynasty = pools.groups[1];
    EXPECT_EQ(dynasty.new_file, "common/dynasty_colors/zz_rktoolkit_dynasty_colors.txt");
    ASSERT_EQ(dynasty.files.size(), 1u);
    // Bytes that are not UTF-8 become U+FFFD: a colour that is no colour, a
    // comment with the replacement character.
    EXPECT_EQ(dynasty.files[0].extra_keys, std::vector<std::string>{"color"});
    // The damaged color line does not spoil the rest of the file: flag_color is still read.
    ASSERT_EQ(dynasty.files[0].colors.size(), 1u);
    EXPECT_EQ(dynasty.files[0].colors[0].comment, "caf\uFFFD");
}

// Both groups stay in the answer with their pool and folder names even when there is nothing to
// list.
TEST(load_color_pools, missing_folders_give_two_empty_groups) {
    gamefiles::test::GameTree t;
    const ColorPools pools = load_color_pools(t.open(false));
    ASSERT_EQ(pools.groups.size(), 2u);
    EXPECT_EQ(pools.groups[1].pool, "dynasty_colors");
    EXPECT_EQ(pools.groups[1].dir, "common/dynasty_colors");
    EXPECT_TRUE(pools.groups[0].files.empty());
    EXPECT_TRUE(pools.groups[1].files.empty());
}

}  // namespace
}  // namespace rk::map
