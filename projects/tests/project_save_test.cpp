// Saving and renaming: which folder a save writes into and which game
// context it reads through, the descriptor a new project gets, and the
// rename of every descriptor file in place (UTF-8 names, appended name
// lines, refused names).
#include "projects/src/project_save.hpp"

#include <algorithm>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/white_space.hpp"
#include "gamefiles/tests/in_context.hpp"
#include "projects/src/project_open.hpp"
#include "user_folders_fixture.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::projects {
namespace {

namespace fs = std::filesystem;
using gamefiles::test::in_context;

using gamefiles::list_descriptor_files;

using gamefiles::test::read_text;

// The edit sets the top-level key a of common/x.txt, the file game() writes with the value 1.
// Tests pass another value, so a changed file can be told from a copied one.
edits::TypedEdit set_a(const std::string& value) {
    return edits::TypedEdit{edits::SetScalar{"common/x.txt", {"a"}, value, false}};
}

using Paths = std::vector<std::string>;

class ProjectSave : public UserFoldersTest {
protected:
    // An installation whose common/x.txt the edits change.
    fs::path game() {
        fs::path game = make_installation("game");
        write_file("game/common/x.txt", "a = 1\n");
        // The first save derives supported_version from this text: 1.37.1 becomes 1.37.*, with the
        // last part replaced by a star.
        write_file("game/launcher-settings.json", R"({"rawVersion":"1.37.1"})");
        return game;
    }
};

TEST_F(ProjectSave, a_first_save_creates_the_folder_and_its_descriptor) {
    fs::path install = game();
    std::string target = (root() / "new" / "Test").string();
    // The arguments after save_project are the mod path, the target folder, the edits and the
    // writers. With no mod path the target decides where the files go.
    auto saved = in_context(install.string(), std::nullopt, save_project, std::nullopt, target, std::vector<edits::TypedEdit>{set_a("2")}, edits::game_file_writers());
    ASSERT_TRUE(saved) << saved.error();
    // The answer lists the changed files relative to the project. The new descriptor is not among
    // them.
    EXPECT_EQ(*saved, Paths{"common/x.txt"});
    // The name is the last part of the target path, so new/Test gives Test.
    EXPECT_EQ(read_text(fs::path(target) / "descriptor.mod"), "name=\"Test\"\nsupported_version=\"1.37.*\"\n");
    EXPECT_EQ(read_text(fs::path(target) / "common/x.txt"), "a = 2\n");
    // The edit starts from the installation's text but is written into the project, so the game's
    // own file must keep its value.
    EXPECT_EQ(read_text(install / "common/x.txt"), "a = 1\n");
}

TEST_F(ProjectSave, an_empty_save_still_makes_the_project) {
    fs::path install = game();
    auto saved = in_context(install.string(), std::nullopt, save_project, std::nullopt, (root() / "Empty").string(), std::vector<edits::TypedEdit>{}, edits::game_file_writers());
    ASSERT_TRUE(saved) << saved.error();
    // No file was edited, so the list is empty although a descriptor was written.
    EXPECT_TRUE(saved->empty());
    EXPECT_TRUE(fs::is_regular_file(root() / "Empty" / "descriptor.mod"));
}

TEST_F(ProjectSave, a_folder_with_a_descriptor_gets_none_of_its_own) {
    fs::path install = game();
    write_file("has/descriptor.mod", "name = \"Has\"\n");
    write_file("other/x.mod", "name = \"Other\"\n");
    // The second folder has a .mod file under another name. That counts as a descriptor too, so no
    // descriptor.mod may appear beside it.
    for (const char* folder : {"has", "other"}) {
        auto saved = in_context(install.string(), std::nullopt, save_project, (root() / folder).string(), std::nullopt, std::vector<edits::TypedEdit>{}, edits::game_file_writers());
        ASSERT_TRUE(saved) << folder << ": " << saved.error();
    }
    EXPECT_EQ(read_text(root() / "has" / "descriptor.mod"), "name = \"Has\"\n");
    EXPECT_FALSE(fs::exists(root() / "other" / "descriptor.mod"));
}

TEST_F(ProjectSave, the_mod_path_wins_over_the_target) {
    fs::path install = game();
    write_file("mod/descriptor.mod", "name = \"Mod\"\n");
    auto saved = in_context(install.string(), std::nullopt, save_project, (root() / "mod").string(), (root() / "other").string(), std::vector<edits::TypedEdit>{set_a("3")}, edits::game_file_writers());
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(read_text(root() / "mod" / "common/x.txt"), "a = 3\n");
    // The target is not even created when a mod path is given.
    EXPECT_FALSE(fs::exists(root() / "other"));
}

TEST_F(ProjectSave, a_target_that_is_a_project_already_has_its_own_files_edited) {
    fs::path install = game();
    // The project's own copy differs from the game's in both keys. If the save read the game's
    // file instead, the line b = 7 would be lost from the result.
    write_file("proj/common/x.txt", "a = 5\nb = 7\n");
    auto saved = in_context(install.string(), std::nullopt, save_project, std::nullopt, (root() / "proj").string(), std::vector<edits::TypedEdit>{set_a("2")}, edits::game_file_writers());
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(read_text(root() / "proj" / "common/x.txt"), "a = 2\nb = 7\n");
}

TEST_F(ProjectSave, a_failing_save_creates_nothing) {
    fs::path install = game();
    auto nothing = in_context(install.string(), std::nullopt, save_project, std::nullopt, std::nullopt, std::vector<edits::TypedEdit>{set_a("2")}, edits::game_file_writers());
    ASSERT_FALSE(nothing);
    EXPECT_EQ(nothing.error(), "No project folder selected");

    std::string bad = (root() / "no_game").string();
    // The installation is checked before the target is made, so the folder Kept must not exist
    // afterwards.
    auto no_game = in_context(bad, std::nullopt, save_project, std::nullopt, (root() / "Kept").string(), std::vector<edits::TypedEdit>{set_a("2")}, edits::game_file_writers());
    ASSERT_FALSE(no_game);
    EXPECT_EQ(no_game.error(), "Base game not found: " + bad);
    EXPECT_FALSE(fs::exists(root() / "Kept"));

    write_file("a_file", "x");
    // The parent of the target is a regular file, so the folder cannot be created, and the
    // system's error text ends up in the message.
    auto blocked = in_context(install.string(), std::nullopt, save_project, std::nullopt, (root() / "a_file" / "sub").string(), std::vector<edits::TypedEdit>{}, edits::game_file_writers());
    ASSERT_FALSE(blocked);
    EXPECT_EQ(blocked.error(), "Failed to create project folder: Not a directory");

    // An edit that cannot apply fails the save before any folder is made.
    const edits::TypedEdit missing_block{edits::SetScalar{"common/x.txt", {"no_block", "a"}, "2", false}};
    auto bad_edit = in_context(install.string(), std::nullopt, save_project, std::nullopt,
                               (root() / "new" / "Deeper").string(), std::vector<edits::TypedEdit>{missing_block}, edits::game_file_writers());
    ASSERT_FALSE(bad_edit);
    // The parent folder is checked, not just Deeper, because creating the target would have made
    // both.
    EXPECT_FALSE(fs::exists(root() / "new"));
}

TEST_F(ProjectSave, descriptor_files_descriptor_mod_first) {
    // Three of these six entries count. The name .mod is all stem and has no extension, notes.MOD
    // differs in case, and folder.mod is a directory.
    write_file("p/b.mod", "");
    write_file("p/descriptor.mod", "");
    write_file("p/a.mod", "");
    write_file("p/.mod", "");
    write_file("p/notes.MOD", "");
    make_dir("p/folder.mod");
    std::vector<fs::path> files = list_descriptor_files(root() / "p");
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], root() / "p" / "descriptor.mod");
    // Only the first place is fixed. The rest may come in any order, so they are sorted before the
    // comparison.
    std::vector<std::string> rest = {files[1].filename().string(), files[2].filename().string()};
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"a.mod", "b.mod"}));
    // A missing folder gives an empty list and no error.
    EXPECT_TRUE(list_descriptor_files(root() / "missing").empty());
}

