// Small province maps written into a temporary game tree: provinces.bmp
// painted from ids row by row, the definition lines of those ids and the
// water provinces in map/default.map.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"
#include "map/tests/test_bitmaps.hpp"

namespace rk::trade::test {

// Id 0 is painted black, a colour no line defines.
inline void write_province_map(const gamefiles::test::TempTree& t, std::uint32_t width,
                               const std::vector<std::uint32_t>& ids, const std::vector<std::uint32_t>& water,
                               const std::string& layer = "game") {
    std::vector<std::uint8_t> rgb;
    std::set<std::uint32_t> defined;
    for (std::uint32_t id : ids) {
        const bool painted = id != 0;
        rgb.push_back(painted ? static_cast<std::uint8_t>(id) : 0);
        rgb.push_back(painted ? static_cast<std::uint8_t>(id >> 8) : 0);
        rgb.push_back(painted ? static_cast<std::uint8_t>((id >> 16) + 1) : 0);
        if (painted) defined.insert(id);
    }
    const auto height = static_cast<std::uint32_t>(ids.size() / width);
    t.write(layer + "/map/provinces.bmp", map::test::bmp_rgb(width, height, rgb));
    std::string definitions = "province;red;green;blue;x;x\n";
    for (std::uint32_t id : defined)
        definitions += std::to_string(id) + ";" + std::to_string(id & 0xFF) + ";" + std::to_string((id >> 8) & 0xFF) +
                       ";" + std::to_string((id >> 16) + 1) + ";P" + std::to_string(id) + ";x\n";
    t.write(layer + "/map/definition.csv", definitions);
    std::string seas = "sea_starts = {";
    for (std::uint32_t id : water) seas += " " + std::to_string(id);
    t.write(layer + "/map/default.map", seas + " }\n");
}

}  // namespace rk::trade::test
