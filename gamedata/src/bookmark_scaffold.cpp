#include "bookmark_scaffold.hpp"
// Placeholder until the scaffold lands.
namespace rk::gamedata {
void to_json(Json& j, const BookmarkScaffold&) { j = Json::object(); }
std::string slugify_bookmark_name(std::string_view) { return "bookmark"; }
Result<BookmarkScaffold> build_bookmark_scaffold(const gamefiles::GameContext&, const gamefiles::LocMap&,
                                                 std::string_view, std::string_view, std::optional<std::uint32_t>,
                                                 const std::vector<std::string>&, bool) {
    return BookmarkScaffold{};
}
}  // namespace rk::gamedata
