// The terrain of the map's pixels: the palette index each pixel of
// map/terrain.bmp carries, with the types those indices stand for (the
// terrain block of map/terrain.txt). A province's pixels mix two or three
// indices, now and then two of the same type, so only a count per index
// tells which one covers most of it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "world.hpp"

namespace gen_install {

namespace {

// A block of the terrain block: its key, its type and the indices it names.
struct TerrainEntry {
    const char* key;
    const char* type;
    std::vector<int> indices;
    // The palette colour of its indices.
    Rgb color;
};

// Index 15 is the open sea and 17 the lakes, as in the game's own bitmap.
// Index 42 is named but painted nowhere.
const std::vector<TerrainEntry> kEntries = {
    {"grasslands", "grasslands", {0, 1}, {86, 124, 27}},
    {"farmlands", "farmlands", {2}, {130, 160, 60}},
    {"farmlands_irrigated", "farmlands", {3}, {140, 170, 70}},
    {"forest", "forest", {4, 5}, {31, 60, 1}},
    {"woods", "woods", {6}, {60, 100, 40}},
    {"hills", "hills", {7, 8}, {150, 120, 80}},
    {"mountain", "mountain", {9, 10, 42}, {110, 100, 95}},
    {"desert", "desert", {11, 12}, {230, 210, 130}},
    {"marsh", "marsh", {13}, {70, 150, 140}},
    {"steppe", "steppe", {14}, {180, 190, 120}},
    {"ocean", "ocean", {15}, {8, 31, 130}},
    {"jungle", "jungle", {16}, {30, 80, 30}},
    {"inland_ocean_17", "inland_ocean", {17}, {55, 90, 220}},
    {"drylands", "drylands", {18}, {200, 160, 100}},
    {"savannah", "savannah", {19}, {200, 200, 90}},
    {"highlands", "highlands", {20}, {175, 130, 75}},
    {"glacier", "glacier", {21}, {235, 235, 235}},
    // Two types the map colours do not know, as mods add their own.
    {"tundra", "tundra", {22, 23}, {160, 170, 160}},
    {"heathland", "heathland", {24}, {140, 110, 130}},
    {"coastline", "coastline", {25}, {120, 175, 150}},
};

constexpr int kOceanIndex = 15;
constexpr int kLakeIndex = 17;

// The indices a land province may be painted with, by its distance from the
// equator (0 at the equator, 1 at the top and bottom edges).
std::vector<int> indices_near(double from_equator) {
    if (from_equator > 0.84) return {21, 22, 23, 14};
    if (from_equator > 0.6) return {22, 23, 4, 5, 14, 6, 24};
    if (from_equator < 0.12) return {16, 19, 13, 16};
    if (from_equator < 0.3) return {11, 12, 18, 14, 19};
    return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 24, 25};
}

// The indices of one province and the shares of its pixels they get, in
// 1/65536.
struct ProvinceTerrain {
    std::uint8_t first = 0, second = 0, third = 0;
    std::uint32_t first_share = 65536, second_share = 0;
};

ProvinceTerrain province_terrain(const World& world, const Province& p, Random& random) {
    if (p.sea) {
        const std::uint8_t index = is_lake(p) ? kLakeIndex : kOceanIndex;
        return ProvinceTerrain{index, index, index, 65536, 0};
    }
    const double lat = p.seed_y / world.scale.map_height;
    const std::vector<int> choices = indices_near(std::abs(lat - 0.52) / 0.52);
    ProvinceTerrain t;
    t.first = static_cast<std::uint8_t>(random.pick(choices));
    t.second = static_cast<std::uint8_t>(random.pick(choices));
    t.third = static_cast<std::uint8_t>(random.pick(choices));
    // The first index covers 30% to 75% of the province; the rest is split
    // between the other two, so the first is not always the largest.
    t.first_share = static_cast<std::uint32_t>(65536 * (0.3 + 0.45 * random.unit()));
    t.second_share = static_cast<std::uint32_t>((65536 - t.first_share) * random.unit());
    return t;
}

// A hash of a 4 x 4 block of pixels, 16 bits, so that the indices form
// small patches rather than noise.
std::uint32_t patch_hash(int x, int y) {
    std::uint32_t v = static_cast<std::uint32_t>(x >> 2) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y >> 2) * 0x85EBCA77u;
    v ^= v >> 15;
    v *= 0x2C1B3C6Du;
    v ^= v >> 12;
    return v & 0xFFFF;
}

}  // namespace

const std::vector<std::string>& terrain_palette_categories() {
    static const std::vector<std::string> categories = [] {
        std::vector<std::string> keys;
        for (const TerrainEntry& entry : kEntries)
            if (std::find(keys.begin(), keys.end(), entry.type) == keys.end()) keys.push_back(entry.type);
        return keys;
    }();
    return categories;
}

std::string terrain_block_text() {
    std::string t = "# The palette indices of terrain.bmp and the category each belongs to\nterrain = {\n";
    for (const TerrainEntry& entry : kEntries) {
        std::string indices;
        for (int index : entry.indices) indices += " " + std::to_string(index);
        const std::string key = entry.key;
        if (key == "ocean" || key == "inland_ocean_17") {
            // The water entries as the game writes them, over several lines.
            t += "\t" + key + " = {\n\t\ttype = " + entry.type + "\n\t\tcolor = {" + indices +
                 " }\n\t\tsound_type = sea\n\t}\n";
        } else {
            t += "\t" + key + " = { type = " + entry.type + " color = {" + indices + " } }\n";
        }
    }
    return t + "}\n";
}

void write_terrain_bitmap(const World& world, const ProvinceRaster& raster, const OutputTree& game) {
    Random random{world.seed ^ 0x5445524Eull};
    std::vector<ProvinceTerrain> terrain;
    terrain.reserve(world.provinces.size());
    for (const Province& p : world.provinces) terrain.push_back(province_terrain(world, p, random));

    std::string palette = grey_palette();
    for (const TerrainEntry& entry : kEntries)
        for (int index : entry.indices) {
            palette[4 * index] = static_cast<char>(entry.color.b);
            palette[4 * index + 1] = static_cast<char>(entry.color.g);
            palette[4 * index + 2] = static_cast<char>(entry.color.r);
        }

    const int w = world.scale.map_width, h = world.scale.map_height;
    BmpFile bmp(w, h, 8, palette);
    for (int y = 0; y < h; ++y) {
        char* row = bmp.row(y);
        const std::uint32_t* cells = raster.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) {
            const ProvinceTerrain& t = terrain[cells[x]];
            const std::uint32_t u = patch_hash(x, y);
            row[x] = static_cast<char>(u < t.first_share ? t.first : u < t.first_share + t.second_share ? t.second : t.third);
        }
    }
    game.write("map/terrain.bmp", bmp.bytes());
}

}  // namespace gen_install
