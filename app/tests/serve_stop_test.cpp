// rk-diverar-serve as a process: a stop signal ends it promptly even while a
// command is still running (one waiting for the settings database, which the
// test holds locked), but waits for a save's commit under way and answers it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "edits/src/journaled_commit.hpp"
#include "projects/src/settings_db.hpp"

// Runs the server binary as a child process with throwaway user folders, talks to it over HTTP on
// the port it prints, and measures how long it lives after SIGTERM. The tests start the server,
// trade the launch URL for a session cookie, put a slow call on its own thread, then signal the
// process and reap it before joining that thread. The fixture owns the child, its output pipe and
// the temporary folder. The save tests watch for the journal on disk to time the signal, then
// count appended lines to tell a whole save from a partial one.
extern char** environ;

namespace rk::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class ServeProcess : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running side by side apart; the
    // removal clears what an earlier run with the same id may have left.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("rk-serve-stop-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "home");
        fs::create_directories(root_ / "data");
    }

    // wait_for_end sets pid_ to -1 once it has reaped the server, so the kill here is for one a
    // failed or timed-out test left behind. It is reaped before its folders are removed.
    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
        fs::remove_all(root_);
    }

    // Starts the server with the test's own user folders; its launch URL.
    std::string start_serve() {
        std::vector<std::string> env = {"HOME=" + (root_ / "home").string(),
                                        "XDG_DATA_HOME=" + (root_ / "data").string(),
                                        "XDG_CONFIG_HOME=" + (root_ / "home/.config").string()};
        // strncmp gives 0 on a match, so an inherited variable is kept only if it differs from all
        // three names set above. The lengths 5, 14 and 16 include the equals sign. Without the
        // filter the child would get two values for one name.
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "HOME=", 5) && std::strncmp(*e, "XDG_DATA_HOME=", 14) &&
                std::strncmp(*e, "XDG_CONFIG_HOME=", 16))
                env.push_back(*e);
        // These pointers lead into the strings of env, so env must stay unchanged until the spawn.
        // The null pointer ends the list.
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        int pipe_fds[2];
        if (::pipe(pipe_fds) != 0) return {};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The server prints its launch URL to standard output, which becomes the pipe. The parent
        // closes its own write end after the spawn, so a server that exits early gives end of file
        // below instead of a wait to the deadline.
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
        char* argv[] = {const_cast<char*>(RK_SERVE_PATH), nullptr};
        int rc = posix_spawn(&pid_, RK_SERVE_PATH, &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe_fds[1]);
        // Stored before rc is checked, so TearDown closes the read end even when the spawn failed.
        out_ = pipe_fds[0];
        if (rc != 0) return {};

        std::string line;
        auto deadline = Clock::now() + 30s;
        // The line may arrive in pieces, so reads are joined until a newline shows up. The 100 ms
        // poll lets the deadline be checked while the server is silent.
        while (line.find('\n') == std::string::npos && Clock::now() < deadline) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char c[256];
            ssize_t n = ::read(out_, c, sizeof c);
            if (n <= 0) break;
            line.append(c, std::size_t(n));
        }
        // With no newline this is whatever was read, perhaps nothing, and the caller's check of
        // the URL prefix fails with that text.
        return line.substr(0, line.find('\n'));
    }

    // The session cookie the launch URL gives, as a request header value.
    std::string session_cookie(const std::string& launch) {
        // Only the path from /__rk/ on is requested. The cookie is cut at the first semicolon, as
        // a request sends the name and value without the attributes. Without an answer the result
        // is empty.
        httplib::Client client("127.0.0.1", port_of(launch));
        auto launched = client.Get(launch.substr(launch.find("/__rk/")));
        if (!launched) return {};
        std::string set_cookie = launched->get_header_value("Set-Cookie");
        return set_cookie.substr(0, set_cookie.find(';'));
    }

    static int port_of(const std::string& launch) {
        std::string origin = launch.substr(0, launch.find("/__rk/"));
        return std::stoi(origin.substr(origin.rfind(':') + 1));
    }

    // How long the server takes to end, up to `limit`; its exit status.
    std::pair<Clock::duration, int> wait_for_end(Clock::duration limit) {
        auto started = Clock::now();
        int status = 0;
        // WNOHANG makes waitpid return at once while the server runs, so the time measured can
        // exceed the real one by about one 5 ms sleep.
        while (Clock::now() - started < limit) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return {Clock::now() - started, status};
            }
            std::this_thread::sleep_for(5ms);
        }
        // The status -1 stands for still running. pid_ keeps its value, so TearDown ends the
        // process.
        return {Clock::now() - started, -1};
    }

    fs::path root_;
    pid_t pid_ = -1;
    // The read end stays open for the whole test, so later output of the server does not meet a
    // closed pipe.
    int out_ = -1;
};

