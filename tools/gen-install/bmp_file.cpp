// BMP files as the game stores its map bitmaps (provinces, terrain, height):
// one layout for the 24-bit and the 8-bit palette ones.
#include <stdexcept>
#include <string>

#include "little_endian.hpp"
#include "world.hpp"

namespace gen_install {

BmpFile::BmpFile(int width, int height, int bits_per_pixel, std::string_view palette) : height_(height) {
    const bool indexed = bits_per_pixel == 8;
    // An 8-bit bitmap needs exactly 1024 palette bytes, 256 colours of 4 bytes; a 24-bit one must
    // come with none.
    if (indexed ? palette.size() != 1024 : (bits_per_pixel != 24 || !palette.empty()))
        throw std::logic_error("a map bitmap is 24-bit, or 8-bit with 256 palette colours");
    const std::size_t bytes_per_pixel = static_cast<std::size_t>(bits_per_pixel / 8);
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and are stored
    // in 16.
    row_bytes_ = (static_cast<std::size_t>(width) * bytes_per_pixel + 3) & ~std::size_t{3};
    pixel_offset_ = 54 + palette.size();
    const auto pixel_bytes = static_cast<std::uint32_t>(row_bytes_ * static_cast<std::size_t>(height));
    bytes_.reserve(pixel_offset_ + pixel_bytes);
    // The puts append, so their order is the file layout: 14 bytes of file header, then 40 of info
    // header, the 54 counted above.
    bytes_ += "BM";
    put_u32(bytes_, static_cast<std::uint32_t>(pixel_offset_) + pixel_bytes);
    put_u32(bytes_, 0);
    put_u32(bytes_, static_cast<std::uint32_t>(pixel_offset_));
    put_u32(bytes_, 40);
    put_u32(bytes_, static_cast<std::uint32_t>(width));
    put_u32(bytes_, static_cast<std::uint32_t>(height));  // positive: rows stored bottom-up
    put_u16(bytes_, 1);
    put_u16(bytes_, static_cast<std::uint16_t>(bits_per_pixel));
    put_u32(bytes_, 0);
    put_u32(bytes_, pixel_bytes);
    put_u32(bytes_, 2835);
    put_u32(bytes_, 2835);
    put_u32(bytes_, indexed ? 256 : 0);
    put_u32(bytes_, indexed ? 256 : 0);
    bytes_ += palette;
    // Zeroes every pixel and padding byte, so row() can point into a buffer of full size.
    bytes_.resize(pixel_offset_ + pixel_bytes, '\0');
}

// Takes y from the top, from 0 to height - 1, unchecked: with height 3, y = 0 is the last row
// stored.
char* BmpFile::row(int y) {
    return bytes_.data() + pixel_offset_ + static_cast<std::size_t>(height_ - 1 - y) * row_bytes_;
}

// The fourth byte of each entry stays 0.
std::string grey_palette() {
    std::string palette(1024, '\0');
    for (int i = 0; i < 256; ++i) palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = static_cast<char>(i);
    return palette;
}

}  // namespace gen_install
