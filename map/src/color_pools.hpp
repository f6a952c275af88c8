// The two colour pools of the game (the colours of player-designed nations
// and of dynasties): every file of each pool's folder with its colours, the
// comment behind each colour, its scalars and the keys of its other blocks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "gamedata/src/key_records.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::map {

// "color", then "flag_color"; both pools use both.
inline constexpr std::array<std::string_view, 2> kColorPoolKeys = {"color", "flag_color"};

struct ColorPoolEntry {
    std::string key;
    // How many colours of the same key come before it in the file.
    std::uint64_t occ = 0;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::optional<std::string> comment;
    // How many top-level blocks of the same key (ASCII case ignored), colour
    // or not, come before it: the "#N" a block path reaches it by, which
    // differs from occ once a block that is no colour precedes it.
    std::uint64_t block_occ = 0;
    friend bool operator==(const ColorPoolEntry&, const ColorPoolEntry&) = default;
};
// Keys "key", "occ", "r", "g", "b", "comment", "block_occ".
void to_json(Json& j, const ColorPoolEntry& v);

struct ColorPoolFile {
    std::string pool;
    // "{folder}/{file name}".
    std::string rel;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    std::vector<ColorPoolEntry> colors;
    // Top-level key = word entries, in file order, repeats kept.
    std::vector<gamedata::KeyValueRow> scalars;
    // Keys of the other top-level blocks, each once.
    std::vector<std::string> extra_keys;
};
// Keys "pool", "rel", "origin", "colors", "scalars", "extra_keys".
void to_json(Json& j, const ColorPoolFile& v);

struct ColorPoolGroup {
    std::string pool;
    std::string dir;
    // The file the view creates to add colours to the pool.
    std::string new_file;
    std::vector<ColorPoolFile> files;
};
// Keys "pool", "dir", "new_file", "files".
void to_json(Json& j, const ColorPoolGroup& v);

struct ColorPools {
    // custom_country_colors, then dynasty_colors.
    std::vector<ColorPoolGroup> groups;
};
// Key "groups".
void to_json(Json& j, const ColorPools& v);

// Per colour key (in kColorPoolKeys order), one element per line that
// states a colour of that key: the text behind the "#" after the line's last
// "}", trimmed; none when there is no such text. Works on the raw lines, so
// it can disagree with the parser, which read_color_pool_file checks.
using ColorCommentScan = std::array<std::vector<std::optional<std::string>>, kColorPoolKeys.size()>;
ColorCommentScan scan_color_comments(std::string_view text);

// One pool file from its decoded text. A key's comments are kept only when
// the scan found exactly as many colour lines of it as the parser found
// colours; otherwise the pairing could be wrong and every colour of that key
// has none.
ColorPoolFile read_color_pool_file(std::string pool, std::string rel, gamefiles::FileOrigin origin,
                                   std::string_view text);

// Both pools of the installation and mod. Never fails once the context is
// open: a missing folder gives a group without files, an unreadable file is
// left out.
ColorPools load_color_pools(const gamefiles::GameContext& context);

}  // namespace rk::map
