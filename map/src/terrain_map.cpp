// The terrain class of every province from map/terrain.txt and
// map/terrain.bmp. The header is read in 64 bits with range checks, so no
// field of a damaged file can wrap an offset or a size; the pixel counters
// are kept per distinct id the pixels carry, so a huge id on the map costs
// nothing.
#include "terrain_map.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "gamedata/src/province_ids.hpp"
#include "gamefiles/src/huge_pages.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "little_endian.hpp"
#include "province_id_table.hpp"

namespace rk::map {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

constexpr std::string_view kTerrainBmp = "map/terrain.bmp";

using PaletteTable = std::array<std::optional<std::string>, 256>;
using OverrideTable = std::unordered_map<std::uint32_t, std::string>;

// The block of the first top-level entry keyed `key`, when that is a block.
const ScriptEntries* first_block(const ScriptEntries& entries, std::string_view key) {
    const ScriptEntry* entry = gamefiles::find_entry(entries, key);
    if (!entry || !entry->value.is_block) return nullptr;
    return &entry->value.block;
}

bool is_named_block(const ScriptEntry& entry) {
    return entry.key && entry.value.is_block && !entry.value.block.empty();
}

PaletteTable palette_table(const ScriptEntries& file) {
    PaletteTable palette;
    const ScriptEntries* terrain = first_block(file, "terrain");
    if (!terrain) return palette;
    for (const ScriptEntry& entry : *terrain) {
        if (!is_named_block(entry)) continue;
        const ScriptEntry* type = gamefiles::find_entry(entry.value.block, "type");
        if (!type || type->value.is_block) continue;
        const ScriptEntries* color = first_block(entry.value.block, "color");
        if (!color) continue;
        for (std::uint32_t index : gamedata::listed_province_ids(*color))
            if (index <= 255) palette[index] = type->value.scalar;
    }
    return palette;
}

OverrideTable override_table(const ScriptEntries& file) {
    OverrideTable overrides;
    const ScriptEntries* categories = first_block(file, "categories");
    if (!categories) return overrides;
    for (const ScriptEntry& entry : *categories) {
        if (!is_named_block(entry)) continue;
        const ScriptEntries* listed = first_block(entry.value.block, "terrain_override");
        if (!listed) continue;
        for (std::uint32_t id : gamedata::listed_province_ids(*listed)) overrides[id] = *entry.key;
    }
    return overrides;
}

std::int64_t read_i32_le(std::string_view bytes, std::size_t at) {
    return static_cast<std::int32_t>(read_le32(bytes, at));
}

// The palette index of every pixel's stored row, located and bounds-checked.
struct TerrainRows {
    std::string_view bytes;
    std::uint64_t offset = 0;
    std::uint64_t stride = 0;
    bool top_down = false;
    std::uint32_t height = 0;

