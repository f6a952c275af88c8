// The rebel types of common/rebel_types, base game and mod merged by file
// name: each top-level keyed block one faction, told in the block model (its
// scalar lines, colour, trigger, effect and weight blocks, three localisation
// texts, the keys nothing models and its block's text). Read per call;
// nothing is kept and nothing is written.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "block_model.hpp"
#include "core/src/command_table.hpp"
#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::mechanics {

inline constexpr std::string_view kRebelTypesDir = "common/rebel_types";
// Where the view writes new rebel types.
inline constexpr std::string_view kRebelProjectFile = "common/rebel_types/zz_rktoolkit_rebel_types.txt";

// The scalar lines of a rebel type the editor offers, in the order it shows them.
extern const std::array<ScalarSpec, 26> REBEL_SCALAR_SPECS;
// The trigger, effect and weight blocks; weight blocks use the trigger keywords.
extern const std::array<ScriptBlockSpec, 7> REBEL_SCRIPT_BLOCKS;

struct RebelFaction {
    std::string key;
    // "common/rebel_types/{file name as listed}".
    std::string file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    // The title's localisation, else the key humanized.
    std::string title;
    std::string name_key;
    std::optional<std::string> name_loc;
    std::string title_key;
    std::optional<std::string> title_loc;
    std::string desc_key;
    std::optional<std::string> desc_loc;
    // From the first "color" child, when it is a block of three numbers.
    std::optional<gamefiles::Rgb> color;
    std::vector<ScalarField> scalars;
    std::vector<ScriptBlock> script_blocks;
    std::vector<std::string> raw_extra;
    std::string raw;
};
// Keys "key", "file", "origin", "title", "nameLoc", "titleLoc", "descLoc",
// "color", "values" (the present scalars' texts by key, in table order),
// "scriptBlocks" (the names of the present blocks), "rawExtra", "raw". What
// every faction shares (the scalar and block tables, the name, title and
// desc keys made of the key) is not repeated in it.
void to_json(Json& j, const RebelFaction& v);

// The tables every faction is read by: "scalarFields" (each "key", "kind",
// "options") and "scriptBlockFields" (each "name", "registry").
Json rebel_field_tables();

// The factions of one file's bytes, each handed to `visit` in file order.
void read_rebel_types_file(std::string bytes, std::string_view file, gamefiles::FileOrigin origin,
                           const gamefiles::LocMap& loc, const std::function<void(RebelFaction&&)>& visit);
// As above, appended to `factions`.
void read_rebel_types_file(std::string bytes, std::string_view file, gamefiles::FileOrigin origin,
                           const gamefiles::LocMap& loc, std::vector<RebelFaction>& factions);

// The answer of get_rebels: the field tables, "factions" (every faction of
// every readable ".txt" file of the merged folder, in listing order, neither
// sorted nor merged: a key defined in two files is listed twice) and
// "projectFile". Written faction by faction. Never fails once the context is
// open, but for a file too large for the memory free.
core::JsonText write_rebel_factions(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

}  // namespace rk::mechanics
