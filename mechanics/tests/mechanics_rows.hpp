// Running one row of the mechanics commands as the dispatcher does.
#pragma once

#include <string>
#include <variant>

#include "core/src/command_table.hpp"
#include "core/tests/no_app.hpp"
#include "mechanics/src/commands.hpp"

namespace rk::mechanics::test {

// The JSON answer of a row, or its error.
inline Result<Json> run(const char* name, const Json& args) {
    core::CommandTable table;
    register_mechanics_commands(table, edits::game_file_writers());
    Result<core::Answer> answer = core::test::run_row(table, name, args);
    if (!answer) return answer.failure();
    return core::test::answer_json(*answer);
}

// The answer as compact JSON text, or "ERROR " and the error text.
inline std::string call(const char* name, const Json& args) {
    Result<Json> answer = run(name, args);
    return answer ? answer->dump() : "ERROR " + answer.error();
}

}  // namespace rk::mechanics::test
