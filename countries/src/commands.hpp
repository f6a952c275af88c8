// The commands of the country planners and the history views: founding and
// deleting a country, its relations and wars.
#pragma once

#include "core/src/command_table.hpp"

namespace rk::countries {

void register_countries_commands(core::CommandTable& table);

}  // namespace rk::countries
