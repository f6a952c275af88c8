// The province table of map/definition.csv as its rows stand (file order,
// duplicates kept), and the province list the editor searches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"

namespace rk::gamedata {

struct DefinitionRow {
    std::uint32_t id = 0;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    // Trimmed; empty when the line has only four fields.
    std::string name;
    friend bool operator==(const DefinitionRow&, const DefinitionRow&) = default;
};

// One row per accepted line of the table's decoded text, in line order:
// at least four ";" fields, the id and three colour bytes trimmed and
// parsed (one "+" allowed); any other line, the header too, is skipped.
std::vector<DefinitionRow> parse_definitions(std::string_view text);

// max_provinces of map/default.map: the game loads the provinces whose id
// lies below it and leaves the table's rows at or above it out (reserve rows
// a mod keeps for provinces it has not drawn yet). Absent when the file, the
// key or the number is missing: every row counts then. A quoted number padded
// with blanks counts.
std::optional<std::uint32_t> read_max_provinces(const gamefiles::GameContext& context);

// Whether the game loads province `id` under that bound.
bool loaded_by_game(std::uint32_t id, std::optional<std::uint32_t> max_provinces);

// Which rows of the table a reader takes: the provinces the game loads (for
// lists, checks and map modes), or every row, reserve rows too (for what
// edits the table itself, where ids and colours must stay distinct).
enum class DefinitionRows { Loaded, WithReserve };

// parse_definitions of the layered table, the reserve rows left out unless
// asked for. A missing or unreadable table gives no rows.
std::vector<DefinitionRow> load_definitions(const gamefiles::GameContext& context, DefinitionRows which);

// Fails "Province {id} is not on the map: map/definition.csv has no row for
// it" unless a row of the layered table has the id: for a scaffold that
// writes a province id the user picked.
Result<void> check_province_on_map(const gamefiles::GameContext& context, std::uint32_t id);

struct ProvinceListEntry {
    std::uint32_t id = 0;
    std::string name;
};
void to_json(Json& j, const ProvinceListEntry& v);

// The PROV{id} text when present and not empty, else the row's name, else
// "Province {id}".
ProvinceListEntry province_list_entry(DefinitionRow&& row, const gamefiles::LocMap& loc);

// Every row of the table the game loads as a list entry, in table order.
std::vector<ProvinceListEntry> list_provinces(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

}  // namespace rk::gamedata
