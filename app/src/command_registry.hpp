// The complete command table, assembled from each subsystem's rows.
#pragma once

#include "core/src/command_table.hpp"

namespace rk::app {

const core::CommandTable& command_table();

}  // namespace rk::app
