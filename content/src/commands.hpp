// The commands of script content: trigger evaluation and the dynasty scan.
#pragma once

#include "core/src/command_table.hpp"

namespace rk::content {

void register_content_commands(core::CommandTable& table);

}  // namespace rk::content
