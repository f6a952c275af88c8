// The texts of a new mechanics object: every family's template filled byte
// for byte, the record's fields, the key check and the command's arguments.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gamefiles/src/script_word.hpp"
#include "gamefiles/tests/hostile_words.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "mechanics/src/mechanic_families.hpp"
#include "mechanics/src/mechanic_scaffold.hpp"
#include "mechanics/tests/mechanics_rows.hpp"

namespace rk::mechanics {
namespace {

// Each family's text for the key my_key, kept apart from the program's
// table, so that a slip in either one shows.
Json golden_texts() {
    // The golden file is located from the test data folder's parent, so the test does not depend
    // on the working directory as long as that root does not.
    const std::string text = gamefiles::test::read_text(gamefiles::test::testdata_root().parent_path() /
                                                        "mechanics/tests/golden/scaffold_texts.json");
    // With exceptions off, malformed JSON comes back as a discarded value. It is not an object, so
    // the caller's is_object check stops the test.
    return Json::parse(text, nullptr, false);
}

TEST(MechanicScaffold, every_family_fills_its_template_byte_for_byte) {
    const Json golden = golden_texts();
    ASSERT_TRUE(golden.is_object());
    // The golden families and the table's families are gathered separately. The loop alone would
    // notice a row without a golden text, but not a golden text whose row is gone; comparing the
    // two sets at the end catches that.
    std::set<std::string> golden_keys;
    for (const auto& [family, text] : golden.items()) golden_keys.insert(family);
    std::set<std::string> table_keys;
    for (const MechanicFamilySpec& row : MECHANIC_FAMILIES) {
        table_keys.insert(std::string(row.key));
        Result<MechanicScaffold> scaffold = build_mechanic_scaffold(row.key, "my_key", std::nullopt);
        // This must be a fatal check, as the lines below read the scaffold, which is there only on
        // success.
        ASSERT_TRUE(scaffold.ok()) << row.key << ": " << scaffold.error();
        ASSERT_TRUE(golden.contains(row.key)) << row.key;
        EXPECT_EQ(scaffold->object.text, golden[std::string(row.key)].get<std::string>()) << row.key;
    }
    EXPECT_EQ(table_keys, golden_keys);
}

TEST(MechanicScaffold, disaster_names_its_start_and_end_events) {
    Result<MechanicScaffold> scaffold = build_mechanic_scaffold("disasters", "my_disaster", std::nullopt);
    ASSERT_TRUE(scaffold.ok()) << scaffold.error();
    EXPECT_TRUE(scaffold->object.text.starts_with("my_disaster = {\n")) << scaffold->object.text;
    // The search text starts with a line break and one tab and runs over both lines, so the two
    // events must stand next to each other, one level deep, with ids made from the key:
    // my_disaster.1 and my_disaster.2.
    EXPECT_NE(scaffold->object.text.find("\n\ton_start = my_disaster.1\n\ton_end = my_disaster.2\n"), std::string::npos)
        << scaffold->object.text;
    // The object's text ends at its closing brace, with no line break after it.
    EXPECT_TRUE(scaffold->object.text.ends_with("\n}")) << scaffold->object.text;
}

// One template, the key put into it and the expected result. The name becomes part of the test's
// name, so it must be unique in its list and use only letters, digits and underscores.
struct FillCase {
    const char* name;
    const char* template_text;
    const char* key;
    const char* text;
};

class FillTemplate : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTemplate, replaces_each_placeholder_once) {
    EXPECT_EQ(fill_template(GetParam().template_text, GetParam().key), GetParam().text);
}

// Both {} and {0} stand for the key, so {}{0}{} with ab gives ababab. With a single value, {1} has
// nothing to take and stays, as do "{ }" and an unclosed "{0". Braces are not escaped by doubling
// as in std::format: in {{}} the first brace is plain text, the {} after it is filled and the last
// brace stays, giving {k}.
INSTANTIATE_TEST_SUITE_P(mechanic_scaffold, FillTemplate, ::testing::Values(
    FillCase{"both_forms", "{} = { e = {0}.1 }", "k", "k = { e = k.1 }"},
    FillCase{"adjacent", "{}{0}{}", "ab", "ababab"},
    FillCase{"braces_that_are_no_placeholder", "{ {1} { } {0 {}", "k", "{ {1} { } {0 k"},
    FillCase{"open_brace_before_a_placeholder", "{{}}", "k", "{k}"},
    // What the key brings is not read again.
    FillCase{"key_text_is_not_a_placeholder", "{}-{0}", "{0}", "{0}-{0}"},
    FillCase{"no_placeholder", "a = b", "k", "a = b"},
    FillCase{"empty_template", "", "k", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillTemplateValues, each_numbered_placeholder_takes_its_value) {
    struct Case {
        const char* template_text;
        const char* text;
    };
    // The second value looks like a placeholder itself. Filling in a second pass would turn it
    // into k, so the expected {0} shows that the template is read once.
    const std::string_view values[] = {"k", "{0}"};
    // An empty {} means the first value every time and does not count upwards: in {0}{1}{} the
    // last one gives k again. The same number may also be used more than once.
    const Case cases[] = {
        {"{} = { e = {1} f = {1} }", "k = { e = {0} f = {0} }"},
        {"{0}{1}{}", "k{0}k"},
        // Past the values, or not one digit: kept as written.
        {"{2} {10} {a}", "{2} {10} {a}"},
    };
    for (const Case& c : cases) EXPECT_EQ(fill_template(c.template_text, values), c.text) << c.template_text;
}

// One call of the command. A braced list whose items are all pairs starting with a string becomes
// a JSON object, so the arguments can be written as key and value pairs. As above, the name must
// be a valid part of a test name.
struct AnswerCase {
    const char* name;
    Json args;
    // The answer with its text left out, as compact JSON; or "ERROR ...".
    const char* answer;
};

class ScaffoldMechanicCommand : public ::testing::TestWithParam<AnswerCase> {};

// Runs the command by its name with JSON arguments, so argument checking and the written record
// are tested along with the scaffold itself. The dump is compared as text, which makes the order
// of the fields count.
TEST_P(ScaffoldMechanicCommand, answers_the_record_in_its_field_order) {
    std::string answer = test::call("scaffold_mechanic", GetParam().args);
    // A refusal comes back as plain text starting with "ERROR " and is no JSON, so it skips the
    // parsing and is compared as it stands.
    if (!answer.starts_with("ERROR ")) {
        Json record = Json::parse(answer);
        ASSERT_TRUE(record.contains("text"));
        // Checked before the text is removed: once it is gone, the comparison below could not tell
        // whether the text had come first.
        EXPECT_EQ(record.begin().key(), "key");
        // The object's text is left out here because the golden test already compares it for every
        // family.
        record.erase("text");
        answer = record.dump();
    }
    EXPECT_EQ(answer, GetParam().answer);
}

// The target folder need not match the family: idea_groups go to common/ideas, and religious
// schools to the religion file. A group is returned even for a family that is not nested, and a
// null group equals none. Names treat underscores as word breaks but not hyphens or dots, and
// capitalise the two-byte é: élan-2.X gives Élan-2.X. An unknown family with an empty key reports
// the family, so that is checked first. Missing or wrongly typed arguments are refused with the
// argument's name.
INSTANTIATE_TEST_SUITE_P(mechanic_scaffold, ScaffoldMechanicCommand, ::testing::Values(
    AnswerCase{"disaster", {{"family", "disasters"}, {"key", "my_disaster"}},
               R"({"key":"my_disaster","file":"common/disasters/zz_rktoolkit_disasters.txt",)"
               R"("locEntries":[{"key":"my_disaster","value":"My Disaster"},)"
               R"({"key":"desc_my_disaster","value":"My Disaster."}],)"
               R"("group":null,"groupNested":false,"gfxFile":null,"gfxText":null})"},
    AnswerCase{"building_with_its_sprite", {{"family", "buildings"}, {"key", "my_building"}},
               R"({"key":"my_building","file":"common/buildings/zz_rktoolkit_buildings.txt",)"
               R"("locEntries":[{"key":"my_building","value":"My Building"},)"
               R"({"key":"my_building_desc","value":"My Building."}],)"
               R"("group":null,"groupNested":false,"gfxFile":"interface/zz_rktoolkit_buildings.gfx",)"
               R"("gfxText":"spriteTypes = {\n\tspriteType = {\n\t\tname = \"GFX_my_building\"\n\t\t)"
               R"(texturefile = \"gfx//interface//buildings//building_default.tga\"\n\t\tloadType = \"INGAME\"\n\t}\n}"})"},
    AnswerCase{"institution_with_its_sprite", {{"family", "institutions"}, {"key", "printing"}},
               R"({"key":"printing","file":"common/institutions/zz_rktoolkit_institutions.txt",)"
               R"("locEntries":[{"key":"printing","value":"Printing"},{"key":"printing_desc","value":"Printing."}],)"
               R"("group":null,"groupNested":false,"gfxFile":"interface/zz_rktoolkit_institutions.gfx",)"
               R"("gfxText":"spriteTypes = {\n\tspriteType = {\n\t\tname = \"GFX_icon_institution_printing\"\n\t\t)"
               R"(texturefile = \"gfx//interface//institutions//feudalism.dds\"\n\t\tloadType = \"INGAME\"\n\t}\n}"})"},
    AnswerCase{"religious_school_in_its_group",
               {{"family", "religious_schools"}, {"key", "my_school"}, {"group", "muslim"}},
               R"({"key":"my_school","file":"common/religions/00_religion.txt",)"
               R"("locEntries":[{"key":"my_school","value":"My School"},{"key":"desc_my_school","value":"My School."}],)"
               R"("group":"muslim","groupNested":true,"gfxFile":null,"gfxText":null})"},
    AnswerCase{"religious_school_without_a_group", {{"family", "religious_schools"}, {"key", "s"}, {"group", nullptr}},
               R"({"key":"s","file":"common/religions/00_religion.txt",)"
               R"("locEntries":[{"key":"s","value":"S"},{"key":"desc_s","value":"S."}],)"
               R"("group":null,"groupNested":true,"gfxFile":null,"gfxText":null})"},
    AnswerCase{"group_of_a_family_that_is_not_nested", {{"family", "policies"}, {"key", "p"}, {"group", "muslim"}},
               R"({"key":"p","file":"common/policies/zz_rktoolkit_policies.txt",)"
               R"("locEntries":[{"key":"p","value":"P"},{"key":"desc_p","value":"P."}],)"
               R"("group":"muslim","groupNested":false,"gfxFile":null,"gfxText":null})"},
    AnswerCase{"idea_group_file", {{"family", "idea_groups"}, {"key", "my_ideas"}},
               R"({"key":"my_ideas","file":"common/ideas/zz_rktoolkit_idea_groups.txt",)"
               R"("locEntries":[{"key":"my_ideas","value":"My Ideas"},{"key":"my_ideas_desc","value":"My Ideas."}],)"
               R"("group":null,"groupNested":false,"gfxFile":null,"gfxText":null})"},
    // The families the family list leaves out, and the one the view offers
    // no creation for, are scaffolded all the same.
    AnswerCase{"decree", {{"family", "decrees"}, {"key", "d"}},
               R"({"key":"d","file":"common/decrees/zz_rktoolkit_decrees.txt",)"
               R"("locEntries":[{"key":"d","value":"D"},{"key":"d_desc","value":"D."}],)"
               R"("group":null,"groupNested":false,"gfxFile":null,"gfxText":null})"},
    AnswerCase{"imperial_incident", {{"family", "imperial_incidents"}, {"key", "i"}},
               R"({"key":"i","file":"common/imperial_incidents/zz_rktoolkit_imperial_incidents.txt",)"
               R"("locEntries":[{"key":"i","value":"I"},{"key":"i_desc","value":"I."}],)"
               R"("group":null,"groupNested":false,"gfxFile":null,"gfxText":null})"},
    AnswerCase{"imperial_reform", {{"family", "imperial_reforms"}, {"key", "r"}},
               R"({"key":"r","file":"common/imperial_reforms/zz_rktoolkit_imperial_reforms.txt",)"
               R"("locEntries":[{"key":"r","value":"R"},{"key":"r_desc","value":"R."}],)"
               R"("group":null,"groupNested":false,"gfxFile":null,"gfxText":null})"},
    AnswerCase{"ai_personality", {{"family", "ai_personalities"}, {"key", "a"}},
               R"({"key":"a","file":"common/ai_personalities/zz_rktoolkit_ai_personalities.txt",)"
               R"("locEntries":[{"key":"a","value":"A"},{"key":"desc_a","value":"A."}],)"
               R"("group":null,"groupNested":false,"gfxFile":null,"gfxText":null})"},
    AnswerCase{"key_outside_lower_case_letters_is_taken_as_it_is",
               {{"family", "factions"}, {"key", "\xC3\xA9lan-2.X"}},
               R"({"key":"élan-2.X","file":"common/factions/zz_rktoolkit_factions.txt",)"
               R"("locEntries":[{"key":"élan-2.X","value":"Élan-2.X"},{"key":"desc_élan-2.X","value":"Élan-2.X."}],)"
               R"("group":null,"groupNested":false,"gfxFile":null,"gfxText":null})"},
    AnswerCase{"family_compared_byte_for_byte", {{"family", "Disasters"}, {"key", "k"}},
               "ERROR Unknown mechanics family: Disasters"},
    AnswerCase{"unknown_family_before_the_key", {{"family", "nothing"}, {"key", ""}},
               "ERROR Unknown mechanics family: nothing"},
    AnswerCase{"missing_family", {{"key", "k"}},
               "ERROR invalid args `family` for command `scaffold_mechanic`: command scaffold_mechanic missing required key family"},
    AnswerCase{"missing_key", {{"family", "disasters"}},
               "ERROR invalid args `key` for command `scaffold_mechanic`: command scaffold_mechanic missing required key key"},
    AnswerCase{"family_not_a_text", {{"family", 1}, {"key", "k"}},
               "ERROR invalid args `family` for command `scaffold_mechanic`: "
               "invalid type: integer `1`, expected a string"},
    AnswerCase{"group_not_a_text", {{"family", "disasters"}, {"key", "k"}, {"group", true}},
               "ERROR invalid args `group` for command `scaffold_mechanic`: "
               "invalid type: boolean `true`, expected a string"}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter is a std::string and not a C string because one of the keys contains a null byte,
// where a C string would end.
class RefusedKey : public ::testing::TestWithParam<std::string> {};

TEST_P(RefusedKey, every_scaffold_refuses_it) {
    // Every family is tried, so no row can have a path of its own that misses the key check.
    for (const MechanicFamilySpec& row : MECHANIC_FAMILIES) {
        Result<MechanicScaffold> scaffold = build_mechanic_scaffold(row.key, GetParam(), std::nullopt);
        ASSERT_FALSE(scaffold.ok()) << row.key;
        // The expected error is taken from the word check itself. This shows that the scaffold
        // passes the refusal on unchanged, with "key" as the label.
        EXPECT_EQ(scaffold.error(), gamefiles::check_script_word(GetParam(), "key").error()) << row.key;
    }
}

// Runs the shared list of refused words through the key and then through the group, and expects
// the error to name the argument at fault.
TEST(mechanic_scaffold, refuses_a_key_or_group_that_is_no_script_word) {
    for (const gamefiles::test::HostileWord& word : gamefiles::test::hostile_words()) {
        Result<MechanicScaffold> key = build_mechanic_scaffold("disasters", word.text, std::nullopt);
        ASSERT_FALSE(key.ok()) << word.name;
        EXPECT_EQ(key.error(), gamefiles::test::word_refusal("key", word)) << word.name;
        // The key is a valid one here, so the refusal can only come from the group. disasters is
        // not a nested family, which shows that a group is checked even where it is not needed for
        // nesting.
        Result<MechanicScaffold> group = build_mechanic_scaffold("disasters", "k", word.text);
        ASSERT_FALSE(group.ok()) << word.name;
        EXPECT_EQ(group.error(), gamefiles::test::word_refusal("group", word)) << word.name;
    }
}

// Covers the empty key, blanks at either end and inside, script signs (braces, equals, quote,
// hash) and control characters, including U+0080 and U+009F at the ends of their range. The key
// with a null byte needs its length of 3, or it would be cut to "a". The z after some escapes is
// no hex digit, so it ends the escape; a letter such as b would be read into it. No name function
// is given, so the tests are numbered by position.
INSTANTIATE_TEST_SUITE_P(mechanic_scaffold, RefusedKey, ::testing::Values(
    std::string(""), std::string(" k"), std::string("k "), std::string("a b"), std::string("a\tb"),
    std::string("a\nb"), std::string("a\rb"), std::string("a{"), std::string("}"), std::string("a{}b"),
    std::string("a=b"), std::string("a\"b"), std::string("a#b"), std::string("a\x01"), std::string("a\x7F"),
    std::string("a\0b", 3), std::string("a\xC2\x80"), std::string("a\xC2\x9F"),
    // Unicode white space: no-break, line separator, ideographic space.
    std::string("a\xC2\xA0z"), std::string("a\xE2\x80\xA8z"), std::string("a\xE3\x80\x80z"),
    std::string("a\xC2\x85z")));

// The other side of the refusals above, so that the check does not grow too strict. Punctuation, a
// leading digit, two dots in a row and a key that is a single two-byte character are all taken;
// refusing the byte C2 outright would fail here.
TEST(MechanicScaffold, characters_next_to_refused_ones_are_taken) {
    // The byte after C2 decides: U+00A1 is no control and no blank.
    for (const std::string key : {"a\xC2\xA1", "\xC2\xA9", "a-b.c'd", "A1", "1ab", "k!?", "a..b", "a:b"}) {
        Result<MechanicScaffold> scaffold = build_mechanic_scaffold("disasters", key, std::nullopt);
        ASSERT_TRUE(scaffold.ok()) << key << ": " << scaffold.error();
        // A key that is taken must open the text unchanged, with no folding, trimming or escaping.
        EXPECT_TRUE(scaffold->object.text.starts_with(key + " = {\n")) << key;
    }
}

}  // namespace
}  // namespace rk::mechanics
