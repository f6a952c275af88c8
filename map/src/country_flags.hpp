// Country flags between the game's form (gfx/flags/{TAG}.tga, 128 × 128
// uncompressed 24-bit) and the pictures of the interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/memo_cache.hpp"

namespace rk::map {

inline constexpr std::uint32_t kFlagSide = 128;

// The converted flag: the whole TGA file and a PNG of the same pixels.
struct FlagImages {
    std::vector<std::uint8_t> tga;
    std::vector<std::uint8_t> preview;
};
// The answer's JSON text: {"tga":…,"preview":…}, both as base64 strings.
std::string flag_images_json(const FlagImages& images);

// The flag of the tag (checked before anything is read, used in the path as
// given) from the mod or else the game, as an RGB PNG of its own size;
// alpha is dropped, not blended.
Result<gamefiles::EncodedImage> load_country_flag_png(const gamefiles::GameContext& context, std::string_view tag);

// The picture at path, decoded by its file ending, stretched to 128 × 128
// with Lanczos3: a 24-bit uncompressed TGA and its preview.
Result<FlagImages> convert_flag_image(std::string_view path);

}  // namespace rk::map
