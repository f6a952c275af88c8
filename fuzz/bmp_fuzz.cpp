// Fuzz target of the BMP reader: a picture of at most 32 bytes per byte of
// file (1-bit pixels as RGBA) or an error; and the palette indices the
// terrain reads, taken exactly when the decoder takes an 8-bit file, each
// index's colour the decoded pixel's.
#include <cstdlib>

#include "fuzz_invariants.hpp"
#include "map/src/bmp_decoder.hpp"

namespace {

void check_indices(std::string_view bytes) {
    const rk::Result<rk::map::BmpIndexRows> rows = rk::map::read_bmp_indices(bytes);
    const rk::Result<rk::map::BmpHeader> header = rk::map::read_bmp_header(bytes);
    if (!header || header->bits != 8) {
        if (rows) std::abort();
        return;
    }
    const rk::Result<rk::map::DecodedImage> image = rk::map::decode_bmp(bytes, rk::map::PixelLayout::Rgb8);
    if (rows.ok() != image.ok()) std::abort();
    if (!rows) {
        if (rows.error() != image.error()) std::abort();
        return;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (std::uint32_t y = 0; y < header->height; ++y) {
        const std::uint8_t* row = rows->row(y);
        for (std::uint32_t x = 0; x < header->width; ++x) {
            const std::uint8_t* entry = data + header->palette_at + std::size_t{row[x]} * header->palette_entry_bytes;
            const std::uint8_t* pixel = image->pixels.data() + (std::size_t{y} * header->width + x) * 3;
            if (pixel[0] != entry[2] || pixel[1] != entry[1] || pixel[2] != entry[0]) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    rk::map::fuzz::decode_in_both_layouts(bytes, 32, [](std::string_view file, rk::map::PixelLayout layout) {
        return rk::map::decode_bmp(file, layout);
    });
    check_indices(bytes);
    return 0;
}
