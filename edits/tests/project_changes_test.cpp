// Listing a project's files against the installation, on folders made in a
// temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "edits/src/project_changes.hpp"
#include "gamefiles/tests/in_context.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::edits {
namespace {

using gamefiles::test::in_context;

namespace fs = std::filesystem;

// Tests put files under game/ and mod/ of one temporary tree, then call changes(), which runs
// list_project_changes on the two folders through in_context. A test may put more files and list
// again; the second listing must show them.
class ProjectChangesTest : public ::testing::Test {
protected:
    // The default content is one byte long, which is why files put without content show up with
    // size 1.
    void put(std::string_view rel, std::string_view bytes = "x") const { tree_.write(rel, bytes); }
    Result<ProjectChanges> changes(bool with_project = true) const {
        return in_context((root_ / "game").string(), with_project ? std::optional<std::string>((root_ / "mod").string()) : std::nullopt, list_project_changes);
    }

    // Members are initialised in the order they are declared, and root_ is copied from tree_, so
    // tree_ has to come first.
    gamefiles::test::GameTree tree_;
    const fs::path root_ = tree_.root;
};

// Flattens each file to "path class kind size" in the order given, so comparing with a list checks
// the sorting as well as the values.
std::vector<std::string> rows(const ProjectChanges& c) {
    std::vector<std::string> out;
    for (const ProjectChange& f : c.files)
        out.push_back(f.rel + " " + (f.change_class == ChangeClass::Shadows ? "shadows" : "added") +
                      (f.binary ? " binary " : " text ") + std::to_string(f.size));
    return out;
}

std::vector<std::string> hidden_rows(const ProjectChanges& c) {
    std::vector<std::string> out;
    for (const ReplacedFolder& h : c.hidden) out.push_back(h.rel + " " + std::to_string(h.base_file_count));
    return out;
}

// Covers both classes with text and binary files. The descriptor's 46 bytes are its two lines, 11
// and 35 bytes with their line ends, so changing that text means changing the expected size.
TEST_F(ProjectChangesTest, every_project_file_is_classed) {
    put("game/common/ideas/a.txt");
    put("game/gfx/thumbnail.png");
    put("game/history/provinces/1.txt");
    put("game/descriptor.mod");
    put("mod/descriptor.mod", "name = \"m\"\nreplace_path = \"history/provinces\"\n");
    put("mod/common/ideas/a.txt", "12345");
    // An empty file is still a change and is listed with size 0.
    put("mod/common/ideas/b.txt", "");
    put("mod/gfx/thumbnail.png", "123");
    put("mod/history/provinces/1.txt", "1");
    put("mod/history/provinces/2.txt", "22");
    put("mod/notes/README", "abc");
    put("mod/common/Ideas/c.txt");  // "I" sorts before "i" byte by byte
    // Folders without files must leave no row.
    fs::create_directories(root_ / "mod/empty/folder");
    auto c = changes();
    ASSERT_TRUE(c) << c.error();
    EXPECT_EQ(rows(*c), (std::vector<std::string>{
                            "common/Ideas/c.txt added text 1",
                            "common/ideas/a.txt shadows text 5",
                            "common/ideas/b.txt added text 0",
                            // The descriptor is one of the project's files like any other.
                            "descriptor.mod shadows text 46",
                            "gfx/thumbnail.png shadows binary 3",
                            // A replaced folder does not change the class.
                            "history/provinces/1.txt shadows text 1",
                            "history/provinces/2.txt added text 2",
                            "notes/README added text 3",
                        }));
    // Only the installation's single file below the replaced folder is counted, not the project's
    // two.
    EXPECT_EQ(hidden_rows(*c), (std::vector<std::string>{"history/provinces 1"}));
}

TEST_F(ProjectChangesTest, replaced_folders_count_the_installations_files) {
    // Spreads the files over seven subfolders, file 8 going to 1/8.txt, so the full 3000 is
    // reached only by counting below the named folder at depth.
    for (int i = 0; i < 3000; ++i) put("game/history/provinces/" + std::to_string(i % 7) + "/" + std::to_string(i) + ".txt");
    put("game/common/b/x.txt");
    put("game/common/b/deeper/y.txt");
    put("game/common/a_file.txt");
    // Of the six values three give rows: history/provinces twice, and Common\B, which is listed
    // with a forward slash and in the installation's letter case. common/a_file.txt exists but is
    // a file, and ../game/common exists but is reached by leaving the folder.
    put("mod/descriptor.mod",
        "replace_path = \"history/provinces\"\n"
        "replace_path = \"common/missing\"\n"
        "replace_path = \"Common\\B\"\n"
        "replace_path = \"common/a_file.txt\"\n"
        "replace_path = \"../game/common\"\n"
        "replace_path = \"history/provinces\"\n");
    auto c = changes();
    ASSERT_TRUE(c) << c.error();
    // Sorted by the value; a value named twice is listed twice; values that
    // name no folder of the installation, or lead out of it, are left out.
    EXPECT_EQ(hidden_rows(*c),
              (std::vector<std::string>{"common/b 2", "history/provinces 3000", "history/provinces 3000"}));
    // The descriptor is the only file put in the project here.
    EXPECT_EQ(rows(*c).size(), 1u);
    EXPECT_EQ(Json(c->hidden[0]).dump(), R"({"rel":"common/b","baseFileCount":2})");
}

// Having no project is a success with empty lists, the same answer as for a project without files.
// Only a missing base game is an error.
TEST_F(ProjectChangesTest, no_project_or_an_empty_one_lists_nothing) {
    put("game/common/a.txt");
    auto none = changes(false);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->files.empty());
    EXPECT_TRUE(none->hidden.empty());
    auto empty = changes();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->files.empty());
    EXPECT_EQ(Json(*empty).dump(), R"({"files":[],"hidden":[]})");

    put("mod/x.txt", "12");
    EXPECT_EQ(Json(*changes()).dump(),
              R"({"files":[{"rel":"x.txt","class":"added","binary":false,"size":2}],"hidden":[]})");

    // The message holds the full path as it was passed in.
    auto bad = in_context((root_ / "none").string(), std::nullopt, list_project_changes);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "Base game not found: " + (root_ / "none").string());
}

TEST(CountFilesBelow, counts_regular_files_at_any_depth) {
    const gamefiles::test::TempTree temp;
    const fs::path root = temp.root;
    fs::create_directories(root / "a/b/c");
    std::ofstream(root / "one.txt") << "1";
    std::ofstream(root / "a/b/c/two.txt") << "2";
    std::ofstream(root / "a/three") << "3";
    // The link points back at a folder above itself, so a walk that followed it would meet the
    // same files again.
    fs::create_directory_symlink(root, root / "a/loop");
    // The three are one.txt, a/three and a/b/c/two.txt; folders and the link add nothing.
    EXPECT_EQ(count_files_below(root), 3u);
    // The link leads out of the folder counted, to the root and its one.txt:
    // not followed.
    EXPECT_EQ(count_files_below(root / "a"), 2u);
    // A folder that does not exist counts as empty instead of failing.
    EXPECT_EQ(count_files_below(root / "missing"), 0u);
}

}  // namespace
}  // namespace rk::edits
