// The government-name schemes of common/government_names: per scheme the
// titles it gives by rank, whether a trigger limits it, and its block as
// written, so the editor can show and rewrite it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"

namespace rk::countries {

inline constexpr std::string_view GOVERNMENT_NAMES_DIR = "common/government_names";
inline constexpr std::string_view GOVERNMENT_NAMES_PROJECT_FILE =
    "common/government_names/zz_rktoolkit_government_names.txt";

// The columns of a scheme, in the order cells are listed and scaffolded.
inline constexpr std::array<std::string_view, 5> GOVERNMENT_NAME_COLUMNS{"rank", "ruler_male", "ruler_female",
                                                                         "consort_male", "consort_female"};
inline constexpr std::uint32_t GOVERNMENT_NAME_RANKS = 3;

struct GovernmentNameCell {
    std::string role;  // one of GOVERNMENT_NAME_COLUMNS
    std::uint32_t rank = 1;
    std::string loc_key;
    std::string resolved;
};
void to_json(Json& j, const GovernmentNameCell& v);

struct GovernmentNameScheme {
    std::string key;
    std::string file;  // "common/government_names/{file name}"
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    bool has_trigger = false;
    std::vector<GovernmentNameCell> cells;
    std::vector<std::string> raw_extra;
    // From "{" through "}" as written; empty when the block cannot be located.
    std::string raw;
};
void to_json(Json& j, const GovernmentNameScheme& v);

struct GovernmentNameList {
    std::vector<GovernmentNameScheme> schemes;
};
// {dir, project_file, schemes}.
void to_json(Json& j, const GovernmentNameList& v);

// The schemes of one file's bytes, named by its relative path and layer.
std::vector<GovernmentNameScheme> read_government_name_file(std::string_view file, gamefiles::FileOrigin origin,
                                                            std::string_view bytes, const gamefiles::LocMap& loc);

// Every scheme of every ".txt" file (any letter case), files in listing
// order, schemes in file order, equal keys all kept. Never fails: a file
// that cannot be read is left out.
GovernmentNameList read_government_name_schemes(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

}  // namespace rk::countries
