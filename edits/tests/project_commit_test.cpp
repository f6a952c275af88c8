// The project folder's side of a save: which paths may be touched, and a
// commit that changes every file or none.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "edits/src/journaled_commit.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::edits {
namespace {

namespace fs = std::filesystem;

// The tests here name every file by its full path.
struct TempFolder : gamefiles::test::TempTree {
    const fs::path& path() const { return root; }
};

// Makes the parent folders and replaces any earlier content. The stream is a temporary, so it is
// closed, and the bytes handed over, by the end of the statement.
void write(const fs::path& p, std::string_view bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so a test that cares whether a file
// exists has to ask for that separately.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file below a folder with its content, links as "-> target".
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = fs::relative(it->path(), root).string();
        // The link test has to come first: is_directory follows links and would record a link to a
        // folder as a plain folder. Folders get a trailing slash and an entry of their own, so an
        // empty folder left behind by a commit shows up in a comparison.
        if (it->is_symlink()) out[rel] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory()) out[rel + "/"] = "";
        else out[rel] = read(it->path());
        if (it->is_symlink()) it.disable_recursion_pending();
    }
    return out;
}

TEST(ProjectCommit, unsafe_paths_are_refused) {
    TempFolder temp;
    const fs::path project = temp.path() / "project";
    const fs::path outside = temp.path() / "outside";
    fs::create_directories(project / "inside");
    fs::create_directories(outside / "sub");
    fs::create_symlink(outside, project / "out");
    fs::create_symlink(project / "inside", project / "in_link");
    fs::create_symlink(temp.path() / "nowhere", project / "dangling");
    // The check is given the root with its links resolved, as the path of a temporary folder may
    // itself run through a link.
    const fs::path root = fs::canonical(project);

    // Refusal goes by the form of the path as well as by where it ends: inside/.. stays in the
    // project but is refused for its dot-dot part. Folders need not exist yet, as new/deeper/a.txt
    // shows. The name with a zero byte is built with its length, 7, because a plain literal would
    // end after the first letter.
    struct Case {
        std::string rel;
        bool safe;
    } cases[] = {
        {"a.txt", true},
        {"./a.txt", true},
        {"common/./a.txt", true},
        {"new/deeper/a.txt", true},
        {"inside/a.txt", true},
        {"in_link/a.txt", true},
        {"out", true},  // a safe path; the commit refuses to write the link
        {"/etc/passwd", false},
        {"../a.txt", false},
        {"a/../b.txt", false},
        {"inside/..", false},
        {"a\\b.txt", false},
        {std::string("a\0b.txt", 7), false},
        {"C:/x.txt", false},
        {"c:x.txt", false},
        {"", false},
        {"dir/", false},
        {".", false},
        {"inside/.", false},
        {"out/a.txt", false},
        {"out/sub/a.txt", false},
        {"dangling/a.txt", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_safe_project_path(root, c.rel), c.safe) << c.rel;
}

// Different spellings of one path come out equal, but letter case is kept, so Common and common
// stay two paths.
TEST(ProjectCommit, normal_paths_drop_dot_and_empty_parts) {
    EXPECT_EQ(normal_relative_path("./common//a.txt"), "common/a.txt");
    EXPECT_EQ(normal_relative_path("common/a.txt"), "common/a.txt");
    EXPECT_NE(normal_relative_path("Common/a.txt"), normal_relative_path("common/a.txt"));
}

// The hook passed to the commit is asked with the index of a change and can make that step fail,
// which stands in for a full disk. Failing at index 4 is the widest case: by then the writes to
// a.txt, new/folder/b.txt and c.txt and the deletion of gone.txt are ahead of it in the list.
TEST(ProjectCommit, a_failure_half_way_puts_everything_back) {
    TempFolder temp;
    const fs::path project = temp.path();
    write(project / "a.txt", "old a");
    write(project / "c.txt", "old c");
    write(project / "gone.txt", "old gone");
    ::chmod((project / "c.txt").c_str(), 0640);
    const auto before = snapshot(project);

    const std::vector<FileChange> changes = {
        {"a.txt", "new a"},
        {"new/folder/b.txt", "new b"},
        {"c.txt", "new c"},
        {"gone.txt", std::nullopt},
        {"d.txt", "new d"},
    };
    for (std::size_t failing : {0u, 2u, 3u, 4u}) {
        // Starts as true so that the false expected below must have been set by the commit.
        bool disk_changed = true;
        auto r = commit_project_changes(project, changes, disk_changed, [&](std::size_t i) {
            return i == failing ? std::make_error_code(std::errc::no_space_on_device) : std::error_code{};
        });
        ASSERT_FALSE(r) << failing;
        // A change without bytes is a deletion, so index 3, gone.txt, expects the other verb.
        const std::string verb = changes[failing].bytes ? "Failed to write " : "Failed to delete ";
        EXPECT_EQ(r.error(), verb + changes[failing].rel + ": No space left on device");
        EXPECT_FALSE(disk_changed);
        // This also shows that the folders new and new/folder are removed again, as the snapshot
        // lists folders.
        EXPECT_EQ(snapshot(project), before) << "failing at " << failing;
    }
    struct stat st;
    // The snapshot holds names and contents but no modes, so the mode is checked on its own.
    ASSERT_EQ(::stat((project / "c.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    bool disk_changed = false;
    auto done = commit_project_changes(project, changes, disk_changed);
    ASSERT_TRUE(done) << done.error();
    EXPECT_TRUE(disk_changed);
    // The paths come back in the order of the changes, not sorted, and deleted files are among
    // them.
    EXPECT_EQ(*done, (std::vector<std::string>{"a.txt", "new/folder/b.txt", "c.txt", "gone.txt", "d.txt"}));
    EXPECT_EQ(read(project / "new/folder/b.txt"), "new b");
    EXPECT_EQ(read(project / "c.txt"), "new c");
    EXPECT_FALSE(fs::exists(project / "gone.txt"));
    ASSERT_EQ(::stat((project / "c.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "a replaced file keeps its mode";
    for (const auto& [rel, content] : snapshot(project))
        EXPECT_EQ(rel.find(".rk-save-"), std::string::npos) << "no staged file is left: " << rel;
}

// In both commits the first change could be carried out and the second cannot, since a folder
// stands at its path. The first change must leave no trace: a.txt keeps its old text and new/ does
// not stay.
TEST(ProjectCommit, nothing_changes_when_staging_fails) {
    TempFolder temp;
    const fs::path project = temp.path();
    write(project / "a.txt", "old a");
    fs::create_directories(project / "folder" / "x");
    const auto before = snapshot(project);
    bool disk_changed = true;
    auto deleting = commit_project_changes(project, {{"a.txt", "new"}, {"folder", std::nullopt}}, disk_changed);
    ASSERT_FALSE(deleting);
    EXPECT_EQ(deleting.error(), "Failed to delete folder: Is a directory");
    auto writing = commit_project_changes(project, {{"new/b.txt", "b"}, {"folder", "x"}}, disk_changed);
    ASSERT_FALSE(writing);
    EXPECT_EQ(writing.error(), "Failed to write folder: Is a directory");
    EXPECT_FALSE(disk_changed);
    EXPECT_EQ(snapshot(project), before) << "the folder made for new/b.txt is gone again";
}

TEST(ProjectCommit, links_are_never_written_through_and_deleted_never_followed) {
    TempFolder temp;
    const fs::path project = temp.path() / "project";
    write(temp.path() / "outside.txt", "outside");
    write(project / "keep.txt", "keep");
    write(project / "real/inside.txt", "inside");
    fs::create_symlink(temp.path() / "outside.txt", project / "link.txt");
    fs::create_symlink(temp.path() / "outside.txt", project / "link2.txt");
    fs::create_symlink("real", project / "folder_link");
    const auto before = snapshot(project);
    // A write to a link, or into a folder that is one, refuses the whole
    // commit before anything is made.
    const struct {
        FileChange change;
        const char* error;
    } refused[] = {
        {{"link.txt", "mine"}, "Refusing to write link.txt: it is a symbolic link"},
        {{"folder_link/inside.txt", "mine"}, "Refusing to write folder_link/inside.txt: folder_link is a symbolic link"},
        {{"folder_link/new.txt", "mine"}, "Refusing to write folder_link/new.txt: folder_link is a symbolic link"},
    };
    // The refused change stands between a write and a deletion that would be allowed, so the
    // unchanged snapshot shows that neither of them was carried out.
    for (const auto& c : refused) {
        bool disk_changed = true;
        auto done = commit_project_changes(project, {{"keep.txt", "new keep"}, c.change, {"link2.txt", std::nullopt}},
                                           disk_changed);
        ASSERT_FALSE(done) << c.change.rel;
        EXPECT_EQ(done.error(), c.error);
        EXPECT_FALSE(disk_changed);
        EXPECT_EQ(snapshot(project), before) << c.change.rel;
        EXPECT_EQ(read(temp.path() / "outside.txt"), "outside");
    }

    bool disk_changed = false;
    // Deleting a link is allowed where writing to one is not, and it removes the link while the
    // file it points to stays. Deleting a file that does not exist is no error; it is only left
    // out of the result.
    auto done = commit_project_changes(project, {{"link2.txt", std::nullopt}, {"none.txt", std::nullopt}}, disk_changed);
    ASSERT_TRUE(done) << done.error();
    EXPECT_EQ(*done, (std::vector<std::string>{"link2.txt"})) << "a missing file is not reported";
    EXPECT_EQ(read(temp.path() / "outside.txt"), "outside");
    // symlink_status looks at the entry itself. Plain exists on the path would ask about the
    // link's target instead.
    EXPECT_FALSE(fs::exists(fs::symlink_status(project / "link2.txt")));

    // Putting a deleted link back after a failure restores the link itself.
    auto failed = commit_project_changes(project, {{"link.txt", std::nullopt}, {"keep.txt", "y"}}, disk_changed,
                                         [](std::size_t i) { return i == 1 ? std::make_error_code(std::errc::io_error) : std::error_code{}; });
    ASSERT_FALSE(failed);
    EXPECT_TRUE(fs::is_symlink(project / "link.txt"));
    EXPECT_EQ(fs::read_symlink(project / "link.txt"), temp.path() / "outside.txt");
    EXPECT_EQ(read(project / "keep.txt"), "keep");
}

// Even the project folder p does not exist beforehand. In the second half a plain file stands
// where a folder is needed, and the error names that place by its full path, not the file that was
// to be written.
TEST(ProjectCommit, write_project_file_makes_the_folders) {
    TempFolder temp;
    auto written = write_project_file(temp.path() / "p", "a/b/c.txt", "abc");
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(*written, "a/b/c.txt");
    EXPECT_EQ(read(temp.path() / "p/a/b/c.txt"), "abc");
    write(temp.path() / "file", "x");
    auto blocked = write_project_file(temp.path(), "file/c.txt", "abc");
    ASSERT_FALSE(blocked);
    EXPECT_EQ(blocked.error(), "Failed to create " + (temp.path() / "file").string() + ": Not a directory");
}

// The function hands out a reference, so equal addresses mean the same lock. A link to the folder
// and a trailing slash must lead to the lock of the folder itself, or two saves to one project
// could run side by side. The folder b does not exist and still gets a lock of its own.
TEST(ProjectCommit, one_lock_per_project_folder) {
    TempFolder temp;
    fs::create_directories(temp.path() / "a");
    fs::create_symlink(temp.path() / "a", temp.path() / "alias");
    EXPECT_EQ(&project_save_mutex(temp.path() / "a"), &project_save_mutex(temp.path() / "alias"));
    EXPECT_EQ(&project_save_mutex(temp.path() / "a"), &project_save_mutex(temp.path() / "a/"));
    EXPECT_NE(&project_save_mutex(temp.path() / "a"), &project_save_mutex(temp.path() / "b"));
}

}  // namespace
}  // namespace rk::edits
