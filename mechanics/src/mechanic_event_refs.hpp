// Which events files name a mechanics object's key, and how often: a plain
// whole-word scan of each file's text, without parsing it, so that a hit in a
// comment, a quoted text or an event id counts as the user sees it there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::mechanics {

struct MechanicEventRef {
    // "events/{file name as listed}".
    std::string file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    // At least 1.
    std::uint64_t count = 0;
    friend bool operator==(const MechanicEventRef&, const MechanicEventRef&) = default;
};
// Keys "file", "origin", "count".
void to_json(Json& j, const MechanicEventRef& v);

// Occurrences of the key in the text, byte for byte, that no ASCII letter,
// digit or "_" touches on either side; they may overlap ("a.a" twice in
// "a.a.a"). 0 for an empty key.
std::uint64_t count_whole_word(std::string_view text, std::string_view key);

// Every ".txt" file (any letter case) of the merged events folder with at
// least one whole-word occurrence of the key, sorted by file. Unreadable
// files are passed over; nothing is kept between calls.
std::vector<MechanicEventRef> count_mechanic_event_refs(const gamefiles::GameContext& context, std::string_view key);

}  // namespace rk::mechanics
