// What every fuzz target checks of a decoded picture besides the sanitizers:
// its buffer matches its size, and it is no larger than the bytes it came
// from allow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "map/src/image_codec.hpp"

namespace rk::map::fuzz {

inline void check_picture(const DecodedImage& image, std::size_t input_bytes, std::uint64_t most_per_input_byte) {
    const std::uint64_t expected = std::uint64_t{image.width} * image.height * static_cast<std::uint64_t>(image.layout);
    if (image.pixels.size() != expected) __builtin_trap();
    if (image.pixels.size() > most_per_input_byte * input_bytes) __builtin_trap();
}

// The reader given both layouts, each answer checked.
template <class Decode>
void decode_in_both_layouts(std::string_view bytes, std::uint64_t most_per_input_byte, Decode decode) {
    for (PixelLayout layout : {PixelLayout::Rgb8, PixelLayout::Rgba8}) {
        Result<DecodedImage> image = decode(bytes, layout);
        if (image) check_picture(*image, bytes.size(), most_per_input_byte);
    }
}

}  // namespace rk::map::fuzz
