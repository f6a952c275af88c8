// Building the geography network level by level: superregions first, since
// each region looks up the superregion that claims it, then regions, then
// areas.
#include "geo_network.hpp"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/src/json_optional.hpp"
#include "gamedata/src/key_color.hpp"
#include "gamedata/src/province_ids.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"

namespace rk::map {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

// Key of a claimed block to the key of the block that claimed it first.
using Claims = std::unordered_map<std::string, std::string>;

// The keyed blocks of a layered file; none when it cannot be read.
std::vector<const ScriptEntry*> keyed_blocks(const std::optional<ScriptEntries>& file) {
    // The pointers refer to entries inside file, so the caller must keep the loaded script alive
    // while using them; passing a temporary would leave them dangling.
    std::vector<const ScriptEntry*> blocks;
    if (!file) return blocks;
    for (const ScriptEntry& entry : *file)
        if (entry.key && entry.value.is_block) blocks.push_back(&entry);
    return blocks;
}

void claim(Claims& claims, const std::vector<std::string>& claimed, const std::string& owner) {
    // try_emplace leaves an existing entry alone, which makes the first claim win: if r1 and then
    // r2 list area a, a stays with r1. Blocks must therefore be claimed in file order.
    for (const std::string& key : claimed) claims.try_emplace(key, owner);
}

std::optional<std::string> claimant(const Claims& claims, const std::string& key) {
    const auto found = claims.find(key);
    if (found == claims.end()) return std::nullopt;
    return found->second;
}

// The colour depends on nothing but the key, so it stays the same when blocks are moved or
// reordered.
gamefiles::Rgb hash_color_of(std::string_view key) { return gamedata::unpack_rgb(gamedata::key_color(key)); }

MonsoonRange read_monsoon_range(const ScriptEntries& block) {
    std::vector<std::string> words = gamefiles::first_keyless_values(block, 2);
    // Padding to two words makes both index accesses below valid; a block with a single word gives
    // that word as start and an empty end.
    words.resize(2);
    return {std::move(words[0]), std::move(words[1])};
}

std::vector<std::string> extra_region_keys(const ScriptEntries& block) {
    std::vector<std::string> keys;
    // The views point at keys stored in the block, which outlives this set, so no key is copied
    // just to detect repeats.
    std::unordered_set<std::string_view> seen;
    for (const ScriptEntry& entry : block) {
        // Each areas and monsoon entry is left out, even a second areas block that read_region
        // ignores. Keys areas, color, monsoon, color thus give just color.
        if (!entry.key || *entry.key == "areas" || *entry.key == "monsoon") continue;
        if (seen.insert(*entry.key).second) keys.push_back(*entry.key);
    }
    return keys;
}

// The entry must have a key and a block value, as keyed_blocks ensures, because the key is
// dereferenced unchecked. The superregion claims must already be complete, or the lookup would
// miss a parent.
GeoRegion read_region(const ScriptEntry& entry, const gamefiles::LocMap& loc, const Claims& superregions) {
    const auto& key = *entry.key;
    const ScriptEntries& block = entry.value.block;
    GeoRegion region;
    region.key = key;
    region.name = gamefiles::loc_or_humanized(loc, key);
    region.hash_color = hash_color_of(key);
    // Only the first areas entry counts, even when it is a scalar.
    if (const ScriptEntry* areas = gamefiles::find_entry(block, "areas"); areas && areas->value.is_block)
        region.areas = gamefiles::keyless_values(areas->value.block);
    region.superregion = claimant(superregions, key);
    // Unlike areas, each monsoon block counts, and file order is kept. An empty one still adds a
    // range with two empty texts, so has_monsoon becomes true.
    for (const ScriptEntry& item : block)
        if (item.key && *item.key == "monsoon" && item.value.is_block)
            region.monsoon.push_back(read_monsoon_range(item.value.block));
    // This is derived from the list and must come after the loop, so the flag and the ranges
    // cannot disagree.
    region.has_monsoon = !region.monsoon.empty();
    region.raw_extra = extra_region_keys(block);
    return region;
}

// Has the same needs as read_region: an entry from keyed_blocks, and region claims gathered from
// the whole region file.
GeoArea read_area(const ScriptEntry& entry, const gamefiles::LocMap& loc, const Claims& regions) {
    const auto& key = *entry.key;
    const ScriptEntries& block = entry.value.block;
    GeoArea area;
    area.key = key;
    area.name = gamefiles::loc_or_humanized(loc, key);
    if (const ScriptEntry* color = gamefiles::find_entry(block, "color"); color && color->value.is_block)
        area.color = gamefiles::parse_color_triple(color->value.block);
    // The hash colour is filled in even when the block has its own colour, so a consumer has a
    // colour in either case.
    area.hash_color = hash_color_of(key);
    area.provinces = gamedata::listed_province_ids(block);
    area.region = claimant(regions, key);
    return area;
}

}  // namespace

