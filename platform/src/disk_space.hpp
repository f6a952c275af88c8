// Free space on a drive: the stand-in for the Windows free-space query.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace rk::platform {

// The bytes available to the calling user on the file system of the
// nearest existing folder among the path and its ancestors (the path need
// not exist yet). None when no folder on the way exists or statvfs fails.
std::optional<std::uint64_t> free_disk_bytes(const std::filesystem::path& path);

}  // namespace rk::platform
