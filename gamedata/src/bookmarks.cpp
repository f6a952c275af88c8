#include "bookmarks.hpp"
// Placeholder until the reader lands.
namespace rk::gamedata {
void to_json(Json& j, const BookmarkInfo&) { j = Json::object(); }
Result<gamefiles::GameDate> resolve_view_date(const gamefiles::GameContext&, const std::optional<std::string>&) {
    return gamefiles::GameDate{1444, 11, 11};
}
std::vector<BookmarkInfo> load_bookmarks(const gamefiles::GameContext&, const gamefiles::LocMap&) { return {}; }
}  // namespace rk::gamedata
