// The stable colour of a key: things drawn without a colour of their own in
// the game files (regions, companies, cultures, new countries, ...) get one
// computed from their key, the same in every image, legend, run and machine.
#pragma once

#include <cstdint>
#include <string_view>

#include "gamefiles/src/script_queries.hpp"

namespace rk::gamedata {

// red | green << 8 | blue << 16, the top byte 0: the bytes red, green, blue
// in that order once written into a pixel buffer.
using PackedRgb = std::uint32_t;

// FNV-1a 32-bit (offset basis 0x811C9DC5, prime 16777619) of the bytes as
// given: the hash the key colour and other stable choices are made from.
std::uint32_t fnv1a_32(std::string_view bytes);

// FNV-1a 32-bit of the key's bytes as given (case kept, nothing trimmed)
// picks hue, saturation 0.45 to 0.74 and lightness 0.55 to 0.69, converted
// from HSL in 32-bit floats, so no key gives black.
PackedRgb key_color(std::string_view key);

gamefiles::Rgb unpack_rgb(PackedRgb color);

}  // namespace rk::gamedata
