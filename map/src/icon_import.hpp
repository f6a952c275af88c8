// Icon import: a picture the user chose put into one frame of the religion
// or trade-goods strip, answered as the whole new strip (uncompressed DDS)
// for the interface to queue, with a PNG of the new frame. Writes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::map {

struct ImportedIcon {
    // The strip's relative path in the mod.
    std::string file;
    std::vector<std::uint8_t> strip;
    std::vector<std::uint8_t> tile_png;
    std::uint32_t frame_w = 0;
    std::uint32_t frame_h = 0;
    std::uint32_t frame = 0;
};
// The compact JSON {file, strip, tilePng, frameW, frameH, frame}, bytes as
// base64 texts, written as text (the strip runs to megabytes).
std::string imported_icon_json(const ImportedIcon& icon);

struct IconImportRequest {
    // Opened only when the strip is read from the game.
    gamefiles::ContextPaths game;
    std::string kind;
    std::uint32_t frame = 0;
    // The user's own picture, read directly (not through the layers).
    std::string source_path;
    // The strip as it stands in unsaved edits; the game is not opened when it
    // is given.
    std::optional<std::vector<std::uint8_t>> pending_strip;
};

// The strip is decoded with decode_dds, so a compressed strip is accepted;
// the answer is always uncompressed.
Result<ImportedIcon> import_icon_frame(const IconImportRequest& request);

}  // namespace rk::map
