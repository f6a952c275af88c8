// The launcher's files byte for byte: the ".mod" file of a project (its
// name, version and path lines and its file name), dlc_load.json with this
// project as the only enabled mod and the player's other settings kept, and
// the launcher version read from the installation.
#include "projects/src/launcher_export.hpp"

#include "projects/src/game_launch.hpp"
#include "user_folders_fixture.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::projects {
namespace {

namespace fs = std::filesystem;

using gamefiles::test::read_text;

struct VersionCase {
    std::string settings;  // launcher-settings.json; empty: no file
    // None when the settings yield no usable version, as well as when there is no file.
    std::optional<std::string> version;
};

TEST(LauncherVersion, major_and_minor_of_raw_version) {
    const VersionCase cases[] = {
        {R"({"rawVersion": "v1.37.2.0"})", "1.37.*"},
        {R"({"rawVersion":"1.37"})", "1.37.*"},
        {R"({"rawVersion" : "vv2.1"})", "2.1.*"},
        {R"({"rawVersion":"x.y.z"})", "x.y.*"},
        {"{\"rawVersion\":\n\t\"1.2\"}", "1.2.*"},
        {R"({"rawVersion" garbage : "3.4"})", "3.4.*"},
        {R"({"rawVersion":"1"})", std::nullopt},
        {R"({"rawVersion":".5"})", std::nullopt},
        {R"({"rawVersion":"1."})", std::nullopt},
        {R"({"rawVersion":1.37})", std::nullopt},
        {R"({"rawVersion":"1.37)", std::nullopt},
        {R"({"version":"1.37"})", std::nullopt},
        {"{\"rawVersion\":\"1.\xE9\"}", std::nullopt},
        {"{\"rawVersion\":\"1.3\n7\"}", "1.37.*"},
        {"", std::nullopt},
    };
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path install = fs::temp_directory_path() / ("rk-version-" + std::to_string(::getpid()));
    for (const VersionCase& c : cases) {
        // Each case starts from an empty folder, otherwise the last one, which writes no file,
        // would read the settings of the case before it.
        fs::remove_all(install);
        fs::create_directories(install);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is read.
        if (!c.settings.empty()) std::ofstream(install / "launcher-settings.json", std::ios::binary) << c.settings;
        EXPECT_EQ(read_launcher_version(install), c.version) << c.settings;
    }
    fs::remove_all(install);
}

// Each forbidden character becomes one underscore, so the length stays the same, and the second
// text holds all nine. Spaces and dots at the ends and bytes beyond ASCII pass through untouched.
TEST(SanitizeFileName, the_nine_characters_become_underscores) {
    EXPECT_EQ(sanitize_file_name("My: Mod"), "My_ Mod");
    EXPECT_EQ(sanitize_file_name("a\\b/c:d*e?f\"g<h>i|j"), "a_b_c_d_e_f_g_h_i_j");
    EXPECT_EQ(sanitize_file_name(" .Caf\xC3\xA9. "), " .Caf\xC3\xA9. ");
}

class LauncherFiles : public UserFoldersTest {
protected:
    // This folder is handed to the functions under test as an argument. It is not the one that
    // export_to_game works out for itself, which lies below data_home().
    fs::path user_folder() const { return root() / "user" / "Northgate" / "Realmkeeper IV"; }
    fs::path install() { return make_installation("game"); }
};

struct LauncherFileCase {
    const char* what;
    const char* project;     // folder below root()
    const char* descriptor;  // nullptr: none
    const char* settings;    // launcher-settings.json; nullptr: none
    // The name as returned and as written in the name line; file_name is its sanitised form with
    // ".mod" added.
    const char* name;
    const char* file_name;
    const char* content;  // with @ standing for root()
};

// The first name statement decides, so a block there leads to the folder's name even when a usable
// name follows. A supported_version that is a plain value beats the launcher's, even when empty; a
// block counts as no value, and the launcher's version takes its place. With neither, the line is
// left out.
TEST_F(LauncherFiles, the_launcher_mod_file_byte_for_byte) {
    const LauncherFileCase cases[] = {
        {"name sanitised only in the file name", "p1", "name = \"My: Mod\"\n", R"({"rawVersion":"v1.37.2.0"})",
         "My: Mod", "My_ Mod.mod", "name=\"My: Mod\"\nsupported_version=\"1.37.*\"\npath=\"@/p1\"\n"},
        {"the descriptor's own version wins, even empty", "p2", "name = \"A\"\nsupported_version = \"\"\n",
         R"({"rawVersion":"1.37"})", "A", "A.mod", "name=\"A\"\nsupported_version=\"\"\npath=\"@/p2\"\n"},
        {"a version block gives the launcher's", "p3", "name = \"B\"\nsupported_version = { x }\n",
         R"({"rawVersion":"2.1"})", "B", "B.mod", "name=\"B\"\nsupported_version=\"2.1.*\"\npath=\"@/p3\"\n"},
        {"no version at all", "p4", "name = \"C\"\n", nullptr, "C", "C.mod", "name=\"C\"\npath=\"@/p4\"\n"},
        {"a blank name gives the folder's", "Folder Name", "name = \"  \"\n", nullptr, "Folder Name", "Folder Name.mod",
         "name=\"Folder Name\"\npath=\"@/Folder Name\"\n"},
        {"a name block gives the folder's", "p6", "name = { x }\nname = \"later\"\n", nullptr, "p6", "p6.mod",
         "name=\"p6\"\npath=\"@/p6\"\n"},
        {"no descriptor", "p7", nullptr, nullptr, "p7", "p7.mod", "name=\"p7\"\npath=\"@/p7\"\n"},
        {"UTF-8 kept", "p8", "name = \"Caf\xC3\xA9\"\n", nullptr, "Caf\xC3\xA9", "Caf\xC3\xA9.mod",
         "name=\"Caf\xC3\xA9\"\npath=\"@/p8\"\n"},
        {"line breaks and control characters of a name are removed", "p9",
         "name = \"Two\nLines\tTab\"\nsupported_version = \"1.\r\n2\"\n", nullptr, "TwoLinesTab", "TwoLinesTab.mod",
         "name=\"TwoLinesTab\"\nsupported_version=\"1.2\"\npath=\"@/p9\"\n"},
    };
    for (const LauncherFileCase& c : cases) {
        fs::remove_all(user_folder());
        fs::path game = install();
        // The installation folder is shared by the cases. Without this, the "2.1" of the third
        // case would give the fourth, which expects no version line, a version.
        fs::remove(game / "launcher-settings.json");
        if (c.settings) write_file("game/launcher-settings.json", c.settings);
        fs::path project = make_dir(c.project);
        if (c.descriptor) write_file(fs::path(c.project) / "descriptor.mod", c.descriptor);
        auto name = write_launcher_descriptor(user_folder(), game, project);
        ASSERT_TRUE(name) << c.what << ": " << name.error();
        std::string expected = c.content;
        for (std::size_t at; (at = expected.find('@')) != std::string::npos;) expected.replace(at, 1, root().string());
        EXPECT_EQ(read_text(user_folder() / "mod" / c.file_name), expected) << c.what;
        // The caller gets the name before sanitising: "My: Mod", although the file is "My_
        // Mod.mod".
        EXPECT_EQ(*name, c.name) << c.what;
    }
}

TEST_F(LauncherFiles, backslashes_of_the_path_become_slashes) {
    fs::path game = install();
    // On Linux a backslash is an ordinary character, so this is a single folder below root(). Its
    // name still comes out as "Test", the part after the last separator once backslashes count as
    // slashes.
    fs::path project = make_dir("C:\\Mods\\Test");
    auto name = write_launcher_descriptor(user_folder(), game, project);
    ASSERT_TRUE(name) << name.error();
    EXPECT_EQ(*name, "Test");
    EXPECT_EQ(read_text(user_folder() / "mod" / "Test.mod"),
              "name=\"Test\"\npath=\"" + root().string() + "/C:/Mods/Test\"\n");
}

TEST_F(LauncherFiles, a_path_that_would_break_the_file_is_refused) {
    fs::path game = install();
    for (const char* folder : {"with \"quote\"", "with\nbreak"}) {
        fs::path project = make_dir(folder);
        // A harmless name leaves the path as the sole reason for the refusal, and tells which file
        // must not appear.
        write_file(fs::path(folder) / "descriptor.mod", "name = \"Fine\"\n");
        auto name = write_launcher_descriptor(user_folder(), game, project);
        ASSERT_FALSE(name) << folder;
        EXPECT_EQ(name.error(), "Cannot register " + project.string() +
                                    " with the game launcher: its path holds a double quote, a line break or a "
                                    "control character.");
        EXPECT_FALSE(fs::exists(user_folder() / "mod" / "Fine.mod"));
    }
}

TEST_F(LauncherFiles, a_project_without_any_name_is_refused) {
    // The root folder has no last component, so there is no folder name to fall back on. The
    // refusal comes before the user folder is created.
    auto name = write_launcher_descriptor(user_folder(), install(), "/");
    ASSERT_FALSE(name);
    EXPECT_EQ(name.error(), "Cannot determine the project's name");
    EXPECT_FALSE(fs::exists(user_folder()));
}

struct DlcLoadCase {
    const char* what;
    std::optional<std::string> before;  // none: no file
    const char* after;
};

TEST_F(LauncherFiles, dlc_load_keeps_other_members_and_enables_only_this_project) {
    const DlcLoadCase cases[] = {
        {"no file", std::nullopt, R"({"disabled_dlcs":[],"enabled_mods":["mod/My_ Mod.mod"]})"},
        {"other members kept, sorted at every level",
         R"({"zeta": {"b": 2, "a": [1, {"y": 0, "x": "\u00e9"}]}, "enabled_mods": ["mod/old.mod", "mod/other.mod"],
             "disabled_dlcs": ["dlc001"], "Alpha": null})",
         R"({"Alpha":null,"disabled_dlcs":["dlc001"],"enabled_mods":["mod/My_ Mod.mod"],)"
         R"("zeta":{"a":[1,{"x":"é","y":0}],"b":2}})"},
        {"disabled_dlcs that is no list stays", R"({"disabled_dlcs": "none"})",
         R"({"disabled_dlcs":"none","enabled_mods":["mod/My_ Mod.mod"]})"},
        {"empty", "", R"({"disabled_dlcs":[],"enabled_mods":["mod/My_ Mod.mod"]})"},
        {"not JSON", "{oops", R"({"disabled_dlcs":[],"enabled_mods":["mod/My_ Mod.mod"]})"},
        {"a list", R"(["a"])", R"({"disabled_dlcs":[],"enabled_mods":["mod/My_ Mod.mod"]})"},
        {"not UTF-8", "{\"a\":\"\xE9\"}", R"({"disabled_dlcs":[],"enabled_mods":["mod/My_ Mod.mod"]})"},
    };
    fs::path game = install();
    fs::path project = make_dir("proj");
    write_file("proj/descriptor.mod", "name = \"My: Mod\"\n");
    for (const DlcLoadCase& c : cases) {
        fs::remove_all(user_folder());
        if (c.before) {
            fs::create_directories(user_folder());
            std::ofstream(user_folder() / "dlc_load.json", std::ios::binary) << *c.before;
        }
        auto result = prepare_launch(user_folder(), game, project, true);
        ASSERT_TRUE(result) << c.what << ": " << result.error();
        EXPECT_EQ(read_text(user_folder() / "dlc_load.json"), c.after) << c.what;
        // The result carries the plain name, while enabledMod uses the sanitised file name. The
        // test writes no rk4.exe, so on a dry run exe is just the path where it would be. Parsing
        // and dumping the expected text brings both sides to the same formatting.
        EXPECT_EQ(Json(*result).dump(),
                  Json::parse(R"({"name":"My: Mod","enabledMod":"mod/My_ Mod.mod","dlcLoadPath":")" +
                              (user_folder() / "dlc_load.json").string() + R"(","exe":")" +
                              (game / "rk4.exe").string() + R"(","dryRun":true,"launched":false})")
                      .dump())
            << c.what;
    }
}

