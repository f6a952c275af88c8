// Which programs are running, read from /proc: the stand-in for the Windows
// process list. Each numbered folder of /proc is one process; its comm file
// holds the program's name (what Wine sets to the .exe's name), cmdline its
// arguments separated by NUL bytes and stat its state. The folder is a
// parameter so the parser can be tried on a fixture folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rk::platform {

struct ProcessInfo {
    int pid = 0;
    // comm without its line feed.
    std::string comm;
    // The NUL-separated arguments; empty for a kernel thread or a zombie.
    std::vector<std::string> cmdline;
    // The state letter of stat ("R", "S", "Z", ...); '?' when unreadable.
    char state = '?';
};

// One entry per numbered folder whose comm could be read, in listing order.
// A folder that cannot be listed gives nothing.
std::vector<ProcessInfo> list_processes(const std::filesystem::path& proc_root = "/proc");

// Whether a live process (not a zombie or a dead one) runs the program: its
// comm, or the last part of its first argument ("/" and "\" separate, so a
// Wine path such as Z:\games\rk4.exe counts), equals the image name with
// ASCII case ignored. False when nothing can be read.
bool is_process_running(std::string_view image_name, const std::filesystem::path& proc_root = "/proc");

}  // namespace rk::platform
