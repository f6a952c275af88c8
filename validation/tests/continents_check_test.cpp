// The continents check on small map trees: impassable provinces are land
// here, island_check_provinces places nothing, new_world may be empty.
#include "validation/src/continents_check.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::validation {
namespace {

using gamefiles::test::InstallTree;
using gamefiles::test::TreeFiles;

// Starts from a map without findings: provinces 1 and 2 are land on europe and 3 is sea, so it
// needs no continent. Each case then states only the files that differ, and any finding comes from
// those.
TreeFiles clean_continent_map(const TreeFiles& changes) {
    TreeFiles files = {
        {"map/definition.csv", "province;red;green;blue;x;x\n1;1;1;1;A;x\n2;2;2;2;B;x\n3;3;3;3;Sea;x\n"},
        {"map/default.map", "sea_starts = { 3 }\n"},
        {"map/continent.txt", "europe = { 1 2 }\n"},
    };
    // A change replaces the whole file of that path, or adds it if the base has none; nothing is
    // merged. A case that changes map/continent.txt must therefore write europe again if it wants
    // provinces 1 and 2 placed.
    for (const auto& [rel, bytes] : changes) files[rel] = bytes;
    return files;
}

// Two rules are checked in a fixed order: land provinces without a continent by ascending id, then
// continents without provinces. Ids sort as numbers, so rows written 1200, 3, 45 are reported as
// 3, 45, 1200.
TEST(ContinentsCheck, reports_land_off_every_continent_and_empty_continents) {
    const struct {
        const char* name;
        // With max_provinces = 4 the rows 4 and 9 drop out, since only ids below the limit count;
        // 1 and 2 are on europe and 3 is sea, so nothing is left to report.
        TreeFiles changes;
        // An empty continent has no jump, while a land province jumps to itself. Repeated keys are
        // not merged: the second, empty europe is reported although the first holds 1 and 2.
        std::vector<Issue> expected;
    } cases[] = {
        {"a clean map", {}, {}},
        {"an impassable province off every continent is reported",
         {{"map/climate.txt", "impassable = { 2 }\n"}, {"map/continent.txt", "europe = { 1 }\n"}},
         {{Severity::Error, "Land province 2 is not on any continent", province_jump(2)}}},
        {"island_check_provinces places nothing and is never empty",
         {{"map/continent.txt", "europe = { 1 }\nisland_check_provinces = { 2 }\nisland_check_provinces = { }\n"}},
         {{Severity::Error, "Land province 2 is not on any continent", province_jump(2)}}},
        {"an empty new_world is fine, any other empty continent is not",
         {{"map/continent.txt", "europe = { 1 2 }\nnew_world = { }\nsome_continent = { }\n"}},
         {{Severity::Error, "Continent \"Some Continent\" has no provinces", std::nullopt}}},
        {"a repeated key is two continents, each checked",
         {{"map/continent.txt", "europe = { 1 2 }\neurope = { }\n"}},
         {{Severity::Error, "Continent \"Europe\" has no provinces", std::nullopt}}},
        {"unplaced ids ascending, before the empty continents",
         {{"map/definition.csv", "1200;1;1;1;x\n3;1;1;1;x\n45;1;1;1;x\n"},
          {"map/default.map", ""},
          {"map/continent.txt", "asia = { x }\n"}},
         {{Severity::Error, "Land province 3 is not on any continent", province_jump(3)},
          {Severity::Error, "Land province 45 is not on any continent", province_jump(45)},
          {Severity::Error, "Land province 1200 is not on any continent", province_jump(1200)},
          {Severity::Error, "Continent \"Asia\" has no provinces", std::nullopt}}},
        {"reserve rows at or above max_provinces are not provinces of the game",
         {{"map/definition.csv", "1;1;1;1;A;x\n2;2;2;2;B;x\n3;3;3;3;Sea;x\n4;4;4;4;RESERVE;x\n9;9;9;9;RESERVE;x\n"},
          {"map/default.map", "max_provinces = 4\nsea_starts = { 3 }\n"}},
         {}},
        {"without map/continent.txt every land province is reported",
         {{"map/continent.txt", ""}},
         {{Severity::Error, "Land province 1 is not on any continent", province_jump(1)},
          {Severity::Error, "Land province 2 is not on any continent", province_jump(2)}}},
    };
    for (const auto& c : cases) {
        // Not const, because the lookup below uses operator[]. The base always has
        // map/continent.txt, so that lookup adds no entry.
        TreeFiles files = clean_continent_map(c.changes);
        InstallTree tree(files);
        if (files["map/continent.txt"].empty()) std::filesystem::remove(tree.root / "game/map/continent.txt");
        EXPECT_EQ(validate_continents(tree.open(false), {}, {}), c.expected) << c.name;
    }
}

TEST(ContinentsCheck, names_from_the_localisation) {
    // Province 1 is on europe, which leaves 151 as the only land to report. The base's sea_starts
    // still names 3, which has no row in this definition.
    InstallTree tree(clean_continent_map({{"map/definition.csv", "151;1;1;1;x\n1;1;1;1;x\n"},
                                {"map/continent.txt", "europe = { 1 }\nasia = { }\n"}}));
    // A province's text is found under PROV and its id and is added after the number, as in "151
    // (T)"; a continent's text is found under its own key and replaces the name formed from it.
    const gamefiles::LocMap loc{{"PROV151", "T"}, {"asia", "Orient"}};
    const std::vector<Issue> expected = {
        {Severity::Error, "Land province 151 (T) is not on any continent", province_jump(151)},
        {Severity::Error, "Continent \"Orient\" has no provinces", std::nullopt},
    };
    EXPECT_EQ(validate_continents(tree.open(false), loc, {}), expected);
}

}  // namespace
}  // namespace rk::validation
