// The icon strips: frames of the strip's height side by side. A strict reader
// of the uncompressed 32-bit DDS the game keeps them in, the read through the
// layers with the base game's copy as fall-back, and the writers of what the
// program puts into a mod (uncompressed DDS) or answers the interface (PNG).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "image_codec.hpp"

namespace rk::map {

// Layout Rgba8. Refuses compressed files, naming their fourCC.
Result<DecodedImage> read_dds_bgra(std::string_view bytes);

// The installation's view of the context, when it has a mod: the fall-back of
// the strip reads. Absent without a mod.
std::optional<gamefiles::GameContext> strip_fallback(const gamefiles::GameContext& context);

// The layered read, decoded strictly; a mod copy that does not decode gives
// way to the fall-back's copy when one is given.
Result<DecodedImage> load_dds_strip(const gamefiles::GameContext& context, const gamefiles::GameContext* fallback,
                                    std::string_view rel);

// Exactly 128 + width × height × 4 bytes; pixels holds at least width ×
// height × 4 RGBA bytes (more are ignored).
Result<std::vector<std::uint8_t>> encode_dds_bgra(const std::uint8_t* pixels, std::size_t size,
                                                  std::uint32_t width, std::uint32_t height);

// 8-bit RGBA PNG; "PNG encode failed: {}" on the encoder's failure.
Result<std::vector<std::uint8_t>> encode_png_rgba(const std::uint8_t* pixels, std::uint32_t width,
                                                  std::uint32_t height);

}  // namespace rk::map
