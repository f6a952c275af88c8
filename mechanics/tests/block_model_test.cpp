/*
 * Checks the builders of the block model, which turn the parsed children of a script object into
 * fields, modifier blocks, lists and leftover keys, and also the raw text of a block and the JSON
 * of a scaffold. Most tests run a table of small script bodies through children_of and compare the
 * built value with the expected one. The recurring rule is that the first child of a key decides,
 * whatever follows it.
 */
#include "mechanics/src/block_model.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/src/northgate.hpp"

namespace rk::mechanics {
namespace {

using gamefiles::ScriptEntries;

// The children of the one object `o = { body }`.
ScriptEntries children_of(const std::string& body) {
    // The body stands on lines of its own inside the braces, so a case can hold several
    // statements, or none for an object without children.
    ScriptEntries top = gamefiles::parse_script("o = {\n" + body + "\n}\n");
    return top.empty() ? ScriptEntries() : top.front().value.block;
}

TEST(BlockModel, scalar_field_reads_the_first_child_of_its_key) {
    struct Case {
        const char* name;
        std::string body;
        ScalarKind kind;
        bool present;
        std::string value;
    };
    // A block as the first child makes the field absent even when a scalar line of the same key
    // follows. In the white space case the characters around x take several bytes each, so
    // trimming ASCII blanks alone would fail it.
    const Case cases[] = {
        {"a scalar line", "cavalry_cap = 4", ScalarKind::Int, true, "4"},
        {"the first of two lines", "cavalry_cap = 4\ncavalry_cap = 6", ScalarKind::Int, true, "4"},
        {"a block where a scalar is wanted", "cavalry_cap = { 1 2 }", ScalarKind::Int, false, ""},
        {"a block first, a line after it", "cavalry_cap = { }\ncavalry_cap = 6", ScalarKind::Int, false, ""},
        {"no child", "other = 1", ScalarKind::Int, false, ""},
        {"quotes and the spaces inside them", "cavalry_cap = \"  two words  \"", ScalarKind::Str, true, "two words"},
        {"unicode white space", "cavalry_cap = \"\xC2\xA0x\xE3\x80\x80\"", ScalarKind::Str, true, "x"},
        {"key case matters", "Cavalry_Cap = 4", ScalarKind::Int, false, ""},
    };
    for (const Case& c : cases) {
        const ScalarSpec spec{"cavalry_cap", {}, "", c.kind};
        const ScalarField field = build_scalar_field(children_of(c.body), spec);
        // Key and kind come from the spec, so they are expected even when the field is absent.
        EXPECT_EQ(field.key, "cavalry_cap") << c.name;
        EXPECT_EQ(field.kind, c.kind) << c.name;
        EXPECT_EQ(field.present, c.present) << c.name;
        EXPECT_EQ(field.value, c.value) << c.name;
    }
}

TEST(BlockModel, scalar_field_copies_options_picker_and_path_from_its_spec) {
    static constexpr std::string_view options[] = {"ADM", "DIP", "MIL"};
    static constexpr std::string_view path[] = {"inner", "monarch_power"};
    const ScalarSpec spec{"monarch_power", options, "power", ScalarKind::Enum, path};
    // The child lies directly in the given list although the path names "inner" as well: the
    // builder looks the key up in the children it is handed and only carries the path along.
    const ScalarField field = build_scalar_field(children_of("monarch_power = DIP"), spec);
    EXPECT_EQ(std::vector<std::string_view>(field.options.begin(), field.options.end()),
              (std::vector<std::string_view>{"ADM", "DIP", "MIL"}));
    EXPECT_EQ(field.picker, "power");
    EXPECT_EQ(field.path.size(), 2u);
    EXPECT_EQ(field.value, "DIP");
}

TEST(BlockModel, modifier_block_in_both_variants) {
    struct Case {
        const char* name;
        std::string body;
        bool present;
        bool flat;
        // Rows expected with NonFlatRows::Drop: a single bare word or child block in the modifier
        // block empties the whole list.
        std::vector<KeyValueRow> dropping;
        // Rows expected with NonFlatRows::Keep: the keyed scalars survive around whatever is not
        // flat.
        std::vector<KeyValueRow> keeping;
    };
    // A block is flat when it holds nothing but keyed scalars. For { a = 1 inner = { } b = 2 }
    // Drop gives no rows while Keep gives a and b. A missing block, or a scalar in its place,
    // counts as flat but not present, so flat says nothing until present is checked.
    const Case cases[] = {
        {"a flat block", "modifier = { land_morale = 0.05 tax = 1 }", true, true,
         {{"land_morale", "0.05"}, {"tax", "1"}}, {{"land_morale", "0.05"}, {"tax", "1"}}},
        {"an empty block", "modifier = { }", true, true, {}, {}},
        {"a line and a child block", "modifier = { land_morale = 0.05 inner = { a = 1 } }", true, false, {},
         {{"land_morale", "0.05"}}},
        {"a child block between lines", "modifier = { a = 1 inner = { } b = 2 }", true, false, {},
         {{"a", "1"}, {"b", "2"}}},
        {"a bare word", "modifier = { land_morale = 0.05 stray }", true, false, {}, {{"land_morale", "0.05"}}},
        {"a scalar value", "modifier = yes", false, true, {}, {}},
        {"no child", "other = { a = 1 }", false, true, {}, {}},
        {"a scalar first, a block after it", "modifier = yes\nmodifier = { a = 1 }", false, true, {}, {}},
        {"only the first block counts", "modifier = { a = 1 }\nmodifier = { b = 2 }", true, true, {{"a", "1"}},
         {{"a", "1"}}},
        {"quoted values are trimmed only when dropping", "modifier = { a = \" 1 \" }", true, true, {{"a", "1"}},
         {{"a", " 1 "}}},
    };
    for (const Case& c : cases) {
        const ScriptEntries children = children_of(c.body);
        const ModifierBlock dropping = build_modifier_block(children, "modifier", NonFlatRows::Drop);
        const ModifierBlock keeping = build_modifier_block(children, "modifier", NonFlatRows::Keep);
        // The choice of rows must not change whether the block is present or flat, so both results
        // face the same expectations.
        for (const ModifierBlock* block : {&dropping, &keeping}) {
            EXPECT_EQ(block->name, "modifier") << c.name;
            EXPECT_EQ(block->present, c.present) << c.name;
            EXPECT_EQ(block->flat, c.flat) << c.name;
        }
        EXPECT_EQ(dropping.rows, c.dropping) << c.name;
        EXPECT_EQ(keeping.rows, c.keeping) << c.name;
    }
}

TEST(BlockModel, script_block_is_present_when_its_first_child_is_a_block) {
    struct Case {
        std::string body;
        bool present;
    };
    // An empty block is present, which keeps it apart from a missing one. A scalar in first place
    // makes the block absent even with a real block after it, and the key compares by letter case.
    const Case cases[] = {
        {"trigger = { always = yes }", true},
        {"trigger = { }", true},
        {"trigger = yes", false},
        {"trigger = yes\ntrigger = { }", false},
        {"Trigger = { }", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const ScriptBlock block = build_script_block(children_of(c.body), {"trigger", "effects"});
        EXPECT_EQ(block.present, c.present) << c.body;
        // Registry and name come from the spec and hold for an absent block too.
        EXPECT_EQ(block.registry, "effects") << c.body;
        EXPECT_EQ(block.name, "trigger") << c.body;
    }
}

TEST(BlockModel, list_field_takes_the_bare_words_of_its_block) {
    struct Case {
        std::string body;
        bool present;
        std::vector<std::string> tokens;
    };
    // In the first case ADM = yes has a key and { nested } is a block, so only cloth and grain
    // remain as tokens. A scalar in place of the block gives an absent field, not a list of one.
    const Case cases[] = {
        {"manufactory = { cloth ADM = yes grain { nested } }", true, {"cloth", "grain"}},
        {"manufactory = { }", true, {}},
        {"manufactory = trade_good", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        const ListField field = build_list_field(children_of(c.body), {"manufactory", "trade_good"});
        EXPECT_EQ(field.present, c.present) << c.body;
        EXPECT_EQ(field.tokens, c.tokens) << c.body;
        EXPECT_EQ(field.picker, "trade_good") << c.body;
    }
}

TEST(BlockModel, raw_extra_lists_each_unclaimed_key_once) {
    static constexpr std::string_view claimed[] = {"home_province", "cost"};
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> keys;
    };
    // A key is claimed by its name alone, so home_province written as a block is still left out.
    // Unclaimed keys come in the order of their first appearance: rule occurs three times around
    // other and gives rule, other.
    const Case cases[] = {
        {"a claimed key with the wrong form", "home_province = { 1 }\ncost = 3", {}},
        {"a repeated unclaimed key", "rule = 1\nrule = { }\nother = yes\nrule = 2", {"rule", "other"}},
        {"keyless children", "stray\n{ a = 1 }\nrule = 1", {"rule"}},
        {"claimed keys compare case", "Cost = 1\ncost = 2", {"Cost"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(collect_raw_extra(children_of(c.body), claimed), c.keys) << c.name;
    }
}

TEST(BlockModel, raw_block_text_takes_the_block_the_path_reaches) {
    // The second block differs from the first only in letter case and holds a byte that is not
    // valid UTF-8. The last block is never closed.
    const std::string text = "foo = { a = 1 }\nFOO = { b = \"\xff\" }\nbar = 1\nopen = { c = 1\n";
    const edits::TopLevelIndex index(text);
    struct Case {
        edits::BlockPath path;
        std::string raw;
    };
    // Names in a path match without regard to case and "#1" picks the second match, so "foo#1"
    // reaches FOO. Its invalid byte comes back as the UTF-8 replacement character. A scalar, a
    // missing key and an unclosed block each give an empty text.
    const Case cases[] = {
        {{"foo"}, "{ a = 1 }"},
        {{"foo#1"}, "{ b = \"\xEF\xBF\xBD\" }"},
        {{"bar"}, ""},
        {{"missing"}, ""},
        {{"open"}, ""},
    };
    for (const Case& c : cases) {
        // The path is resolved once without and once with the prepared index, and both ways must
        // give the same text.
        EXPECT_EQ(raw_block_text(text, c.path), c.raw) << c.path.front();
        EXPECT_EQ(raw_block_text(text, c.path, &index), c.raw) << c.path.front();
    }
}

TEST(BlockModel, object_scaffold_writes_its_four_fields_in_order) {
    const ObjectScaffold scaffold{"my_rebels", "common/rebel_types/zz_rktoolkit_rebel_types.txt",
                                  "my_rebels = {\n}", {{"my_rebels", "My Rebels"}}};
    // Comparing the dumped text rather than the parsed values makes the order of the fields count.
    // The line break inside the text has to come out as the two characters of its JSON escape.
    EXPECT_EQ(Json(scaffold).dump(),
              R"({"key":"my_rebels","file":"common/rebel_types/zz_rktoolkit_rebel_types.txt",)"
              R"("text":"my_rebels = {\n}","locEntries":[{"key":"my_rebels","value":"My Rebels"}]})");
}

}  // namespace
}  // namespace rk::mechanics
