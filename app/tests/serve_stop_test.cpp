// rk-diverar-serve as a process: a stop signal ends it promptly even while a
// command is still running (one waiting for the settings database, which the
// test holds locked).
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
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "projects/src/settings_db.hpp"

extern char** environ;

namespace rk::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class ServeProcess : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("rk-serve-stop-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "home");
        fs::create_directories(root_ / "data");
    }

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
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "HOME=", 5) && std::strncmp(*e, "XDG_DATA_HOME=", 14) &&
                std::strncmp(*e, "XDG_CONFIG_HOME=", 16))
                env.push_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        int pipe_fds[2];
        if (::pipe(pipe_fds) != 0) return {};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
        char* argv[] = {const_cast<char*>(RK_SERVE_PATH), nullptr};
        int rc = posix_spawn(&pid_, RK_SERVE_PATH, &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe_fds[1]);
        out_ = pipe_fds[0];
        if (rc != 0) return {};

        std::string line;
        auto deadline = Clock::now() + 30s;
        while (line.find('\n') == std::string::npos && Clock::now() < deadline) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char c[256];
            ssize_t n = ::read(out_, c, sizeof c);
            if (n <= 0) break;
            line.append(c, std::size_t(n));
        }
        return line.substr(0, line.find('\n'));
    }

    // How long the server takes to end, up to `limit`; its exit status.
    std::pair<Clock::duration, int> wait_for_end(Clock::duration limit) {
        auto started = Clock::now();
        int status = 0;
        while (Clock::now() - started < limit) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return {Clock::now() - started, status};
            }
            std::this_thread::sleep_for(5ms);
        }
        return {Clock::now() - started, -1};
    }

    fs::path root_;
    pid_t pid_ = -1;
    int out_ = -1;
};

TEST_F(ServeProcess, a_stop_signal_ends_the_server_promptly_while_a_command_runs) {
    std::string launch = start_serve();
    ASSERT_EQ(launch.rfind("http://127.0.0.1:", 0), 0u) << launch;
    std::string origin = launch.substr(0, launch.find("/__rk/"));
    int port = std::stoi(origin.substr(origin.rfind(':') + 1));
    httplib::Client client("127.0.0.1", port);
    auto launched = client.Get(launch.substr(origin.size()));
    ASSERT_TRUE(launched);
    std::string set_cookie = launched->get_header_value("Set-Cookie");
    std::string cookie = set_cookie.substr(0, set_cookie.find(';'));

    // The settings database held locked: a command reading it waits.
    fs::path settings = root_ / "data" / "com.rktoolkit.app" / projects::kSettingsFileName;
    fs::create_directories(settings.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(settings.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    std::thread waiting([port, cookie] {
        httplib::Client caller("127.0.0.1", port);
        caller.set_read_timeout(30s);
        caller.Post("/__rk/invoke/get_saved_installation", {{"Cookie", cookie}}, "{}", "application/json");
    });
    // The call is under way once it has had a moment to reach the command.
    std::this_thread::sleep_for(500ms);

    ASSERT_EQ(::kill(pid_, SIGTERM), 0);
    auto [took, status] = wait_for_end(10s);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    waiting.join();

    std::cout << "rk-diverar-serve ended "
              << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms after SIGTERM\n";
    ASSERT_NE(status, -1) << "still running 10 s after SIGTERM";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_LT(took, 2s);
}

}  // namespace
}  // namespace rk::app
