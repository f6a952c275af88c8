// Command rows of the game file layer: argument lists and conversion only;
// the work is in the modules.
#include "commands.hpp"

#include "memo_cache.hpp"

namespace rk::gamefiles {

void register_gamefiles_commands(core::CommandTable& table) {
    core::add_command(table, "invalidate_caches", []() -> Result<void> {
        clear_all_caches();
        return {};
    });
}

}  // namespace rk::gamefiles
