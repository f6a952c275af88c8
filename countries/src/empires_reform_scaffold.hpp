// The text of a new imperial reform, optionally requiring the one before it,
// with its name and description keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mechanics/src/block_model.hpp"

namespace rk::countries {

// Written to the reform family's project file. check_script_word's refusal of the key, the empire and the required
// reform, each written bare (the required reform is the key of the empire's last reform, read from a mod's file). An
// empty required reform writes no required_reform line.
Result<mechanics::ObjectScaffold> scaffold_imperial_reform_text(std::string_view empire,
                                                        const std::optional<std::string>& required_reform,
                                                        std::string_view key);

}  // namespace rk::countries
