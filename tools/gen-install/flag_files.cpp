// The country flags under gfx/flags: one 128 × 128 TGA per country, most as
// the game ships them (24-bit, uncompressed, bottom row first), some 32-bit
// with a transparent corner and some run-length encoded, so the flag reader
// meets every kind it must take.
#include <array>
#include <string>
#include <vector>

#include "world.hpp"

namespace gen_install {

namespace {

constexpr int kSide = 128;

using Pixel = std::array<std::uint8_t, 4>;  // B, G, R, A as stored

// A tricolour, a cross or a field with a canton, in the country's colour and
// two drawn ones.
std::vector<Pixel> flag_pixels(const Country& country, Random& random) {
    const Pixel own{country.color.b, country.color.g, country.color.r, 255};
    auto drawn = [&random] {
        return Pixel{std::uint8_t(random.below(256)), std::uint8_t(random.below(256)), std::uint8_t(random.below(256)),
                     255};
    };
    const Pixel second = drawn();
    const Pixel third = drawn();
    const std::uint32_t design = random.below(3);
    std::vector<Pixel> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            Pixel p = own;
            if (design == 0) p = x < kSide / 3 ? own : x < 2 * kSide / 3 ? second : third;
            if (design == 1 && ((x >= 40 && x < 56) || (y >= 56 && y < 72))) p = second;
            if (design == 2 && x < kSide / 2 && y < kSide / 2) p = (x / 8 + y / 8) % 2 ? second : third;
            pixels[y * kSide + x] = p;
        }
    return pixels;
}

// Run packets only, of up to 128 equal pixels (a lone pixel is a run of
// one): the flags are mostly flat fields.
void append_rle(std::string& out, const std::vector<std::string>& stored) {
    for (std::size_t i = 0; i < stored.size();) {
        std::size_t same = 1;
        while (i + same < stored.size() && same < 128 && stored[i + same] == stored[i]) ++same;
        out += static_cast<char>(0x80 | (same - 1));
        out += stored[i];
        i += same;
    }
}

std::string tga_file(const std::vector<Pixel>& pixels, bool with_alpha, bool rle) {
    const int bytes_per_pixel = with_alpha ? 4 : 3;
    std::string out(18, '\0');
    out[2] = static_cast<char>(rle ? 10 : 2);
    out[12] = static_cast<char>(kSide & 0xFF);
    out[13] = static_cast<char>(kSide >> 8);
    out[14] = static_cast<char>(kSide & 0xFF);
    out[15] = static_cast<char>(kSide >> 8);
    out[16] = static_cast<char>(8 * bytes_per_pixel);
    // Bottom row first, as most of the game's flags; alpha bits when 32-bit.
    out[17] = static_cast<char>(with_alpha ? 8 : 0);
    std::vector<std::string> stored;
    stored.reserve(pixels.size());
    for (int row = kSide - 1; row >= 0; --row)
        for (int x = 0; x < kSide; ++x)
            stored.emplace_back(reinterpret_cast<const char*>(pixels[row * kSide + x].data()), bytes_per_pixel);
    if (rle) {
        append_rle(out, stored);
    } else {
        for (const std::string& p : stored) out += p;
    }
    return out;
}

}  // namespace

void write_flags(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x464C4147ull};
    for (std::size_t i = 0; i < world.countries.size(); ++i) {
        const Country& c = world.countries[i];
        std::vector<Pixel> pixels = flag_pixels(c, random);
        // One flag in twenty 32-bit with its top-right corner transparent,
        // one in fifteen run-length encoded (some of those 32-bit too).
        const bool with_alpha = i % 20 == 9;
        const bool rle = i % 15 == 4 || i % 40 == 9;
        if (with_alpha)
            for (int y = 0; y < 16; ++y)
                for (int x = kSide - 16; x < kSide; ++x) pixels[y * kSide + x][3] = 0;
        game.write("gfx/flags/" + c.tag + ".tga", tga_file(pixels, with_alpha, rle));
    }
}

}  // namespace gen_install
