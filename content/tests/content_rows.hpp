// Running one row of the script-content commands as the dispatcher does,
// with the game-file commands beside them, their localisation report
// reading script content as the application's does.
#pragma once

#include <string>
#include <variant>

#include "content/src/commands.hpp"
#include "content/src/loc_report_readers.hpp"
#include "core/src/command_table.hpp"
#include "core/tests/no_app.hpp"
#include "gamefiles/src/commands.hpp"

namespace rk::content::test {

// The answer as compact JSON text, or "ERROR " and the error text.
inline std::string call(const char* name, const Json& args) {
    core::CommandTable table;
    register_content_commands(table);
    gamefiles::register_gamefiles_commands(table, loc_report_readers());
    Result<core::Answer> answer = core::test::run_row(table, name, args);
    if (!answer) return "ERROR " + answer.error();
    if (const auto* text = std::get_if<core::JsonText>(&*answer)) return text->text;
    return std::get<Json>(*answer).dump();
}

}  // namespace rk::content::test
