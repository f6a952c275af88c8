// Saves as a user meets them outside one quiet process: killed at any
// instant, run by several processes at once on one folder, refusing files
// marked read-only, and finishing what an earlier process left cut short.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "edits/src/apply_edits.hpp"
#include "edits/src/project_changes.hpp"
#include "edits/src/journaled_commit.hpp"
#include "edits/tests/planted_journal.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::edits {
namespace {

namespace fs = std::filesystem;
using gamefiles::test::GameTree;
// The planted journal under this file's short names.
constexpr auto hex = &test::journal_hex;
constexpr auto journal = &test::planted_journal;

// Every name below the folder that belongs to a save, not to the user.
std::vector<std::string> save_leftovers(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = e.path().filename().string();
        // The names of the lock and the journal start with ".rk-save-" too, so an empty list means
        // that they are gone as well as the temporaries.
        if (name.starts_with(".rk-save-") || name.starts_with(".rk-write-")) out.push_back(e.path().string());
    }
    return out;
}

// Runs `work` in a child process and answers its exit status.
template <class F>
int in_child(F work) {
    const pid_t pid = ::fork();
    // `_exit` skips the exit handlers and static destructors inherited from the test program and
    // leaves copied stdio buffers unflushed, so the child cannot write the parent's pending output
    // a second time.
    if (pid == 0) ::_exit(work());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which cannot be mistaken for an exit status, as those
    // lie in 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The 3000 files lie a hundred to a folder in thirty folders: rel(31) is
// "common/things/1/f31.txt". One save changes them all, so it has many steps between which it can
// be killed.
struct ManyFiles : GameTree {
    static constexpr int kFiles = 3000;
    std::string rel(int i) const { return "common/things/" + std::to_string(i % 30) + "/f" + std::to_string(i) + ".txt"; }
    void write_all(const std::string& value) const {
        for (int i = 0; i < kFiles; ++i) write("mod/" + rel(i), "# thing " + std::to_string(i) + "\r\na = " + value + "\r\n");
    }
    std::vector<TypedEdit> set_all(const std::string& value) const {
        std::vector<TypedEdit> edits;
        for (int i = 0; i < kFiles; ++i) edits.push_back({SetScalar{rel(i), {"a"}, value, false}});
        return edits;
    }
    // How many files hold the value, after the next open finished whatever
    // a killed save left behind.
    int count_holding(const std::string& value) const {
        // Recovery has to come before the counting: until it has run, a committed save may have
        // renamed only part of its files.
        auto recovered = recover_interrupted_save(root / "mod");
        EXPECT_TRUE(recovered) << (recovered ? "" : recovered.error());
        int n = 0;
        // The value is compared together with its line end, so that "v1" is not found in a file
        // that holds "v11".
        for (int i = 0; i < kFiles; ++i)
            if (read("mod/" + rel(i)).ends_with("a = " + value + "\r\n")) ++n;
        return n;
    }
};

// Each attempt forks a child that saves, kills it after a random delay and lets recovery run
// through count_holding. Then all the files must hold one value: the previous one if the kill came
// before the commit, the next one if it came later. A mixture matches neither.
TEST(SaveDurability, a_save_killed_at_any_instant_leaves_the_old_or_the_new_files) {
    ManyFiles t;
    t.write_all("old");
    const gamefiles::GameContext context = t.open(true);
    const fs::path project = t.root / "mod";

    // Whole saves, timed, to spread the kills over a save's length: the
    // shortest of three, since a first save on a cold cache runs longer.
    std::chrono::microseconds whole = std::chrono::microseconds::max();
    // "new" comes last because the kill loop starts from it as the value the files hold.
    for (const char* value : {"warm1", "warm2", "new"}) {
        const std::vector<TypedEdit> edits = t.set_all(value);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(in_child([&] { return apply_edits_to_project(context, project, edits, game_file_writers()) ? 0 : 1; }), 0);
        whole = std::min(whole, std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - start));
    }
    ASSERT_EQ(t.count_holding("new"), ManyFiles::kFiles);

    std::mt19937 random(20261215);
    std::string current = "new";
    int cut_short = 0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        const std::string next = "v" + std::to_string(attempt);
        const std::vector<TypedEdit> edits = t.set_all(next);
        // The delay runs from 0 to `whole` inclusive: a shortest save of 40000 microseconds gives
        // 0 to 40000.
        const auto delay = std::chrono::microseconds(random() % static_cast<unsigned>(whole.count() + 1));
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(apply_edits_to_project(context, project, edits, game_file_writers()) ? 0 : 1);
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that had already finished remains until waitpid collects it, so its process
        // number cannot have passed to another process and SIGKILL does nothing to it. Its status
        // then tells of an exit, and the attempt does not count as cut short.
        if (WIFSIGNALED(status)) ++cut_short;

        // This must stay ahead of the look for leftovers, because it runs the recovery that clears
        // away what the killed save left.
        const int holding_next = t.count_holding(next);
        const int holding_current = t.count_holding(current);
        EXPECT_TRUE(holding_next == ManyFiles::kFiles || holding_current == ManyFiles::kFiles)
            << "attempt " << attempt << ": " << holding_next << " new, " << holding_current << " old";
        EXPECT_EQ(save_leftovers(project), std::vector<std::string>{}) << "attempt " << attempt;
        // `current` moves on only when the save took effect. If v3 is cut off before its commit,
        // the files still hold v2, and the next attempt has to compare with v2.
        if (holding_next == ManyFiles::kFiles) current = next;
    }
    // The kills must have landed inside saves, not only after them.
    EXPECT_GE(cut_short, 3);
}

