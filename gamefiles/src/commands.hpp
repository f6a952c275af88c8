// The game file layer's commands.
#pragma once

#include "core/src/command_table.hpp"
#include "missing_loc_report.hpp"

namespace rk::gamefiles {

// The missing-localisation report reads through `loc_report_readers`.
void register_gamefiles_commands(core::CommandTable& table, const LocReportReaders& loc_report_readers);

}  // namespace rk::gamefiles
