// The scripted trigger table: every trigger block of common/scripted_triggers
// by name, so that a trigger block calling one by name can be judged by its
// body. One table per installation and mod, shared through its memo cache.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "edits/src/script_tree.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::content {

// Name as written (case kept) -> the nodes of its body.
using ScriptedTriggerTable = std::unordered_map<std::string, std::vector<edits::ScriptNode>>;

// Adds the keyed top-level blocks of one file's text whose names the table
// lacks, in text order; a block too large to build as a tree gets a body
// that every country answers "unknown".
void add_file_triggers(ScriptedTriggerTable& table, std::string_view text);

// Every ".txt" file of the folder (any letter case of the extension), in name
// order; the first definition of a name wins. Never fails.
ScriptedTriggerTable load_scripted_triggers(const gamefiles::GameContext& context);

std::shared_ptr<const ScriptedTriggerTable> cached_scripted_triggers(const gamefiles::CacheKey& key,
                                                                     const gamefiles::GameContext& context);

}  // namespace rk::content
