// Export and launch: a dry run writes both launcher files and starts
// nothing; a real launch starts the installation's rk4.exe (a stub script
// here) with the installation as its working folder, only from a folder
// that is an installation, and leaves the launcher files written when
// rk4.exe is missing.
#include "projects/src/game_launch.hpp"

#include <chrono>
#include <thread>

#include "user_folders_fixture.hpp"

namespace rk::projects {
namespace {

namespace fs = std::filesystem;

class GameLaunch : public UserFoldersTest {
protected:
    fs::path user_folder() const { return data_home() / "Northgate" / "Realmkeeper IV"; }

    // The stub game: writes its working folder and argument count.
    void write_stub(const fs::path& install) {
        fs::path exe = install / "rk4.exe";
        std::ofstream(exe, std::ios::binary)
            << "#!/bin/sh\nprintf '%s\\n%s\\nend\\n' \"$(pwd)\" \"$#\" > started.txt\n";
        fs::permissions(exe, fs::perms::owner_all);
    }

    std::string wait_for_start(const fs::path& install) {
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(install / "started.txt", std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text.ends_with("end\n")) return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "(the stub did not run)";
    }
};

TEST_F(GameLaunch, a_dry_run_writes_both_files_and_starts_nothing) {
    fs::path game = make_installation("game");
    write_stub(game);
    fs::path project = make_dir("My Project");
    auto result = export_and_launch(game.string(), project.string(), true);
    ASSERT_TRUE(result) << result.error();
    EXPECT_TRUE(result->dry_run);
    EXPECT_FALSE(result->launched);
    EXPECT_TRUE(fs::is_regular_file(user_folder() / "mod" / "My Project.mod"));
    EXPECT_TRUE(fs::is_regular_file(user_folder() / "dlc_load.json"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(game / "started.txt"));
}

struct LaunchFailure {
    const char* what;
    const char* folder;
    bool installation;
    const char* exe;  // the content of rk4.exe; nullptr: none
    bool executable;
    const char* error;  // with @ standing for the folder
};

// One test for every launch that passes the running check, so that no two
// of them run side by side: a stub that has just started would read as a
// running game to the other.
TEST_F(GameLaunch, a_real_launch_starts_only_rk4_exe_of_an_installation) {
    const LaunchFailure failures[] = {
        {"no rk4.exe", "game1", true, nullptr, false, "rk4.exe not found in @"},
        {"no installation", "not_a_game", false, "#!/bin/sh\ntouch started.txt\n", true,
         "Not a valid RK4 installation (map/provinces.bmp missing): @"},
        {"not executable", "game2", true, "#!/bin/sh\ntouch started.txt\n", false,
         "Failed to launch rk4.exe: Permission denied"},
    };
    fs::path project = make_dir("proj");
    for (const LaunchFailure& c : failures) {
        fs::remove_all(user_folder());
        fs::path folder = c.installation ? make_installation(c.folder) : make_dir(c.folder);
        if (c.exe) {
            write_file(fs::path(c.folder) / "rk4.exe", c.exe);
            fs::permissions(folder / "rk4.exe",
                            c.executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
        }
        auto result = export_and_launch(folder.string(), project.string(), false);
        ASSERT_FALSE(result) << c.what;
        std::string error = c.error;
        if (std::size_t at = error.find('@'); at != std::string::npos) error.replace(at, 1, folder.string());
        EXPECT_EQ(result.error(), error) << c.what;
        // The launcher files are written before the start is tried.
        EXPECT_TRUE(fs::is_regular_file(user_folder() / "mod" / "proj.mod")) << c.what;
        EXPECT_TRUE(fs::is_regular_file(user_folder() / "dlc_load.json")) << c.what;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(fs::exists(folder / "started.txt")) << c.what;
    }

    fs::path game = make_installation("Game Folder");
    write_stub(game);
    auto result = export_and_launch(game.string(), project.string(), false);
    ASSERT_TRUE(result) << result.error();
    EXPECT_TRUE(result->launched);
    EXPECT_FALSE(result->dry_run);
    EXPECT_EQ(result->exe, (game / "rk4.exe").string());
    EXPECT_EQ(wait_for_start(game), fs::canonical(game).string() + "\n0\nend\n");
}

}  // namespace
}  // namespace rk::projects
