// The province map: map/provinces.bmp with every pixel resolved to a province
// id through map/definition.csv, and the water provinces of map/default.map.
// Every map image, terrain class, coastal scan and adjacency stands on it.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "bmp_decoder.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/huge_pages.hpp"

namespace rk::map {

// The id of a pixel whose colour no accepted definition line gives.
inline constexpr std::uint32_t kNoProvince = 0xFFFFFFFF;

using WaterSet = std::unordered_set<std::uint32_t>;

struct ProvinceMap {
    // width × height ids, row by row from the top-left pixel.
    gamefiles::UninitialisedVector<std::uint32_t> ids;
    // The decoded bitmap, 3 bytes (red, green, blue) per pixel, same order:
    // the province-colours mode shows it, and reading it again would cost that
    // mode's cold image a second decode.
    gamefiles::UninitialisedVector<std::uint8_t> rgb;
    // The ids as province_id_raster answers them, written once with the map.
    std::vector<std::uint8_t> id_raster;
    WaterSet water;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The compute step of cached_province_map; every other user asks the cache.
// The bitmap is read as a BMP and must have the map's size: the width and
// height of map/default.map, or else the size of map/terrain.bmp.
Result<ProvinceMap> load_province_map(const gamefiles::GameContext& context);

// The header of map/provinces.bmp from the file's first bytes, checked as
// the map checks it, for a reader that needs the map's size alone (the trade
// network's coordinates). The read's error, or "Failed to load
// map/provinces.bmp: {}" with the BMP reader's reason.
Result<BmpHeader> read_province_bitmap_header(const gamefiles::GameContext& context);

// The ids of the first top-level sea_starts and the first lakes block.
// Fails with read_layered_file's message when the file cannot be read.
Result<WaterSet> read_default_map(const gamefiles::GameContext& context);

Result<std::shared_ptr<const ProvinceMap>> cached_province_map(const gamefiles::CacheKey& key,
                                                               const gamefiles::GameContext& context);

// width, height (u32 LE), then one u16 LE per pixel: the id when below
// 65536, else 0 (undefined pixels too). 8 + 2 × width × height bytes, shared
// with the cached province map, so an answer neither builds nor copies them.
Result<std::shared_ptr<const std::vector<std::uint8_t>>> province_id_raster(const gamefiles::GameContext& context);

}  // namespace rk::map
