// The checks of an edited adjacency row list: sea straits blocked by a land
// province, sea straits whose ends are not coastal land, and a pair of
// provinces connected twice. They read the rows as sent, unsaved edits
// included, so the editor can run them after every change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "adjacency_table.hpp"
#include "coastal_provinces.hpp"
#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "province_map.hpp"

namespace rk::map {

struct AdjacencyIssue {
    std::string severity;  // "error" or "warning"
    std::string message;
    std::uint64_t row = 0;  // index in the list sent
};
void to_json(Json& j, const AdjacencyIssue& issue);

// In row order; within a row the through error, the warnings for `from` and
// `to`, then the duplicate warning. Never fails.
std::vector<AdjacencyIssue> validate_adjacency_rows(const std::vector<AdjRow>& rows, const WaterSet& water,
                                                    const ProvinceIdSet& coastal);

// The checks against the map's water provinces and its (cached) coastal set;
// fails when either cannot be read.
Result<std::vector<AdjacencyIssue>> run_adjacency_checks(const gamefiles::GameContext& context,
                                                         const std::vector<AdjRow>& rows);

}  // namespace rk::map
