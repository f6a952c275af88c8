// map/definition.csv and map/provinces.bmp: one colour region per province,
// the regions being the Voronoi cells of one jittered seed per grid cell.
#include <string>

#include "world.hpp"

namespace gen_install {

// Gives each pixel the index into world.provinces, not the id, of the nearest seed's province.
// write_province_map indexes the list with it again, so the order must not change between the two
// calls.
ProvinceRaster province_raster(const World& world) {
    const Scale& s = world.scale;
    const int w = s.map_width, h = s.map_height;
    const double cell_w = static_cast<double>(w) / s.grid_columns;
    const double cell_h = static_cast<double>(h) / s.grid_rows;
    // Which province sits in each grid cell, to look up the seeds around a pixel.
    std::vector<int> province_of_cell(static_cast<std::size_t>(s.grid_columns) * s.grid_rows, -1);
    for (std::size_t i = 0; i < world.provinces.size(); ++i) {
        const Province& p = world.provinces[i];
        // Cells are numbered row by row: with 10 columns, row 2 and column 3 make slot 23. The
        // search below uses the slot's value as an index unchecked, so it relies on no cell
        // keeping its -1.
        province_of_cell[static_cast<std::size_t>(row_of(world, p)) * s.grid_columns + column_of(world, p)] =
            static_cast<int>(i);
    }

    ProvinceRaster raster(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = raster.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        const double py = y + 0.5;
        const int cy = static_cast<int>(py / cell_h);
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5;
            // Measuring from the pixel's centre keeps the result below the column count: at width
            // 100 with 10 columns, x = 99 gives 99.5 / 10, so cell 9.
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
                    // Squared distances sort like real ones without a root. The strict comparison
                    // leaves a tie with the seed met first.
                    if (d < best_d) best_d = d, best = i;
                }
            }
            row[x] = static_cast<std::uint32_t>(best);
        }
    }
    return raster;
}

void write_province_map(const World& world, const ProvinceRaster& raster, const OutputTree& game) {
    std::string csv = "province;red;green;blue;x;x\n";
    auto add_row = [&](std::uint32_t id, Rgb color, const std::string& name) {
        csv += std::to_string(id) + ";" + std::to_string(color.r) + ";" + std::to_string(color.g) + ";" +
               std::to_string(color.b) + ";" + name + ";x\n";
    };
    for (const Province& p : world.provinces) add_row(p.id, p.color, p.name);
    // Fills the table up to definition_rows with ids no pixel uses: 3 provinces and 5 rows add ids
    // 4 and 5.
    for (auto id = static_cast<std::uint32_t>(world.provinces.size()) + 1; id <= world.scale.definition_rows; ++id)
        add_row(id, province_color(id), "RNW");
    game.write("map/definition.csv", csv);

    const int w = world.scale.map_width, h = world.scale.map_height;
    BmpFile bmp(w, h, 24);
    for (int y = 0; y < h; ++y) {
        char* row = bmp.row(y);
        const std::uint32_t* cells = raster.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) {
            const Rgb c = world.provinces[cells[x]].color;
            // A 24-bit bitmap stores blue first; in another order the pixels would not match the
            // colours in definition.csv.
            row[3 * x] = static_cast<char>(c.b);
            row[3 * x + 1] = static_cast<char>(c.g);
            row[3 * x + 2] = static_cast<char>(c.r);
        }
    }
    game.write("map/provinces.bmp", bmp.bytes());
}

}  // namespace gen_install
