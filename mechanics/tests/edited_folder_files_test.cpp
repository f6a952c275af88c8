// Which files of a folder the province sections read with the pending edits
// applied, in which order, and the layer each is said to come from.
#include "mechanics/src/edited_folder_files.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::mechanics {
namespace {

using edits::TypedEdit;
using gamefiles::FileOrigin;
using gamefiles::test::GameTree;

constexpr std::string_view kFolder = "common/great_projects";
// Lies inside kFolder, and its name sorts after the other files the tests write there, so it is
// expected last when an edit creates it.
constexpr std::string_view kProject = "common/great_projects/zz_project.txt";

// Holds just what the tests compare of a result. The defaulted equality compares path, layer and
// text together, so a right text from the wrong layer still fails.
struct Read {
    std::string file;
    FileOrigin origin;
    std::string text;
    friend bool operator==(const Read&, const Read&) = default;
};

// Keeps the files in the order they are returned, so comparing the vectors checks order and
// content in one step.
std::vector<Read> read(const GameTree& tree, const std::vector<TypedEdit>& edits, bool with_mod = true) {
    std::vector<Read> out;
    for (EditedFolderFile& file :
         read_edited_folder_files(tree.open(with_mod), kFolder, kProject, edits, edits::game_file_writers())) {
        out.push_back({file.file, file.origin, file.text});
    }
    return out;
}

// Byte order puts "B.TXT" before "a.txt", since capitals have lower values than small letters. The
// extension matches in either case, the .md file and the empty file are left out, and a path
// present in both layers appears once, with the mod's text. The project file does not exist here
// and is not listed.
TEST(EditedFolderFiles, lists_the_folder_and_the_project_file_in_byte_order_with_their_layers) {
    GameTree tree;
    tree.write("game/common/great_projects/a.txt", "a = { }");
    tree.write("game/common/great_projects/B.TXT", "b = { }");
    tree.write("game/common/great_projects/notes.md", "n = { }");
    tree.write("game/common/great_projects/shadowed.txt", "base = { }");
    tree.write("mod/common/great_projects/shadowed.txt", "mod = { }");
    tree.write("game/common/great_projects/empty.txt", "");
    const std::vector<Read> expected = {
        {"common/great_projects/B.TXT", FileOrigin::Base, "b = { }"},
        {"common/great_projects/a.txt", FileOrigin::Base, "a = { }"},
        {"common/great_projects/shadowed.txt", FileOrigin::Mod, "mod = { }"},
    };
    EXPECT_EQ(read(tree, {}), expected);
}

TEST(EditedFolderFiles, applies_pending_edits_and_leaves_out_a_file_they_cannot_apply_to) {
    GameTree tree;
    tree.write("game/common/great_projects/a.txt", "a = { start = 1 }");
    tree.write("game/common/great_projects/b.txt", "b = { start = 2 }");
    // The first edit applies, and its file still counts as Base although its text changed from 1
    // to 5. The second names a block that b.txt does not have, so the whole file is dropped, not
    // returned unedited. The third creates the project file, which is reported as Mod though
    // nothing is on disk.
    const std::vector<TypedEdit> edits = {
        {edits::SetScalar{"common/great_projects/a.txt", {"a", "start"}, "5"}},
        {edits::SetScalar{"common/great_projects/b.txt", {"missing", "start"}, "5"}},
        {edits::CreateFile{std::string(kProject), "new = { }\n"}},
    };
    const std::vector<Read> expected = {
        {"common/great_projects/a.txt", FileOrigin::Base, "a = { start = 5 }"},
        {std::string(kProject), FileOrigin::Mod, "new = { }\n"},
    };
    EXPECT_EQ(read(tree, edits), expected);
}

TEST(EditedFolderFiles, a_file_the_edits_empty_and_bytes_that_are_not_utf8) {
    GameTree tree;
    tree.write("game/common/great_projects/a.txt", "a = { name = \"\xff\" }");
    tree.write("mod/common/great_projects/gone.txt", "g = { }");
    const std::vector<TypedEdit> edits = {
        {edits::RemoveStatement{"common/great_projects/gone.txt", {}, "g", std::nullopt}},
    };
    const std::vector<Read> expected = {
        {"common/great_projects/a.txt", FileOrigin::Base, "a = { name = \"\xef\xbf\xbd\" }"},
    };
    EXPECT_EQ(read(tree, edits), expected);
}

}  // namespace
}  // namespace rk::mechanics
