// The calendar's month names and year label, read from only their keys.
#include "calendar_loc.hpp"

#include "core/src/json_optional.hpp"
namespace rk::gamefiles {

// Builds the calendar texts from a localisation map and turns them into JSON. Loading asks for
// just the needed keys, then hands the map to the same builder that a full map would use.
void to_json(Json& j, const CalendarLoc& calendar) {
    j = Json::object();
    j["months"] = calendar.months;
    put_optional(j, "worldYear", calendar.world_year);
}

CalendarLoc calendar_loc(const LocMap& map) {
    CalendarLoc calendar;
    // Follows the key order, so index 0 is January.
    for (std::string_view key : kMonthKeys) calendar.months.push_back(loc_or_humanized(map, key));
    if (auto it = map.find(kWorldYearKey); it != map.end()) calendar.world_year = it->second;
    return calendar;
}

CalendarLoc load_calendar_loc(const GameContext& context) {
    // The list must cover each key that calendar_loc looks up; one left out would read as missing.
    std::vector<std::string> keys(kMonthKeys.begin(), kMonthKeys.end());
    keys.emplace_back(kWorldYearKey);
    return calendar_loc(load_localisation_keys(context, keys));
}

}  // namespace rk::gamefiles
