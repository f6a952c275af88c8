// The application handle of tests that run command rows directly: the events
// a command raises go nowhere.
#pragma once

#include <string>

#include "core/src/command_table.hpp"
#include "core/src/json.hpp"

namespace rk::core::test {

struct NoApp : AppHandle {
    void emit(const std::string&, const Json&) override {}
};

}  // namespace rk::core::test
