// The commands of the checks: one domain, or all nine.
#pragma once

#include "core/src/command_table.hpp"

namespace rk::validation {

void register_validation_commands(core::CommandTable& table);

}  // namespace rk::validation
