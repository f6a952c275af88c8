// map/definition.csv and map/provinces.bmp: one colour region per province,
// the regions being the Voronoi cells of one jittered seed per grid cell.
#include <cmath>
#include <cstring>
#include <string>

#include "world.hpp"

namespace gen_install {

namespace {

void put_u16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void put_u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

void write_province_map(const World& world, const OutputTree& game) {
    std::string csv = "province;red;green;blue;x;x\n";
    for (const Province& p : world.provinces)
        csv += std::to_string(p.id) + ";" + std::to_string(p.color.r) + ";" + std::to_string(p.color.g) + ";" +
               std::to_string(p.color.b) + ";" + p.name + ";x\n";
    game.write("map/definition.csv", csv);

    const Scale& s = world.scale;
    const int w = s.map_width, h = s.map_height;
    const double cell_w = static_cast<double>(w) / s.grid_columns;
    const double cell_h = static_cast<double>(h) / s.grid_rows;
    // Which province sits in each grid cell, to look up the seeds around a pixel.
    std::vector<int> province_of_cell(static_cast<std::size_t>(s.grid_columns) * s.grid_rows, -1);
    for (std::size_t i = 0; i < world.provinces.size(); ++i) {
        const Province& p = world.provinces[i];
        province_of_cell[static_cast<std::size_t>(row_of(world, p)) * s.grid_columns + column_of(world, p)] =
            static_cast<int>(i);
    }

    const std::uint32_t row_bytes = static_cast<std::uint32_t>((w * 3 + 3) & ~3);
    const std::uint32_t pixel_bytes = row_bytes * static_cast<std::uint32_t>(h);
    std::string bmp;
    bmp.reserve(54 + pixel_bytes);
    bmp += "BM";
    put_u32(bmp, 54 + pixel_bytes);
    put_u32(bmp, 0);
    put_u32(bmp, 54);
    put_u32(bmp, 40);
    put_u32(bmp, static_cast<std::uint32_t>(w));
    put_u32(bmp, static_cast<std::uint32_t>(h));  // positive: rows stored bottom-up
    put_u16(bmp, 1);
    put_u16(bmp, 24);
    put_u32(bmp, 0);
    put_u32(bmp, pixel_bytes);
    put_u32(bmp, 2835);
    put_u32(bmp, 2835);
    put_u32(bmp, 0);
    put_u32(bmp, 0);
    bmp.resize(54 + pixel_bytes, '\0');

    for (int y = 0; y < h; ++y) {
        char* row = bmp.data() + 54 + static_cast<std::size_t>(h - 1 - y) * row_bytes;
        const double py = y + 0.5;
        const int cy = static_cast<int>(py / cell_h);
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5;
            const int cx = static_cast<int>(px / cell_w);
            int best = -1;
            double best_d = 1e300;
            for (int dy = -1; dy <= 1; ++dy) {
                int ny = cy + dy;
                if (ny < 0 || ny >= s.grid_rows) continue;
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = cx + dx;
                    if (nx < 0 || nx >= s.grid_columns) continue;
                    int i = province_of_cell[static_cast<std::size_t>(ny) * s.grid_columns + nx];
                    double ex = world.provinces[i].seed_x - px, ey = world.provinces[i].seed_y - py;
                    double d = ex * ex + ey * ey;
                    if (d < best_d) best_d = d, best = i;
                }
            }
            const Rgb c = world.provinces[best].color;
            row[3 * x] = static_cast<char>(c.b);
            row[3 * x + 1] = static_cast<char>(c.g);
            row[3 * x + 2] = static_cast<char>(c.r);
        }
    }
    game.write("map/provinces.bmp", bmp);
}

}  // namespace gen_install