// Each child inserts a line of its own into one shared file. If two read the same text and wrote
// one after the other, the first one's line would be lost, so reading and writing must be one step
// as seen by other processes, and meeting another save must not make a save fail.
TEST(SaveDurability, saves_from_fifty_processes_at_once_lose_no_edit) {
    GameTree t;
    t.write("mod/history/countries/AAA - A.txt", "capital = 1\r\n");
    const gamefiles::GameContext context = t.open(true);
    const fs::path project = t.root / "mod";
    std::vector<pid_t> children;
    for (int i = 0; i < 50; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const TypedEdit edit{InsertStatement{"history/countries/AAA - A.txt", {}, "add_core = P" + std::to_string(i)}};
            ::_exit(apply_edits_to_project(context, project, {edit}, game_file_writers()) ? 0 : 1);
        }
        children.push_back(pid);
    }
    int failed = 0;
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    EXPECT_EQ(failed, 0);
    const std::string text = t.read("mod/history/countries/AAA - A.txt");
    // The line end in the searched text keeps P1 from being found in P10 to P19.
    for (int i = 0; i < 50; ++i) EXPECT_NE(text.find("add_core = P" + std::to_string(i) + "\r\n"), std::string::npos) << i;
    EXPECT_EQ(save_leftovers(project), std::vector<std::string>{});
}

TEST(SaveDurability, two_first_saves_of_one_new_folder_never_lose_a_reported_edit) {
    GameTree t;
    for (int round = 0; round < 20; ++round) {
        const fs::path project = t.root / ("new" + std::to_string(round)) / "mod";
        // As a save into a new mod folder reads: the installation with the
        // folder over it, once it exists.
        const gamefiles::GameContext context{t.root / "game", project, {}};
        std::vector<pid_t> children;
        for (int i = 0; i < 2; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                const TypedEdit edit{AppendText{"common/x.txt", "from_" + std::to_string(i)}};
                ::_exit(apply_edits_to_project(context, project, {edit}, game_file_writers()) ? 0 : 1);
            }
            children.push_back(pid);
        }
        int succeeded = 0;
        for (pid_t pid : children) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) ++succeeded;
        }
        // A save computed before the folder existed fails rather than write
        // over the other's work: every reported edit is in the file.
        std::ifstream in(project / "common/x.txt");
        const std::string text(std::istreambuf_iterator<char>(in), {});
        int lines = 0;
        // A successful save adds one line ended by a line feed, so the line feeds count the edits
        // that survived. A missing file reads as empty text and counts 0.
        for (char c : text) lines += c == '\n';
        // One of the two saves may be refused, but not both, and two reported successes need two
        // lines in the file.
        EXPECT_GE(succeeded, 1) << "round " << round;
        EXPECT_EQ(lines, succeeded) << "round " << round << ": " << text;
    }
}

