// The command parameter that turns a call's optional "date" into the view
// date of its game context, resolved by the bookmark rules when absent, so
// that every row that shows the game at a date reads it the same way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bookmarks.hpp"
#include "core/src/command_table.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"

namespace rk::gamedata {

struct ViewDateParam {
    using raw_type = std::optional<std::string>;
    using value_type = gamefiles::GameDate;
    using needs = gamefiles::GameContext;

    Result<std::optional<std::string>> read(const core::CommandCall& call) const {
        return core::detail::read_param(call, core::optional<std::string>("date"));
    }
    Result<gamefiles::GameDate> finish(std::optional<std::string>&& date, const gamefiles::GameContext& context) const {
        return resolve_view_date(context, date);
    }
    std::vector<core::ParamKey> keys() const { return {{"date", false}}; }
};

// Declared after the row's game context.
inline ViewDateParam view_date() { return {}; }

}  // namespace rk::gamedata
