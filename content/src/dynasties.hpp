// The dynasty scan: every dynasty that a country history file names for a
// ruler, a queen or an heir, with each place it is used, so that the
// dynasty picker can offer the names and the manager can reach each use.
// Nothing is kept between calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::content {

struct DynastyUsage {
    // The leading ASCII letters and digits of the file name, raised.
    std::string tag;
    // "history/countries/{file name}".
    std::string file;
    // The dated block's key as written; none at the top level.
    std::optional<std::string> date;
    // "monarch", "heir" or "queen".
    std::string holder;
    std::optional<std::string> holder_name;
    // The keys to the holder block as written, each with "#N" where the edit
    // model needs it to reach this block (N earlier blocks of the same key,
    // letter case folded, at that level).
    std::vector<std::string> path;
    friend bool operator==(const DynastyUsage&, const DynastyUsage&) = default;
};
void to_json(Json& j, const DynastyUsage& v);

struct Dynasty {
    std::string name;
    std::uint64_t count = 0;
    std::vector<DynastyUsage> usages;
    friend bool operator==(const Dynasty&, const Dynasty&) = default;
};
void to_json(Json& j, const Dynasty& v);

// Files of history/countries read as ISO-8859-1. Sorted by the lower-case
// form of the names, then by the names' bytes. Never fails.
std::vector<Dynasty> scan_dynasties(const gamefiles::GameContext& context);

}  // namespace rk::content
