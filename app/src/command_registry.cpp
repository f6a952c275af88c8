// The complete command table, assembled from each subsystem's rows.
#include "command_registry.hpp"

#include "edits/src/commands.hpp"
#include "gamedata/src/commands.hpp"
#include "gamefiles/src/commands.hpp"
#include "map/src/commands.hpp"
#include "projects/src/commands.hpp"

namespace rk::app {

const core::CommandTable& command_table() {
    static const core::CommandTable table = [] {
        core::CommandTable t;
        gamefiles::register_gamefiles_commands(t);
        edits::register_edits_commands(t);
        projects::register_projects_commands(t);
        gamedata::register_gamedata_commands(t);
        map::register_map_commands(t);
        return t;
    }();
    return table;
}

}  // namespace rk::app
