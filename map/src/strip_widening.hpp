// A strip grown (or cut) to a whole number of frames: the old frames kept in
// place, new frames transparent. Shared by icon import and the placeholder
// frames of new trade goods, which both write into frames past the end.
#pragma once

#include <cstdint>
#include <optional>

#include "image_codec.hpp"

namespace rk::map {

// The widest strip written: the widest texture common graphics hardware
// loads. Frames beyond it would make a strip the game cannot show, and an
// answer of hundreds of megabytes.
inline constexpr std::uint32_t kMaxStripWidth = 16384;

// The width of a strip of height-high frames that holds every whole frame of
// the old width and at least `needed` frames. Absent when that width would
// be above kMaxStripWidth (unless the old strip is already that wide and
// grows by no frame) or the picture would exceed kMaxDecodedBytes. height > 0.
std::optional<std::uint32_t> widened_strip_width(std::uint32_t width, std::uint32_t height, std::uint64_t needed);

// new_width × height, transparent black, each row starting with the first
// min(new_width, old width) pixels of the old row. The strip is Rgba8.
DecodedImage widen_strip(const DecodedImage& strip, std::uint32_t new_width);

}  // namespace rk::map