// Field names in this file's JSON are snake_case and match the struct members; renaming a member
// does not rename its JSON key, which is a separate literal.
void to_json(Json& j, const GeoArea& v) {
    j = Json::object();
    j["key"] = v.key;
    j["name"] = v.name;
    put_optional(j, "color", v.color);
    j["hash_color"] = v.hash_color;
    j["provinces"] = v.provinces;
    put_optional(j, "region", v.region);
    j["source_file"] = v.source_file;
}

void to_json(Json& j, const MonsoonRange& v) {
    j = Json::object();
    j["start"] = v.start;
    j["end"] = v.end;
}

void to_json(Json& j, const GeoRegion& v) {
    j = Json::object();
    j["key"] = v.key;
    j["name"] = v.name;
    j["hash_color"] = v.hash_color;
    j["areas"] = v.areas;
    put_optional(j, "superregion", v.superregion);
    j["has_monsoon"] = v.has_monsoon;
    j["monsoon"] = v.monsoon;
    j["raw_extra"] = v.raw_extra;
    j["source_file"] = v.source_file;
}

void to_json(Json& j, const GeoSuperregion& v) {
    j = Json::object();
    j["key"] = v.key;
    j["name"] = v.name;
    j["regions"] = v.regions;
    j["source_file"] = v.source_file;
}

void to_json(Json& j, const GeoNetwork& v) {
    j = Json::object();
    j["areas"] = v.areas;
    j["regions"] = v.regions;
    j["superregions"] = v.superregions;
    j["area_file"] = v.area_file;
    j["region_file"] = v.region_file;
    j["superregion_file"] = v.superregion_file;
}

// Parents are read before children, each level leaving a claims map for the next. If superregion s
// lists region r and r lists area a, r gets superregion s and a gets region r.
GeoNetwork read_geo_network(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    GeoNetwork network;
    Claims superregion_of_region;
    // The path comes from the network's own default, so the file loaded and the file reported in
    // the record are the same. The result is held in a named variable because the entry pointers
    // below refer into it.
    const auto superregion_file = gamefiles::load_layered_script(context, network.superregion_file);
    for (const ScriptEntry* entry : keyed_blocks(superregion_file)) {
        GeoSuperregion superregion;
        superregion.key = *entry->key;
        superregion.name = gamefiles::loc_or_humanized(loc, superregion.key);
        superregion.regions = gamefiles::keyless_values(entry->value.block);
        // Claiming must precede the move into the list, since the moved-from record no longer
        // holds a dependable key or region list.
        claim(superregion_of_region, superregion.regions, superregion.key);
        network.superregions.push_back(std::move(superregion));
    }

    Claims region_of_area;
    const auto region_file = gamefiles::load_layered_script(context, network.region_file);
    for (const ScriptEntry* entry : keyed_blocks(region_file)) {
        GeoRegion region = read_region(*entry, loc, superregion_of_region);
        // Areas are claimed by name whether or not the area file defines them; a claim without a
        // matching block is simply not looked up.
        claim(region_of_area, region.areas, region.key);
        network.regions.push_back(std::move(region));
    }

    const auto area_file = gamefiles::load_layered_script(context, network.area_file);
    for (const ScriptEntry* entry : keyed_blocks(area_file))
        network.areas.push_back(read_area(*entry, loc, region_of_area));
    return network;
}

}  // namespace rk::map
