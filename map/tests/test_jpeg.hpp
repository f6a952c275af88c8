// JPEG files for the map tests, written by stb_image_write (its functions are
// static, so each test file that includes this gets its own copy).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace rk::map::test {

// rgb: 3 bytes per pixel, top row first; quality 90.
inline std::string jpeg_of(const std::vector<std::uint8_t>& rgb, int width, int height) {
    std::string out;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
        &out, width, height, 3, rgb.data(), 90);
    return out;
}

}  // namespace rk::map::test
