// The calendar's localisation: the twelve month names and the year label
// ("WORLD_YEAR") with which every game date is shown.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "localisation.hpp"

namespace rk::gamefiles {

// The month keys, January first; also the names shown when a key is missing.
inline constexpr std::array<std::string_view, 12> kMonthKeys = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

inline constexpr std::string_view kWorldYearKey = "WORLD_YEAR";

struct CalendarLoc {
    std::vector<std::string> months;  // twelve, January first
    std::optional<std::string> world_year;
};

void to_json(Json& j, const CalendarLoc& calendar);

// Each month's text, or its humanized key; the year label's text (an empty
// one kept), or nothing.
CalendarLoc calendar_loc(const LocMap& map);

// The calendar of the context's localisation, read from only its thirteen
// keys: the date bar shows it before the first map, which must not wait for
// the whole localisation.
CalendarLoc load_calendar_loc(const GameContext& context);

}  // namespace rk::gamefiles