// On POSIX, renaming over a file or deleting it needs write permission on its folder, not on the
// file, so mode 0444 alone would stop neither. The refusal has to come from a check of the target
// itself.
TEST(SaveDurability, a_read_only_target_fails_the_save_before_anything_changes) {
    struct Case {
        const char* what;
        TypedEdit edit;
    } cases[] = {
        {"written", {SetScalar{"common/locked.txt", {"a"}, "2", false}}},
        {"deleted", {DeleteFile{"common/locked.txt"}}},
    };
    for (const Case& c : cases) {
        GameTree t;
        t.write("mod/common/locked.txt", "a = 1\n");
        t.write("mod/common/free.txt", "a = 1\n");
        ::chmod((t.root / "mod/common/locked.txt").c_str(), 0444);
        // The edit of the writable file stands first, so the check must cover all targets before
        // one is written; otherwise free.txt would already hold 2.
        auto saved = apply_edits_to_project(t.open(true), t.root / "mod",
                                            {{SetScalar{"common/free.txt", {"a"}, "2", false}}, c.edit}, game_file_writers());
        ASSERT_FALSE(saved) << c.what;
        EXPECT_EQ(saved.error(), "common/locked.txt is read-only") << c.what;
        EXPECT_EQ(t.read("mod/common/free.txt"), "a = 1\n") << c.what;
        EXPECT_EQ(t.read("mod/common/locked.txt"), "a = 1\n") << c.what;
        EXPECT_EQ(save_leftovers(t.root / "mod"), std::vector<std::string>{}) << c.what;
    }
}

// The function passed in gets a step's index, and an error it returns fails that step. Steps 0 to
// 6 replace their files, step 7 fails, and none of the seven can be restored. The message begins
// with the latest of them, d6, names three and counts the other 7 - 3 = 4.
TEST(SaveDurability, a_failed_roll_back_names_a_few_files_and_counts_the_rest) {
    GameTree t;
    std::vector<FileChange> changes;
    for (int i = 0; i < 8; ++i) {
        t.write("mod/d" + std::to_string(i) + "/f.txt", "old");
        changes.push_back({"d" + std::to_string(i) + "/f.txt", "new"});
    }
    const fs::path project = t.root / "mod";
    bool disk_changed = false;
    // The last step fails after every other file was replaced, and their
    // folders are gone, so none of them can be put back.
    auto committed = commit_project_changes(project, changes, disk_changed, [&](std::size_t i) {
        if (i + 1 < changes.size()) return std::error_code{};
        for (int k = 0; k + 1 < 8; ++k) {
            const fs::path folder = project / ("d" + std::to_string(k));
            fs::rename(folder, project / ("moved" + std::to_string(k)));
            // A plain file now has the folder's name, so "d0/f.txt" can be neither opened nor made
            // again by creating its folder.
            std::ofstream(folder) << "";
        }
        return std::make_error_code(std::errc::io_error);
    });
    ASSERT_FALSE(committed);
    EXPECT_TRUE(disk_changed);
    const std::string& message = committed.error();
    EXPECT_TRUE(message.starts_with("Failed to write d7/f.txt: ")) << message;
    EXPECT_NE(message.find("; restoring failed for d6/f.txt ("), std::string::npos) << message;
    EXPECT_TRUE(message.ends_with(" and 4 more")) << message;
    EXPECT_LT(message.size(), 400u) << message;
}

