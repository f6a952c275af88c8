// The map-mode images: the whole map in one mode at one date as an 8-bit RGB
// PNG the size of the province bitmap, borders drawn in, kept in the
// process-wide image cache (emptied whole once it holds 24 images).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "mode_colors.hpp"
#include "province_map.hpp"

namespace rk::map {

using gamefiles::EncodedImage;

// The pixel pass: 3 bytes per pixel, row by row, borders toward the left and
// upper neighbours drawn on the right or lower pixel.
std::vector<std::uint8_t> paint_map(const ProvinceMap& map, const ModeColors& colors);

// RGB8, exactly width × height × 3 bytes; "Failed to encode map image: {}".
Result<EncodedImage> encode_map_png(std::span<const std::uint8_t> rgb, std::uint32_t width, std::uint32_t height);

// The bitmap at rel as a PNG of its own size, without borders.
Result<EncodedImage> load_raw_bmp_mode(const gamefiles::GameContext& context, std::string_view rel);

// The compute step of the image cache.
Result<EncodedImage> render_mode_image(const gamefiles::GameContext& context, std::string_view mode,
                                       const gamefiles::GameDate& date);

// The cached image itself, shared with the cache, rendered on a miss.
Result<std::shared_ptr<const EncodedImage>> render_map_mode_cached(const gamefiles::GameContext& context, std::string_view mode,
                                            const gamefiles::GameDate& date);

}  // namespace rk::map
