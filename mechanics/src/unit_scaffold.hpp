// The text of a new unit file: a land unit's seven default pips or a naval
// unit's default stats, and the localisation of its name. Nothing is read or
// written here; the Units view queues the texts as edits.
#pragma once

#include <string_view>

#include "block_model.hpp"
#include "core/src/result.hpp"

namespace rk::mechanics {

// check_file_name_word's refusal of the key, then check_script_word's of the
// category and the unit type (both trimmed, written as values), else the
// whole content of common/units/{key}.txt. A land unit without a unit type
// is "western", a naval unit without a category "heavy_ship".
Result<ObjectScaffold> build_unit_file_scaffold(std::string_view key, std::string_view category,
                                                std::string_view unit_type);

}  // namespace rk::mechanics
