// The geography of map/area.txt, map/region.txt and map/superregion.txt as
// one read-only record: areas with their provinces and region, regions with
// their areas, superregion and monsoons, superregions with their regions.
// Readers outside the map (goods spawns, trigger evaluation) take it too,
// with their own context and localisation. Read afresh on every call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::map {

struct GeoArea {
    std::string key;
    std::string name;
    // From the first color entry, when that is a readable colour block.
    std::optional<gamefiles::Rgb> color;
    gamefiles::Rgb hash_color;
    // In block order, repeats kept.
    std::vector<std::uint32_t> provinces;
    // The first region in file order that lists the area.
    std::optional<std::string> region;
    std::string source_file = "map/area.txt";
    friend bool operator==(const GeoArea&, const GeoArea&) = default;
};
void to_json(Json& j, const GeoArea& v);

// Month-and-day texts as written (year 00); "" where a word is missing.
struct MonsoonRange {
    std::string start;
    std::string end;
    friend bool operator==(const MonsoonRange&, const MonsoonRange&) = default;
};
void to_json(Json& j, const MonsoonRange& v);

struct GeoRegion {
    std::string key;
    std::string name;
    gamefiles::Rgb hash_color;
    // The first areas block's words, repeats kept.
    std::vector<std::string> areas;
    // The first superregion in file order that lists the region.
    std::optional<std::string> superregion;
    bool has_monsoon = false;
    std::vector<MonsoonRange> monsoon;
    // The block's other keys, each once, in first-seen order.
    std::vector<std::string> raw_extra;
    std::string source_file = "map/region.txt";
    friend bool operator==(const GeoRegion&, const GeoRegion&) = default;
};
void to_json(Json& j, const GeoRegion& v);

struct GeoSuperregion {
    std::string key;
    std::string name;
    std::vector<std::string> regions;
    std::string source_file = "map/superregion.txt";
    friend bool operator==(const GeoSuperregion&, const GeoSuperregion&) = default;
};
void to_json(Json& j, const GeoSuperregion& v);

struct GeoNetwork {
    // One record per keyed top-level block, in file order.
    std::vector<GeoArea> areas;
    std::vector<GeoRegion> regions;
    std::vector<GeoSuperregion> superregions;
    std::string area_file = "map/area.txt";
    std::string region_file = "map/region.txt";
    std::string superregion_file = "map/superregion.txt";
};
void to_json(Json& j, const GeoNetwork& v);

// Never fails: a missing or unreadable file leaves its level empty; names
// come from loc.
GeoNetwork read_geo_network(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

}  // namespace rk::map
