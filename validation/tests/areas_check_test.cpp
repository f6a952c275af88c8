// The areas check on small map trees: which provinces count as land, which
// areas and regions are reported, in what order and with what names.
#include "validation/src/areas_check.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "validation/tests/validation_rows.hpp"

namespace rk::validation {
namespace {

using gamefiles::test::InstallTree;
using gamefiles::test::TreeFiles;

// Keeps the messages in their order and drops severity and jump, which the table cases therefore
// do not compare.
std::vector<std::string> area_messages(const std::vector<Issue>& issues) {
    std::vector<std::string> out;
    for (const Issue& issue : issues) out.push_back(issue.message);
    return out;
}

// A clean hierarchy of provinces 1 and 2, with 3 as sea; each case replaces
// files of it.
TreeFiles clean_area_map(const TreeFiles& changes) {
    // Provinces 1 and 2 sit in one area, that area in one region and that region in one
    // superregion, so the unchanged tree gives no findings and whatever a case reports comes from
    // its changes.
    TreeFiles files = {
        {"map/definition.csv", "province;red;green;blue;x;x\n1;1;1;1;A;x\n2;2;2;2;B;x\n3;3;3;3;Sea;x\n"},
        {"map/default.map", "sea_starts = { 3 }\n"},
        {"map/area.txt", "a_area = { 1 2 }\n"},
        {"map/region.txt", "a_region = { areas = { a_area } }\n"},
        {"map/superregion.txt", "a_superregion = { a_region }\n"},
    };
    // A change replaces the whole text of a file, or adds a file the base lacks, as
    // map/climate.txt in the impassable case.
    for (const auto& [rel, bytes] : changes) files[rel] = bytes;
    return files;
}

// The expected lists are compared whole, so order and absence count too. In the ascending case the
// definitions come as 1200, 3, 45, 1 and the area lists 1 and 2; province 1 is placed and the rest
// must come as 3, 45, 1200, by number and not as text, which would put 1200 first.
TEST(AreasCheck, reports_each_level_of_the_hierarchy) {
    // Some cases show which finding hides another. An area listing only the undefined 99 counts as
    // filled, so it is reported for its missing region and not as empty; an empty area gets only
    // the warning about provinces. In the max_provinces case the limit of 4 drops ids 4 and 9, and
    // 3 is sea, which leaves 1 and 2, both placed. In the last case z_area stands before b_area in
    // the file, yet the empty b_area comes first because the groups are reported one after
    // another.
    const struct {
        const char* name;
        TreeFiles changes;
        std::vector<std::string> expected;
    } cases[] = {
        {"a clean map", {}, {}},
        {"lakes and only_used_for_random are water",
         {{"map/default.map", "sea_starts = { 3 }\nlakes = { 1 }\nonly_used_for_random = { 2 }\n"},
          {"map/area.txt", "a_area = { 9 }\n"}},
         {}},
        {"impassable provinces are not land here",
         {{"map/climate.txt", "impassable = { 2 }\n"}, {"map/area.txt", "a_area = { 1 }\n"}},
         {}},
        {"a first scalar sea_starts hides a later block",
         {{"map/default.map", "sea_starts = 7\nsea_starts = { 3 }\n"}},
         {"Land province 3 is not assigned to any area"}},
        {"reserve rows at or above max_provinces are not provinces of the game",
         {{"map/definition.csv", "1;1;1;1;A;x\n2;2;2;2;B;x\n3;3;3;3;Sea;x\n4;4;4;4;RESERVE;x\n9;9;9;9;RESERVE;x\n"},
          {"map/default.map", "max_provinces = 4\nsea_starts = { 3 }\n"}},
         {}},
        {"unplaced ids in ascending order",
         {{"map/definition.csv", "1200;1;1;1;x\n3;1;1;1;x\n45;1;1;1;x\n1;1;1;1;x\n"},
          {"map/default.map", ""}},
         {"Land province 3 is not assigned to any area", "Land province 45 is not assigned to any area",
          "Land province 1200 is not assigned to any area"}},
        {"an area of a colour alone has no provinces and no region warning",
         {{"map/area.txt", "a_area = { 1 2 }\nb_area = { color = { 1 2 3 } }\n"}},
         {"Area \"B Area\" has no provinces"}},
        {"an undefined id still places the area",
         {{"map/area.txt", "a_area = { 1 2 }\nb_area = { 99 }\n"}},
         {"Area \"B Area\" belongs to no region"}},
        {"only the first areas block of a region counts",
         {{"map/area.txt", "a_area = { 1 }\nb_area = { 2 }\n"},
          {"map/region.txt", "a_region = { areas = { a_area } areas = { b_area } }\n"}},
         {"Area \"B Area\" belongs to no region"}},
        {"a scalar areas lists nothing, the region still counts",
         {{"map/region.txt", "a_region = { areas = a_area }\n"}},
         {"Area \"A Area\" belongs to no region"}},
        {"two entries of one key are two areas",
         {{"map/area.txt", "a_area = { 1 2 }\na_area = { }\n"}},
         {"Area \"A Area\" has no provinces"}},
        {"a region named nowhere, humanised",
         {{"map/region.txt", "a_region = { areas = { a_area } }\nsome_region = { }\n"}},
         {"Region \"Some Region\" belongs to no superregion"}},
        {"missing area, region and superregion files",
         {{"map/area.txt", ""}, {"map/region.txt", ""}, {"map/superregion.txt", ""}},
         {"Land province 1 is not assigned to any area", "Land province 2 is not assigned to any area"}},
        {"groups come in the order provinces, empty areas, areas, regions",
         {{"map/area.txt", "z_area = { 1 }\nb_area = { }\n"}, {"map/region.txt", "b_region = { }\n"}},
         {"Land province 2 is not assigned to any area", "Area \"B Area\" has no provinces",
          "Area \"Z Area\" belongs to no region", "Region \"B Region\" belongs to no superregion"}},
    };
    // Each case builds its own tree, so no file of one case can reach the next. The localisation
    // is empty, which is why names are made from keys, b_area becoming "B Area". The case name is
    // printed on a mismatch, as the line is the same for all of them.
    for (const auto& c : cases) {
        InstallTree tree(clean_area_map(c.changes));
        EXPECT_EQ(area_messages(validate_areas(tree.open(false), {}, {})), c.expected) << c.name;
    }
}

// Compares whole issues, so severity and jump are covered here. Only province 1 is placed, which
// leaves 151 and 152 to be reported, one with a name and one without.
TEST(AreasCheck, names_provinces_areas_and_regions_from_the_localisation) {
    InstallTree tree(clean_area_map({{"map/definition.csv", "151;1;1;1;x\n152;1;1;1;x\n1;1;1;1;x\n"},
                                {"map/area.txt", "a_area = { 1 }\nb_area = { }\n"},
                                {"map/region.txt", "a_region = { areas = { a_area } }\nb_region = { }\n"}}));
    // The three texts cover separate paths: PROV151 adds a name in brackets, b_area replaces the
    // name made from the key, and b_region has an empty text, which must be used as it is and not
    // give way to "B Region".
    const gamefiles::LocMap loc{{"PROV151", "T"}, {"b_area", "Bee"}, {"b_region", ""}};
    // A region finding carries no jump, unlike those on provinces and areas.
    const std::vector<Issue> expected = {
        {Severity::Warning, "Land province 151 (T) is not assigned to any area", province_jump(151)},
        {Severity::Warning, "Land province 152 is not assigned to any area", province_jump(152)},
        {Severity::Warning, "Area \"Bee\" has no provinces", area_jump("b_area")},
        {Severity::Warning, "Region \"\" belongs to no superregion", std::nullopt},
    };
    EXPECT_EQ(validate_areas(tree.open(false), loc, {}), expected);
}

// Shows that the mod's area file takes the place of the installed one. The installed file lists 1
// and 2 and the mod's only 1, so province 2 loses its area; if the two were merged, or the
// installed file won, there would be no finding.
TEST(AreasCheck, reads_the_mod_over_the_installation) {
    InstallTree tree(clean_area_map({}));
    tree.write("mod/map/area.txt", "a_area = { 1 }\n");
    // Goes by the command name and string arguments instead of calling validate_areas, so the
    // choice of domain and the written form of the answer are tested along with the check.
    const std::string answer = test::call("validate", {{"installPath", tree.path("game")},
                                                       {"modPath", tree.path("mod")},
                                                       {"domain", "areas"}});
    // The two raw strings join into one text. It is compared character by character, so a change
    // in field order or spacing fails the test even when the JSON means the same.
    EXPECT_EQ(answer, R"([{"severity":"warning","message":"Land province 2 is not assigned to any area",)"
                      R"("jump":{"kind":"province","id":2}}])");
}

}  // namespace
}  // namespace rk::validation
