// Starting a program detached: a stub program (a shell script; not named
// rk4.exe, which would read as a running game to tests beside this one)
// runs in the given working folder with no arguments, and a program that
// cannot be started answers the system's reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/src/process_spawn.hpp"

namespace rk::platform {
namespace {

namespace fs = std::filesystem;

class ProcessSpawn : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("rk-spawn-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Game Folder");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path game() const { return root_ / "Game Folder"; }

    fs::path write_stub(const std::string& script, fs::perms perms) {
        fs::path exe = game() / "stub.exe";
        std::ofstream(exe, std::ios::binary) << script;
        fs::permissions(exe, perms);
        return exe;
    }

    // The file the stub writes, once it is complete.
    std::string wait_for(const fs::path& file) {
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(file, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text.find("end\n") != std::string::npos) return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "(the stub did not run)";
    }

    fs::path root_;
};

TEST_F(ProcessSpawn, the_stub_game_runs_in_the_installation_without_arguments) {
    fs::path exe =
        write_stub("#!/bin/sh\nprintf '%s\\n%s\\nend\\n' \"$(pwd)\" \"$#\" > started.txt\n", fs::perms::owner_all);
    auto started = spawn_detached(exe, game());
    ASSERT_TRUE(started) << started.error();
    EXPECT_EQ(wait_for(game() / "started.txt"), fs::canonical(game()).string() + "\n0\nend\n");
}

struct SpawnFailure {
    const char* what;
    bool write_exe;
    fs::perms perms;
    const char* error;
};

TEST_F(ProcessSpawn, a_program_that_cannot_start_answers_the_system_reason) {
    const SpawnFailure cases[] = {
        {"missing", false, fs::perms::none, "No such file or directory"},
        {"not executable", true, fs::perms::owner_read | fs::perms::owner_write, "Permission denied"},
    };
    for (const SpawnFailure& c : cases) {
        fs::remove(game() / "stub.exe");
        if (c.write_exe) write_stub("#!/bin/sh\n", c.perms);
        auto started = spawn_detached(game() / "stub.exe", game());
        ASSERT_FALSE(started) << c.what;
        EXPECT_EQ(started.error(), c.error) << c.what;
    }
}

TEST_F(ProcessSpawn, a_missing_working_folder_starts_nothing) {
    fs::path exe = write_stub("#!/bin/sh\ntouch ran\n", fs::perms::owner_all);
    auto started = spawn_detached(exe, root_ / "gone");
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error(), "No such file or directory");
}

}  // namespace
}  // namespace rk::platform
