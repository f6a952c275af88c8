// The texts of a new rebel type: its block with default values and its four
// localisation entries (name, title, description, demands). Nothing is read
// or written here; the view queues the texts as edits.
#pragma once

#include <string_view>

#include "block_model.hpp"
#include "core/src/result.hpp"

namespace rk::mechanics {

// The new rebel type, {} standing for its key; tab-indented, no line break
// after the closing brace.
extern const std::string_view REBEL_TYPE_TEMPLATE;

// check_script_word's refusal of the key, else the scaffold for the project file.
Result<ObjectScaffold> build_rebel_faction_scaffold(std::string_view key);

}  // namespace rk::mechanics
