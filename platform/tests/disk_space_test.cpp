// Free space is asked of the nearest folder that exists, so a fork's target
// that is not made yet still has a drive.
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/src/disk_space.hpp"

namespace rk::platform {
namespace {

namespace fs = std::filesystem;

TEST(DiskSpace, a_path_not_made_yet_is_answered_for_its_nearest_folder) {
    fs::path root = fs::temp_directory_path() / ("rk-space-" + std::to_string(::getpid()));
    fs::create_directories(root);
    struct statvfs info {};
    ASSERT_EQ(::statvfs(root.c_str(), &info), 0);
    auto expected = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
    for (const fs::path& path : {root, root / "missing" / "deeper", fs::path("relative-missing/child")}) {
        std::optional<std::uint64_t> free = free_disk_bytes(path);
        ASSERT_TRUE(free.has_value()) << path;
        // Other programs write meanwhile; the same drive answers about the same.
        if (path.is_absolute()) {
            EXPECT_NEAR(static_cast<double>(*free), static_cast<double>(expected), 64.0 * 1024 * 1024);
        }
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace rk::platform
