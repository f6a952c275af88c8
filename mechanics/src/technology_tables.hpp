// The technology tables of common/technologies: one table per monarch power
// (adm, dip, mil), each level of it with its year, its names from
// localisation and its statements sorted into modifiers, unlocks and the
// units it enables. The unit reader and the units check take the tables
// from here too, so that a unit's arrival level is read one way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"

namespace rk::mechanics {

inline constexpr std::string_view kTechnologiesDir = "common/technologies";

// One scalar statement of a level; `kind` is "modifier", "unlock" or "unit".
struct TechEffect {
    std::string key;
    // Trimmed of white space.
    std::string value;
    std::string_view kind;
    std::string label;
};
// Keys "key", "value", "kind", "label".
void to_json(Json& j, const TechEffect& v);

// One "technology" block.
struct TechLevel {
    // Among the "technology" blocks of its own file, from 0.
    std::uint64_t index = 0;
    // "common/technologies/{file name as listed}".
    std::string file;
    std::optional<std::string> name;
    std::optional<std::string> desc;
    // The last scalar "year" statement, trimmed.
    std::optional<std::string> year;
    std::vector<TechEffect> modifiers;
    std::vector<TechEffect> unlocks;
    // One per "enable" statement; the value is the unit's key.
    std::vector<TechEffect> units;
    // The keys of the nested blocks, each once.
    std::vector<std::string> raw_extra;
};
// Keys "index", "file", "name", "desc", "year", "modifiers", "unlocks",
// "units", "rawExtra".
void to_json(Json& j, const TechLevel& v);

// The table of one monarch power, fed by every file that declares it.
struct TechTable {
    // "adm", "dip" or "mil".
    std::string_view kind;
    std::string label;
    // The first file of the power; its label and monarch power stand.
    std::string file;
    // As written; "MIL" when the file declares none.
    std::string monarch_power;
    std::vector<TechLevel> levels;
};
// Keys "kind", "label", "file", "monarchPower", "levels".
void to_json(Json& j, const TechTable& v);

// Whether a level's value counts as a number, and so as a modifier: the
// whole text a decimal float (sign, digits with an optional point, optional
// exponent) or inf, infinity or nan in any letter case with a sign. Neither
// hexadecimal nor a decimal comma nor a percent sign counts.
bool is_tech_number(std::string_view value);

// Adds one file's tables and levels to `tables`, which stays in the order
// adm, dip, mil: a power met before gets the file's levels appended, with
// indexes counted within this file. `file` is the relative path.
void add_technology_file(std::string bytes, std::string_view file, const gamefiles::LocMap& loc,
                         std::vector<TechTable>& tables);

// The tables of every ".txt" file of common/technologies, mod over base,
// files in case-blind name order. Never fails: what cannot be read is left
// out.
std::vector<TechTable> load_technologies(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

}  // namespace rk::mechanics
