// Scripted triggers and effects: every top-level block of the files of
// common/scripted_triggers and common/scripted_effects, with the parameters
// its body uses and its size in lines; and the text of a new definition.
// The readers keep nothing;
// the commands answer from their records' memo caches (content_cache).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/src/game_context.hpp"
#include "layered_scripts.hpp"
#include "on_actions.hpp"
#include "script_records.hpp"

namespace rk::content {

struct ScriptedDefinition {
    std::string name;
    std::string kind;  // "trigger" or "effect"
    std::string file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    edits::BlockPath path;
    std::vector<std::string> params;  // distinct, in order of first use
    std::uint64_t line_count = 1;
};
void to_json(Json& j, const ScriptedDefinition& v);

// The names written $name$ in a body (letters, digits and "_"), each once,
// comments included.
std::vector<std::string> scripted_params(std::string_view body);

// Line feeds, plus one for text after the last; at least 1.
std::uint64_t body_line_count(std::string_view body);

// The definitions of one file's bytes: each keyed top-level block whose key
// (A-Z folded, as block paths resolve it) no earlier block of the file has.
std::vector<ScriptedDefinition> read_scripted_file(const ScriptFolderFile& file, std::string_view bytes,
                                                   std::string_view kind);

// The triggers, then the effects, each folder in listing order; unreadable
// files are left out. Never fails.
std::vector<ScriptedDefinition> read_scripted_definitions(const gamefiles::GameContext& context);

// The name's error before the kind's.
Result<StatementScaffold> scaffold_scripted(std::string_view kind, std::string_view name);

}  // namespace rk::content
