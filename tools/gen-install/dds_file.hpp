// DDS texture files as the game ships its interface pictures: uncompressed
// 32-bit BGRA, and the block-compressed BC1 (DXT1) and BC3 (DXT5).
#pragma once

#include <string>

#include "rgba_image.hpp"

namespace gen_install {

// The icon-strip layout: masks 00FF0000, 0000FF00, 000000FF, FF000000,
// pixels stored B, G, R, A, no mip levels.
std::string dds_bgra_file(const RgbaImage& image);
// Pixels with alpha below 128 become BC1's transparent black.
std::string dds_bc1_file(const RgbaImage& image);
std::string dds_bc3_file(const RgbaImage& image);

}  // namespace gen_install
