// The empire's electors at a date and the countries that could become one,
// from the country histories' "elector" flags.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"

namespace rk::countries {

struct ElectorCountry {
    std::string tag;
    std::string name;
};
// "tag", "name".
void to_json(Json& j, const ElectorCountry& v);

struct ElectorCandidate {
    std::string tag;
    std::string name;
    // "history/countries/" and the file name as listed.
    std::string history_file;
};
// "tag", "name", "historyFile".
void to_json(Json& j, const ElectorCandidate& v);

struct HreElectors {
    // By tag, each tag once.
    std::vector<ElectorCountry> electors;
    // By name; every country with a history file, the electors included.
    std::vector<ElectorCandidate> candidates;
};
// "electors", "candidates".
void to_json(Json& j, const HreElectors& v);

// The tag a history/countries file stands for: its first three bytes
// upper-cased, whatever follows. Absent unless the lower-cased name ends with
// ".txt" and those three bytes are whole characters.
std::optional<std::string> elector_file_tag(std::string_view name);

// Reads and parses every country history file on each call; unreadable
// files are passed over. Never fails.
HreElectors load_hre_electors(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                              const gamefiles::GameDate& date);

}  // namespace rk::countries
