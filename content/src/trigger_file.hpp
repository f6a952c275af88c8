// evaluate_trigger's body: a block of any script file, judged for every
// country at a date.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "edits/src/span_parser.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/text_encoding.hpp"
#include "trigger_eval.hpp"

namespace rk::content {

// The trigger nodes of the block at the path in a file's bytes; none when
// the path names no block, and a block whose tree is too large to build
// judges "unknown" for every country. A reader of many blocks of one file
// passes the bytes' top-level index and encoding, each found once.
std::vector<edits::ScriptNode> trigger_block_nodes(std::string_view bytes, const edits::BlockPath& path);
std::vector<edits::ScriptNode> trigger_block_nodes(std::string_view bytes, const edits::BlockPath& path,
                                                   const edits::TopLevelIndex& index,
                                                   gamefiles::TextEncoding encoding);

// The cached world of the context at the date.
std::shared_ptr<const EvalWorld> eval_world_at(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                               const gamefiles::GameDate& date);

// The file is read only through the layered access, so a path that is
// absolute or climbs out with ".." is "File not found: {}". A path naming
// no block judges the empty block.
Result<TriggerEvaluation> evaluate_trigger_in_file(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                                   const gamefiles::GameDate& date, std::string_view file,
                                                   const edits::BlockPath& path);

}  // namespace rk::content
