// The TGA writer: an 18-byte header, then the rows from the bottom up, each
// pixel B, G, R (and A).
#include "tga_file.hpp"

#include <vector>

#include "little_endian.hpp"

namespace gen_install {

namespace {

// Run packets only, of up to 128 equal pixels (a lone pixel is a run of
// one): what the generator writes is mostly flat fields.
void append_rle(std::string& out, const std::vector<std::string>& stored) {
    for (std::size_t i = 0; i < stored.size();) {
        std::size_t same = 1;
        while (i + same < stored.size() && same < 128 && stored[i + same] == stored[i]) ++same;
        out += static_cast<char>(0x80 | (same - 1));
        out += stored[i];
        i += same;
    }
}

}  // namespace

std::string tga_file(const RgbaImage& image, bool with_alpha, bool rle) {
    const int bytes_per_pixel = with_alpha ? 4 : 3;
    std::string out(2, '\0');
    out += static_cast<char>(rle ? 10 : 2);
    out.append(9, '\0');
    put_u16(out, static_cast<std::uint16_t>(image.width));
    put_u16(out, static_cast<std::uint16_t>(image.height));
    out += static_cast<char>(8 * bytes_per_pixel);
    // Bottom row first; alpha bits when 32-bit.
    out += static_cast<char>(with_alpha ? 8 : 0);
    std::vector<std::string> stored;
    stored.reserve(image.pixels.size() / 4);
    for (int row = image.height - 1; row >= 0; --row)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.at(x, row);
            const char bgra[4] = {static_cast<char>(p[2]), static_cast<char>(p[1]), static_cast<char>(p[0]),
                                  static_cast<char>(p[3])};
            stored.emplace_back(bgra, bytes_per_pixel);
        }
    if (rle) {
        append_rle(out, stored);
    } else {
        for (const std::string& p : stored) out += p;
    }
    return out;
}

}  // namespace gen_install
