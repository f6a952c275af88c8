// The icon atlases: one image per family of game icons (religions, trade
// goods, development buttons, centres of trade, ideas, estates) with the
// frame size, the frame count and the game key of each frame, cut from one
// strip texture or put together from a fixed list of single icons.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "image_codec.hpp"

namespace rk::map {

// Game key to frame, in the order produced; a key may come more than once.
using IconIndex = std::vector<std::pair<std::string, std::uint32_t>>;

struct IconAtlas {
    std::string kind;
    IconIndex index;
    // 8-bit RGBA.
    std::vector<std::uint8_t> png;
    std::uint32_t frame_w = 0;
    std::uint32_t frame_h = 0;
    std::uint32_t count = 0;
};

struct IconFile {
    std::string_view key;
    std::string_view file;
};

// Frames of the strip's height; the PNG is the whole strip as decoded.
Result<IconAtlas> cut_strip_atlas(std::string_view kind, const DecodedImage& strip, IconIndex index);

// Each file unscaled and centred in a square frame of the largest side
// among them, on transparent black; the first file that fails to load is
// the answer.
Result<IconAtlas> build_file_list_atlas(const gamefiles::GameContext& context, const gamefiles::GameContext* fallback,
                                        std::string_view kind, std::span<const IconFile> files);

// Religion key to max(icon, 1) - 1 for every religion whose first "icon"
// reads as an unsigned 32-bit number, in file and block order.
IconIndex religion_icon_index(const gamefiles::GameContext& context);

// Each keyed block of common/tradegoods to its position across the files.
IconIndex trade_good_icon_index(const gamefiles::GameContext& context);

// u32 length, the compact header {"kind","frameW","frameH","count","index"}
// (index keys in byte order, the last frame of a repeated key kept), the PNG.
std::vector<std::uint8_t> encode_icon_atlas(const IconAtlas& atlas);

// The answer of get_icon_atlas: the fall-back context is opened before the
// kind is looked at, so a bad installation wins over a bad kind.
Result<std::vector<std::uint8_t>> build_icon_atlas(const gamefiles::GameContext& context, std::string_view kind);

}  // namespace rk::map
