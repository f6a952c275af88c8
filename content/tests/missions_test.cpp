// The mission-series reader on texts and on small trees the tests write:
// numbering and paths of series and missions, the number and switch rules,
// required missions, localisation, and the folder's files and layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/src/missions.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::content::missions_test {
namespace {

using gamefiles::test::GameTree;

// Stands in for a file found in the folder, so the texts can be read without a tree on disk. Its
// path and origin are copied into the series, as the JSON test shows.
const ScriptFolderFile kFile{"missions/m.txt", gamefiles::FileOrigin::Base, {}};

// With no localisation given, titles are derived from the keys and the localised texts are empty.
std::vector<MissionSeries> read(std::string_view text, const gamefiles::LocMap& loc = {}) {
    return read_series_file(kFile, text, loc);
}

// Puts a slash between the elements and none at the ends: my_series#1, m and trigger#1 become
// "my_series#1/m/trigger#1".
std::string joined(const edits::BlockPath& path) {
    std::string out;
    for (const std::string& e : path) out += (out.empty() ? "" : "/") + e;
    return out;
}

// "series[path] m1@path:ordinal/effective ..." for every series.
std::string layout(const std::vector<MissionSeries>& all) {
    std::string out;
    for (const MissionSeries& s : all) {
        // The separator goes before each series but the first, so one series gives text without a
        // bar and an empty list gives an empty string.
        if (!out.empty()) out += " | ";
        out += s.key + "[" + joined(s.path) + "]";
        for (const Mission& m : s.missions) {
            // The ordinal comes first, then the effective position: "a@s/a:1/4" is the first
            // mission of s, shown at position 4.
            out += " " + m.key + "@" + joined(m.path) + ":" + std::to_string(m.ordinal) + "/" +
                   std::to_string(m.effective_position);
        }
    }
    return out;
}

// One row: a whole file's text and the layout it must give, in the form written by the function
// above. The name ends up in the test's name and must be unique in the table.
struct LayoutCase {
    const char* name;
    const char* text;
    const char* layout;
};

class MissionLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MissionLayout, numbers_series_and_missions_by_path) {
    EXPECT_EQ(layout(read(GetParam().text)), GetParam().layout);
}