TEST_F(ServeProcess, a_stop_signal_ends_the_server_promptly_while_a_command_runs) {
    std::string launch = start_serve();
    ASSERT_EQ(launch.rfind("http://127.0.0.1:", 0), 0u) << launch;
    const int port = port_of(launch);
    const std::string cookie = session_cookie(launch);
    ASSERT_FALSE(cookie.empty());

    // The settings database held locked: a command reading it waits.
    fs::path settings = root_ / "data" / "com.rktoolkit.app" / projects::kSettingsFileName;
    fs::create_directories(settings.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(settings.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // The answer is not looked at, since the stop may cut the call off. The 30 s read timeout is
    // longer than the 10 s wait below, so the client does not give up first.
    std::thread waiting([port, cookie] {
        httplib::Client caller("127.0.0.1", port);
        caller.set_read_timeout(30s);
        caller.Post("/__rk/invoke/get_saved_installation", {{"Cookie", cookie}}, "{}", "application/json");
    });
    // The call is under way once it has had a moment to reach the command.
    std::this_thread::sleep_for(500ms);

    ASSERT_EQ(::kill(pid_, SIGTERM), 0);
    auto [took, status] = wait_for_end(10s);
    // The lock is let go only after the wait, so the server cannot have ended merely because the
    // command got its turn.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    waiting.join();

    std::cout << "rk-diverar-serve ended "
              << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms after SIGTERM\n";
    ASSERT_NE(status, -1) << "still running 10 s after SIGTERM";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The wait allows 10 s but the bound is 2 s, so a slow stop is reported with its real time.
    EXPECT_LT(took, 2s);
}

// A save of enough files that its commit outlasts the stop's grace for
// other calls (each file is staged, flushed and renamed): every file gets
// one appended line.
struct LargeSave {
    static constexpr int kFiles = 10000;
    fs::path install, project;

    explicit LargeSave(const fs::path& root) : install(root / "install"), project(root / "project") {
        fs::create_directories(install);
        // The folders d0 to d99 are the ones rel picks with i % 100, so each holds 100 files; file
        // 9999 is d99/f9999.txt.
        for (int i = 0; i < 100; ++i) fs::create_directories(project / ("d" + std::to_string(i)));
        std::ofstream(project / "descriptor.mod") << "name = \"Large\"\n";
        for (int i = 0; i < kFiles; ++i) std::ofstream(project / rel(i)) << "a = " << i << "\n";
    }
    static std::string rel(int i) { return "d" + std::to_string(i % 100) + "/f" + std::to_string(i) + ".txt"; }

    // The JSON is joined by hand without escaping, so the paths must hold no quotes or
    // backslashes.
    std::string request() const {
        std::string edits;
        for (int i = 0; i < kFiles; ++i)
            edits += std::string(i ? "," : "") + "{\"kind\":\"appendText\",\"file\":\"" + rel(i) +
                     "\",\"text\":\"appended_once = yes\"}";
        return "{\"installPath\":\"" + install.string() + "\",\"modPath\":\"" + project.string() +
               "\",\"edits\":[" + edits + "]}";
    }

    // How many files hold the appended line n times, by n.
    std::map<int, int> appended_counts() const {
        // A complete save gives {1: 10000} and an untouched project {0: 10000}; a partial one has
        // both keys. A file that cannot be opened reads as empty and counts under 0.
        std::map<int, int> counts;
        for (int i = 0; i < kFiles; ++i) {
            std::ifstream in(project / rel(i), std::ios::binary);
            const std::string text(std::istreambuf_iterator<char>(in), {});
            int n = 0;
            for (std::size_t at = text.find("appended_once"); at != std::string::npos;
                 at = text.find("appended_once", at + 1))
                ++n;
            ++counts[n];
        }
        return counts;
    }

    // Waits until the save has begun its commit: its journal is on disk.
    bool commit_begun(Clock::duration limit) const {
        const auto deadline = Clock::now() + limit;
        std::error_code ec;
        while (Clock::now() < deadline) {
            if (fs::exists(project / ".rk-save-journal", ec)) return true;
            // The short pause lets the signal follow closely on the journal's appearance, while
            // most of the commit is still ahead.
            std::this_thread::sleep_for(200us);
        }
        return false;
    }
};

TEST_F(ServeProcess, a_stop_signal_during_a_commit_waits_for_it_and_answers_the_save) {
    LargeSave save(root_);
    std::string launch = start_serve();
    ASSERT_EQ(launch.rfind("http://127.0.0.1:", 0), 0u) << launch;
    const int port = port_of(launch);
    const std::string cookie = session_cookie(launch);

    // The thread writes these two and the test reads them only after the join, so they need no
    // lock.
    int answer_status = 0;
    std::string answer_body;
    std::thread saving([&] {
        httplib::Client caller("127.0.0.1", port);
        caller.set_read_timeout(120s);
        auto res = caller.Post("/__rk/invoke/save_project", {{"Cookie", cookie}}, save.request(), "application/json");
        if (res) answer_status = res->status, answer_body = res->body;
        else answer_body = "no answer: " + httplib::to_string(res.error());
    });
    const bool begun = save.commit_begun(60s);
    const auto signalled = Clock::now();
    if (begun) ::kill(pid_, SIGTERM);
    auto [took, status] = wait_for_end(120s);
    saving.join();
    // Checked only after the join: a failed assertion returns from the test, and destroying a
    // thread that was not joined would end the whole test program.
    ASSERT_TRUE(begun) << "the save never began its commit";

    std::cout << "rk-diverar-serve ended "
              << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - signalled).count()
              << " ms after SIGTERM during a commit\n";
    ASSERT_NE(status, -1) << "still running 120 s after SIGTERM";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(answer_status, 200) << answer_body;
    // The name of the last file in the request, d99/f9999.txt, must appear in the answer.
    EXPECT_NE(answer_body.find(LargeSave::rel(LargeSave::kFiles - 1)), std::string::npos) << answer_body;
    EXPECT_EQ(save.appended_counts(), (std::map<int, int>{{1, LargeSave::kFiles}}));
    EXPECT_FALSE(fs::exists(save.project / ".rk-save-journal"));
}

TEST_F(ServeProcess, a_second_stop_signal_ends_the_wait_for_a_commit_with_status_3) {
    LargeSave save(root_);
    std::string launch = start_serve();
    ASSERT_EQ(launch.rfind("http://127.0.0.1:", 0), 0u) << launch;
    const int port = port_of(launch);
    const std::string cookie = session_cookie(launch);

    std::thread saving([&] {
        httplib::Client caller("127.0.0.1", port);
        caller.set_read_timeout(120s);
        caller.Post("/__rk/invoke/save_project", {{"Cookie", cookie}}, save.request(), "application/json");
    });
    const bool begun = save.commit_begun(60s);
    if (begun) {
        ::kill(pid_, SIGTERM);
        // Pending signals of the same kind merge into one, so the pause gives the server time to
        // take the first SIGTERM before the second is sent.
        std::this_thread::sleep_for(20ms);
        ::kill(pid_, SIGTERM);
    }
    auto [took, status] = wait_for_end(120s);
    saving.join();
    ASSERT_TRUE(begun) << "the save never began its commit";
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    EXPECT_LT(took, 2s);
    // Cut off, the save is finished or undone by the next reader: all or nothing.
    ASSERT_TRUE(edits::finish_interrupted_commit(save.project));
    const std::map<int, int> counts = save.appended_counts();
    // Where the cut falls varies from run to run, so either outcome passes, but a map with both
    // keys 0 and 1 does not.
    EXPECT_TRUE(counts == (std::map<int, int>{{0, LargeSave::kFiles}}) ||
                counts == (std::map<int, int>{{1, LargeSave::kFiles}}));
}

}  // namespace
}  // namespace rk::app
