// The country flags under gfx/flags: one 128 × 128 TGA per country, most as
// the game ships them (24-bit, uncompressed, bottom row first), some 32-bit
// with a transparent corner and some run-length encoded, so the flag reader
// meets every kind it must take.
#include <string>

#include "tga_file.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

constexpr int kSide = 128;

void set_pixel(RgbaImage& image, int x, int y, const Rgb& color) {
    std::uint8_t* p = image.at(x, y);
    p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = 255;
}

// A tricolour, a cross or a field with a canton, in the country's colour and
// two drawn ones.
RgbaImage flag_pixels(const Country& country, Random& random) {
    const Rgb own = country.color;
    auto drawn = [&random] {
        // Drawn blue first, as the flags always were.
        const auto b = std::uint8_t(random.below(256));
        const auto g = std::uint8_t(random.below(256));
        const auto r = std::uint8_t(random.below(256));
        return Rgb{r, g, b};
    };
    const Rgb second = drawn();
    const Rgb third = drawn();
    const std::uint32_t design = random.below(3);
    RgbaImage image(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            Rgb p = own;
            if (design == 0) p = x < kSide / 3 ? own : x < 2 * kSide / 3 ? second : third;
            if (design == 1 && ((x >= 40 && x < 56) || (y >= 56 && y < 72))) p = second;
            if (design == 2 && x < kSide / 2 && y < kSide / 2) p = (x / 8 + y / 8) % 2 ? second : third;
            set_pixel(image, x, y, p);
        }
    return image;
}

}  // namespace

void write_flags(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x464C4147ull};
    for (std::size_t i = 0; i < world.countries.size(); ++i) {
        const Country& c = world.countries[i];
        RgbaImage image = flag_pixels(c, random);
        // One flag in twenty 32-bit with its top-right corner transparent,
        // one in fifteen run-length encoded (some of those 32-bit too).
        const bool with_alpha = i % 20 == 9;
        const bool rle = i % 15 == 4 || i % 40 == 9;
        if (with_alpha)
            for (int y = 0; y < 16; ++y)
                for (int x = kSide - 16; x < kSide; ++x) image.at(x, y)[3] = 0;
        game.write("gfx/flags/" + c.tag + ".tga", tga_file(image, with_alpha, rle));
    }
}

}  // namespace gen_install
