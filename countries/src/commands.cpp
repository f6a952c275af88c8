// Command rows of the country planners: argument lists and conversion only.
#include "commands.hpp"

namespace rk::countries {

void register_countries_commands(core::CommandTable& table) { (void)table; }

}  // namespace rk::countries
