// Every command that reads a project folder, through the real command table,
// after a save was cut short in its commit: it sees the old or the new files,
// never a mix, and a commit still under way in another process is waited
// for, not finished by the reader.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "app/src/command_registry.hpp"
#include "app/src/dispatcher.hpp"
#include "edits/src/journaled_commit.hpp"
#include "edits/tests/planted_journal.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "projects/tests/user_folders_fixture.hpp"

namespace rk::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class QuietApp : public core::AppHandle {
public:
    void emit(const std::string&, const Json&) override {}
};

CommandAnswer call_command(const std::string& name, const Json& args) {
    const core::CommandTable& table = command_table();
    const core::CommandRow* row = table.find(name);
    if (!row) return {CommandAnswer::Kind::Error, command_not_found(name)};
    QuietApp app;
    return run_command(table, *row, core::CallArgs{args}, app);
}

// The testdata installation and main mod copied, so that a save's leftovers
// can be planted in the mod.
class InterruptedCommit : public projects::UserFoldersTest {
protected:
    void SetUp() override {
        UserFoldersTest::SetUp();
        fs::copy(gamefiles::test::testdata_root() / "install", install(), fs::copy_options::recursive);
        new_mod();
    }

    fs::path install() const { return root() / "install"; }
    fs::path mod() const { return root() / mod_name_; }

    // A fresh copy of the main mod under a name of its own, so that no
    // value cached for an earlier case's folder answers for this one.
    void new_mod() {
        mod_name_ = "main_mod_" + std::to_string(++mods_);
        fs::copy(gamefiles::test::testdata_root() / "mods/main_mod", mod(), fs::copy_options::recursive);
    }

    // The save's staged files (a new descriptor, Uppsala's new owner, a new
    // culture file) and its journal, marked committed or not.
    void plant_commit(bool committed) {
        std::string descriptor = gamefiles::test::read_text(mod() / "descriptor.mod");
        descriptor.replace(descriptor.find("Main Test Mod"), 13, "Recovered Mod");
        write_file(mod_name_ + "/.rk-save-desc", descriptor);
        write_file(mod_name_ + "/history/provinces/.rk-save-upps", "owner = NOR\nrecovered_marker = yes\n");
        write_file(mod_name_ + "/common/cultures/.rk-save-cult",
                   "recovered_group = {\n\trecovered_culture = {\n\t}\n}\n");
        std::vector<std::string> steps;
        for (const auto& [temp, target] : {std::pair{".rk-save-desc", "descriptor.mod"},
                                           {"history/provinces/.rk-save-upps", "history/provinces/1 - Uppsala.txt"},
                                           {"common/cultures/.rk-save-cult", "common/cultures/zz_recovered.txt"}})
            steps.push_back("W " + edits::test::journal_hex(temp) + " " + edits::test::journal_hex(target));
        write_file(mod_name_ + "/.rk-save-journal", edits::test::planted_journal(mod(), steps, committed));
    }

    Json args(Json extra) const {
        extra["installPath"] = install().string();
        extra["modPath"] = mod().string();
        return extra;
    }

    std::string mod_name_;
    int mods_ = 0;

    bool leftovers() const {
        for (const auto& e : fs::recursive_directory_iterator(mod()))
            if (e.path().filename().string().starts_with(".rk-save-")) return true;
        return false;
    }
};

struct ReaderCase {
    const char* command;
    Json args;             // installPath and modPath added unless path_key names the mod
    const char* path_key;  // the key naming the mod instead of modPath, or nullptr
    const char* new_state;  // in the answer once the commit is finished, else not
    const char* old_state;  // when given: in the answer once it is undone, else not
};

