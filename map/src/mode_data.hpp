// The classification behind a map-mode image: for one mode at one date the
// legend group or the number of every province, and its binary answer (a
// JSON header and one u16 per province id) that the map view recolours
// single provinces from.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "gamedata/src/definitions.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "goods_spawn_model.hpp"
#include "mode_row.hpp"

namespace rk::map {

// No group, no value, no province: wherever an id or index is 16 bits.
inline constexpr std::uint16_t kNoValue = 65535;

enum class MapModeKind : std::uint8_t { Raster, Categorical, Gradient };

struct ModeGroup {
    std::string key;
    std::string label;
    gamefiles::Rgb color;
    friend bool operator==(const ModeGroup&, const ModeGroup&) = default;
};

struct ModeStripe {
    std::uint32_t id = 0;
    gamefiles::Rgb color;
    friend bool operator==(const ModeStripe&, const ModeStripe&) = default;
};

struct ModeData {
    MapModeKind kind = MapModeKind::Raster;
    std::vector<ModeGroup> groups;
    // The highest id of map/definition.csv; 0 for a raster.
    std::uint32_t max_id = 0;
    // 10 for a gradient.
    std::optional<float> value_scale;
    std::vector<ModeStripe> stripes;
    // One per id 0..max_id; empty for a raster.
    std::vector<std::uint16_t> values;
};

// What a mode-data rule reads from: the definition rows with their largest
// id (already checked against kMaxModeDataId) besides the game.
struct DataSources {
    const gamefiles::GameContext& context;
    const gamefiles::LocMap& loc;
    // The user's culture colours; empty unless the row takes them.
    const std::map<std::string, gamefiles::Rgb>& user_colors;
    const gamefiles::GameDate& date;
    const std::vector<gamedata::DefinitionRow>& rows;
    std::uint32_t max_id = 0;
    // Fills the spawn model of the trade-goods mode; may be empty.
    const GoodsSpawnCompute& goods_spawn;
};

// The rules the rows of the mode table name.
namespace data_rules {
Result<ModeData> provinces(const MapMode& mode, const DataSources& in);
Result<ModeData> political(const MapMode& mode, const DataSources& in);
Result<ModeData> religion(const MapMode& mode, const DataSources& in);
Result<ModeData> culture(const MapMode& mode, const DataSources& in);
Result<ModeData> trade_goods(const MapMode& mode, const DataSources& in);
Result<ModeData> trade_nodes(const MapMode& mode, const DataSources& in);
Result<ModeData> development(const MapMode& mode, const DataSources& in);
Result<ModeData> areas(const MapMode& mode, const DataSources& in);
Result<ModeData> regions(const MapMode& mode, const DataSources& in);
// The colonial_membership of the mode's folder.
Result<ModeData> colonial(const MapMode& mode, const DataSources& in);
// The mode's zones of map/climate.txt.
Result<ModeData> zones(const MapMode& mode, const DataSources& in);
Result<ModeData> simple_terrain(const MapMode& mode, const DataSources& in);
}  // namespace data_rules

// u32 LE header length, the compact header {"kind","groups","maxId",
// "valueScale","stripes"}, then the values as u16 LE.
std::vector<std::uint8_t> encode_mode_data(const ModeData& data);

// The largest definition id whose values are allocated: 16,777,216 u16 are
// 32 MiB, far above any real map (the raster carries ids below 65536).
inline constexpr std::uint32_t kMaxModeDataId = 16'777'215;

// The data of a row of the mode table (null for an id outside it, `mode`
// naming it then): none for a row without a data rule, else its rule run over
// the definition rows.
Result<ModeData> build_row_mode_data(const MapMode* row, std::string_view mode, const gamefiles::GameContext& context,
                                     const gamefiles::LocMap& loc,
                                     const std::map<std::string, gamefiles::Rgb>& overrides,
                                     const gamefiles::GameDate& date, const GoodsSpawnCompute& goods_spawn);

// The trade-goods mode given the spawn model that groups its "unknown"
// provinces; build_mode_data passes the cached model of the date.
Result<ModeData> build_trade_goods_mode_data(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                             const gamefiles::GameDate& date, const GoodsSpawnModel& model);

}  // namespace rk::map
