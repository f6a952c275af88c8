// A save's journal as a commit writes it, for tests that plant the leftovers
// of a save cut short and check what finishing them does.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rk::edits::test {

// Journal lines hold paths as hexadecimal.
inline std::string journal_hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// The journal's first line, naming the folder it belongs to.
inline std::string journal_header(const std::filesystem::path& project) {
    struct stat st;
    ::stat(project.c_str(), &st);
    return "rk-save-journal 1 " + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + "\n";
}

// A header, a line per step ("W temp target", "D target"), "commit" once
// every temporary is on disk.
inline std::string planted_journal(const std::filesystem::path& project, const std::vector<std::string>& lines,
                                   bool committed) {
    std::string text = journal_header(project);
    for (const std::string& line : lines) text += line + "\n";
    if (committed) text += "commit\n";
    return text;
}

}  // namespace rk::edits::test
