// A temporary folder for the tests of the game file layer and of the layers
// above it: game trees and project folders are written into it, and it is
// removed with everything in it afterwards.
#pragma once

#include <linux/capability.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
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
        restore_mode_override();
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
    // A regular file whose read fails, even for root: its mode allows
    // nothing, and this thread gives up root's override of file modes until
    // the tree is removed. (A link to an unreadable kernel file would lead
    // out of the tree, and readers treat such a link as no file at all.)
    void unreadable(std::string_view rel) const {
        write(rel, "unreadable");
        fs::permissions(root / rel, fs::perms::none);
        drop_mode_override();
    }

private:
    // Capabilities are per thread: the test's own thread, which reads.
    void drop_mode_override() const {
        if (saved_caps_) return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> caps{};
        if (::syscall(SYS_capget, &header, caps.data()) != 0) return;
        saved_caps_ = caps;
        caps[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &header, caps.data());
    }
    void restore_mode_override() const {
        if (!saved_caps_) return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        ::syscall(SYS_capset, &header, saved_caps_->data());
        saved_caps_.reset();
    }
    mutable std::optional<std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3>> saved_caps_;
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

// Files of a tree, by relative path.
using TreeFiles = std::map<std::string, std::string>;

// A game tree whose installation holds the files.
struct InstallTree : GameTree {
    explicit InstallTree(const TreeFiles& files = {}) {
        for (const auto& [rel, bytes] : files) write("game/" + rel, bytes);
    }
};

// What a loader answered, or an empty value with the test failed by its
// error.
template <class T>
T loaded(const Result<T>& answer) {
    EXPECT_TRUE(answer.ok()) << answer.error();
    return answer.ok() ? *answer : T{};
}

}  // namespace rk::gamefiles::test
