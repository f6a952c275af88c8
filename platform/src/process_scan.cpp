// The /proc scan.
#include "process_scan.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "core/src/ascii_case.hpp"

namespace rk::platform {

namespace fs = std::filesystem;

namespace {

// Turns a folder laid out like /proc into process entries and searches them for a program by name.
// The listing keeps the entries with a numeric name and a readable comm, and fills in arguments
// and state where those files can be read. The search makes a new listing on each call, so its
// answer is a snapshot.
std::optional<std::string> read_small_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

// Nine digits at most keep the sum inside an int: 999999999 is below 2147483647.
std::optional<int> pid_of(const std::string& name) {
    if (name.empty() || name.size() > 9) return std::nullopt;
    int pid = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// A NUL ends a part, so "a\0b\0" gives two parts and no empty third; a last part without its NUL
// still counts.
std::vector<std::string> split_at_nul(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\0', start);
        if (end == std::string::npos) end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The letter after the last ")": the name in parentheses may itself hold
// blanks and parentheses.
char state_of_stat(const std::string& stat) {
    std::size_t close = stat.rfind(')');
    // npos is ruled out first, since adding 2 to it would wrap to 1. In "7 (a) b) S 1" the letter
    // lies two places after the last parenthesis.
    if (close == std::string::npos || close + 2 >= stat.size()) return '?';
    return stat[close + 2];
}

std::string_view last_path_part(std::string_view path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<ProcessInfo> list_processes(const fs::path& proc_root) {
    std::vector<ProcessInfo> processes;
    std::error_code ec;
    fs::directory_iterator it(proc_root, ec);
    if (ec) return processes;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::optional<int> pid = pid_of(it->path().filename().string());
        if (!pid) continue;
        // A process may end between the listing and the reads.
        std::optional<std::string> comm = read_small_file(it->path() / "comm");
        if (!comm) continue;
        ProcessInfo info;
        info.pid = *pid;
        if (!comm->empty() && comm->back() == '\n') comm->pop_back();
        info.comm = std::move(*comm);
        if (std::optional<std::string> cmdline = read_small_file(it->path() / "cmdline"))
            info.cmdline = split_at_nul(*cmdline);
        if (std::optional<std::string> stat = read_small_file(it->path() / "stat")) info.state = state_of_stat(*stat);
        processes.push_back(std::move(info));
    }
    return processes;
}

bool is_process_running(std::string_view image_name, const fs::path& proc_root) {
    for (const ProcessInfo& process : list_processes(proc_root)) {
        // A zombie keeps its comm until it is reaped, so it would match by name. An unknown state
        // '?' goes on to the comparison.
        if (process.state == 'Z' || process.state == 'X') continue;
        if (core::equals_ignore_ascii_case(process.comm, image_name)) return true;
        // Linux cuts comm to 15 bytes, so a longer image name can match only through the first
        // argument.
        if (!process.cmdline.empty() && core::equals_ignore_ascii_case(last_path_part(process.cmdline.front()), image_name))
            return true;
    }
    return false;
}

}  // namespace rk::platform
