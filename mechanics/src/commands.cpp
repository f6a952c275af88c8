// Command rows of the mechanics editor: argument lists and conversion only.
#include "commands.hpp"

namespace rk::mechanics {

void register_mechanics_commands(core::CommandTable& table) {}

}  // namespace rk::mechanics
