// The web UI carried inside the executable: one Brotli stream per built
// file, found by exact absolute path, decompressed per request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rk::app {

struct UiAsset {
    const char* path;  // "/index.html", "/_app/version.json", ...
    const std::uint8_t* brotli;
    std::size_t brotli_size;
};

struct UiAssetTable {
    const UiAsset* entries;  // sorted by path, so lookup is a binary search
    std::size_t count;
    // "'sha256-<base64>'" per JavaScript file, in case-insensitive path order.
    const char* const* script_hashes;
    std::size_t script_hash_count;

    const UiAsset* find(std::string_view path) const;
};

// The table the build packed from ui/build.
const UiAssetTable& embedded_ui_assets();

struct UiFile {
    std::vector<std::uint8_t> bytes;
    std::string content_type;
};

// The file a request path of the UI's origin is answered with. Every path
// finds one: a path without a file of its own gets the start page and the
// client router decides what to show.
std::optional<UiFile> resolve_ui_asset(const UiAssetTable& table, std::string_view request_path);

// Percent-decodes `text`; bytes that do not form valid UTF-8 become U+FFFD.
std::string percent_decode_lossy(std::string_view text);

}  // namespace rk::app
