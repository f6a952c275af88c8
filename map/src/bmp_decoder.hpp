// The BMP reader: every header field checked against the bytes the file has
// before a pixel is read, because the map's bitmaps come from strangers'
// mods. Our own, because stb_image left unset palette entries as stack bytes
// and allocated whatever an unknown compression value claimed.
#pragma once

#include <cstdint>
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

// A pixel index beyond the palette fails; 32-bit pixels whose alpha is
// zero everywhere are taken as opaque, as most writers leave it unset.
Result<DecodedImage> decode_bmp(std::string_view bytes, PixelLayout layout, std::uint32_t max_side = kAnySide);

}  // namespace rk::map
