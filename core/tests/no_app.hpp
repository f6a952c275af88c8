// The application handle of tests that run command rows directly (the events
// a command raises go nowhere), and running one row of a table so.
#pragma once

#include <string>

#include "core/src/command_table.hpp"
#include "core/src/json.hpp"

namespace rk::core::test {

struct NoApp : AppHandle {
    void emit(const std::string&, const Json&) override {}
};

// The answer of the row `name` of `table` for `args`; "no command {name}"
// when the table has no such row.
inline Result<Answer> run_row(const CommandTable& table, const char* name, const Json& args) {
    const CommandRow* row = table.find(name);
    if (!row) return fail(std::string("no command ") + name);
    NoApp app;
    CallArgs call_args = args;
    return row->run(CommandCall{name, call_args, app});
}

// A JSON answer as a tree, whether the row built one or wrote its text.
inline Json answer_json(const Answer& answer) {
    if (const auto* text = std::get_if<JsonText>(&answer)) return Json::parse(text->text);
    return std::get<Json>(answer);
}

}  // namespace rk::core::test
