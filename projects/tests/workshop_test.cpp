// Workshop folders and items: the content folder of an installation, the
// path test, the listing's order and names over the fake Steam root, and the
// tree size with and without the entries a plain fork leaves out.
#include "projects/src/mod_tree.hpp"
#include "projects/src/workshop.hpp"

#include "user_folders_fixture.hpp"

namespace rk::projects {
namespace {

namespace fs = std::filesystem;

// One row: an installation path and the content folder expected for it, nullopt where the path has
// no steamapps folder to start from.
struct ContentDirCase {
    std::string install;
    std::optional<std::string> content;
};

// The search runs upwards and takes the deepest match: /a/steamapps/b/steamapps/common/RK gives
// the folder under b. A match needs the whole folder name, so steamapps2 and "my steamapps" find
// nothing, and the path's own last folder counts too. The result keeps the spelling it found
// (SteamApps) and drops the "." parts.
TEST(WorkshopContentDir, nearest_steamapps_ancestor_ignoring_ascii_case) {
    const ContentDirCase cases[] = {
        {"/srv/Steam/steamapps/common/Realmkeeper IV", "/srv/Steam/steamapps/workshop/content/417093"},
        {"/srv/Steam/SteamApps/common/Realmkeeper IV/", "/srv/Steam/SteamApps/workshop/content/417093"},
        {"/a/steamapps/b/steamapps/common/RK", "/a/steamapps/b/steamapps/workshop/content/417093"},
        {"/srv/steamapps", "/srv/steamapps/workshop/content/417093"},
        {"/srv/./steamapps/./common", "/srv/steamapps/workshop/content/417093"},
        {"steamapps/common/RK", "steamapps/workshop/content/417093"},
        {"/srv/steamapps2/common/RK", std::nullopt},
        {"/srv/my steamapps/common/RK", std::nullopt},
        {"/games/Realmkeeper IV", std::nullopt},
        {"/", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        auto dir = workshop_content_dir(c.install);
        // Compared as text, because two paths compare equal part by part even when one has a
        // doubled slash.
        EXPECT_EQ(dir ? std::optional<std::string>(dir->string()) : std::nullopt, c.content) << c.install;
    }
}

struct PathCase {
    std::string path;
    bool workshop;
};

// The path is only text here: backslashes become slashes, ASCII letters become small, then
// steamapps/workshop/content/417093 must occur in it. Nothing checks where the number ends, so
// 4170930 passes while 41709 is too short. Doubled slashes are not merged, so steamapps//workshop
// fails.
TEST(IsWorkshopPath, substring_test_after_slashes_and_lower_case) {
    const PathCase cases[] = {
        {"C:\\Steam\\SteamApps\\Workshop\\Content\\417093\\123456", true},
        {"C:\\Steam\\SteamApps\\Workshop\\Content\\281990\\123456", false},
        {"D:\\Games\\SteamApps\\Workshop\\Content\\417093\\12345", true},
        {"D:\\Games\\SteamApps\\Workshop\\Content\\417093", true},
        {"/home/u/.local/share/Steam/steamapps/workshop/content/417093/2001", true},
        {"/x/steamapps/workshop/content/4170930", true},
        {"/x/steamapps/workshop/content/41709", false},
        {"/x/steamapps//workshop/content/417093", false},
        {"D:\\Mods\\my_mod", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_workshop_path(c.path), c.workshop) << c.path;
}

// "alph" leads as the shorter prefix, and the three spellings of alpha tie and stay as 2, 3, 4.
// The names starting with byte C3 come after "Zed", which needs bytes compared as unsigned: as
// signed values they would sort first.
TEST(SortWorkshopMods, by_name_ignoring_case_and_stable) {
    std::vector<WorkshopMod> mods = {{"1", "", "beta", 0},
                                     {"2", "", "Alpha", 0},
                                     {"3", "", "alpha", 0},
                                     {"4", "", "ALPHA", 0},
                                     {"5", "", "alph", 0},
                                     {"6", "", "\xC3\x89t\xC3\xA9", 0},
                                     {"7", "", "\xC3\xA9t\xC3\xA9", 0},
                                     {"8", "", "Zed", 0}};
    sort_workshop_mods(mods);
    std::vector<std::string> ids;
    for (const auto& m : mods) ids.push_back(m.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"5", "2", "3", "4", "1", "8", "6", "7"}));
}

// Sixty entries with just two distinct names once case is ignored. A short list can come out in
// order by luck, since common std::sort implementations use insertion sort on small ranges; a
// longer one shows up a sort that isn't stable.
TEST(SortWorkshopMods, long_listings_with_equal_names_keep_listing_order) {
    std::vector<WorkshopMod> mods;
    std::vector<std::string> a_ids, b_ids;
    for (int i = 0; i < 60; ++i) {
        std::string id = std::to_string(i);
        bool is_b = i % 2 == 0;
        // Ids 0, 4, 8 get "B" and 2, 6, 10 get "b", so a sort that minds case would put the "B"
        // entries ahead of the "a" ones.
        mods.push_back({id, "", is_b ? (i % 4 == 0 ? "B" : "b") : "a", 0});
        (is_b ? b_ids : a_ids).push_back(id);
    }
    sort_workshop_mods(mods);
    std::vector<std::string> ids;
    for (const auto& m : mods) ids.push_back(m.id);
    // a_ids now holds the whole expected order: 1, 3 up to 59, then 0, 2 up to 58.
    a_ids.insert(a_ids.end(), b_ids.begin(), b_ids.end());
    EXPECT_EQ(ids, a_ids);
}

// `skipped` is the answer expected for a plain fork, where the last argument of is_skipped_entry
// is false.
struct SkipCase {
    std::string name;
    bool folder;
    bool skipped;
};

// The kind of entry matters as much as its name: .git is skipped as a folder and kept as a file,
// art.psd the other way round. Folder names must match whole, so .gitlab and x.git stay, while for
// files the ending decides, so .psd alone goes and art.psd.bak stays.
TEST(IsSkippedEntry, git_folders_and_psd_files_only_in_a_plain_fork) {
    const SkipCase cases[] = {
        {".git", true, true},     {".Git", true, true},          {".GITHUB", true, true},  {".gitlab", true, false},
        {"x.git", true, false},   {".git", false, false},        {"art.psd", false, true}, {"Art.PSD", false, true},
        {"art.psd", true, false}, {"art.psd.bak", false, false}, {".psd", false, true},    {"psd", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_skipped_entry(c.name, c.folder, false), c.skipped) << c.name << (c.folder ? " folder" : " file");
        // With the last argument true nothing is left out, whatever the row expects of a plain
        // fork.
        EXPECT_FALSE(is_skipped_entry(c.name, c.folder, true)) << c.name;
    }
}

using Workshop = UserFoldersTest;

// The Workshop list and the fork's plan measure one way: what the fork copies.
TEST_F(Workshop, mod_tree_size_leaves_out_skipped_entries_and_links) {
    // A plain fork counts a.txt alone, 10 bytes; the full count adds 5 for Art.PSD and 7 inside
    // .Git, which makes 22.
    write_file("t/a.txt", std::string(10, 'a'));
    write_file("t/Art.PSD", std::string(5, 'p'));
    write_file("t/.Git/objects", std::string(7, 'g'));
    EXPECT_EQ(mod_tree_size(root() / "t", false), 10u);
    EXPECT_EQ(mod_tree_size(root() / "t", true), 22u);

    // The names swapped between file and folder: the art.psd folder is walked (3), the .git file
    // counts (4), and the nested file adds 6, so 13.
    write_file("u/art.psd/inside.txt", std::string(3, 'x'));
    write_file("u/.git", std::string(4, 'x'));
    write_file("u/deep/er/still/f", std::string(6, 'x'));
    EXPECT_EQ(mod_tree_size(root() / "u", false), 13u);

    // The flag is true, so no skip rule applies and the 0 can come only from the links themselves.
    // Following either one would add the blob's 1000 bytes.
    write_file("big/blob", std::string(1000, 'b'));
    make_dir("v");
    fs::create_symlink(root() / "big/blob", root() / "v/file-link");
    fs::create_directory_symlink(root() / "big", root() / "v/folder-link");
    EXPECT_EQ(mod_tree_size(root() / "v", true), 0u) << "a fork copies no link, so the size counts none";

    // A missing folder and a plain file given as the root both measure 0, even though a.txt holds
    // 10 bytes.
    EXPECT_EQ(mod_tree_size(root() / "absent", true), 0u);
    EXPECT_EQ(mod_tree_size(root() / "t/a.txt", true), 0u);
}

// Reads the repository's testdata in place, so RK_SOURCE_DIR or the working directory must lead to
// the source tree.
TEST_F(Workshop, fake_steam_root_lists_its_items_sorted_with_names_and_sizes) {
    fs::path content = repo_root() / "testdata/steam/steamapps/workshop/content/417093";
    auto mods = list_workshop_mods((repo_root() / "testdata/steam/steamapps/common/Realmkeeper IV").string());
    struct Expected {
        const char* id;
        const char* name;
        std::uint64_t size;
    };
    // The leading space is kept and sorts before digits, which puts " Spaced Out " first; digits
    // in turn sort before letters.
    const Expected expected[] = {
        {"2004", " Spaced Out ", 20}, {"2002", "2002", 22},         {"2005", "2005", 16},
        {"2006", "2006", 39},         {"2003", "alpha tweaks", 20}, {"2001", "Better Borders", 93},
    };
    // Must stop the test on a mismatch, since the loop indexes `expected` by the length of `mods`
    // and mods[0] is read after it.
    ASSERT_EQ(mods.size(), std::size(expected));
    for (std::size_t i = 0; i < mods.size(); ++i) {
        EXPECT_EQ(mods[i].id, expected[i].id) << i;
        EXPECT_EQ(mods[i].name, expected[i].name) << i;
        EXPECT_EQ(mods[i].size_bytes, expected[i].size) << i;
        EXPECT_EQ(mods[i].path, (content / expected[i].id).string()) << i;
    }
    // Compared as one string, so the key order and the name sizeBytes are part of what is checked.
    EXPECT_EQ(Json(mods[0]).dump(),
              R"({"id":"2004","path":")" + (content / "2004").string() + R"(","name":" Spaced Out ","sizeBytes":20})");
}

TEST_F(Workshop, links_to_folders_are_items_and_a_copy_outside_steam_lists_nothing) {
    fs::path content = make_dir("lib/steamapps/workshop/content/417093");
    write_file("outside/descriptor.mod", "name = \"Linked\"\n");
    fs::create_directory_symlink(root() / "outside", content / "777");
    write_file("lib/steamapps/workshop/content/417093/file-item", "x");
    fs::create_symlink(root() / "outside/descriptor.mod", content / "link-to-file");
    // The installation folder itself is never created; its path is enough to reach the content
    // folder. Of the three entries only the folder link 777 is an item, named by the descriptor
    // behind the link.
    auto mods = list_workshop_mods((root() / "lib/steamapps/common/Realmkeeper IV").string());
    ASSERT_EQ(mods.size(), 1u);
    EXPECT_EQ(mods[0].id, "777");
    EXPECT_EQ(mods[0].name, "Linked");

    EXPECT_TRUE(list_workshop_mods((root() / "outside").string()).empty());
    // Here the path does have a steamapps folder, but the content folder it leads to doesn't
    // exist, and that too gives an empty list.
    EXPECT_TRUE(list_workshop_mods((root() / "nolib/steamapps/common/RK").string()).empty());
}

}  // namespace
}  // namespace rk::projects
