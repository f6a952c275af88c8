// The terrain class of every province from map/terrain.txt and
// map/terrain.bmp. The bitmap's indices come from the one BMP reader, which
// checks every header field against the file; the pixel counters
// are kept per distinct id the pixels carry, so a huge id on the map costs
// nothing.
#include "terrain_map.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/src/fan_out.hpp"
#include "gamedata/src/province_ids.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "bmp_decoder.hpp"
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

// The stored palette indices through the one BMP reader, so the file is
// refused as the terrain map mode refuses it; then checked against the
// province map's size.
Result<BmpIndexRows> terrain_rows(std::string_view bytes, const ProvinceMap& map) {
    Result<BmpIndexRows> rows = read_bmp_indices(bytes);
    if (!rows) return fail("Failed to load " + std::string(kTerrainBmp) + ": " + rows.error());
    const BmpHeader& header = rows->header;
    if (header.width != map.width || header.height != map.height)
        return fail("map/terrain.bmp " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                    " does not match provinces.bmp " + std::to_string(map.width) + "x" + std::to_string(map.height));
    return rows;
}

// The rows are counted on every core in pieces of this many rows, and the
// ids' votes summed in pieces of this many ids.
constexpr std::size_t kPieceRows = 64;
constexpr std::size_t kPieceIds = 256;

// The pixels of one piece of rows: its ids in the order they first appear
// there, and each id's votes (palette index, pixels) for the indices it
// covers, so that memory follows the runs of pixels, not ids times indices.
struct PieceCounts {
    struct Vote {
        std::uint8_t index;
        std::uint32_t pixels;
    };
    std::vector<std::uint32_t> ids;
    std::vector<std::size_t> first_vote;  // per id, then the end
    std::vector<Vote> votes;
};

// Provinces and terrain both come in runs of pixels, so a run of one id and
// one index is counted once and an id is looked up once per run.
void count_piece(const ProvinceMap& map, const BmpIndexRows& rows, std::size_t first_row, std::size_t end_row,
                 PieceCounts& piece) {
    std::unordered_map<std::uint32_t, std::uint32_t> slot;
    std::unordered_map<std::uint64_t, std::uint32_t> pixels;  // slot * 256 + index
    std::uint32_t last_id = kNoProvince;
    std::uint64_t last_key = 0;
    for (std::size_t r = first_row; r < end_row; ++r) {
        const std::uint32_t* id_row = map.ids.data() + r * map.width;
        const unsigned char* pixel_row = rows.row(static_cast<std::uint32_t>(r));
        for (std::uint32_t x = 0, end = 0; x < map.width; x = end) {
            const std::uint32_t id = id_row[x];
            const unsigned char index = pixel_row[x];
            for (end = x + 1; end < map.width && id_row[end] == id && pixel_row[end] == index;) ++end;
            if (id == kNoProvince) continue;
            if (id != last_id) {
                last_id = id;
                const auto [found, added] = slot.try_emplace(id, static_cast<std::uint32_t>(piece.ids.size()));
                if (added) piece.ids.push_back(id);
                last_key = std::uint64_t{found->second} * 256;
            }
            pixels[last_key + index] += end - x;
        }
    }
    std::vector<std::pair<std::uint64_t, std::uint32_t>> sorted(pixels.begin(), pixels.end());
    pixels = {};
    std::sort(sorted.begin(), sorted.end());
    piece.first_vote.assign(piece.ids.size() + 1, 0);
    piece.votes.reserve(sorted.size());
    for (const auto& [key, count] : sorted) {
        ++piece.first_vote[key / 256 + 1];
        piece.votes.push_back({static_cast<std::uint8_t>(key % 256), count});
    }
    for (std::size_t i = 1; i < piece.first_vote.size(); ++i) piece.first_vote[i] += piece.first_vote[i - 1];
}

// The palette index covering most pixels of each id the map carries, ties to
// the highest index, the ids in the order they first appear on the map. The
// pieces are taken in row order, so that order is the one of a single pass;
// each id's votes are then summed over the pieces it appears in, the ids
// again spread over the cores.
std::vector<std::pair<std::uint32_t, std::uint8_t>> winning_indices(const ProvinceMap& map, const BmpIndexRows& rows) {
    std::vector<PieceCounts> pieces((map.height + kPieceRows - 1) / kPieceRows);
    core::fan_out_ranges(map.height, kPieceRows, [&](std::size_t first_row, std::size_t end_row) {
        count_piece(map, rows, first_row, end_row, pieces[first_row / kPieceRows]);
    });

    // Each id's vote lists, the ids numbered by first appearance.
    using Votes = std::pair<const PieceCounts::Vote*, const PieceCounts::Vote*>;
    ProvinceIdTable<std::uint32_t> dense;
    std::vector<std::uint32_t> ids;
    std::vector<std::uint32_t> parts_of;  // the id of each list, pieces in order
    for (const PieceCounts& piece : pieces) {
        for (std::uint32_t id : piece.ids) {
            const auto [slot, added] = dense.try_emplace(id, static_cast<std::uint32_t>(ids.size()));
            if (added) ids.push_back(id);
            parts_of.push_back(*slot);
        }
    }
    std::vector<std::size_t> first_part(ids.size() + 1, 0);
    for (std::uint32_t at : parts_of) ++first_part[at + 1];
    for (std::size_t i = 1; i < first_part.size(); ++i) first_part[i] += first_part[i - 1];
    std::vector<Votes> parts(parts_of.size());
    std::vector<std::size_t> next(first_part.begin(), first_part.end() - 1);
    std::size_t list = 0;
    for (const PieceCounts& piece : pieces)
        for (std::size_t i = 0; i < piece.ids.size(); ++i)
            parts[next[parts_of[list++]]++] = {piece.votes.data() + piece.first_vote[i],
                                                piece.votes.data() + piece.first_vote[i + 1]};

    std::vector<std::pair<std::uint32_t, std::uint8_t>> winners(ids.size());
    core::fan_out_ranges(ids.size(), kPieceIds, [&](std::size_t begin, std::size_t end) {
        std::array<std::uint32_t, 256> count;
        for (std::size_t at = begin; at < end; ++at) {
            count.fill(0);
            for (std::size_t p = first_part[at]; p < first_part[at + 1]; ++p)
                for (const PieceCounts::Vote* vote = parts[p].first; vote != parts[p].second; ++vote)
                    count[vote->index] += vote->pixels;
            std::size_t best = 0;
            for (std::size_t index = 1; index < 256; ++index)
                if (count[index] >= count[best]) best = index;
            winners[at] = {ids[at], static_cast<std::uint8_t>(best)};
        }
    });
    return winners;
}

}  // namespace

Result<ProvinceTerrainMap> load_terrain_map(const gamefiles::GameContext& context, const ProvinceMap& map) {
    const std::optional<ScriptEntries> terrain_txt = gamefiles::load_layered_script(context, "map/terrain.txt");
    const PaletteTable palette = terrain_txt ? palette_table(*terrain_txt) : PaletteTable{};
    const OverrideTable overrides = terrain_txt ? override_table(*terrain_txt) : OverrideTable{};

    Result<std::string> bytes = gamefiles::read_layered_file(context, kTerrainBmp);
    if (!bytes) return bytes.failure();
    Result<BmpIndexRows> rows = terrain_rows(*bytes, map);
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