// In a journal a "W" line names a temporary and the file it is renamed over, and a "D" line names
// a file to delete, with the paths in hex. "commit" as the last line makes these steps work to be
// finished. Without it the listed temporaries are deleted and the user's files stay.
TEST(SaveDurability, a_reader_finishes_a_journal_it_finds) {
    using Lines = std::vector<std::string>;
    const std::string stage_a = "W " + hex("common/.rk-save-aaa") + " " + hex("common/a.txt");
    struct Case {
        const char* what;
        // A function rather than a text, because the journal depends on the project folder and
        // each row gets a new one.
        std::function<std::string(const fs::path& project)> journal;
        std::vector<std::pair<std::string, std::optional<std::string>>> after;  // mod file -> content
    } cases[] = {
        {"committed: renames done and still to do are carried out, deletions too",
         [&](const fs::path& p) {
             // The temporary for b.txt does not exist, which is how a rename already carried out
             // looks. The step must pass as done, and b.txt, planted as "new b", stays.
             return journal(p, {stage_a, "W " + hex("common/.rk-save-gone") + " " + hex("common/b.txt"),
                                "D " + hex("common/c.txt")},
                            true);
         },
         {{"common/a.txt", "staged a"}, {"common/b.txt", "new b"}, {"common/c.txt", std::nullopt}}},
        {"never marked: the temporaries go, the files stay",
         [&](const fs::path& p) { return journal(p, {stage_a, "D " + hex("common/c.txt")}, false); },
         {{"common/a.txt", "old a"}, {"common/c.txt", "old c"}, {"common/.rk-save-aaa", std::nullopt}}},
        {"cut short while written: what it lists goes",
         [&](const fs::path& p) { return journal(p, {stage_a}, false) + "W 6162"; },
         {{"common/a.txt", "old a"}, {"common/.rk-save-aaa", std::nullopt}}},
        {"a commit mark in the middle is no commit",
         [&](const fs::path& p) { return journal(p, Lines{}, true) + stage_a + "\n"; },
         {{"common/a.txt", "old a"}}},
        {"steps leading out of the project are ignored",
         [&](const fs::path& p) {
             // Two of these steps stay inside the project and are still passed over: one has its
             // temporary and its target in different folders, the other names keep.txt, which is
             // not named like a save's temporary and must not be moved over a.txt.
             return journal(p, {"D " + hex("../outside.txt"), "W " + hex("../.rk-save-aaa") + " " + hex("../outside.txt"),
                                "W " + hex("common/.rk-save-aaa") + " " + hex("other/a.txt"),
                                "W " + hex("common/keep.txt") + " " + hex("common/a.txt")},
                            true);
         },
         {{"common/a.txt", "old a"}, {"common/keep.txt", "kept"}}},
        {"a journal written in another folder (a copied or downloaded one) is not carried out",
         [&](const fs::path&) {
             // This header does not belong to the folder, so even a list ending in "commit" is not
             // acted on. The temporary stays too, while the journal itself is still removed.
             return std::string("rk-save-journal 1 1 1\n") + stage_a + "\nD " + hex("common/c.txt") + "\ncommit\n";
         },
         {{"common/a.txt", "old a"}, {"common/c.txt", "old c"}, {"common/.rk-save-aaa", "staged a"}}},
    };
    for (const Case& c : cases) {
        GameTree t;
        const fs::path project = t.root / "mod";
        t.write("mod/common/a.txt", "old a");
        t.write("mod/common/b.txt", "new b");
        t.write("mod/common/c.txt", "old c");
        t.write("mod/common/keep.txt", "kept");
        t.write("mod/common/.rk-save-aaa", "staged a");
        t.write("outside.txt", "outside");
        t.write(".rk-save-aaa", "outside temporary");
        t.write("mod/.rk-save-journal", c.journal(project));

        auto finished = finish_interrupted_commit(project);
        ASSERT_TRUE(finished) << c.what << ": " << finished.error();
        auto listed = list_project_changes(t.open(true));
        ASSERT_TRUE(listed) << c.what << ": " << listed.error();
        // A temporary must not be listed as a change of the user's, which matters most in the row
        // that leaves one on disk.
        for (const ProjectChange& change : listed->files)
            EXPECT_FALSE(change.rel.find(".rk-save-") != std::string::npos) << c.what << ": " << change.rel;
        for (const auto& [rel, content] : c.after) {
            if (content) EXPECT_EQ(t.read("mod/" + rel), *content) << c.what << ": " << rel;
            else EXPECT_FALSE(t.exists("mod/" + rel)) << c.what << ": " << rel;
        }
        EXPECT_FALSE(t.exists("mod/.rk-save-journal")) << c.what;
        EXPECT_EQ(t.read("outside.txt"), "outside") << c.what;
        EXPECT_TRUE(t.exists(".rk-save-aaa")) << c.what;
    }
}

