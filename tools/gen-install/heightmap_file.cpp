// map/heightmap.bmp: a smooth height field over the whole map, above the
// game's sea level (94) on land and below it under the water provinces,
// as an 8-bit bitmap with a grey palette.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "world.hpp"

namespace gen_install {

void write_heightmap(const World& world, const ProvinceRaster& raster, const OutputTree& game) {
    const int w = world.scale.map_width, h = world.scale.map_height;
    // The field is a sum of waves along the columns, the rows and one
    // diagonal, each computed once per line rather than per pixel.
    constexpr double kTwoPi = 6.283185307179586;
    std::vector<double> along_x(static_cast<std::size_t>(w)), along_y(static_cast<std::size_t>(h)),
        along_diagonal(static_cast<std::size_t>(w + h));
    for (int x = 0; x < w; ++x) along_x[x] = 28 * std::sin(kTwoPi * 3 * x / w) + 9 * std::sin(kTwoPi * 17 * x / w);
    for (int y = 0; y < h; ++y) along_y[y] = 22 * std::cos(kTwoPi * 2 * y / h) + 7 * std::sin(kTwoPi * 11 * y / h);
    for (int d = 0; d < w + h; ++d) along_diagonal[d] = 14 * std::sin(kTwoPi * 7 * d / (w + h));

    BmpFile bmp(w, h, 8, grey_palette());
    for (int y = 0; y < h; ++y) {
        char* row = bmp.row(y);
        const std::uint32_t* cells = raster.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) {
            const double field = along_x[x] + along_y[y] + along_diagonal[x + y];
            const int height = world.provinces[cells[x]].sea ? std::clamp(static_cast<int>(70 + field * 0.3), 0, 93)
                                                             : std::clamp(static_cast<int>(130 + field), 96, 255);
            row[x] = static_cast<char>(height);
        }
    }
    game.write("map/heightmap.bmp", bmp.bytes());
}

}  // namespace gen_install