// The ordinal counts a series' missions from 1; scalars, keyless entries, potential and
// potential_on_load take none. The suffix in a path counts blocks of the same key in any letter
// case, so the two are separate: the second m_a is m_a#1 with ordinal 3. The effective position is
// the written one if it is a whole number that fits 32 bits, else the ordinal. So "position = 4"
// gives 1/4, while 4294967296, one past the largest value, gives 5/5. Potential in another case is
// a mission, numbered after the potential block.
INSTANTIATE_TEST_SUITE_P(missions, MissionLayout, ::testing::Values(
    LayoutCase{"same_key_twice_with_a_scalar_between",
               "my_series = { a = { } }\nmy_series = 3\nmy_series = { b = { } }\n",
               "my_series[my_series] a@my_series/a:1/1 | my_series[my_series#1] b@my_series#1/b:1/1"},
    LayoutCase{"potential_blocks_are_no_missions",
               "s = { potential = { } m_a = { } potential_on_load = { } m_b = { } m_a = { } }",
               "s[s] m_a@s/m_a:1/1 m_b@s/m_b:2/2 m_a@s/m_a#1:3/3"},
    LayoutCase{"scalars_and_keyless_entries_skipped",
               "x = 1\n{ a = { } }\ns = { slot = 1 m = { } 7 n = { } }",
               "s[s] m@s/m:1/1 n@s/n:2/2"},
    // Keys differing only in letter case count as one key, as paths resolve.
    LayoutCase{"case_twins_of_series", "My_Series = { } my_series = { } MY_SERIES = { }",
               "My_Series[My_Series] | my_series[my_series#1] | MY_SERIES[MY_SERIES#2]"},
    LayoutCase{"case_twins_of_missions", "s = { m_A = { } m_a = { } }", "s[s] m_A@s/m_A:1/1 m_a@s/m_a#1:2/2"},
    // A mission keyed Potential is reached past the potential block.
    LayoutCase{"mission_named_like_potential_in_other_case", "s = { potential = { } Potential = { } }",
               "s[s] Potential@s/Potential#1:1/1"},
    LayoutCase{"positions",
               "s = { a = { position = 4 } b = { position = -1 } c = { position = abc } d = { position = +7 } "
               "e = { position = 4294967296 } f = { position = 4294967295 } g = { position = { 1 } } }",
               "s[s] a@s/a:1/4 b@s/b:2/2 c@s/c:3/3 d@s/d:4/7 e@s/e:5/5 f@s/f:6/4294967295 g@s/g:7/7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(missions, every_listed_path_reaches_its_own_block) {
    // Each key is written as "key = {" with single spaces, which the arithmetic below relies on.
    // Both levels hold twins that differ in letter case, so a path with a wrong count lands on a
    // key spelled differently.
    const std::string text =
        "My_Series = { potential = { tag = SWE } Potential = { icon = p } m_A = { trigger = { } } m_a = { } }\n"
        "my_series = { m = { Trigger = { a = 1 } trigger = { b = 2 } required_missions = 1 REQUIRED_MISSIONS = { x } "
        "required_missions = { y } } }\n";
    for (const MissionSeries& s : read(text)) {
        auto span = edits::locate_block(text, s.path);
        // Stops before the empty result would be dereferenced, and prints the path that failed.
        ASSERT_TRUE(span) << joined(s.path);
        // The span starts at the opening brace and " = " is three characters long, so the key
        // starts at start - size - 3. For My_Series, nine characters at the start of the text, the
        // brace is at 12 and 12 - 9 - 3 is 0. The spelling is compared exactly, which tells the
        // block from its twins.
        EXPECT_EQ(text.substr(span->start - s.key.size() - 3, s.key.size()), s.key) << joined(s.path);
        for (const Mission& m : s.missions) {
            span = edits::locate_block(text, m.path);
            ASSERT_TRUE(span) << joined(m.path);
            // The same check one level down. It also holds for the mission Potential, whose path
            // has to go past the potential block.
            EXPECT_EQ(text.substr(span->start - m.key.size() - 3, m.key.size()), m.key) << joined(m.path);
        }
    }
    const std::vector<MissionSeries> all = read(text);
    ASSERT_EQ(all.size(), 2u);
    // The mission m of the second series. The reference points into the list, so the list must
    // outlive it and stay unchanged.
    const Mission& m = all[1].missions[0];
    // The exact-key blocks, past their case twins.
    EXPECT_EQ(joined(m.trigger_path), "my_series#1/m/trigger#1");
    // The twin Trigger comes first and holds "a = 1", so this text can only come from the block
    // spelled in lower case.
    EXPECT_EQ(edits::span_text(text, *edits::locate_block(text, m.trigger_path)), "{ b = 2 }");
    // The first entry spelled required_missions is the scalar 1, and that entry decides; the block
    // { y } further on does not make up for it.
    EXPECT_FALSE(m.has_required_block);
    // With no block read, the path ends in the plain key without a count. Whether a block was read
    // is told by the flag above and not by the path.
    EXPECT_EQ(joined(m.required_path), "my_series#1/m/required_missions");
    EXPECT_EQ(joined(all[0].potential_path), "My_Series/potential");
    // Index 1 is m_A, because Potential is listed as a mission at index 0 while potential is not.
    EXPECT_EQ(joined(all[0].missions[1].trigger_path), "My_Series/m_A/trigger");
}

// One row: the statements inside a series and the series fields they must give. Each row states
// the value of every field here, so a statement that leaks into another field is caught as well.
struct SeriesFieldCase {
    const char* name;
    const char* body;  // of series s
    // Empty when the series has no slot or when its first slot entry is not a number.
    std::optional<std::uint32_t> slot;
    bool generic, ai, shield, potential;
};

class SeriesFields : public ::testing::TestWithParam<SeriesFieldCase> {};

TEST_P(SeriesFields, reads_the_first_statement_of_each_key) {
    const SeriesFieldCase& c = GetParam();
    // The body is wrapped into a series here, so a row holds just the inner statements; an empty
    // body gives an empty but listed series.
    const auto all = read(std::string("s = { ") + c.body + " }");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].slot, c.slot);
    EXPECT_EQ(all[0].generic, c.generic);
    EXPECT_EQ(all[0].ai, c.ai);
    EXPECT_EQ(all[0].has_country_shield, c.shield);
    EXPECT_EQ(all[0].has_potential, c.potential);
}

