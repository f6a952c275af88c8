// map/adjacencies.csv of the game, and the mod's copy of it with CRLF line
// ends: about one row per five provinces, mostly sea straits between coastal
// provinces found on the raster, then land links and canals, shaped like
// the game's table (a comment line under the header, uneven comments, one
// with a letter outside ASCII, the end marker and a line after it).
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "world.hpp"

namespace gen_install {

namespace {

// Each land province touching the sea (right or down on the raster), with
// the first sea province it was seen touching, by the x of its seed.
std::vector<std::pair<std::uint32_t, std::uint32_t>> coast_with_sea(const World& world, const ProvinceRaster& raster) {
    const int w = world.scale.map_width, h = world.scale.map_height;
    std::vector<std::uint32_t> sea_of(world.provinces.size(), 0);
    auto touch = [&](std::uint32_t a, std::uint32_t b) {
        const Province& pa = world.provinces[a];
        const Province& pb = world.provinces[b];
        if (pa.sea == pb.sea || is_lake(pa) || is_lake(pb)) return;
        const Province& land = pa.sea ? pb : pa;
        const Province& sea = pa.sea ? pa : pb;
        if (sea_of[land.id - 1] == 0) sea_of[land.id - 1] = sea.id;
    };
    for (int y = 0; y < h; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t here = raster[row + x];
            if (x + 1 < w && raster[row + x + 1] != here) touch(here, raster[row + x + 1]);
            if (y + 1 < h && raster[row + w + x] != here) touch(here, raster[row + w + x]);
        }
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> coast;
    for (const Province& p : world.provinces)
        if (sea_of[p.id - 1]) coast.emplace_back(p.id, sea_of[p.id - 1]);
    std::sort(coast.begin(), coast.end(), [&](const auto& a, const auto& b) {
        const float ax = world.provinces[a.first - 1].seed_x, bx = world.provinces[b.first - 1].seed_x;
        return ax != bx ? ax < bx : a.first < b.first;
    });
    return coast;
}

std::string row_text(std::uint32_t from, std::uint32_t to, const std::string& kind, long long through,
                     const std::string& pixels, const std::string& comment) {
    return std::to_string(from) + ";" + std::to_string(to) + ";" + kind + ";" + std::to_string(through) + ";" + pixels +
           ";" + comment + "\n";
}

// Most rows leave the pixels to the game; a few give them, some as empty
// fields as hand-edited tables do.
std::string pixel_fields(Random& random, const Province& from, const Province& to) {
    if (random.chance(0.8)) return "-1;-1;-1;-1";
    if (random.chance(0.3)) return ";;;";
    return std::to_string(static_cast<int>(from.seed_x)) + ";" + std::to_string(static_cast<int>(from.seed_y)) + ";" +
           std::to_string(static_cast<int>(to.seed_x)) + ";" + std::to_string(static_cast<int>(to.seed_y));
}

std::string comment_text(Random& random, const Province& from, const Province& to) {
    switch (random.below(6)) {
        case 0:
            return "";
        case 1:
            return from.name + "-" + to.name;
        case 2:
            return "Strait of " + make_name(random);
        case 3:
            return make_words(random, 1 + static_cast<int>(random.below(6)));
        case 4:
            return from.name + " - " + to.name + " ";
        default:
            return to.name;
    }
}

}  // namespace

void write_adjacencies(const World& world, const ProvinceRaster& raster, const OutputTree& game,
                       const OutputTree& mod) {
    Random random{world.seed ^ 0x4144434Aull};
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> coast = coast_with_sea(world, raster);
    const std::size_t straits = world.provinces.size() / 6;
    const std::size_t links = world.provinces.size() / 54 + 1;

    std::string t = "From;To;Type;Through;start_x;start_y;stop_x;stop_y;Comment\n";
    t += "# Sea straits along the coast\n";
    // Coastal neighbours along the coast first, then ever farther apart.
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
    std::size_t written = 0;
    for (std::size_t step = 1; step < coast.size() && written < straits; ++step) {
        for (std::size_t i = 0; i + step < coast.size() && written < straits; ++i) {
            const auto [a, sea] = coast[i];
            const std::uint32_t b = coast[i + step].first;
            if (!seen.insert({std::min(a, b), std::max(a, b)}).second) continue;
            const Province& from = world.provinces[a - 1];
            const Province& to = world.provinces[b - 1];
            std::string comment =
                written == 3 ? to_windows_1252("\xC3\x98resund " + from.name) : comment_text(random, from, to);
            t += row_text(a, b, "sea", sea, pixel_fields(random, from, to), comment);
            ++written;
        }
    }
    t += "# Land links and canals\n";
    const std::uint32_t columns = static_cast<std::uint32_t>(world.scale.grid_columns);
    for (std::size_t n = 0; n < links; ++n) {
        const Province& from = world.provinces[random.below(static_cast<std::uint32_t>(world.provinces.size()))];
        const std::uint32_t to_id = from.id + 2 * columns;
        if (from.sea || to_id > world.provinces.size() || world.provinces[to_id - 1].sea) continue;
        const Province& to = world.provinces[to_id - 1];
        if (n % 4 == 0 && !coast.empty())
            t += row_text(from.id, to.id, "canal", coast[n % coast.size()].second, pixel_fields(random, from, to),
                          "Canal of " + from.name);
        else
            t += row_text(from.id, to.id, "land", -1, "-1;-1;-1;-1", comment_text(random, from, to));
    }
    t += "-1;-1;;-1;-1;-1;-1;-1;-1;\n";
    t += "# rows past the end marker are not read\n";
    game.write("map/adjacencies.csv", t);
    mod.write("map/adjacencies.csv", with_crlf(t));
}

}  // namespace gen_install