TEST_F(LauncherFiles, an_unreadable_dlc_load_fails_instead_of_being_replaced) {
    fs::path game = install();
    fs::path project = make_dir("proj");
    // A folder in its place cannot be read as a file.
    fs::create_directories(user_folder() / "dlc_load.json");
    auto result = prepare_launch(user_folder(), game, project, false);
    ASSERT_FALSE(result);
    // Unusable content is replaced, but a failed read is an error, since the player's settings
    // could not be carried over.
    EXPECT_EQ(result.error(), "Failed to read dlc_load.json: Is a directory");
    EXPECT_TRUE(fs::is_directory(user_folder() / "dlc_load.json"));
    // The launcher's mod file is written before dlc_load.json is read, so it remains after this
    // failure.
    EXPECT_TRUE(fs::exists(user_folder() / "mod" / "proj.mod"));
}

TEST_F(LauncherFiles, export_to_game_writes_into_the_xdg_game_folder) {
    fs::path game = install();
    fs::path project = make_dir("proj");
    auto name = export_to_game(game.string(), project.string());
    ASSERT_TRUE(name) << name.error();
    EXPECT_EQ(*name, "proj");
    EXPECT_TRUE(fs::is_regular_file(data_home() / "Northgate" / "Realmkeeper IV" / "mod" / "proj.mod"));

    // Both have to go: without XDG_DATA_HOME the data folder is derived from HOME, and the lookup
    // fails when that is unset too.
    set_env("HOME", nullptr);
    set_env("XDG_DATA_HOME", nullptr);
    auto unresolved = export_to_game(game.string(), project.string());
    ASSERT_FALSE(unresolved);
    EXPECT_EQ(unresolved.error(), "Failed to resolve Documents folder: HOME is not set");
}

}  // namespace
}  // namespace rk::projects
