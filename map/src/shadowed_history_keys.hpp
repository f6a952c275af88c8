// The statement keys of each province's dated history blocks that apply at a
// date: the undated statements they override can't change what the date shows.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"

namespace rk::map {

// Distinct keys in the order first met; provinces without any have no entry.
using ShadowedHistoryKeys = std::unordered_map<std::uint32_t, std::vector<std::string>>;

// An object keyed by the province id in decimal.
Json shadowed_keys_json(const ShadowedHistoryKeys& keys);

// The keys of the first level of every dated block on or before the date, by
// file; a later file of the same id replaces an earlier one's keys only when
// it has any. Unreadable files are passed over; never fails.
ShadowedHistoryKeys load_shadowed_history_keys(const gamefiles::GameContext& context,
                                               const gamefiles::GameDate& date);

}  // namespace rk::map
