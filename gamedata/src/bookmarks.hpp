// The bookmarks of common/bookmarks (the game's start dates) and the view
// date every date-dependent reader resolves its optional date argument with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/start_date.hpp"
#include "key_records.hpp"

namespace rk::gamedata {

using gamefiles::kBookmarkFolder;

struct BookmarkInfo {
    std::string file;
    std::string name_key;
    std::string name;
    std::string desc_key;
    std::string desc;
    std::string date;
    bool is_default = false;
    std::optional<std::uint32_t> center;
    std::vector<std::string> countries;
    std::vector<KeyValueRow> extras;
};
// Keys "file", "nameKey", "name", "descKey", "desc", "date", "isDefault",
// "center", "countries", "extras".
void to_json(Json& j, const BookmarkInfo& v);

// The given text parsed ("Invalid date: {}" when it does not parse, also for
// ""), else the start date (gamefiles::resolve_start_date).
Result<gamefiles::GameDate> resolve_view_date(const gamefiles::GameContext& context,
                                              const std::optional<std::string>& date);

// Every bookmark, sorted: parsed dates first and by date, then by localised
// name bytes; stable.
std::vector<BookmarkInfo> load_bookmarks(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);
// The same with the names and descriptions read from only the keys the
// bookmarks name: the date bar lists them before the first map, which must
// not wait for the whole localisation.
std::vector<BookmarkInfo> load_bookmarks(const gamefiles::GameContext& context);

}  // namespace rk::gamedata
