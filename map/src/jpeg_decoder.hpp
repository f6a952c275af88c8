// The JPEG reader, on libjpeg-turbo: a decoder built to meet hostile files,
// where stb_image's Huffman tables could be written past their end. Its
// errors and corrupt-data warnings come back as text (the library's own
// handler would end the process), and a cap on progressive scans and on its
// working memory keeps a few hundred bytes from costing seconds.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/src/result.hpp"
#include "decoded_image.hpp"

namespace rk::map {

// Grey and colour pictures; the error is the library's reason, for the
// caller to wrap. Rgba8 pictures are opaque.
Result<DecodedImage> decode_jpeg(std::string_view bytes, PixelLayout layout, std::uint32_t max_side = kAnySide);

}  // namespace rk::map
