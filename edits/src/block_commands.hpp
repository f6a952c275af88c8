// What the script editors ask of one script file: a block of it as a tree,
// as the file stands or as the pending edits would leave it, and a check of
// typed script text for balanced braces and closed quotes before it becomes
// an edit. Nothing is written or kept between calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apply_edits.hpp"
#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "script_tree.hpp"
#include "gamefiles/src/game_context.hpp"
#include "typed_edit.hpp"

namespace rk::edits {

struct ScriptValidation {
    bool valid = true;
    std::optional<std::string> error;  // the first problem found
    friend bool operator==(const ScriptValidation&, const ScriptValidation&) = default;
};
void to_json(Json& j, const ScriptValidation& validation);

// The block at `path` of the layered file. A file path that is absolute or
// has a ".." part is refused as "File not found: {}".
Result<ParsedBlock> load_script_block(const gamefiles::GameContext& context, std::string_view file, const BlockPath& path);

// The same after the pending edits that concern the file, applied in
// memory; a file in neither layer starts empty. The span refers to the
// edited bytes.
Result<ParsedBlock> load_script_block_with_edits(const gamefiles::GameContext& context, std::string_view file,
                                                 const BlockPath& path, const std::vector<TypedEdit>& edits,
                                                 const SaveWriters& writers);

// One pass over the bytes: quotes (no escapes, never across a line feed),
// "#" comments to the end of the line, and the brace depth.
ScriptValidation check_script_text(std::string_view text);

}  // namespace rk::edits
