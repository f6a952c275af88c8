// statvfs of the nearest existing folder.
#include "disk_space.hpp"

#include <sys/statvfs.h>

#include <system_error>

namespace rk::platform {

namespace fs = std::filesystem;

// Makes the path absolute, then climbs parent by parent to the first directory and asks statvfs
// about it.
std::optional<std::uint64_t> free_disk_bytes(const fs::path& path) {
    std::error_code ec;
    fs::path current = fs::absolute(path, ec);
    if (ec) return std::nullopt;
    while (true) {
        if (fs::is_directory(current, ec)) {
            struct statvfs info {};
            if (::statvfs(current.c_str(), &info) != 0) return std::nullopt;
            return static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize);
        }
        fs::path parent = current.parent_path();
        // The root is its own parent, so the climb ends there: /a/b is followed by /a, then by /,
        // then by none.
        if (parent == current || parent.empty()) return std::nullopt;
        current = std::move(parent);
    }
}

}  // namespace rk::platform
