// A country founded and deleted again on a copy of testdata/, each step
// saved through save_project with the application's writer table: the saved
// country is listed and has a blast radius, and once its deletion is saved
// the copy differs from testdata/ only where the round trip must leave a
// trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "core/src/command_table.hpp"
#include "core/tests/no_app.hpp"
#include "countries/src/commands.hpp"
#include "edits/src/apply_edits.hpp"
#include "gamedata/src/commands.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/save_rewriters.hpp"
#include "projects/src/commands.hpp"

namespace rk::countries {
namespace {

namespace fs = std::filesystem;

using gamefiles::test::read_text;
using gamefiles::test::TempTree;
using gamefiles::test::testdata_root;

// Every entry under `root` by relative path: a file's bytes, a link's
// target marked "-> ", a folder "/".
std::map<std::string, std::string> tree_entries(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        if (entry.is_symlink())
            entries[rel] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            entries[rel] = "/";
        else
            entries[rel] = read_text(entry.path());
    }
    return entries;
}

class CountryRoundTrip : public ::testing::Test {
protected:
    CountryRoundTrip() {
        fs::copy(testdata_root(), copy_root(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        register_countries_commands(table_);
        gamedata::register_gamedata_commands(table_);
        projects::register_projects_commands(table_, map::with_map_rewriters(edits::game_file_writers()));
    }

    fs::path copy_root() const { return temp_.root / "testdata"; }
    fs::path mod() const { return copy_root() / "mods/main_mod"; }

    // The row's answer over the copied installation and main mod.
    Json call(const char* name, Json args) {
        args["installPath"] = (copy_root() / "install").string();
        args["modPath"] = mod().string();
        Result<core::Answer> answer = core::test::run_row(table_, name, args);
        EXPECT_TRUE(answer.ok()) << name << ": " << (answer.ok() ? "" : answer.error());
        return answer.ok() ? std::get<Json>(*answer) : Json();
    }

    Json save(const Json& edits) { return call("save_project", {{"edits", edits}}); }

    TempTree temp_;
    core::CommandTable table_;
};

TEST_F(CountryRoundTrip, a_saved_country_is_listed_and_its_saved_deletion_leaves_the_rest_unchanged) {
    // Turku has no history file in the mod, whose replace path hides the
    // installation's: the creation writes one.
    const Json scaffold = call("prepare_country_scaffold", {{"capitalId", 6}, {"name", "Aboland"}, {"adjective", "Abolandian"}});
    ASSERT_TRUE(scaffold.is_object());
    const std::string tag = scaffold["tag"];
    const Json written = save(scaffold["edits"]);
    EXPECT_EQ(written, Json::parse(R"(["common/country_tags/zz_rktoolkit_countries.txt",
        "common/countries/Aboland.txt", "history/countries/)" + tag + R"( - Aboland.txt",
        "history/provinces/6 - Turku.txt", "gfx/flags/)" + tag + R"(.tga",
        "localisation/replace/zz_rktoolkit_l_english.yml"])"));

    bool listed = false;
    for (const Json& country : call("list_countries", Json::object())) {
        if (country["tag"] != tag) continue;
        listed = true;
        EXPECT_EQ(country, (Json{{"tag", tag}, {"name", "Aboland"}, {"color", scaffold["color"]}}));
    }
    EXPECT_TRUE(listed) << tag;

    const Json radius = call("get_country_blast_radius", {{"tag", tag}});
    EXPECT_EQ(radius["isDiverarCreated"], true);
    EXPECT_EQ(radius["tagFile"], "common/country_tags/zz_rktoolkit_countries.txt");
    EXPECT_EQ(radius["ownedProvinces"], Json::array({6}));
    EXPECT_EQ(radius["countryFile"], "common/countries/Aboland.txt");
    EXPECT_EQ(radius["historyFile"], "history/countries/" + tag + " - Aboland.txt");
    EXPECT_EQ(radius["flagFile"], "gfx/flags/" + tag + ".tga");
    EXPECT_EQ(radius["diverarFiles"], Json::array({"common/countries/Aboland.txt",
                                                   "history/countries/" + tag + " - Aboland.txt",
                                                   "gfx/flags/" + tag + ".tga"}));

    const Json deletion = call("prepare_country_deletion", {{"tag", tag}});
    ASSERT_TRUE(deletion.is_array());
    save(deletion);

    // What stays of the country: the folders of the files it had to itself;
    // the files its creation made that end empty (its tag file, Turku's
    // history, which hides no file of the installation) go.
    std::map<std::string, std::string> expected = tree_entries(testdata_root());
    const std::map<std::string, std::string> traces = {
        {"mods/main_mod/common/countries", "/"},
        {"mods/main_mod/gfx/flags", "/"},
        {"mods/main_mod/common/country_tags", "/"},
        {"mods/main_mod/localisation/replace/zz_rktoolkit_l_english.yml", "\xEF\xBB\xBFl_english:\n"},
    };
    for (const auto& [rel, bytes] : traces) expected[rel] = bytes;
    const std::map<std::string, std::string> found = tree_entries(copy_root());
    for (const auto& [rel, bytes] : found) {
        const auto want = expected.find(rel);
        if (want == expected.end())
            ADD_FAILURE() << "left behind: " << rel << "\n" << bytes;
        else
            EXPECT_EQ(bytes, want->second) << rel;
    }
    for (const auto& [rel, bytes] : expected) EXPECT_TRUE(found.count(rel)) << "gone: " << rel;
}

}  // namespace
}  // namespace rk::countries
