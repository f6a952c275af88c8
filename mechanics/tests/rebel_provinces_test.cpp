// Start-date revolts on small history trees: the revolt state in force at
// the view date (undated part, dated blocks in file order, a revolt ended),
// the faction compare, names from the localisation or the file name, and
// the order of the answer.
#include "mechanics/src/rebel_provinces.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::mechanics {
namespace {

using gamefiles::GameDate;
using gamefiles::LocMap;
using gamefiles::test::InstallTree;
using gamefiles::test::TreeFiles;

// Most cases look at this day, so dates such as 1400.1.1 and 1444.1.1 are already past while
// 1450.1.1 and 1500.1.1 are still to come.
constexpr GameDate kStart{1444, 11, 11};

// Builds a temporary install for one call and asks for the rebels there. The map's names are bare
// file names, and opening with false leaves a mod out, so the answer depends on these histories,
// the date, the faction and the localisation alone.
std::vector<RebelProvince> provinces_of(const TreeFiles& histories, GameDate date,
                                        const std::string& faction = "noble_rebels", const LocMap& loc = {}) {
    TreeFiles files;
    for (const auto& [name, text] : histories) files["history/provinces/" + name] = text;
    const InstallTree tree(files);
    return find_rebel_provinces(tree.open(false), loc, date, faction);
}

// Every case is a single file for province 151, so the expected answer is either one row or none.
// The row's date is the key of the dated block that set the revolt, or nullopt when the undated
// part set it.
TEST(RebelProvinces, the_revolt_in_force_at_the_view_date) {
    struct Case {
        const char* name;
        std::string text;
        GameDate date;
        std::vector<RebelProvince> rows;
    };
    // The closing newline matters, because cases append a dated block or a second revolt straight
    // after this text.
    const std::string undated = "revolt = { type = noble_rebels size = 2 }\n";
    // The first undated revolt gives the starting state, even when it is a scalar and so sets
    // nothing. Each dated block up to and including the view date may then replace that state, in
    // file order. With 1440.1.1 starting a revolt and 1400.1.1 after it holding an empty one, the
    // empty one is applied last and no row remains. A scalar revolt in a dated block leaves the
    // state alone, whereas an empty block ends it.
    const Case cases[] = {
        {"an undated revolt", undated, kStart, {{151, "Constantinople", std::nullopt}}},
        {"ended later, before that date", undated + "1450.1.1 = { revolt = { } }\n", kStart,
         {{151, "Constantinople", std::nullopt}}},
        {"ended on the view date", undated + "1450.1.1 = { revolt = { } }\n", GameDate{1450, 1, 1}, {}},
        {"ended before the view date", undated + "1450.1.1 = { revolt = { } }\n", GameDate{1460, 1, 1}, {}},
        {"a dated revolt, its key as written", "1444.1.1 = { revolt = { type = noble_rebels } }\n", kStart,
         {{151, "Constantinople", "1444.1.1"}}},
        {"a dated revolt after the view date", "1500.1.1 = { revolt = { type = noble_rebels } }\n", kStart, {}},
        {"a zero-padded key stays as written", "1444.01.01 = { revolt = { type = noble_rebels } }\n", kStart,
         {{151, "Constantinople", "1444.01.01"}}},
        {"another faction", "revolt = { type = pretender_rebels }\n", kStart, {}},
        {"the faction's letter case matters", "revolt = { type = Noble_Rebels }\n", kStart, {}},
        {"a quoted type is its text", "revolt = { type = \"noble_rebels\" }\n", kStart,
         {{151, "Constantinople", std::nullopt}}},
        {"a scalar revolt sets nothing, a later dated one counts",
         "revolt = none\n1400.1.1 = { revolt = { type = noble_rebels } }\n", kStart,
         {{151, "Constantinople", "1400.1.1"}}},
        {"a scalar first hides a later undated block", "revolt = none\n" + undated, kStart, {}},
        {"only the first undated revolt counts", "revolt = { type = pretender_rebels }\n" + undated, kStart, {}},
        {"the first undated revolt counts", undated + "revolt = { type = pretender_rebels }\n", kStart,
         {{151, "Constantinople", std::nullopt}}},
        {"dated blocks in file order, not by date",
         "1440.1.1 = { revolt = { type = noble_rebels } }\n1400.1.1 = { revolt = { } }\n", kStart, {}},
        {"the last counting block in the file decides",
         "1400.1.1 = { revolt = { } }\n1440.1.1 = { revolt = { type = noble_rebels } }\n", kStart,
         {{151, "Constantinople", "1440.1.1"}}},
        {"a dated scalar revolt changes nothing",
         "1400.1.1 = { revolt = { type = noble_rebels } }\n1440.1.1 = { revolt = none }\n", kStart,
         {{151, "Constantinople", "1400.1.1"}}},
        {"the first revolt of a dated block decides",
         "1400.1.1 = { revolt = { type = noble_rebels } revolt = { } }\n", kStart,
         {{151, "Constantinople", "1400.1.1"}}},
        {"a type that is a block", "revolt = { type = { noble_rebels } }\n", kStart, {}},
        {"a revolt without a type", "revolt = { size = 2 }\n", kStart, {}},
        {"a key that is no date is no dated block", "14440.1 = { revolt = { type = noble_rebels } }\n", kStart, {}},
        {"revolts nested deeper are not read", "1400.1.1 = { if = { revolt = { type = noble_rebels } } }\n", kStart,
         {}},
    };
    // The case name is printed on failure, since every case shares the same file name.
    for (const Case& c : cases) {
        EXPECT_EQ(provinces_of({{"151 - Constantinople.txt", c.text}}, c.date), c.rows) << c.name;
    }
}

// The number in front of the file name gives the id. The name comes from the localisation first,
// then from what follows the separator, and at last from the whole stem.
TEST(RebelProvinces, names_from_the_localisation_or_the_file_name) {
    struct Case {
        const char* file;
        LocMap loc;
        std::uint32_t id;
        const char* name;
    };
    // A hyphen between blanks is preferred to a bare one: "7-A - B.txt" gives "B", while
    // "2-Uppland.txt" has only the bare hyphen to split at. Blanks around a split name are
    // trimmed, but "7 Name .txt" has no hyphen and keeps its last blank. An upper-case .TXT is
    // read yet stays in the name. The lookup uses the parsed number, so PROV007 does not serve id
    // 7, and an empty text still wins over the file name.
    const Case cases[] = {
        {"2-Uppland.txt", {}, 2, "Uppland"},
        {"151.txt", {}, 151, "151"},
        {"151 - Foo.TXT", {}, 151, "Foo.TXT"},
        {"7 -  Name .txt", {}, 7, "Name"},
        {"7 - A - B.txt", {}, 7, "A - B"},
        {"7-A - B.txt", {}, 7, "B"},
        {"7 Name .txt", {}, 7, "7 Name "},
        {"007 - Seven.txt", {}, 7, "Seven"},
        {"151 - Foo.txt", {{"PROV151", "Byzantion"}}, 151, "Byzantion"},
        {"151 - Foo.txt", {{"PROV151", ""}}, 151, ""},
        {"007 - Seven.txt", {{"PROV007", "Padded"}}, 7, "Seven"},
    };
    for (const Case& c : cases) {
        // The revolt is the same in every case, so exactly one row must come back and only its id
        // and name vary.
        const std::vector<RebelProvince> rows =
            provinces_of({{c.file, "revolt = { type = noble_rebels }\n"}}, kStart, "noble_rebels", c.loc);
        EXPECT_EQ(rows, (std::vector<RebelProvince>{{c.id, c.name, std::nullopt}})) << c.file;
    }
}

// Ids compare as numbers: as text, 151 would come before 20 and 20 before 3. The two files of
// province 151 both give a row, A ahead of B, so a repeated id is not merged.
TEST(RebelProvinces, sorted_by_id_and_stable_within_one_id) {
    const std::string revolt = "revolt = { type = noble_rebels }\n";
    // The last three files must leave no row, each for its own reason: province 4 has no revolt,
    // notes.txt has no number to use as an id, and a .yml file is not a history file.
    const std::vector<RebelProvince> rows = provinces_of(
        {{"151 - A.txt", revolt},
         {"151-B.txt", revolt},
         {"20 - Twenty.txt", revolt},
         {"3 - Three.txt", "1444.1.1 = { revolt = { type = noble_rebels } }\n"},
         {"4 - Calm.txt", "owner = SWE\n"},
         {"notes.txt", revolt},
         {"5 - Five.yml", revolt}},
        kStart);
    EXPECT_EQ(rows, (std::vector<RebelProvince>{{3, "Three", "1444.1.1"},
                                                {20, "Twenty", std::nullopt},
                                                {151, "A", std::nullopt},
                                                {151, "B", std::nullopt}}));
}

// None of these situations is an error; the answer is just shorter or empty.
TEST(RebelProvinces, no_history_or_an_unknown_faction_gives_nothing) {
    // With no histories the tree gets no files at all, so even the provinces folder is not
    // written.
    EXPECT_TRUE(provinces_of({}, kStart).empty());
    EXPECT_TRUE(provinces_of({{"1 - A.txt", "revolt = { type = noble_rebels }\n"}}, kStart, "no_such_rebels").empty());
    InstallTree tree(TreeFiles{{"history/provinces/2 - B.txt", "revolt = { type = noble_rebels }\n"}});
    // Province 1 cannot be read and is passed over; the row of province 2 must still come, so one
    // bad file does not cost the whole answer.
    tree.unreadable("game/history/provinces/1 - A.txt");
    EXPECT_EQ(find_rebel_provinces(tree.open(false), {}, kStart, "noble_rebels"),
              (std::vector<RebelProvince>{{2, "B", std::nullopt}}));
}

// A mod file hides the base file of the same relative path as a whole. Province 1 loses its revolt
// because the mod's text has none, while province 2 has no mod file and is still read from the
// base game.
TEST(RebelProvinces, the_mods_history_files_hide_the_base_games) {
    InstallTree tree(TreeFiles{{"history/provinces/1 - A.txt", "revolt = { type = noble_rebels }\n"},
                               {"history/provinces/2 - B.txt", "revolt = { type = noble_rebels }\n"}});
    tree.write("mod/history/provinces/1 - A.txt", "owner = SWE\n");
    EXPECT_EQ(find_rebel_provinces(tree.open(true), {}, kStart, "noble_rebels"),
              (std::vector<RebelProvince>{{2, "B", std::nullopt}}));
}

// The dumped text is compared, which fixes the order of the fields too, and a missing date must be
// written as null rather than left out.
TEST(RebelProvinces, record_fields_in_order) {
    EXPECT_EQ(Json(RebelProvince{151, "Constantinople", std::nullopt}).dump(),
              R"({"id":151,"name":"Constantinople","date":null})");
    EXPECT_EQ(Json(RebelProvince{2, "Uppland", "1444.1.1"}).dump(), R"({"id":2,"name":"Uppland","date":"1444.1.1"})");
}

}  // namespace
}  // namespace rk::mechanics
