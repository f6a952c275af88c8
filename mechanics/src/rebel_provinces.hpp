// The provinces whose history puts a revolt of one rebel faction in force at
// the view date: its start-date revolts. Read from the shared province-
// history index alone; pending edits are not applied.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/province_history_index.hpp"

namespace rk::mechanics {

struct RebelProvince {
    std::uint32_t id = 0;
    std::string name;
    // The key of the dated block whose revolt is in force, as written;
    // absent for the revolt of the undated part.
    std::optional<std::string> date;
    friend bool operator==(const RebelProvince&, const RebelProvince&) = default;
};
// Keys "id", "name", "date".
void to_json(Json& j, const RebelProvince& v);

// A province's name from its history file's name when no PROV{id} text
// names it: the part after the first " - " (else the first "-"), trimmed,
// of the name less a final lower-case ".txt"; without either, that rest as
// it is.
std::string province_name_from_file(std::string_view file_name);

// The provinces of the index whose revolt in force at `date` names
// `faction` (compared byte for byte), sorted by id; rows of one id keep the
// index's order.
std::vector<RebelProvince> rebel_provinces_in(const gamefiles::ProvinceHistoryIndex& index,
                                              const gamefiles::LocMap& loc, gamefiles::GameDate date,
                                              std::string_view faction);

// The same over the context's cached index.
std::vector<RebelProvince> find_rebel_provinces(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                                gamefiles::GameDate date, std::string_view faction);

}  // namespace rk::mechanics
