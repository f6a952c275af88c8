// The user's folders as HOME and XDG_DATA_HOME give them (the game's user
// folder among them), and the Steam folder search over the three Linux
// install places.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "platform/src/steam_folder.hpp"
#include "platform/src/user_folders.hpp"

namespace rk::platform {
namespace {

namespace fs = std::filesystem;

// Sets or unsets one environment variable for the length of a scope.
class ScopedEnv {
public:
    // The old value is copied before the change, because setenv may invalidate the text getenv
    // returned. A null value unsets the variable. The name is kept as a pointer and must outlive
    // the object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    // None means the variable was unset, which the destructor restores as unset and not as empty.
    std::optional<std::string> old_;
};

// One environment and the folder it should give; a null home or xdg_data_home means the variable
// is unset.
struct FolderCase {
    const char* home;
    const char* xdg_data_home;
    const char* expected;  // nullptr: fails
};

// Covers the ways to the fallback: XDG_DATA_HOME unset, empty or relative. With /data set, HOME
// may be unset, since it is not read; with an empty HOME and a relative data folder neither
// variable is usable, and the error is the one from home_folder.
TEST(UserFolders, app_data_folder_follows_xdg_data_home_else_home) {
    const FolderCase cases[] = {
        {"/h", "/data", "/data/com.rktoolkit.app"},
        {"/h", nullptr, "/h/.local/share/com.rktoolkit.app"},
        {"/h", "", "/h/.local/share/com.rktoolkit.app"},
        {"/h", "relative/data", "/h/.local/share/com.rktoolkit.app"},
        {nullptr, "/data", "/data/com.rktoolkit.app"},
        {nullptr, nullptr, nullptr},
        {"", "relative", nullptr},
    };
    for (const auto& c : cases) {
        // Both guards end with the pass, so each case starts from the environment the test process
        // had.
        ScopedEnv home("HOME", c.home);
        ScopedEnv data("XDG_DATA_HOME", c.xdg_data_home);
        auto folder = app_data_folder();
        std::string label =
            std::string(c.home ? c.home : "(unset)") + " " + (c.xdg_data_home ? c.xdg_data_home : "(unset)");
        if (c.expected) {
            ASSERT_TRUE(folder) << label << ": " << folder.error();
            EXPECT_EQ(folder->string(), c.expected) << label;
        } else {
            ASSERT_FALSE(folder) << label;
            EXPECT_EQ(folder.error(), "HOME is not set") << label;
        }
    }
}

TEST(UserFolders, game_user_folder_lies_in_the_xdg_data_folder) {
    const FolderCase cases[] = {
        {"/h", "/data", "/data/Northgate/Realmkeeper IV"},
        {"/h", nullptr, "/h/.local/share/Northgate/Realmkeeper IV"},
        {nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        ScopedEnv home("HOME", c.home);
        ScopedEnv data("XDG_DATA_HOME", c.xdg_data_home);
        auto folder = game_user_folder();
        if (c.expected) {
            ASSERT_TRUE(folder) << folder.error();
            EXPECT_EQ(folder->string(), c.expected);
        } else {
            ASSERT_FALSE(folder);
            EXPECT_EQ(folder.error(), "HOME is not set");
        }
    }
}

// Gives each test an empty home folder and points HOME at it, so the candidates lie in a place the
// test can fill.
class SteamFolderSearch : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid and the test name together keep tests apart when they run side by side in
        // several processes.
        home_ = fs::temp_directory_path() / ("rk-platform-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        fs::create_directories(home_);
        env_.emplace("HOME", home_.c_str());
    }
    void TearDown() override {
        env_.reset();
        fs::remove_all(home_);
    }
    fs::path home_;
    // Optional, so that HOME can be set in SetUp and put back in TearDown before the folder is
    // removed.
    std::optional<ScopedEnv> env_;
};

TEST_F(SteamFolderSearch, candidates_are_the_three_install_places_in_order) {
    auto candidates = steam_folder_candidates();
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], home_ / ".steam/steam");
    EXPECT_EQ(candidates[1], home_ / ".local/share/Steam");
    EXPECT_EQ(candidates[2], home_ / ".var/app/com.valvesoftware.Steam/.local/share/Steam");
}

// Fills the places from the last candidate to the first, so each step shows whether an earlier one
// takes over.
TEST_F(SteamFolderSearch, first_existing_directory_wins_and_is_not_resolved) {
    EXPECT_EQ(find_steam_folder(), std::nullopt);

    fs::create_directories(home_ / ".var/app/com.valvesoftware.Steam/.local/share/Steam");
    EXPECT_EQ(find_steam_folder(), home_ / ".var/app/com.valvesoftware.Steam/.local/share/Steam");

    // A plain file where the folder should be is passed over.
    fs::create_directories(home_ / ".local/share");
    std::ofstream(home_ / ".local/share/Steam") << "x";
    EXPECT_EQ(find_steam_folder(), home_ / ".var/app/com.valvesoftware.Steam/.local/share/Steam");

    // ~/.steam/steam is usually a link to the real folder; it is kept as written.
    fs::create_directories(home_ / ".steam");
    // The link and its target are both candidates now; the earlier one is returned, as the link's
    // own path.
    fs::create_directory_symlink(home_ / ".var/app/com.valvesoftware.Steam/.local/share/Steam", home_ / ".steam/steam");
    EXPECT_EQ(find_steam_folder(), home_ / ".steam/steam");
}

// is_directory follows the link and finds nothing, so the candidate is skipped like a missing one.
TEST_F(SteamFolderSearch, dangling_link_is_not_a_steam_folder) {
    fs::create_directories(home_ / ".steam");
    fs::create_directory_symlink(home_ / "gone", home_ / ".steam/steam");
    EXPECT_EQ(find_steam_folder(), std::nullopt);
}

// Without HOME the list is empty, so the search has nothing to try and answers none.
TEST(SteamFolderCandidates, none_without_home) {
    ScopedEnv home("HOME", nullptr);
    EXPECT_TRUE(steam_folder_candidates().empty());
    EXPECT_EQ(find_steam_folder(), std::nullopt);
}

}  // namespace
}  // namespace rk::platform