struct RenameCase {
    const char* what;
    std::string before;
    const char* name;
    std::string after;
};

TEST_F(ProjectSave, rename_rewrites_the_name_in_place) {
    // The old value is replaced where it stands, so CRLF line ends, the comment behind it and even
    // a stray E9 byte elsewhere stay as they were. With no name text to replace, a line is added
    // at the end. In the row whose text lacks a final line break, one is put in first, so that
    // version = "1" and name="New" do not run together.
    const RenameCase cases[] = {
        {"trimmed, the rest untouched", "# c\r\nname = \"Old\" # x\r\ntags = { \"a\" }\r\n", "  New Name \t",
         "# c\r\nname = \"New Name\" # x\r\ntags = { \"a\" }\r\n"},
        {"written in UTF-8", "name = \"Old\"\n", "Caf\xC3\xA9", "name = \"Caf\xC3\xA9\"\n"},
        {"UTF-8 also beside Windows-1252 bytes", "# caf\xE9\nname = \"Old\"\n", "\xC3\x84rger",
         "# caf\xE9\nname = \"\xC3\x84rger\"\n"},
        {"a missing name line is appended", "version = \"1\"", "New", "version = \"1\"\nname=\"New\"\n"},
        {"a name block gets a line of its own", "name = { x }\n", "New", "name = { x }\nname=\"New\"\n"},
    };
    for (const RenameCase& c : cases) {
        // Each row starts with a fresh folder, so the descriptor under test is the one just
        // written.
        fs::remove_all(root() / "proj");
        write_file("proj/descriptor.mod", c.before);
        auto renamed = rename_project((root() / "proj").string(), c.name);
        ASSERT_TRUE(renamed) << c.what << ": " << renamed.error();
        // The caller gets the trimmed name back, the same text that goes into the file.
        EXPECT_EQ(*renamed, std::string(gamefiles::trim_unicode_space(c.name))) << c.what;
        EXPECT_EQ(read_text(root() / "proj" / "descriptor.mod"), c.after) << c.what;
    }
}

