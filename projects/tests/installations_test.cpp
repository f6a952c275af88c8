// Installation detection: the library file's line rule, the installation
// test, and whole detections over copies of the fake Steam root placed where
// Steam lives in a temporary home folder.
#include "projects/src/installations.hpp"

#include "user_folders_fixture.hpp"

namespace rk::projects {
namespace {

namespace fs = std::filesystem;

// An absent folder means that the line names no library. That differs from an empty one: the line
// "path" "" gives an empty text.
struct LineCase {
    std::string line;
    std::optional<std::string> folder;
};

// Backslashes are undone in pairs from the left: three between a and b give two, since the first
// pair becomes one and the third stays; four also give two, and a lone one is kept. The key must
// be the quoted lower-case word path, with nothing but blanks before it, a non-breaking space
// included. The value may follow without a gap but needs both its quotes, and a second value is
// ignored.
TEST(LibraryFolderOfLine, the_quoted_value_after_a_leading_path_key) {
    const LineCase cases[] = {
        {"\t\t\"path\"\t\t\"D:\\\\SteamLibrary\"", "D:\\SteamLibrary"},
        {"\"path\"\t\t\"/home/u/.local/share/Steam\"", "/home/u/.local/share/Steam"},
        {"  \"path\"  \"/lib\"  ", "/lib"},
        {"\"path\"\"/glued\"", "/glued"},
        {"\"path\" \"a\\\\\\b\"", "a\\\\b"},
        {"\"path\" \"a\\\\\\\\b\"", "a\\\\b"},
        {"\"path\" \"a\\b\"", "a\\b"},
        {"\"path\" \"\"", ""},
        {"\"path\" \"/first\" \"/second\"", "/first"},
        {"\xC2\xA0\"path\" \"/after-nbsp\"", "/after-nbsp"},
        {"\"Path\"\t\t\"/capital\"", std::nullopt},
        {"\"label\"\t\t\"path\"", std::nullopt},
        {"\"pathx\" \"/x\"", std::nullopt},
        {"path \"/unquoted-key\"", std::nullopt},
        {"\"path\"", std::nullopt},
        {"\"path\" \"/unterminated", std::nullopt},
        {"\"path\" /bare", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(library_folder_of_line(c.line), c.folder) << c.line;
}

TEST(LibraryFoldersOfVdf, every_path_line_in_file_order_crlf_or_not) {
    // The first entry ends its lines with CRLF, the second with a bare LF, and the last line has
    // no ending. The outermost brace is never closed, so a path line must count whatever the
    // nesting around it.
    const std::string text =
        "\"libraryfolders\"\r\n{\r\n\t\"0\"\r\n\t{\r\n\t\t\"path\"\t\t\"C:\\\\Program Files (x86)\\\\Steam\"\r\n"
        "\t\t\"apps\"\r\n\t\t{\r\n\t\t\t\"417093\"\t\t\"1\"\r\n\t\t}\r\n\t}\r\n"
        "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/games\"\n\t}\n\"path\" \"/last-line-without-newline\"";
    EXPECT_EQ(library_folders_of_vdf(text),
              (std::vector<std::string>{"C:\\Program Files (x86)\\Steam", "/mnt/games", "/last-line-without-newline"}));
}

using Installations = UserFoldersTest;

TEST_F(Installations, an_installation_holds_the_province_bitmap_as_a_file) {
    fs::path real = make_installation("real");
    // This makes provinces.bmp itself a folder, so a test for the bare existence of that name
    // would wrongly pass.
    make_dir("bitmap_is_a_folder/map/provinces.bmp");
    make_dir("map_only/map");
    make_dir("linked/map");
    // A link is judged by what it leads to: this one ends at a real file and counts, while the
    // dangling one below does not.
    fs::create_symlink(real / "map" / "provinces.bmp", root() / "linked/map/provinces.bmp");
    make_dir("dangling/map");
    fs::create_symlink(root() / "nowhere.bmp", root() / "dangling/map/provinces.bmp");
    struct Case {
        const char* rel;
        bool installation;
    };
    const Case cases[] = {{"real", true},   {"bitmap_is_a_folder", false}, {"map_only", false},
                          {"linked", true}, {"dangling", false},           {"absent", false}};
    for (const auto& c : cases) EXPECT_EQ(is_game_installation(root() / c.rel), c.installation) << c.rel;
}

TEST_F(Installations, the_fake_steam_root_gives_its_game_once_whatever_the_ways_to_it) {
    // Reached as the Steam folder, as its own library line, through
    // library2's link and as a fixed default; library3 has no bitmap.
    fs::path steam = copy_steam_root("home/.local/share/Steam");
    auto found = detect_installations();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, (steam / "steamapps/common/Realmkeeper IV").string());
    // The source belongs to the way that was tried first. Had the fixed default won among the
    // duplicates, it would read "Steam".
    EXPECT_EQ(found[0].source, "Steam library");
    EXPECT_EQ(Json(found), Json::parse(R"([{"path":")" + found[0].path + R"(","source":"Steam library"}])"));
}

TEST_F(Installations, the_path_shown_is_the_way_found_first_not_the_resolved_one) {
    fs::path steam = copy_steam_root("elsewhere/Steam");
    // Creating the link does not create its parent folder, so that has to exist first.
    make_dir("home/.steam");
    fs::create_directory_symlink(steam, home() / ".steam/steam");
    auto found = detect_installations();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, (home() / ".steam/steam/steamapps/common/Realmkeeper IV").string());
    EXPECT_EQ(found[0].source, "Steam library");
}

TEST_F(Installations, a_second_steam_is_found_through_the_fixed_defaults) {
    // This Steam folder is empty, with neither a game nor a library file, and must not keep the
    // other copy from being found.
    make_dir("home/.steam/steam");
    fs::path flatpak = copy_steam_root("home/.var/app/com.valvesoftware.Steam/.local/share/Steam");
    auto found = detect_installations();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, (flatpak / "steamapps/common/Realmkeeper IV").string());
    EXPECT_EQ(found[0].source, "Steam");
}

TEST_F(Installations, libraries_are_tried_in_file_order_and_each_found_once) {
    make_installation("home/.local/share/Steam/steamapps/common/Realmkeeper IV");
    make_installation("lib/B/steamapps/common/Realmkeeper IV");
    make_installation("lib/A/steamapps/common/Realmkeeper IV");
    make_dir("lib/empty/steamapps");
    fs::path b = root() / "lib/B";
    fs::path a = root() / "lib/A";
    std::string vdf = "\"libraryfolders\"\n{\n";
    // B is listed before A to tell file order from sorted order, and listed again as "lib/./B/" to
    // show that another spelling of a folder is no second find. With the Steam folder's own game,
    // the four lines give three paths.
    for (const fs::path& library : {b, root() / "lib/empty", a, root() / "lib/./B/"})
        vdf += "\t\"n\"\n\t{\n\t\t\"path\"\t\t\"" + library.string() + "\"\n\t}\n";
    write_file("home/.local/share/Steam/steamapps/libraryfolders.vdf", vdf + "}\n");
    auto found = detect_installations();
    std::vector<std::string> paths;
    for (const auto& i : found) paths.push_back(i.path);
    EXPECT_EQ(paths, (std::vector<std::string>{(home() / ".local/share/Steam/steamapps/common/Realmkeeper IV").string(),
                                               (b / "steamapps/common/Realmkeeper IV").string(),
                                               (a / "steamapps/common/Realmkeeper IV").string()}));
    for (const auto& i : found) EXPECT_EQ(i.source, "Steam library");
}

TEST_F(Installations, nothing_is_found_without_a_steam_folder_or_a_library_file) {
    EXPECT_TRUE(detect_installations().empty());
    make_dir("home/.steam/steam/steamapps");
    EXPECT_TRUE(detect_installations().empty());
    // Without HOME there is no home folder to look in, and the answer is still an empty list.
    set_env("HOME", nullptr);
    EXPECT_TRUE(detect_installations().empty());
}

TEST_F(Installations, steam_backed_when_the_workshop_folder_above_exists) {
    make_dir("lib/steamapps/workshop/content/417093");
    make_dir("bare/steamapps/common");
    struct Case {
        std::string install;
        bool backed;
    };
    // The install folders named here are not created, so the answer rests on the folders above
    // them. The steamapps folder itself also counts as backed, while "bare" has steamapps but no
    // workshop folder.
    const Case cases[] = {
        {(root() / "lib/steamapps/common/Realmkeeper IV").string(), true},
        {(root() / "lib/steamapps").string(), true},
        {(root() / "bare/steamapps/common/Realmkeeper IV").string(), false},
        {(root() / "copies/Realmkeeper IV").string(), false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_steam_backed_install(c.install), c.backed) << c.install;
}

}  // namespace
}  // namespace rk::projects
