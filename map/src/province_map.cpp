// The province map's build, its memo cache and its 16-bit id raster.
#include "province_map.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "bmp_decoder.hpp"
#include "core/src/fan_out.hpp"
#include "core/src/text_decode.hpp"
#include "gamedata/src/definitions.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamedata/src/water_provinces.hpp"
#include "gamefiles/src/huge_pages.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "image_codec.hpp"

namespace rk::map {

namespace {

constexpr std::string_view kBitmapFile = "map/provinces.bmp";
constexpr std::string_view kDefinitionFile = "map/definition.csv";

std::uint32_t color_key(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

// Colour key to id; a later row with the same colour replaces the earlier.
std::unordered_map<std::uint32_t, std::uint32_t> color_table(const std::vector<gamedata::DefinitionRow>& rows) {
    std::unordered_map<std::uint32_t, std::uint32_t> table;
    table.reserve(rows.size());
    for (const gamedata::DefinitionRow& row : rows) table[color_key(row.red, row.green, row.blue)] = row.id;
    return table;
}

// The passes over every pixel run on every core in pieces of this many
// pixels.
constexpr std::size_t kPiecePixels = std::size_t{1} << 18;

// The ids and their raster in one pass over the pixels. Neighbouring pixels
// mostly share a colour, so the table is asked once per run of equal colours.
void resolve_ids(ProvinceMap& map, const std::unordered_map<std::uint32_t, std::uint32_t>& table) {
    const auto& rgb = map.rgb;
    const std::size_t pixels = rgb.size() / 3;
    gamefiles::resize_on_huge_pages(map.ids, pixels);
    gamefiles::resize_on_huge_pages(map.id_raster, 8 + 2 * pixels);
    for (int i = 0; i < 4; ++i) {
        map.id_raster[i] = static_cast<std::uint8_t>(map.width >> (8 * i));
        map.id_raster[4 + i] = static_cast<std::uint8_t>(map.height >> (8 * i));
    }
    core::fan_out_ranges(pixels, kPiecePixels, [&](std::size_t begin, std::size_t end) {
        std::uint32_t* ids = map.ids.data();
        std::uint8_t* cell = map.id_raster.data() + 8 + 2 * begin;
        std::uint32_t last_key = 0xFFFFFFFF;
        std::uint32_t last_id = kNoProvince;
        std::uint16_t last_cell = 0;
        for (std::size_t i = begin; i < end; ++i, cell += 2) {
            const std::uint32_t key = color_key(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
            if (key != last_key) {
                const auto found = table.find(key);
                last_id = found == table.end() ? kNoProvince : found->second;
                last_cell = last_id < 65536 ? static_cast<std::uint16_t>(last_id) : 0;
                last_key = key;
            }
            ids[i] = last_id;
            cell[0] = static_cast<std::uint8_t>(last_cell);
            cell[1] = static_cast<std::uint8_t>(last_cell >> 8);
        }
    });
}

Result<gamefiles::ScriptEntries> read_default_map_entries(const gamefiles::GameContext& context) {
    Result<std::string> text = gamefiles::read_layered_file(context, "map/default.map");
    if (!text) return text.failure();
    core::decode_utf8_lossy_in_place(*text);
    return gamefiles::parse_script(*text);
}

// A BMP's header from its file's first bytes, and the file held open for
// its rows. The error is read_layered_file's, or the header's unwrapped.
struct OpenBmp {
    gamefiles::OpenFile file;
    std::string head;
    Result<BmpHeader> header = fail("");
};

Result<OpenBmp> open_bmp(const gamefiles::GameContext& context, std::string_view rel) {
    Result<gamefiles::OpenFile> file = gamefiles::open_layered_file(context, rel);
    if (!file) return file.failure();
    OpenBmp bmp{std::move(*file), {}};
    bmp.head.resize(std::min<std::uint64_t>(bmp.file.size(), kBmpHeadBytes));
    std::error_code error;
    if (!bmp.file.read_at(0, bmp.head, error)) return gamefiles::read_failure(rel, error);
    bmp.header = read_bmp_header(bmp.head, bmp.file.size());
    return bmp;
}

std::string bitmap_failure_prefix() { return "Failed to load " + std::string(kBitmapFile) + ": "; }

// The size the map declares: width and height of map/default.map when it
// gives both, else the size of map/terrain.bmp when that reads as a BMP;
// absent when neither says. A missing or damaged file is reported by its
// own reader, not here.
struct MapSize {
    std::uint32_t width = 0, height = 0;
    std::string_view source;
};

std::optional<MapSize> declared_map_size(const gamefiles::GameContext& context,
                                         const gamefiles::ScriptEntries* default_map) {
    if (default_map) {
        const std::optional<std::uint32_t> w = gamedata::first_number(*default_map, "width", gamedata::parse_u32);
        const std::optional<std::uint32_t> h = gamedata::first_number(*default_map, "height", gamedata::parse_u32);
        if (w && h) return MapSize{*w, *h, "the width and height of map/default.map"};
    }
    if (Result<OpenBmp> terrain = open_bmp(context, "map/terrain.bmp"); terrain && terrain->header)
        return MapSize{terrain->header->width, terrain->header->height, "the size of map/terrain.bmp"};
    return std::nullopt;
}

// The bitmap into map's size and pixels. It is checked against the map's
// size from its header, before its pixels are allocated; its rows are then
// read straight into the map's pixels, never held whole as the file's bytes.
Result<void> read_province_bitmap(const gamefiles::GameContext& context, const gamefiles::ScriptEntries* default_map,
                                  ProvinceMap& map) {
    Result<OpenBmp> bmp = open_bmp(context, kBitmapFile);
    if (!bmp) return bmp.failure();
    const std::string failed = bitmap_failure_prefix();
    const Result<BmpHeader>& header = bmp->header;
    if (!header) return fail(failed + header.error());
    if (const std::optional<MapSize> size = declared_map_size(context, default_map))
        if (header->width != size->width || header->height != size->height)
            return fail(failed + "the bitmap is " + std::to_string(header->width) + "x" +
                        std::to_string(header->height) + ", but the map is " + std::to_string(size->width) + "x" +
                        std::to_string(size->height) + " (" + std::string(size->source) + ")");
    if (auto refused = refuse_picture_size(header->width, header->height, PixelLayout::Rgb8, kAnySide))
        return fail(failed + refused->message);
    // Every pixel is written by the rows, so its bytes are not zeroed first.
    gamefiles::resize_on_huge_pages(map.rgb, std::size_t{header->width} * header->height * 3);
    const gamefiles::OpenFile& file = bmp->file;
    Result<void> decoded = decode_bmp_rows(
        *header, bmp->head,
        [&](std::uint64_t offset, std::span<std::uint8_t> into) -> Result<void> {
            std::error_code error;
            if (!file.read_at(offset, std::span(reinterpret_cast<char*>(into.data()), into.size()), error))
                return fail(error.message());
            return {};
        },
        PixelLayout::Rgb8, map.rgb);
    if (!decoded) return fail(failed + decoded.error());
    map.width = header->width;
    map.height = header->height;
    return {};
}

gamefiles::MemoCache<gamefiles::CacheKey, ProvinceMap>& province_map_cache() {
    static gamefiles::MemoCache<gamefiles::CacheKey, ProvinceMap> cache(gamefiles::CacheSlot::ProvinceMap);
    return cache;
}

}  // namespace

Result<ProvinceMap> load_province_map(const gamefiles::GameContext& context) {
    // default.map is read once, for the map's size and its water; a failure to read it is reported after the
    // bitmap's and the table's. The table does not wait for the bitmap's decoding.
    Result<gamefiles::ScriptEntries> default_map = fail("");
    ProvinceMap map;
    Result<void> image = fail("");
    Result<std::string> table_text = fail("");
    std::vector<gamedata::DefinitionRow> rows;
    std::unordered_map<std::uint32_t, std::uint32_t> colors;
    core::fan_out_items(2, [&](std::size_t part) {
        if (part == 0) {
            default_map = read_default_map_entries(context);
            image = read_province_bitmap(context, default_map ? &*default_map : nullptr, map);
            return;
        }
        table_text = gamefiles::read_layered_file(context, kDefinitionFile);
        if (!table_text) return;
        core::decode_utf8_lossy_in_place(*table_text);
        rows = gamedata::parse_definitions(*table_text);
        colors = color_table(rows);
    });
    if (!image) return image.failure();
    if (!table_text) return table_text.failure();
    if (rows.empty()) return fail("map/definition.csv contained no province definitions");

    if (!default_map) return default_map.failure();

    resolve_ids(map, colors);
    map.water = gamedata::water_province_set(*default_map);
    return map;
}

Result<BmpHeader> read_province_bitmap_header(const gamefiles::GameContext& context) {
    Result<OpenBmp> bmp = open_bmp(context, kBitmapFile);
    if (!bmp) return bmp.failure();
    if (!bmp->header) return fail(bitmap_failure_prefix() + bmp->header.error());
    return *bmp->header;
}

Result<WaterSet> read_default_map(const gamefiles::GameContext& context) {
    Result<gamefiles::ScriptEntries> entries = read_default_map_entries(context);
    if (!entries) return entries.failure();
    return gamedata::water_province_set(*entries);
}

Result<std::shared_ptr<const ProvinceMap>> cached_province_map(const gamefiles::CacheKey& key,
                                                               const gamefiles::GameContext& context) {
    return province_map_cache().get_or_try_compute(key, [&] { return load_province_map(context); });
}

Result<std::shared_ptr<const std::vector<std::uint8_t>>> province_id_raster(const gamefiles::GameContext& context) {
    Result<std::shared_ptr<const ProvinceMap>> map = cached_province_map(gamefiles::cache_key(context), context);
    if (!map) return map.failure();
    const std::shared_ptr<const ProvinceMap>& shared = *map;
    return std::shared_ptr<const std::vector<std::uint8_t>>(shared, &shared->id_raster);
}

}  // namespace rk::map
