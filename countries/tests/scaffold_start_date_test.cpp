// The scaffolds that write a new dated thing date it at the project's own
// start, read from its bookmarks: a mod whose game starts at 57.1.1 gets
// 57.1.1, never the base game's 1444.11.11.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "countries/src/country_create.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/province_scaffold.hpp"
#include "mechanics/src/great_project_scaffold.hpp"

namespace rk::countries {
namespace {

using gamefiles::test::GameTree;

// The base game starts at 1444.11.11; the mod's default bookmark at 57.1.1.
// Uppland turns Finnish at 100.1.1, after the mod's start and before the
// base game's.
struct CalendarTree : GameTree {
    // Writes both the game and the mod in every case. Whether the mod counts is decided later, by
    // the argument to open.
    CalendarTree() {
        write("game/common/bookmarks/00_base.txt", "bookmark = { name = B date = 1444.11.11 default = yes }\n");
        // The file has another name than the base game's bookmark file, and both bookmarks are
        // marked as default, so the mod's start can't win merely by replacing a file of the same
        // name.
        write("mod/common/bookmarks/00_start.txt", "bookmark = { name = S date = 57.1.1 default = yes }\n");
        write("game/map/definition.csv", "province;red;green;blue;x;x\n1;1;1;1;Uppland;x\n");
        write("game/map/area.txt", "uppland_area = { 1 }\n");
        // The culture shows the date at which this history was read: swedish at 57.1.1, finnish at
        // 1444.11.11.
        write("game/history/provinces/1 - Uppland.txt",
              "owner = SWE\ncontroller = SWE\nreligion = catholic\nculture = swedish\n100.1.1 = { culture = finnish }\n");
        write("game/history/countries/SWE - Sweden.txt", "government = monarchy\ntechnology_group = nordic\n");
        write("game/common/country_tags/00_countries.txt", "SWE = \"countries/Sweden.txt\"\n");
        write("game/common/countries/Sweden.txt", "color = { 10 20 200 }\n");
        // The date 1.1.1 is neither of the two starts, so a copy that simply kept it would be
        // noticed.
        write("game/common/great_projects/00_monuments.txt", "old_wall = {\n\tstart = 1\n\tdate = 1.1.1\n}\n");
    }
};

// The text of the first file created under `prefix`; of TypedEdit or
// CountryScaffoldEdit records alike.
template <class Edit>
std::string created_text(const std::vector<Edit>& edits, std::string_view prefix) {
    // Edits of other kinds and files in other folders are passed over, so the order of the
    // remaining edits doesn't matter.
    for (const Edit& edit : edits)
        if (const auto* created = std::get_if<edits::CreateFile>(&edit.edit))
            if (created->file.starts_with(prefix)) return created->text;
    // An empty text means that no such file was created. It would pass every check for a lacking
    // word, so a case needs at least one word that must be there.
    return "";
}

TEST(ScaffoldStartDate, each_new_dated_thing_takes_the_projects_start) {
    struct Case {
        std::string scaffold;
        // Runs one scaffold on the opened project and returns the text to search, so that tools
        // with different results can share one loop.
        std::function<std::string(const gamefiles::GameContext&)> text;
        std::vector<std::string> holds;
        std::vector<std::string> lacks;
    };
    const std::vector<Case> cases = {
        {"new country's history",
         [](const gamefiles::GameContext& context) {
             // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
             // returns void. A failed scaffold therefore returns an empty text, and the words to
             // be held are then missing too.
             Result<CountryScaffold> made = prepare_country_scaffold(context, 1, "Svea", "Svean", {});
             EXPECT_TRUE(made.ok()) << made.error();
             return made.ok() ? created_text(made->edits, "history/countries/") : "";
         },
         {"\n57.1.1 = {\n\tmonarch = {\n", "\t\tbirth_date = 23.1.1\n"},
         {"1444", "1410"}},
        {"great project copy",
         [](const gamefiles::GameContext& context) {
             // Copies old_wall under a new key, and the copy must carry the project's start in
             // place of the source's own date.
             Result<mechanics::GreatProjectScaffold> made = mechanics::scaffold_great_project(context, "old_wall", "new_wall", 1);
             EXPECT_TRUE(made.ok()) << made.error();
             return made.ok() ? made->text : "";
         },
         {"\tdate = 57.1.1\n"},
         {"1444"}},
        {"carved province's history, the source read at the start",
         [](const gamefiles::GameContext& context) {
             // The new province takes over what the source holds at the start, so a read at the
             // base game's date would give finnish here.
             Result<map::CarvedProvince> made = map::carve_new_province(context, {0}, "Nordmark", 1, {});
             EXPECT_TRUE(made.ok()) << made.error();
             return made.ok() ? created_text(made->edits, "history/provinces/") : "";
         },
         {"culture = swedish\n"},
         {"finnish"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaffold);
        CalendarTree tree;
        // What was read from an earlier tree may still be cached, so the caches are emptied after
        // the new tree is written and before it is opened.
        gamefiles::clear_all_caches();
        const std::string text = c.text(tree.open(true));
        // The words to hold include line breaks and tabs, so they check the layout as well as the
        // date. The ruler is born 34 years before the start: 57 - 34 = 23, and 1444 - 34 = 1410,
        // which is why 1410 must be absent as well.
        for (const std::string& held : c.holds) EXPECT_NE(text.find(held), std::string::npos) << held << " in\n" << text;
        for (const std::string& lacked : c.lacks) EXPECT_EQ(text.find(lacked), std::string::npos) << lacked << " in\n" << text;
    }
}

// Without the mod the base game's own start holds, as before.
TEST(ScaffoldStartDate, the_base_game_keeps_its_start) {
    CalendarTree tree;
    gamefiles::clear_all_caches();
    // Opened without the mod, although its bookmark lies in the same tree, so that bookmark must
    // have no effect.
    Result<CountryScaffold> made = prepare_country_scaffold(tree.open(false), 1, "Svea", "Svean", {});
    ASSERT_TRUE(made.ok()) << made.error();
    const std::string history = created_text(made->edits, "history/countries/");
    EXPECT_NE(history.find("\n1444.11.11 = {\n"), std::string::npos) << history;
    // The same 34 years before the start as with the mod: 1444 - 34 = 1410, again on the first of
    // January.
    EXPECT_NE(history.find("birth_date = 1410.1.1\n"), std::string::npos) << history;
}

}  // namespace
}  // namespace rk::countries