    const unsigned char* row(std::uint32_t r) const {
        const std::uint64_t stored = top_down ? r : height - 1 - r;
        return reinterpret_cast<const unsigned char*>(bytes.data()) + offset + stored * stride;
    }
};

Result<TerrainRows> terrain_rows(std::string_view bytes, const ProvinceMap& map) {
    if (bytes.size() < 54 || bytes.substr(0, 2) != "BM") return fail("map/terrain.bmp is not a BMP");
    const std::uint64_t offset = read_le32(bytes, 10);
    const std::int64_t width = read_i32_le(bytes, 18);
    const std::int64_t height = read_i32_le(bytes, 22);
    const std::uint64_t bits = read_le16(bytes, 28);
    if (bits != 8) return fail("map/terrain.bmp is " + std::to_string(bits) + "bpp, expected 8bpp indexed");
    const std::int64_t magnitude = height < 0 ? -height : height;
    // A width of 0 or below, a height of 0 and a height of -2^31 (whose
    // magnitude has no 32-bit signed form) never match a map.
    if (width <= 0 || magnitude == 0 || height == INT32_MIN || width != std::int64_t{map.width} ||
        magnitude != std::int64_t{map.height})
        return fail("map/terrain.bmp " + std::to_string(width) + "x" + std::to_string(magnitude) +
                    " does not match provinces.bmp " + std::to_string(map.width) + "x" + std::to_string(map.height));
    TerrainRows rows{bytes, offset, (static_cast<std::uint64_t>(width) + 3) & ~std::uint64_t{3}, height < 0,
                     map.height};
    // Every stored row, padding included, lies before the end of the file.
    if (offset > bytes.size() || rows.stride * map.height > bytes.size() - offset)
        return fail("map/terrain.bmp pixel data is truncated");
    return rows;
}

// The palette index covering most pixels of each id the map carries, ties to
// the highest index. A first pass numbers the ids densely by first
// appearance, so that the counters are allocated once (growing them would
// copy and fault in megabytes); both passes look an id up once per run of
// equal ids.
std::vector<std::pair<std::uint32_t, std::uint8_t>> winning_indices(const ProvinceMap& map, const TerrainRows& rows) {
    ProvinceIdTable<std::uint32_t> dense;
    std::vector<std::uint32_t> ids;
    std::uint32_t last_id = kNoProvince;
    for (std::uint32_t id : map.ids) {
        if (id == last_id || id == kNoProvince) continue;
        last_id = id;
        if (dense.try_emplace(id, static_cast<std::uint32_t>(ids.size())).second) ids.push_back(id);
    }

    std::vector<std::uint32_t> counters;
    gamefiles::resize_on_huge_pages(counters, ids.size() * 256);
    last_id = kNoProvince;
    std::uint32_t* last_counters = nullptr;
    for (std::uint32_t r = 0; r < map.height; ++r) {
        const std::uint32_t* id_row = map.ids.data() + std::size_t{r} * map.width;
        const unsigned char* pixel_row = rows.row(r);
        for (std::uint32_t x = 0; x < map.width; ++x) {
            const std::uint32_t id = id_row[x];
            if (id == kNoProvince) continue;
            if (id != last_id) {
                last_id = id;
                last_counters = counters.data() + std::size_t{*dense.find(id)} * 256;
            }
            ++last_counters[pixel_row[x]];
        }
    }

    std::vector<std::pair<std::uint32_t, std::uint8_t>> winners;
    winners.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::uint32_t* count = counters.data() + i * 256;
        std::size_t best = 0;
        for (std::size_t index = 1; index < 256; ++index)
            if (count[index] >= count[best]) best = index;
        winners.emplace_back(ids[i], static_cast<std::uint8_t>(best));
    }
    return winners;
}

}  // namespace

Result<ProvinceTerrainMap> load_terrain_map(const gamefiles::GameContext& context, const ProvinceMap& map) {
    const std::optional<ScriptEntries> terrain_txt = gamefiles::load_layered_script(context, "map/terrain.txt");
    const PaletteTable palette = terrain_txt ? palette_table(*terrain_txt) : PaletteTable{};
    const OverrideTable overrides = terrain_txt ? override_table(*terrain_txt) : OverrideTable{};

    Result<std::string> bytes = gamefiles::read_layered_file(context, kTerrainBmp);
    if (!bytes) return bytes.failure();
    Result<TerrainRows> rows = terrain_rows(*bytes, map);
    if (!rows) return rows.failure();

    ProvinceTerrainMap terrain;
    for (const auto& [id, index] : winning_indices(map, *rows))
        if (palette[index]) terrain.auto_classes.emplace(id, *palette[index]);
    // An override wins over the bitmap, also for ids no pixel carries.
    for (const auto& [id, category] : overrides) terrain.classes.emplace(id, TerrainClass{category, true});
    for (const auto& [id, type] : terrain.auto_classes) terrain.classes.try_emplace(id, TerrainClass{type, false});
    terrain.water = map.water;
    return terrain;
}

Result<ProvinceTerrainMap> load_province_terrain(const gamefiles::GameContext& context) {
    auto map = cached_province_map(gamefiles::cache_key(context), context);
    if (!map) return map.failure();
    return load_terrain_map(context, **map);
}

}  // namespace rk::map
