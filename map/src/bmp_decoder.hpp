// The BMP reader: every header field checked against the bytes the file has
// before a pixel is read, because the map's bitmaps come from strangers'
// mods. Our own, because stb_image left unset palette entries as stack bytes
// and allocated whatever an unknown compression value claimed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "core/src/result.hpp"
#include "decoded_image.hpp"

namespace rk::map {

// The layout a BMP's headers give, each field already checked: the palette
// and the masks lie before the pixels, the pixels inside the file.
struct BmpHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool top_down = false;
    // 1, 4, 8 (palette), 16, 24 or 32.
    std::uint32_t bits = 0;
    // Colours of the palette as stored (BGR or BGRX), 0 above 8 bits.
    std::uint32_t palette_entries = 0;
    std::uint32_t palette_at = 0;
    std::uint32_t palette_entry_bytes = 4;
    // Channel masks of 16- and 32-bit pixels; alpha 0 when there is none.
    std::uint32_t red_mask = 0, green_mask = 0, blue_mask = 0, alpha_mask = 0;
    std::uint32_t pixels_at = 0;
    std::uint64_t stride = 0;
};

// The error is the reader's reason ("the BMP palette ..."), for the caller
// to wrap with the file's name. Uncompressed and bit-field files only.
Result<BmpHeader> read_bmp_header(std::string_view bytes);

// Every header field, mask and palette entry lies in a file's first this
// many bytes.
inline constexpr std::size_t kBmpHeadBytes = 2048;

// The header from head, the first min(file_size, kBmpHeadBytes) bytes (or
// more) of a file of file_size bytes, checked against that size.
Result<BmpHeader> read_bmp_header(std::string_view head, std::uint64_t file_size);

// The palette indices of an 8-bit BMP as the file stores them, for a reader
// that needs the index rather than its colour (terrain.bmp's classes). The
// rows are views into the caller's bytes.
struct BmpIndexRows {
    BmpHeader header;
    std::string_view bytes;
    // Row y counted from the top: header.width indices.
    const std::uint8_t* row(std::uint32_t y) const;
};

// read_bmp_header's errors, "the BMP has {}-bit pixels, expected 8-bit
// palette indices", and decode_bmp's for an index beyond the palette.
Result<BmpIndexRows> read_bmp_indices(std::string_view bytes);

// A pixel index beyond the palette fails; 32-bit pixels whose alpha is
// zero everywhere are taken as opaque, as most writers leave it unset.
Result<DecodedImage> decode_bmp(std::string_view bytes, PixelLayout layout, std::uint32_t max_side = kAnySide);

// Fills into with the stored bytes [offset, offset + into.size()) of a
// pixel row, or says why it cannot. Called from several threads at once.
using BmpRowReader = std::function<Result<void>(std::uint64_t offset, std::span<std::uint8_t> into)>;

// As decode_bmp, for a header read_bmp_header gave from head, into pixels
// (width × height × channels bytes, which the caller sized once
// refuse_picture_size allowed it), the rows read by read: 24-bit rows
// decoded to RGB are read into the picture itself, so a file read this way
// is never held whole.
Result<void> decode_bmp_rows(const BmpHeader& header, std::string_view head, const BmpRowReader& read,
                             PixelLayout layout, std::span<std::uint8_t> pixels);

}  // namespace rk::map
