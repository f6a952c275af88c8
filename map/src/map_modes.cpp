/*
 * A constant table with one row for each map mode, and the lookups that answer from it. A mode's
 * id is matched against the rows, and the row found supplies the colour rule or the data rule to
 * run, so no function here switches over ids. Colours are run from here directly, while data goes
 * through build_row_mode_data, which first reads the definition table. The table has static
 * storage and is never written, so the spans and pointers handed out stay valid for the whole run.
 */
#include "map_modes.hpp"

#include <algorithm>

namespace rk::map {

namespace {

namespace c = color_rules;
namespace d = data_rules;

// Each row sets what differs from the defaults of MapMode.
constexpr MapMode kModes[] = {
    {.id = "provinces", .label = "Provinces", .colors = c::none, .data = d::provinces},
    {.id = "political", .label = "Political", .dated = true, .indexed = true, .colors = c::political,
     .data = d::political},
    {.id = "religion", .label = "Religion", .dated = true, .indexed = true, .colors = c::religion,
     .data = d::religion},
    {.id = "culture", .label = "Culture", .dated = true, .indexed = true, .user_colors = true, .colors = c::culture,
     .data = d::culture},
    {.id = "trade_goods", .label = "Trade Goods", .dated = true, .indexed = true, .colors = c::trade_goods,
     .data = d::trade_goods},
    {.id = "trade_nodes", .label = "Trade Nodes", .indexed = true, .colors = c::trade_nodes, .data = d::trade_nodes},
    {.id = "development", .label = "Development", .dated = true, .colors = c::development, .data = d::development},
    {.id = "areas", .label = "Areas", .indexed = true, .colors = c::areas, .data = d::areas},
    {.id = "regions", .label = "Regions", .indexed = true, .colors = c::regions, .data = d::regions},
    {.id = "colonial_regions", .label = "Colonial Regions", .indexed = true, .folder = "common/colonial_regions",
     .colors = c::colonial, .data = d::colonial},
    {.id = "trade_companies", .label = "Trade Companies", .indexed = true, .folder = "common/trade_companies",
     .colors = c::colonial, .data = d::colonial},
    {.id = "climate", .label = "Climate", .zones = kClimateZones, .default_land = kClimateLandColor,
     .colors = c::zones, .data = d::zones},
    {.id = "winter", .label = "Winter", .zones = kWinterZones, .colors = c::zones, .data = d::zones},
    {.id = "simple_terrain", .label = "Simple Terrain", .indexed = true, .colors = c::simple_terrain,
     .data = d::simple_terrain},
    {.id = "terrain", .label = "Terrain", .view_only = true, .image = ModeImage::FileBitmap,
     .file = "map/terrain.bmp"},
    {.id = "heightmap", .label = "Heightmap", .view_only = true, .image = ModeImage::FileBitmap,
     .file = "map/heightmap.bmp"},
    {.id = "province_colors", .label = "Province Colors", .image = ModeImage::ProvinceBitmap},
};

}  // namespace

// Starts from a fresh object, so whatever j held before is gone. The zones, folder, file and rules
// of a row are left out.
void to_json(Json& j, const MapMode& mode) {
    j = Json::object();
    j["id"] = mode.id;
    j["label"] = mode.label;
    j["viewOnly"] = mode.view_only;
    j["dated"] = mode.dated;
    j["indexed"] = mode.indexed;
    j["userColors"] = mode.user_colors;
}

std::span<const MapMode> map_modes() { return kModes; }

// A linear search. The pointer leads into kModes itself, so it is not the caller's to free.
const MapMode* find_map_mode(std::string_view id) {
    const auto* found = std::find_if(std::begin(kModes), std::end(kModes), [&](const MapMode& m) { return m.id == id; });
    return found != std::end(kModes) ? found : nullptr;
}

bool is_map_mode(std::string_view id) { return find_map_mode(id) != nullptr; }

Result<ModeColors> mode_colors(const gamefiles::GameContext& context, const ProvinceMap& map, std::string_view mode,
                               const gamefiles::GameDate& date) {
    const MapMode* row = find_map_mode(mode);
    // A row that names no colour rule, such as terrain, gets the same message as an unknown id.
    // The provinces mode passes, since its rule exists and answers with an empty ModeColors.
    if (!row || !row->colors) return fail("Unknown map mode: " + std::string(mode));
    Result<ModeColors> colors = row->colors(*row, ColorSources{context, map, date});
    // The rules leave default_land alone, so the row decides it here, after the rule has run. The
    // climate row brings a land colour of its own this way. A failed result holds no colours to
    // write to.
    if (colors) colors->default_land = row->default_land;
    return colors;
}

Result<ModeData> build_mode_data(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                 std::string_view mode, const std::map<std::string, gamefiles::Rgb>& overrides,
                                 const gamefiles::GameDate& date, const GoodsSpawnCompute& goods_spawn) {
    // A null row is passed on as it is: build_row_mode_data reports the unknown mode itself, after
    // the definition table was read, and needs the id for its message.
    return build_row_mode_data(find_map_mode(mode), mode, context, loc, overrides, date, goods_spawn);
}

}  // namespace rk::map
