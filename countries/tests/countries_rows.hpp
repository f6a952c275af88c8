// Running one row of the country commands as the dispatcher does.
#pragma once

#include <string>
#include <variant>

#include "core/src/command_table.hpp"
#include "core/tests/no_app.hpp"
#include "countries/src/commands.hpp"

namespace rk::countries::test {

// The answer as compact JSON text, or "ERROR " and the error text.
inline std::string call(const char* name, const Json& args) {
    core::CommandTable table;
    register_countries_commands(table);
    Result<core::Answer> answer = core::test::run_row(table, name, args);
    if (!answer) return "ERROR " + answer.error();
    return core::test::answer_json(*answer).dump();
}

}  // namespace rk::countries::test