std::vector<ReaderCase> reader_cases() {
    const char* uppsala = "history/provinces/1 - Uppsala.txt";
    return {
        {"read_project_file", {{"rel", uppsala}}, nullptr, "recovered_marker", "owner = DAN"},
        {"get_file_diff", {{"rel", uppsala}}, nullptr, "recovered_marker", nullptr},
        {"search_project", {{"query", "owner"}, {"scope", "all"}, {"offset", 0}, {"limit", 50}}, nullptr, "NOR",
         "owner = DAN"},
        {"get_project_changes", Json::object(), nullptr, "zz_recovered.txt", nullptr},
        {"get_province_details", {{"id", 1}}, nullptr, "NOR", "DAN"},
        {"get_province_political", Json::object(), nullptr, "NOR", "DAN"},
        {"list_cultures", Json::object(), nullptr, "recovered_culture", nullptr},
        {"validate_project", Json::object(), "path", "Recovered Mod", "Main Test Mod"},
        {"export_and_launch", {{"dryRun", true}}, nullptr, "Recovered Mod", "Main Test Mod"},
        {"export_to_game", Json::object(), nullptr, "Recovered Mod", "Main Test Mod"},
    };
}

TEST_F(InterruptedCommit, every_reader_sees_a_committed_save_finished_or_an_unmarked_one_undone) {
    for (bool committed : {true, false}) {
        for (const ReaderCase& c : reader_cases()) {
            SCOPED_TRACE(std::string(c.command) + (committed ? " (committed)" : " (never marked)"));
            new_mod();
            plant_commit(committed);
            Json call = c.args;
            if (c.path_key) call[c.path_key] = mod().string();
            else call = args(call);
            const CommandAnswer answer = call_command(c.command, call);
            ASSERT_EQ(answer.kind, CommandAnswer::Kind::Json) << answer.body;
            EXPECT_EQ(answer.body.find(c.new_state) != std::string::npos, committed) << answer.body;
            if (c.old_state) {
                EXPECT_EQ(answer.body.find(c.old_state) != std::string::npos, !committed) << answer.body;
            }
            EXPECT_FALSE(leftovers());
        }
    }
}

TEST_F(InterruptedCommit, a_folder_without_a_journal_is_not_written) {
    const auto before = fs::last_write_time(mod());
    const CommandAnswer answer = call_command("read_project_file", args({{"rel", "descriptor.mod"}}));
    ASSERT_EQ(answer.kind, CommandAnswer::Kind::Json) << answer.body;
    EXPECT_EQ(fs::last_write_time(mod()), before);
    EXPECT_FALSE(leftovers());
}

TEST_F(InterruptedCommit, a_reader_waits_for_a_commit_under_way_in_another_process) {
    int to_child[2], to_parent[2];
    ASSERT_EQ(::pipe(to_child), 0);
    ASSERT_EQ(::pipe(to_parent), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The committing save: holds the lock, has marked its journal and
        // renames once told to.
        int rc = 1;
        {
            edits::ProjectLock lock(mod());
            if (lock.hold_folder()) {
                plant_commit(true);
                char c = 'l';
                (void)!::write(to_parent[1], &c, 1);
                (void)!::read(to_child[0], &c, 1);
                fs::rename(mod() / ".rk-save-desc", mod() / "descriptor.mod");
                fs::rename(mod() / "history/provinces/.rk-save-upps", mod() / "history/provinces/1 - Uppsala.txt");
                fs::rename(mod() / "common/cultures/.rk-save-cult", mod() / "common/cultures/zz_recovered.txt");
                fs::remove(mod() / ".rk-save-journal");
                rc = 0;
            }
        }
        ::_exit(rc);
    }
    char c = 0;
    ASSERT_EQ(::read(to_parent[0], &c, 1), 1);

    auto reader = std::async(std::launch::async, [&] {
        return call_command("read_project_file", args({{"rel", "history/provinces/1 - Uppsala.txt"}}));
    });
    // The reader must neither answer nor touch the live commit meanwhile.
    EXPECT_EQ(reader.wait_for(300ms), std::future_status::timeout);
    EXPECT_TRUE(fs::exists(mod() / "history/provinces/.rk-save-upps"));
    EXPECT_TRUE(fs::exists(mod() / ".rk-save-journal"));

    c = 'g';
    ASSERT_EQ(::write(to_child[1], &c, 1), 1);
    const CommandAnswer answer = reader.get();
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(answer.kind, CommandAnswer::Kind::Json) << answer.body;
    EXPECT_NE(answer.body.find("recovered_marker"), std::string::npos) << answer.body;
    EXPECT_FALSE(leftovers());
    for (int fd : {to_child[0], to_child[1], to_parent[0], to_parent[1]}) ::close(fd);
}

}  // namespace
}  // namespace rk::app
