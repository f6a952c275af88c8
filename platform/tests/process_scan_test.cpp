// The running-program test on a folder laid out like /proc: which entries
// count as the game (by comm, by a Unix or a Wine path in the first
// argument, any case) and which never do (zombies, other names, entries
// that are no process).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/src/process_scan.hpp"

namespace rk::platform {
namespace {

namespace fs = std::filesystem;

// Tries the process listing and the name search on folders written to look like /proc. Each fake
// process is one row of data that FakeProc writes out as comm, cmdline and stat files, and the
// tests hand its root to the scan in place of /proc. One last test reads the real /proc and looks
// for its own pid.
struct FakeProcess {
    const char* folder;
    std::string comm;     // written with its line feed
    std::string cmdline;  // NUL-separated, as the kernel writes it
    const char* state;
};

// Owns one temporary folder for its lifetime. The path depends on the pid alone, so two objects
// alive at once in one process would share it, and the second would empty the first.
class FakeProc {
public:
    FakeProc() : root_(fs::temp_directory_path() / ("rk-proc-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~FakeProc() { fs::remove_all(root_); }

    void add(const FakeProcess& p) {
        fs::path dir = root_ / p.folder;
        fs::create_directories(dir);
        // Each temporary stream is closed at the end of its statement, so the files are complete
        // before the scan reads them.
        std::ofstream(dir / "comm", std::ios::binary) << p.comm << '\n';
        std::ofstream(dir / "cmdline", std::ios::binary) << p.cmdline;
        std::ofstream(dir / "stat", std::ios::binary)
            << p.folder << " (" << p.comm << ") " << p.state << " 1 1 1 0 -1 4194560\n";
    }

    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

using namespace std::string_literals;

struct RunningCase {
    const char* what;
    FakeProcess process;
    bool running;
};

// The s suffix keeps the NUL bytes at which a plain literal would be cut. For pid 4251 stat begins
// "4251 (a) Z (b) S 1": the letter after the last parenthesis is S, while the first would give Z
// and the process would be skipped. It is then found by its first argument.
TEST(ProcessScan, the_game_is_found_by_comm_or_first_argument) {
    const RunningCase cases[] = {
        {"comm as Wine sets it", {"4242", "rk4.exe", "Z:\\games\\Realmkeeper IV\\rk4.exe\0"s, "S"}, true},
        {"comm in capitals", {"4243", "RK4.EXE", ""s, "R"}, true},
        {"a shell script's comm", {"4244", "rk4.exe", "/bin/sh\0/games/rk4.exe\0"s, "S"}, true},
        {"renamed, found by its Unix path", {"4245", "wine64-preload", "/games/RK4/Rk4.exe\0-debug\0"s, "S"}, true},
        {"renamed, found by its Wine path", {"4246", "preloader", "C:\\RK4\\rk4.exe\0"s, "D"}, true},
        {"a zombie is not running", {"4247", "rk4.exe", ""s, "Z"}, false},
        {"a dead process is not running", {"4248", "rk4.exe", ""s, "X"}, false},
        {"a longer name", {"4249", "rk4.exe.bak", "/games/rk4.exe.bak\0"s, "S"}, false},
        {"the name only as a later argument", {"4250", "editor", "/usr/bin/editor\0/games/rk4.exe\0"s, "S"}, false},
        {"a folder that is no process", {"self", "rk4.exe", "rk4.exe\0"s, "S"}, false},
        {"a name with a parenthesis in stat", {"4251", "a) Z (b", "rk4.exe\0"s, "S"}, true},
    };
    // Each case gets a new folder, so a match from one cannot carry over into the next.
    for (const RunningCase& c : cases) {
        FakeProc proc;
        proc.add({"1", "systemd", "/sbin/init\0"s, "S"});
        proc.add(c.process);
        EXPECT_EQ(is_process_running("rk4.exe", proc.root()), c.running) << c.what;
    }
}

TEST(ProcessScan, entries_carry_comm_arguments_and_state) {
    FakeProc proc;
    proc.add({"77", "bash", "bash\0-c\0echo a b\0"s, "S"});
    fs::create_directories(proc.root() / "88");  // ended before its files were read
    std::vector<ProcessInfo> listed = list_processes(proc.root());
    // Folder 88 has no comm, so it gives no entry.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].pid, 77);
    EXPECT_EQ(listed[0].comm, "bash");
    EXPECT_EQ(listed[0].cmdline, (std::vector<std::string>{"bash", "-c", "echo a b"}));
    EXPECT_EQ(listed[0].state, 'S');
}

TEST(ProcessScan, a_folder_that_cannot_be_listed_finds_nothing) {
    EXPECT_TRUE(list_processes("/nonexistent/proc").empty());
    EXPECT_FALSE(is_process_running("rk4.exe", "/nonexistent/proc"));
}

TEST(ProcessScan, the_real_proc_lists_this_test) {
    bool found = false;
    for (const ProcessInfo& p : list_processes()) found = found || p.pid == ::getpid();
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace rk::platform
