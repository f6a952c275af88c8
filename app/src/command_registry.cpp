// The complete command table, assembled from each subsystem's rows.
#include "command_registry.hpp"

#include "content/src/commands.hpp"
#include "countries/src/commands.hpp"
#include "content/src/loc_report_readers.hpp"
#include "edits/src/commands.hpp"
#include "edits/src/journaled_commit.hpp"
#include "gamedata/src/commands.hpp"
#include "gamefiles/src/commands.hpp"
#include "map/src/commands.hpp"
#include "map/src/save_rewriters.hpp"
#include "mechanics/src/commands.hpp"
#include "projects/src/commands.hpp"
#include "projects/src/preferences.hpp"
#include "trade/src/commands.hpp"
#include "trade/src/goods_spawn.hpp"
#include "validation/src/commands.hpp"

namespace rk::app {

const core::CommandTable& command_table() {
    static const core::CommandTable table = [] {
        core::CommandTable t;
        // Built once: every save and preview gets the same writers.
        const edits::SaveWriters writers = map::with_map_rewriters(edits::game_file_writers());
        // Every call naming a project folder first finishes a save cut short there.
        t.set_project_guard([](const std::string& folder) { return edits::finish_interrupted_commit(folder); });
        gamefiles::register_gamefiles_commands(t, content::loc_report_readers());
        edits::register_edits_commands(t, writers);
        projects::register_projects_commands(t, writers);
        gamedata::register_gamedata_commands(t);
        // The trade-goods mode's spawn prediction reads the trade goods, and the
        // culture mode the user's colours in the settings store, which both sit
        // above the map: the map is handed the compute step and the reader.
        map::register_map_commands(t, trade::compute_goods_spawn_model, projects::list_culture_color_overrides);
        trade::register_trade_commands(t);
        content::register_content_commands(t);
        mechanics::register_mechanics_commands(t, writers);
        countries::register_countries_commands(t);
        validation::register_validation_commands(t);
        return t;
    }();
    return table;
}

}  // namespace rk::app
