// A temporary folder for the tests of the localisation and defines modules:
// game trees and project folders are written into it, and it is removed
// with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace rk::gamefiles::test {

namespace fs = std::filesystem;

inline fs::path testdata_root() {
    const char* source = std::getenv("RK_SOURCE_DIR");
    return (source ? fs::path(source) : fs::current_path()) / "testdata";
}

struct TempTree {
    fs::path root;
    TempTree() {
        std::string pattern = (fs::temp_directory_path() / "rk-gf4-XXXXXX").string();
        root = mkdtemp(pattern.data());
    }
    ~TempTree() { fs::remove_all(root); }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    std::string path(const std::string& rel) const { return (root / rel).string(); }
    void write(const std::string& rel, const std::string& bytes) const {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << bytes;
    }
    std::string read(const std::string& rel) const {
        std::ifstream in(root / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& rel) const {
        std::error_code ec;
        return fs::exists(fs::symlink_status(root / rel, ec));
    }
    // A regular file (the link is followed) whose read fails, even for root.
    void unreadable(const std::string& rel) const {
        fs::create_directories((root / rel).parent_path());
        fs::create_symlink("/proc/self/mem", root / rel);
    }
};

}  // namespace rk::gamefiles::test
