// TGA files as the game ships flags and some interface textures: 24- or
// 32-bit true colour, bottom row first, raw or run-length encoded.
#pragma once

#include <string>

#include "rgba_image.hpp"

namespace gen_install {

// Without alpha the pixels' alpha is dropped (24-bit).
std::string tga_file(const RgbaImage& image, bool with_alpha, bool rle);

}  // namespace gen_install
