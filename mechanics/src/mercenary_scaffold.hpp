// The texts of a new mercenary company homed in a province: its block with
// default values and the localisation entry of its name. Nothing is read or
// written here; the province panel queues the texts as edits.
#pragma once

#include <cstdint>
#include <string_view>

#include "block_model.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::mechanics {

// The new company, {0} standing for its key and {1} for its home province;
// tab-indented, no line break after the closing brace.
extern const std::string_view MERCENARY_COMPANY_TEMPLATE;

// check_script_word's refusal of the key, then check_province_on_map's of
// the province, else the scaffold for the project file.
Result<ObjectScaffold> build_mercenary_scaffold(const gamefiles::GameContext& context, std::string_view key,
                                                std::uint32_t province);

}  // namespace rk::mechanics
