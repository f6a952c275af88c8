// The one image codec of the map work: pictures decoded by a declared format
// (a game file is what its name and the game make it) or, for a picture the
// user picked, by their content, converted to 8-bit RGB or RGBA, and PNG
// written in either. Every reader is one that is safe on hostile bytes, and a
// picture larger than its caller takes (or than 512 MiB decoded) is refused
// from its header, before anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "decoded_image.hpp"

namespace rk::map {

// The longest side of a picture the user imports: the flags and icon frames
// it becomes are 128 pixels or less, and a photo of this size still fits.
inline constexpr std::uint32_t kMaxImportSide = 4096;

enum class ImageFormat : std::uint8_t { Png, Jpeg, Bmp, Tga };

// The format a file name's ending declares (".png", ".jpg"/".jpeg", ".bmp",
// ".tga", any letter case); absent for any other ending.
std::optional<ImageFormat> image_format_for_name(std::string_view file_name);

// BMP, PNG or JPEG, recognised by the bytes: for pictures the user chose,
// never for game files. The error is the decoder's reason, for the caller to
// wrap ("Failed to load {}: {}").
Result<DecodedImage> decode_image(std::string_view bytes, PixelLayout layout, std::uint32_t max_side = kAnySide);

// The bytes must be of the declared format: content of another format fails
// before any decoder sees it.
Result<DecodedImage> decode_image_as(std::string_view bytes, ImageFormat format, PixelLayout layout,
                                     std::uint32_t max_side = kAnySide);

// How the PNG writer splits the image data: zlib deflates the rows in
// `bands` bands of equal height (at most one a row), on up to `threads`
// threads at once. The bytes follow from the bands alone.
struct PngBands {
    unsigned bands = 1;
    unsigned threads = 1;
};

// The split encode_png takes for rows of row_bytes each: the bands by the
// picture's size and the machine's cores, the threads by the cores free now.
PngBands png_bands(std::size_t row_bytes, std::uint32_t height);

// 8 bits per channel, RGB or RGBA as the layout says; pixels holds exactly
// width × height × channels bytes. The error is the encoder's reason.
Result<std::vector<std::uint8_t>> encode_png(const std::uint8_t* pixels, std::uint32_t width, std::uint32_t height,
                                             PixelLayout layout);

// As above, split as given.
Result<std::vector<std::uint8_t>> encode_png(const std::uint8_t* pixels, std::uint32_t width, std::uint32_t height,
                                             PixelLayout layout, PngBands split);

// Writes row y's width × channels bytes at out, and throws nothing. Called
// once per row, from several threads at once, each on rows of its own.
using PngRowSource = std::function<void(std::uint32_t y, std::uint8_t* out)>;

// As above, each row made by the source just before it is deflated, so a
// picture made only to be encoded never exists whole.
Result<std::vector<std::uint8_t>> encode_png_rows(const PngRowSource& rows, std::uint32_t width, std::uint32_t height,
                                                  PixelLayout layout, PngBands split);

}  // namespace rk::map
