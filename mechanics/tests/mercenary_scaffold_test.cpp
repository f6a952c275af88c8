// The new mercenary company: its text line by line, its one entry, the key
// check, and the text read back through the pending creation of the project
// file as the province panel queues it.
#include "mechanics/src/mercenary_scaffold.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/hostile_words.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "mechanics/src/mercenary_companies.hpp"
#include "mechanics/tests/text_lines.hpp"

namespace rk::mechanics {
namespace {

using test::lines_of;

// A game whose map has the provinces the tests home companies in.
struct MapTree {
    gamefiles::test::GameTree tree;
    MapTree() {
        // The first column is the province id. A province needs a row here before a scaffold can
        // be built for it, so a test with a new id has to extend this table or it gets the
        // refusal. The ids 0 and 4294967295 are the ends of the 32-bit range.
        tree.write("game/map/definition.csv",
                   "province;red;green;blue;x;x\n0;0;0;1;Zero;x\n3;0;0;3;C;x\n7;0;0;7;G;x\n151;0;0;151;Wien;x\n"
                   "4294967295;1;1;1;Top;x\n");
    }
    gamefiles::GameContext context() const { return tree.open(false); }
};

// For tests that expect success. The tree is a named local, so it exists until the scaffold has
// been built, and the scaffold is returned by value.
ObjectScaffold scaffold_of(std::string_view key, std::uint32_t province) {
    const MapTree map;
    Result<ObjectScaffold> scaffold = build_mercenary_scaffold(map.context(), key, province);
    // gtest evaluates the streamed message only when the check fails, so error() is not asked of a
    // result that succeeded.
    EXPECT_TRUE(scaffold.ok()) << scaffold.error();
    // The empty scaffold keeps a failed build from being dereferenced. Tests that index its lines
    // check their number first.
    return scaffold.ok() ? *scaffold : ObjectScaffold{};
}

TEST(MercenaryScaffold, text_and_entry_of_a_new_company) {
    const ObjectScaffold scaffold = scaffold_of("merc_black_army", 151);
    EXPECT_EQ(scaffold.key, "merc_black_army");
    EXPECT_EQ(scaffold.file, "common/mercenary_companies/zz_rktoolkit_mercenaries.txt");
    // The whole text is pinned, including the order of the lines and the tabs, one per level of
    // nesting. A changed default value has to be changed here too.
    EXPECT_EQ(lines_of(scaffold.text), (std::vector<std::string>{
                                           "merc_black_army = {",
                                           "\tregiments_per_development = 0.04",
                                           "\thome_province = 151",
                                           "\tcavalry_weight = 0.2",
                                           "\tcavalry_cap = 4",
                                           "\tcost_modifier = 1.0",
                                           "\tsprites = { westerngfx_sprite_pack }",
                                           "\ttrigger = {",
                                           "\t\tis_allowed_to_recruit_mercenaries = yes",
                                           "\t}",
                                           "\tmodifier = {",
                                           "\t\tland_morale = 0.05",
                                           "\t}",
                                           "}",
                                       }));
    // There is no line break after the last brace.
    EXPECT_TRUE(scaffold.text.ends_with("\n}"));
    // The display name is made from the key: underscores become blanks and the words get capitals,
    // so merc_black_army gives "Merc Black Army".
    EXPECT_EQ(scaffold.loc_entries, (std::vector<KeyValueRow>{{"merc_black_army", "Merc Black Army"}}));
    EXPECT_TRUE(Json(scaffold).dump().starts_with(
        R"({"key":"merc_black_army","file":"common/mercenary_companies/zz_rktoolkit_mercenaries.txt","text":)"));
}

TEST(MercenaryScaffold, the_key_goes_in_as_it_is) {
    struct Case {
        const char* key;
        std::uint32_t province;
        const char* first_line;
        const char* home_line;
    };
    // Not lower-cased, not limited to [a-z0-9_]; the id is written in
    // decimal whatever its size.
    const Case cases[] = {
        {"Über-Army.1", 0, "Über-Army.1 = {", "\thome_province = 0"},
        {"merc.black-army", 7, "merc.black-army = {", "\thome_province = 7"},
        {"merc_max", 4294967295u, "merc_max = {", "\thome_province = 4294967295"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = lines_of(scaffold_of(c.key, c.province).text);
        ASSERT_EQ(lines.size(), 14u) << c.key;
        EXPECT_EQ(lines[0], c.first_line);
        EXPECT_EQ(lines[2], c.home_line);
    }
}

TEST(MercenaryScaffold, refuses_a_key_that_is_no_script_word_and_a_province_not_on_the_map) {
    const MapTree map;
    for (const gamefiles::test::HostileWord& word : gamefiles::test::hostile_words()) {
        // Province 3 is on the map, so the key is the only thing left to refuse. The expected
        // message names the argument, "key", as well as the word.
        Result<ObjectScaffold> refused = build_mercenary_scaffold(map.context(), word.text, 3);
        ASSERT_FALSE(refused.ok()) << word.name;
        EXPECT_EQ(refused.error(), gamefiles::test::word_refusal("key", word)) << word.name;
    }
    // Picked next to ids that do exist: 1 lies between 0 and 3, 152 follows 151, and 4294967294 is
    // one below the top. A check that only compared against the smallest and largest id would let
    // them through.
    for (const std::uint32_t province : {1u, 152u, 4294967294u}) {
        Result<ObjectScaffold> refused = build_mercenary_scaffold(map.context(), "merc_new", province);
        ASSERT_FALSE(refused.ok()) << province;
        EXPECT_EQ(refused.error(), "Province " + std::to_string(province) +
                                       " is not on the map: map/definition.csv has no row for it");
    }
}

TEST(MercenaryScaffold, reads_back_as_a_company_of_its_province) {
    const ObjectScaffold scaffold = scaffold_of("merc_black_army", 151);
    // This tree has no map, since only building the scaffold looks the province up; loading
    // companies does not need it.
    gamefiles::test::GameTree tree;
    tree.write("game/common/mercenary_companies/00_mercs.txt", "merc_old = { home_province = 151 }\n");
    // Only the scaffold's own file and text go into the edit, so the test fails if the builder and
    // the reader disagree on either.
    const std::vector<edits::TypedEdit> edits = {{edits::CreateFile{scaffold.file, scaffold.text}}};
    const ProvinceMercenaries answer =
        load_province_mercenaries(tree.open(true), {}, 151, edits, edits::game_file_writers());
    ASSERT_EQ(answer.companies.size(), 2u);
    // The new company is second because 00_mercs.txt sorts before the zz_ project file.
    const MercenaryCompany& company = answer.companies[1];
    EXPECT_EQ(company.key, "merc_black_army");
    EXPECT_EQ(company.file, scaffold.file);
    EXPECT_EQ(company.origin, gamefiles::FileOrigin::Mod);
    EXPECT_EQ(company.home_province, 151u);
    std::vector<std::string> present;
    for (const ScalarField& field : company.scalars) {
        if (field.present) present.push_back(std::string(field.key) + " = " + field.value);
    }
    // The order is that of the reader's table and not of the text: cost_modifier stands before
    // cavalry_weight here, while the scaffold writes it after cavalry_cap.
    EXPECT_EQ(present, (std::vector<std::string>{"home_province = 151", "regiments_per_development = 0.04",
                                                 "cost_modifier = 1.0", "cavalry_weight = 0.2", "cavalry_cap = 4"}));
    EXPECT_EQ(company.sprites, "westerngfx_sprite_pack");
    EXPECT_TRUE(company.sprites_present);
    EXPECT_TRUE(company.trigger_present);
    EXPECT_TRUE(company.modifier.present);
    EXPECT_TRUE(company.modifier.flat);
    EXPECT_EQ(company.modifier.rows, (std::vector<KeyValueRow>{{"land_morale", "0.05"}}));
    // The scaffold writes only keys the reader claims, so nothing is left over. A new line in the
    // scaffold with an unknown key would show up here.
    EXPECT_TRUE(company.raw_extra.empty());
    // The raw text starts at the first brace and so drops "merc_black_army = ". The two match to
    // the end because the scaffold has nothing after its last brace.
    EXPECT_EQ(company.raw, scaffold.text.substr(scaffold.text.find('{')));
}

}  // namespace
}  // namespace rk::mechanics