TEST_F(ProjectSave, rename_reads_back_a_non_ascii_name) {
    write_file("proj/descriptor.mod", "name = \"Old\"\n");
    ASSERT_TRUE(rename_project((root() / "proj").string(), "Caf\xC3\xA9"));
    // validate_project reads UTF-8, so a name written as the single Windows-1252 byte E9 would
    // come back with a replacement character.
    EXPECT_EQ(validate_project((root() / "proj").string()).value(), "Caf\xC3\xA9");
}

TEST_F(ProjectSave, rename_rewrites_every_descriptor_file) {
    write_file("proj/descriptor.mod", "name = \"Old\"\n");
    // The path line must survive, since just the name value is rewritten in each file.
    write_file("proj/steam.mod", "name = \"Old\"\npath = \"x\"\n");
    auto renamed = rename_project((root() / "proj").string(), "Both");
    ASSERT_TRUE(renamed) << renamed.error();
    EXPECT_EQ(read_text(root() / "proj" / "descriptor.mod"), "name = \"Both\"\n");
    EXPECT_EQ(read_text(root() / "proj" / "steam.mod"), "name = \"Both\"\npath = \"x\"\n");
}

struct RenameRefusal {
    const char* what;
    const char* folder;
    const char* name;
    const char* error;  // with @ standing for the folder's path
};

TEST_F(ProjectSave, rename_refusals) {
    write_file("proj/descriptor.mod", "name = \"Old\"\n");
    make_dir("common_only/common");
    make_dir("plain");
    // The blank name ends with U+3000, which is trimmed as white space too, so nothing is left.
    // The last two rows differ in kind: plain is no project at all, while common_only is one by
    // its common folder but has no file to rename.
    const RenameRefusal cases[] = {
        {"blank", "proj", " \t\xE3\x80\x80 ", "The project name cannot be empty."},
        {"a quote", "proj", "say \"hi\"",
         "The project name cannot contain double quotes, line breaks or control characters."},
        {"a line break", "proj", "two\nlines",
         "The project name cannot contain double quotes, line breaks or control characters."},
        {"no project", "plain", "New", "@ is not a mod project."},
        {"a project without a .mod file", "common_only", "New", "This project has no .mod descriptor to rename."},
    };
    for (const RenameRefusal& c : cases) {
        std::string folder = (root() / c.folder).string();
        auto renamed = rename_project(folder, c.name);
        ASSERT_FALSE(renamed) << c.what;
        std::string error = c.error;
        // A message without @ is left as it is, which the rows about the name itself rely on.
        if (std::size_t at = error.find('@'); at != std::string::npos) error.replace(at, 1, folder);
        EXPECT_EQ(renamed.error(), error) << c.what;
    }
    // The refusals must come before any write, so the descriptor used by the first three rows
    // still has its old name.
    EXPECT_EQ(read_text(root() / "proj" / "descriptor.mod"), "name = \"Old\"\n");
}

}  // namespace
}  // namespace rk::projects
