// The bookmark blocks of common/bookmarks and the game's start date they
// give: the date new dated things default to, and the view date when none
// is given. Below the game-data readers so that the mod writer can use it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game_context.hpp"
#include "game_date.hpp"
#include "northgate.hpp"

namespace rk::gamefiles {

// The folder of the bookmark files, relative to either root.
inline constexpr std::string_view kBookmarkFolder = "common/bookmarks";

struct BookmarkBlock {
    std::string file_name;
    ScriptEntries entries;
};

// Every top-level `bookmark` block of the .txt files of the folder (mod over
// base by file name), files in listing order, blocks in file order.
std::vector<BookmarkBlock> read_bookmark_blocks(const GameContext& context);

// Whether the block says default = yes.
bool marked_default(const ScriptEntries& entries);

// The earliest default bookmark date, else the earliest bookmark date, else
// 1444.11.11.
GameDate resolve_start_date(const GameContext& context);

}  // namespace rk::gamefiles
