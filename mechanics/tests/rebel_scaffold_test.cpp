// The new rebel type: its text line by line, its four entries, the key
// check, and the text read back as a rebel type of the project file.
#include "mechanics/src/rebel_scaffold.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/hostile_words.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "mechanics/src/rebel_factions.hpp"
#include "mechanics/tests/text_lines.hpp"

namespace rk::mechanics {
namespace {

using test::lines_of;

// A refused key is recorded as a test failure here, and an empty scaffold is returned so that the
// failed result is not dereferenced. The calling test goes on and reports its own mismatches as
// well.
ObjectScaffold scaffold_of(std::string_view key) {
    Result<ObjectScaffold> scaffold = build_rebel_faction_scaffold(key);
    EXPECT_TRUE(scaffold.ok()) << scaffold.error();
    return scaffold.ok() ? *scaffold : ObjectScaffold{};
}

// Checks chosen lines by their place, then the indentation of all of them. The subscripts into
// lines count from 0, whereas the loop further down counts from 1.
TEST(RebelScaffold, text_and_entries_of_a_new_type) {
    const ObjectScaffold scaffold = scaffold_of("my_rebels");
    EXPECT_EQ(scaffold.key, "my_rebels");
    EXPECT_EQ(scaffold.file, "common/rebel_types/zz_rktoolkit_rebel_types.txt");
    const std::vector<std::string> lines = lines_of(scaffold.text);
    // This has to stop the test on a mismatch, since the checks below read up to index 44.
    ASSERT_EQ(lines.size(), 45u) << scaffold.text;
    EXPECT_EQ(lines[0], "my_rebels = {");
    EXPECT_EQ(lines[1], "\tcolor = { 150 150 150 }");
    EXPECT_EQ(lines[22], "\tspawn_chance = {");
    EXPECT_EQ(lines[23], "\t\tfactor = 1");
    EXPECT_EQ(lines[40], "\tdemands_description = \"my_rebels_demand\"");
    EXPECT_EQ(lines[42], "\t\tadd_prestige = -10");
    EXPECT_EQ(lines[44], "}");
    // The text ends at its closing brace, so whoever puts another object after it must add the
    // newline.
    EXPECT_FALSE(scaffold.text.ends_with("\n"));
    EXPECT_EQ(scaffold.text.find('\r'), std::string::npos);
    // Indented by tabs alone: none outside, two inside the seven blocks.
    const std::vector<std::size_t> two_tabs = {24, 27, 30, 33, 36, 39, 43};
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        const std::string& line = lines[n - 1];
        // The position of the first character that is no tab equals the number of leading tabs.
        const std::size_t tabs = line.find_first_not_of('\t');
        const std::size_t expected =
            n == 1 || n == 45 ? 0 : std::find(two_tabs.begin(), two_tabs.end(), n) != two_tabs.end() ? 2 : 1;
        EXPECT_EQ(tabs, expected) << "line " << n << ": " << line;
        EXPECT_NE(line[tabs], ' ') << "line " << n;
    }
    // The shown name is made from the key, my_rebels becoming "My Rebels", and the order of the
    // four entries is part of the check.
    EXPECT_EQ(scaffold.loc_entries, (std::vector<KeyValueRow>{{"my_rebels_name", "My Rebels"},
                                                             {"my_rebels_title", "My Rebels"},
                                                             {"my_rebels_desc", "My Rebels rebels."},
                                                             {"my_rebels_demand", "My Rebels Demands"}}));
    // The first 60 characters are enough to fix that key comes first and file second.
    EXPECT_EQ(Json(scaffold).dump().substr(0, 60), R"({"key":"my_rebels","file":"common/rebel_types/zz_rktoolkit_r)");
}

TEST(RebelScaffold, the_key_goes_in_as_it_is_and_is_checked) {
    // Not lower-cased, not limited to [a-z0-9_], not compared with the types there are.
    const ObjectScaffold odd = scaffold_of("Über-Rebels.1");
    EXPECT_TRUE(odd.text.starts_with("Über-Rebels.1 = {\n")) << odd.text;
    EXPECT_NE(odd.text.find("\tdemands_description = \"Über-Rebels.1_demand\"\n"), std::string::npos) << odd.text;
    // The hyphen and the dot are kept in the shown name; unlike the underscore of my_rebels, they
    // do not become blanks.
    EXPECT_EQ(odd.loc_entries.at(0), (KeyValueRow{"Über-Rebels.1_name", "Über-Rebels.1"}));
    // Each refusal must carry the exact message for its word, not merely fail.
    for (const gamefiles::test::HostileWord& word : gamefiles::test::hostile_words()) {
        Result<ObjectScaffold> refused = build_rebel_faction_scaffold(word.text);
        ASSERT_FALSE(refused.ok()) << word.name;
        EXPECT_EQ(refused.error(), gamefiles::test::word_refusal("key", word)) << word.name;
    }
}

// Guards the scaffold against drifting from the reader: what the builder writes must be found
// again under the fields the reader knows.
TEST(RebelScaffold, reads_back_as_a_rebel_type_with_its_defaults) {
    const ObjectScaffold scaffold = scaffold_of("my_rebels");
    std::vector<RebelFaction> factions;
    // Another type goes in front, so the new one is at index 1 and its raw text must be cut from
    // the middle of the file rather than from the start.
    read_rebel_types_file("old_rebels = { general = no }\n" + scaffold.text, scaffold.file, gamefiles::FileOrigin::Mod,
                          {}, factions);
    ASSERT_EQ(factions.size(), 2u);
    const RebelFaction& faction = factions[1];
    EXPECT_EQ(faction.key, "my_rebels");
    EXPECT_EQ(faction.origin, gamefiles::FileOrigin::Mod);
    EXPECT_EQ(faction.color, (gamefiles::Rgb{150, 150, 150}));
    // These scalars are left out of the new type's text; every other scalar the reader lists must
    // be present.
    const std::vector<std::string_view> absent = {"dynasty", "disband_on_leader_death", "revolutionary",
                                                  "handle_action_change_culture", "religion"};
    std::size_t present = 0;
    for (const ScalarField& field : faction.scalars) {
        const bool expected = std::find(absent.begin(), absent.end(), field.key) == absent.end();
        EXPECT_EQ(field.present, expected) << field.key;
        present += field.present;
    }
    // With the five absent ones this makes 26 scalars, which agrees with index 25 being read
    // below.
    EXPECT_EQ(present, 21u);
    for (const ScriptBlock& block : faction.script_blocks) EXPECT_TRUE(block.present) << block.name;
    // Nothing may be left over, so a line added to the scaffold that the reader does not know
    // shows up here.
    EXPECT_TRUE(faction.raw_extra.empty());
    // The raw text starts at the opening brace, without the key, and ends at the closing one.
    EXPECT_EQ(faction.raw, scaffold.text.substr(scaffold.text.find('{')));
    // Scalars are addressed by their place in the reader's list, so reordering that list breaks
    // these two checks.
    EXPECT_EQ(faction.scalars.at(5).value, "120");
    EXPECT_EQ(faction.scalars.at(25).value, "my_rebels_demand");
}

}  // namespace
}  // namespace rk::mechanics