TEST(SaveDurability, the_save_s_own_files_are_never_targets_nor_followed) {
    GameTree t;
    const fs::path project = t.root / "mod";
    // Edits naming the lock, the journal or a temporary are refused.
    for (const char* rel : {".rk-save-lock", ".rk-save-journal", "common/.rk-save-x", "common/.rk-write-x"}) {
        auto saved = apply_edits_to_project(t.open(true), project, {{CreateFile{rel, "x"}}}, game_file_writers());
        ASSERT_FALSE(saved) << rel;
        EXPECT_EQ(saved.error(), std::string("Refusing to write unsafe path: ") + rel);
    }
    // A lock file that is a link (a downloaded folder may hold one) is not
    // followed: nothing is made where it points, and the folder still opens.
    fs::create_symlink(t.root / "made_outside", project / ".rk-save-lock");
    // The link points at nothing, so an open that followed it and created the file would make
    // made_outside. Listing succeeds all the same, while the save below fails and writes nothing.
    EXPECT_TRUE(list_project_changes(t.open(true)));
    auto saved = apply_edits_to_project(t.open(true), project, {{CreateFile{"a.txt", "a"}}}, game_file_writers());
    EXPECT_FALSE(saved);
    EXPECT_FALSE(t.exists("made_outside"));
    EXPECT_FALSE(t.exists("mod/a.txt"));
}

// "zz/b.txt" needs a folder where "zz" asks for a file. Each edit is possible alone, so the clash
// shows only when the targets are compared with one another, before the first write.
TEST(SaveDurability, a_path_written_as_a_file_and_as_a_folder_is_refused_first) {
    GameTree t;
    auto saved = apply_edits_to_project(t.open(true), t.root / "mod",
                                        {{CreateFile{"zz", "file"}}, {CreateFile{"zz/b.txt", "inside"}}}, game_file_writers());
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "zz is both a file and a folder in this save");
    EXPECT_EQ(save_leftovers(t.root / "mod"), std::vector<std::string>{});
    EXPECT_FALSE(t.exists("mod/zz"));
}

// The staged "a = 5" must reach a.txt before the new edit reads it. Appending to the text on disk
// at the start would give "a = 1" and "b = 2" and lose the earlier save.
TEST(SaveDurability, a_save_finishes_an_earlier_committed_journal_before_it_reads) {
    GameTree t;
    t.write("mod/common/a.txt", "a = 1\n");
    t.write("mod/common/.rk-save-aaa", "a = 5\n");
    t.write("mod/.rk-save-journal",
            journal(t.root / "mod", {"W " + hex("common/.rk-save-aaa") + " " + hex("common/a.txt")}, true));
    auto saved = apply_edits_to_project(t.open(true), t.root / "mod", {{AppendText{"common/a.txt", "b = 2"}}}, game_file_writers());
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(t.read("mod/common/a.txt"), "a = 5\nb = 2\n");
    EXPECT_EQ(save_leftovers(t.root / "mod"), std::vector<std::string>{});
}

TEST(SaveDurability, a_stop_waits_for_the_commit_under_way_and_refuses_new_ones) {
    GameTree t;
    t.write("mod/a.txt", "old a");
    t.write("mod/b.txt", "old b");
    const fs::path project = t.root / "mod";
    // In a child: the stop is for good in the process that asks for it.
    const int status = in_child([&] {
        std::promise<void> reached, resume;
        std::shared_future<void> resumed = resume.get_future().share();
        std::thread running([&] {
            bool changed = false;
            (void)commit_project_changes(project, {{"a.txt", "new a"}}, changed, [&](std::size_t) {
                // A promise can be set only once. The commit has a single change, so this runs
                // once, and it holds the commit open until `resume` is set.
                reached.set_value();
                resumed.wait();
                return std::error_code{};
            });
        });
        reached.get_future().wait();
        // The answer is the number of commits under way, here the one held open by the other
        // thread.
        if (stop_commits() != 1) return 10;
        // Starts as true, so that the refusal has to set it to false itself.
        bool changed = true;
        auto refused = commit_project_changes(project, {{"b.txt", "new b"}}, changed);
        if (refused || refused.error() != "Not saved: the program is stopping" || changed) return 11;
        // With the commit still held the wait must run out and answer false. `resume` is set only
        // after this, and the longer wait then succeeds.
        if (wait_for_commits(std::chrono::milliseconds(100))) return 12;
        resume.set_value();
        if (!wait_for_commits(std::chrono::seconds(10))) return 13;
        // The thread uses the promise and the future by reference, so it must have ended before
        // they go out of scope.
        running.join();
        return 0;
    });
    // The child reports through its exit status, since an expectation that failed there would be
    // recorded only in its own memory.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(t.read("mod/a.txt"), "new a");
    EXPECT_EQ(t.read("mod/b.txt"), "old b");
    EXPECT_EQ(save_leftovers(project), std::vector<std::string>{});
}

}  // namespace
}  // namespace rk::edits