// For each key the first entry decides, even if it cannot be used: "slot = 2 slot = 5" gives 2,
// but "slot = { } slot = 5" gives no slot. A switch is on for the scalar yes in lower case; YES,
// no and a block leave it off. has_potential needs a block as the first potential entry, and
// potential_on_load does not count for it.
INSTANTIATE_TEST_SUITE_P(missions, SeriesFields, ::testing::Values(
    SeriesFieldCase{"nothing", "", std::nullopt, false, false, false, false},
    SeriesFieldCase{"slot_number", "slot = 3", 3u, false, false, false, false},
    SeriesFieldCase{"slot_block", "slot = { 3 }", std::nullopt, false, false, false, false},
    SeriesFieldCase{"first_slot_only", "slot = 2 slot = 5", 2u, false, false, false, false},
    SeriesFieldCase{"slot_block_then_number", "slot = { } slot = 5", std::nullopt, false, false, false, false},
    SeriesFieldCase{"switches_yes", "generic = yes ai = yes has_country_shield = yes", std::nullopt, true, true, true,
                    false},
    SeriesFieldCase{"switches_other", "generic = no ai = YES has_country_shield = { yes }", std::nullopt, false, false,
                    false, false},
    SeriesFieldCase{"first_switch_only", "ai = no ai = yes", std::nullopt, false, false, false, false},
    SeriesFieldCase{"potential_block", "potential = { tag = SWE }", std::nullopt, false, false, false, true},
    SeriesFieldCase{"potential_scalar_first", "potential = none potential = { }", std::nullopt, false, false, false,
                    false},
    SeriesFieldCase{"potential_on_load_is_not_read", "potential_on_load = { }", std::nullopt, false, false, false,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(missions, reads_mission_fields) {
    // Each of the two missions has one half of its texts, m_x the title and m_y the description,
    // so a missing half can be seen beside a present one.
    const gamefiles::LocMap loc{{"m_x_title", "The X"}, {"m_y_desc", "Why"}};
    const auto all = read(
        "s = {\n"
        " m_x = { icon = mission_a position = 2 required_missions = { m_a m_b k = v { nested } } completed_by = "
        "1500.1.1 trigger = { } effect = { } provinces_to_highlight = { } }\n"
        " m_y = { icon = { } required_missions = { } completed_by = { } trigger = yes }\n"
        " m_empty = { }\n"
        " m_z = { required_missions = m_a }\n"
        "}\n",
        loc);
    ASSERT_EQ(all.size(), 1u);
    const auto& ms = all[0].missions;
    // Stops the test before the fixed indexes 0 to 3 below are used.
    ASSERT_EQ(ms.size(), 4u);
    EXPECT_EQ(ms[0].icon, "mission_a");
    // Bare words alone are taken as required missions; the keyed "k = v" and the nested block are
    // left out.
    EXPECT_EQ(ms[0].required_missions, (std::vector<std::string>{"m_a", "m_b"}));
    EXPECT_TRUE(ms[0].has_required_block);
    EXPECT_EQ(ms[0].completed_by, "1500.1.1");
    EXPECT_TRUE(ms[0].has_trigger && ms[0].has_effect && ms[0].has_provinces);
    EXPECT_EQ(ms[0].texts.title, "The X");
    EXPECT_EQ(ms[0].texts.title_loc, "The X");
    EXPECT_EQ(ms[0].texts.desc_loc, std::nullopt);
    // A block where a word is expected counts as no value, for the icon here and for completed_by
    // below.
    EXPECT_EQ(ms[1].icon, std::nullopt);
    EXPECT_TRUE(ms[1].required_missions.empty());
    // An empty block is still a block: the list is empty but the flag is set. This sets it apart
    // from m_z, whose scalar gives neither names nor the flag.
    EXPECT_TRUE(ms[1].has_required_block);
    EXPECT_EQ(ms[1].completed_by, std::nullopt);
    // "trigger = yes" is a scalar, and the flag stands for a block.
    EXPECT_FALSE(ms[1].has_trigger);
    // Without a localised title the shown one is made from the key, with the underscore turned
    // into a space and the words capitalised: m_y becomes "M Y".
    EXPECT_EQ(ms[1].texts.title, "M Y");
    // The keys are given whether or not a text exists for them, here for the title that has none.
    EXPECT_EQ(ms[1].texts.title_key, "m_y_title");
    EXPECT_EQ(ms[1].texts.desc_key, "m_y_desc");
    EXPECT_EQ(ms[1].texts.desc_loc, "Why");
    const Mission& empty = ms[2];
    EXPECT_FALSE(empty.has_trigger || empty.has_effect || empty.has_provinces || empty.has_required_block);
    EXPECT_EQ(empty.icon, std::nullopt);
    // The position stays empty when none is written; the ordinal fills in for effective_position
    // and not for this field.
    EXPECT_EQ(empty.position, std::nullopt);
    EXPECT_EQ(empty.completed_by, std::nullopt);
    // Paths are given for blocks the mission does not have, naming where such a block would stand.
    EXPECT_EQ(joined(empty.effect_path), "s/m_empty/effect");
    EXPECT_EQ(joined(empty.provinces_path), "s/m_empty/provinces_to_highlight");
    EXPECT_TRUE(ms[3].required_missions.empty());
    EXPECT_FALSE(ms[3].has_required_block);
}

TEST(missions, json_keys_in_record_order) {
    const auto all = read("s = { m = { } }");
    ASSERT_EQ(all.size(), 1u);
    // Compares the dumped text, so the order of the keys counts too. It also shows the two
    // positions side by side: position is null while effectivePosition takes the ordinal 1.
    EXPECT_EQ(Json(all[0]).dump(),
              R"({"key":"s","file":"missions/m.txt","origin":"base","slot":null,"generic":false,"ai":false,)"
              R"("hasCountryShield":false,"hasPotential":false,"path":["s"],"potentialPath":["s","potential"],)"
              R"("missions":[{"key":"m","icon":null,"position":null,"ordinal":1,"effectivePosition":1,)"
              R"("requiredMissions":[],"completedBy":null,"title":"M","titleKey":"m_title","descKey":"m_desc",)"
              R"("titleLoc":null,"descLoc":null,"path":["s","m"],"triggerPath":["s","m","trigger"],)"
              R"("effectPath":["s","m","effect"],"provincesPath":["s","m","provinces_to_highlight"],)"
              R"("requiredPath":["s","m","required_missions"],"hasTrigger":false,"hasEffect":false,)"
              R"("hasProvinces":false,"hasRequiredBlock":false}]})");
}

TEST(missions, folder_files_layers_and_origins) {
    GameTree tree;
    tree.write("game/missions/a.txt", "base_a = { }");
    tree.write("game/missions/b.TXT", "base_b = { }");
    tree.write("game/missions/c.txt.bak", "bak = { }");
    tree.write("game/missions/d.md", "md = { }");
    tree.write("game/missions/shared.txt", "base_shared = { }");
    // Replaces the base file of the same name as a whole, so base_shared disappears once the mod
    // is open. The key is used twice to show that the count within the file works in the mod layer
    // too.
    tree.write("mod/missions/shared.txt", "mod_shared = { }\nmod_shared = { }");
    // Has a valid name but cannot be read; neither listing below contains anything of it and the
    // other files are still read.
    tree.unreadable("game/missions/e.txt");
    // Writes key, file, origin and path for each series in the order read, so one comparison
    // covers selection, order, layer and numbering.
    auto keys = [](const std::vector<MissionSeries>& all) {
        std::string out;
        for (const MissionSeries& s : all) {
            out += s.key + ":" + s.file + ":" + std::string(gamefiles::origin_text(s.origin)) + ":" + joined(s.path) +
                   " ";
        }
        return out;
    };
    EXPECT_EQ(keys(read_mission_series(tree.open(false), {})),
              "base_a:missions/a.txt:base:base_a base_b:missions/b.TXT:base:base_b "
              "base_shared:missions/shared.txt:base:base_shared ");
    // The second mod_shared is reached as mod_shared#1. The files that the mod does not replace
    // keep the origin base.
    EXPECT_EQ(keys(read_mission_series(tree.open(true), {})),
              "base_a:missions/a.txt:base:base_a base_b:missions/b.TXT:base:base_b "
              "mod_shared:missions/shared.txt:mod:mod_shared mod_shared:missions/shared.txt:mod:mod_shared#1 ");
}

}  // namespace
}  // namespace rk::content::missions_test
