// The paged localisation search: a case-insensitive substring search over
// the key and the text of every entry line of every English localisation
// file, one hit per line (an overridden key shows once per file), each with
// its file, origin and language. Reads the files anew on every call; it
// does not use the localisation cache.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "game_context.hpp"

namespace rk::gamefiles {

struct LocHit {
    std::string key;
    std::string value;  // verbatim between its quotes
    std::string file;   // relative to its layer root, "/" separators
    FileOrigin origin = FileOrigin::Base;
    std::string language;
};

struct LocSearchPage {
    std::vector<LocHit> hits;
    std::uint64_t total = 0;  // every matching entry, not only the hits
    std::uint64_t offset = 0;
    std::uint64_t limit = 0;
};

void to_json(Json& j, const LocHit& hit);
void to_json(Json& j, const LocSearchPage& page);

// The part of a file name between the first "_l_" and a final ".yml";
// "english" when either is missing.
std::string loc_file_language(std::string_view file_name);

// Entries whose Unicode-lower-cased key, or else text, contains the query
// trimmed and lower-cased (every entry for a blank query), counted in file
// and line order; the hits are those counted from offset up to offset +
// limit (no upper bound when the sum overflows).
LocSearchPage search_localisation(const GameContext& context, std::string_view query, std::uint64_t offset,
                                  std::uint64_t limit);

}  // namespace rk::gamefiles
