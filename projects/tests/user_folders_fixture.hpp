// A test's own user account: a temporary folder with HOME and XDG_DATA_HOME
// pointed into it, so the settings database, the Steam folder and every
// file a test writes live there and vanish with it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace rk::projects {

class UserFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("rk-projects-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(home());
        remember("HOME", home().string());
        remember("XDG_DATA_HOME", data_home().string());
    }

    void TearDown() override {
        for (auto& [name, old] : saved_) {
            if (old)
                setenv(name.c_str(), old->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path root() const { return root_; }
    std::filesystem::path home() const { return root_ / "home"; }
    std::filesystem::path data_home() const { return root_ / "data"; }
    std::filesystem::path settings_file() const { return data_home() / "com.rktoolkit.app" / "rk_diverar.db"; }

    // Sets (or with nullptr unsets) a variable until the test ends.
    void set_env(const char* name, const char* value) {
        remember(name, std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    std::filesystem::path write_file(const std::filesystem::path& rel, const std::string& content) {
        std::filesystem::path p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }

    std::filesystem::path make_dir(const std::filesystem::path& rel) {
        std::filesystem::create_directories(root_ / rel);
        return root_ / rel;
    }

    // An installation: a folder holding map/provinces.bmp.
    std::filesystem::path make_installation(const std::filesystem::path& rel) {
        write_file(rel / "map" / "provinces.bmp", "BM");
        return root_ / rel;
    }

    static std::filesystem::path repo_root() {
        if (const char* dir = std::getenv("RK_SOURCE_DIR")) return dir;
        return std::filesystem::current_path();
    }

    // A copy of testdata/steam at `rel`, its library file's @STEAM_ROOT@
    // filled with the copy's path, as the Steam client writes absolute paths.
    std::filesystem::path copy_steam_root(const std::filesystem::path& rel) {
        std::filesystem::path target = root_ / rel;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy(repo_root() / "testdata" / "steam", target,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
        std::filesystem::path vdf = target / "steamapps" / "libraryfolders.vdf";
        std::ifstream in(vdf, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        for (std::size_t at; (at = text.find("@STEAM_ROOT@")) != std::string::npos;)
            text.replace(at, 12, target.string());
        std::ofstream(vdf, std::ios::binary | std::ios::trunc) << text;
        return target;
    }

private:
    void remember(const std::string& name, const std::optional<std::string>& value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name.c_str(), value->c_str(), 1);
    }

    std::filesystem::path root_;
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace rk::projects
