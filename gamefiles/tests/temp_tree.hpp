// A temporary folder for the tests of the game file layer and of the layers
// above it: game trees and project folders are written into it, and it is
// removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

#include "gamefiles/src/game_context.hpp"

namespace rk::gamefiles::test {

namespace fs = std::filesystem;

inline fs::path testdata_root() {
    const char* source = std::getenv("RK_SOURCE_DIR");
    return (source ? fs::path(source) : fs::current_path()) / "testdata";
}

// The whole file as bytes; empty when it cannot be read.
inline std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TempTree {
    fs::path root;
    TempTree() {
        std::string pattern = (fs::temp_directory_path() / "rk-test-XXXXXX").string();
        root = mkdtemp(pattern.data());
    }
    ~TempTree() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    std::string path(std::string_view rel) const { return (root / rel).string(); }
    fs::path write(std::string_view rel, std::string_view bytes = "") const {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << bytes;
        return root / rel;
    }
    std::string read(std::string_view rel) const {
        std::ifstream in(root / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(std::string_view rel) const {
        std::error_code ec;
        return fs::exists(fs::symlink_status(root / rel, ec));
    }
    // A regular file (the link is followed) whose read fails, even for root.
    void unreadable(std::string_view rel) const {
        fs::create_directories((root / rel).parent_path());
        fs::create_symlink("/proc/self/mem", root / rel);
    }
};

// A temporary installation "game" with a mod "mod" beside it.
struct GameTree : TempTree {
    GameTree() {
        fs::create_directories(root / "game");
        fs::create_directories(root / "mod");
    }
    GameContext open(bool with_mod) const {
        auto context = open_game_context((root / "game").string(),
                                         with_mod ? std::optional<std::string>((root / "mod").string()) : std::nullopt);
        EXPECT_TRUE(context.ok());
        return *context;
    }
};

}  // namespace rk::gamefiles::test
