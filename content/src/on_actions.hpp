// The engine hooks of "common/on_actions", base game and mod layered: one
// record per top-level block, with the events it fires and the paths of its
// two event lists; and the text of a new hook. The readers keep nothing;
// the commands answer from their records' memo caches (content_cache).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "layered_scripts.hpp"

namespace rk::content {

struct RandomEventEntry {
    std::string weight;  // the key as written
    std::string id;
    friend bool operator==(const RandomEventEntry&, const RandomEventEntry&) = default;
};
void to_json(Json& j, const RandomEventEntry& v);

struct OnActionHook {
    std::string hook;
    std::string file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    std::vector<std::string> path;
    std::vector<std::string> events_path;
    std::vector<std::string> random_events_path;
    std::vector<std::string> events;
    std::vector<RandomEventEntry> random_events;
    bool has_events = false;
    bool has_random_events = false;
    // Statements of the hook other than every events and random_events entry.
    std::uint64_t effect_count = 0;
    friend bool operator==(const OnActionHook&, const OnActionHook&) = default;
};
void to_json(Json& j, const OnActionHook& v);

// One new top-level statement and the mod file it is meant for.
struct StatementScaffold {
    std::string file;
    std::string statement;  // no line end after it
    friend bool operator==(const StatementScaffold&, const StatementScaffold&) = default;
};
void to_json(Json& j, const StatementScaffold& v);

// The hooks of one parsed file, appended in file order.
void read_hook_file(const ScriptFile& file, std::vector<OnActionHook>& into);

// Files by name, blocks in file order; a hook defined twice gives two
// records. Never fails.
std::vector<OnActionHook> read_on_actions(const gamefiles::GameContext& context);

// A name for a new top-level statement: trimmed of white space, then
// non-empty and only ASCII letters, digits and "_". Absent otherwise.
std::optional<std::string> bare_identifier(std::string_view name);

// "Hook must be a bare identifier (letters, digits, underscore)." unless the
// hook is one.
Result<StatementScaffold> scaffold_on_action(std::string_view hook);

}  // namespace rk::content
