// A new bookmark as the editor queues it: its file, its text, its two
// localisation keys, and whether its date lies outside the game's range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"

namespace rk::gamedata {

struct BookmarkScaffold {
    std::string file;
    std::string text;
    std::string name_key;
    std::string desc_key;
    bool out_of_range = false;
    std::string range_start;
    std::string range_end;
};
// Keys "file", "text", "nameKey", "descKey", "outOfRange", "rangeStart",
// "rangeEnd".
void to_json(Json& j, const BookmarkScaffold& v);

// A to Z lowered, a to z and 0 to 9 kept, every other character (per code
// point) "_"; leading and trailing "_" dropped; "bookmark" when empty.
std::string slugify_bookmark_name(std::string_view name);

// Errors "Invalid date: {}", "Invalid country tag: {}" and check_file_name's
// refusal of the file name (a name too long for one).
Result<BookmarkScaffold> build_bookmark_scaffold(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                                 std::string_view name, std::string_view date,
                                                 std::optional<std::uint32_t> center,
                                                 const std::vector<std::string>& countries, bool make_default);

}  // namespace rk::gamedata
