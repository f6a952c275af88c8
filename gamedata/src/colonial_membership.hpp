// The colonial regions or the trade companies of the layered game as the map
// modes and the checks need them: each block's key, a display colour and
// its member provinces. The colonial editor reads the same three fields of
// each block through read_colonial_block, so its panel and the map agree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::gamedata {

// An in-memory record; no answer carries it as it is.
struct ColonialMembership {
    std::string key;
    // The block's own colour, else the key's colour, so that every region
    // or company has a stable colour.
    gamefiles::Rgb color;
    // Whether color is the block's own.
    bool has_color = false;
    // In file order, repeats kept: the checks report provinces listed twice.
    std::vector<std::uint32_t> provinces;
    friend bool operator==(const ColonialMembership&, const ColonialMembership&) = default;
};

// One block's record: key is the block's key, block its statements.
ColonialMembership read_colonial_block(const std::string& key, const gamefiles::ScriptEntries& block);

// The blocks of the layered folder (common/colonial_regions or
// common/trade_companies); a folder no layer has gives an empty list. One
// record per top-level block, files in listing order, so a key in two files
// gives two. Never fails.
std::vector<ColonialMembership> colonial_membership(const gamefiles::GameContext& context, std::string_view folder);

}  // namespace rk::gamedata
