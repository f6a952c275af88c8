// The scaffold of a new province carved out of an existing one: the pending
// edits that give the game everything it needs for it, built from the files
// as they stand and the caller's pending carvings, and the save's check that
// its definition row is still free; nothing is written here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::map {

// A carving still waiting in the edit queue. The files on disk do not know
// it yet, so its id and colour are passed in to keep the next carving apart.
struct ReservedProvince {
    std::uint32_t id = 0;
    edits::Rgb color;
    friend bool operator==(const ReservedProvince&, const ReservedProvince&) = default;
    static Result<ReservedProvince> decode_arg(const Json& value);
};

struct CarvedProvince {
    std::uint32_t id = 0;
    edits::Rgb color;
    // Trimmed.
    std::string name;
    // The map/area.txt key the province joins.
    std::string area;
    // Bitmap paint, definition row (none when a reserve row is taken),
    // max_provinces (when too low), area membership, history file,
    // localisation: in that order.
    std::vector<edits::TypedEdit> edits;
};
// Keys "id", "color", "name", "area", "edits".
void to_json(Json& j, const CarvedProvince& v);

// ASCII letters and digits, "-" and spaces kept; every other character,
// each multi-byte one whole, becomes one space.
std::string sanitize_province_name(std::string_view name);

// The name's file-name form: the sanitised words joined by single spaces,
// cut so that "{id} - {name}.txt" stays within the file system's limit;
// "Province" when no word is left.
std::string province_file_name(std::string_view name);

// The first colour of the id's candidate walk that is not in `used`
// (packed with pack_rgb); the id's own bytes when all 2^24 are.
edits::Rgb pick_new_province_color(std::uint32_t id, const std::unordered_set<std::uint32_t>& used);

// Fails, in this order, with "No pixels were carved for the new province",
// "The new province needs a name", "The new province's name holds {a line
// break | a carriage return | a tab | a control character (U+00XX)} at
// character {n}; ..." (any character below U+0020, and U+007F),
// "map/definition.csv has no province definitions", "{map/definition.csv
// has | A pending carving has} province id {4294967294 or more}, and
// 4294967294 is the highest id a province can have; ..." (max_provinces, one
// above the id, must stay a 32-bit number), "Source province {} is not in
// any area; carve from a province that belongs to an area" and
// check_script_word's refusal of a culture, religion or trade goods of the
// source that the history file would copy. The id is above every row the
// game loads (below max_provinces) and every reserved id; a reserve row (at
// or above max_provinces) of that id is taken as it stands, its colour too,
// and no row is appended; every other colour of the table and the reserved
// colours count as used. A double quote in the name is
// kept: the localisation writer puts an apostrophe for it, and the history
// file holds the name only in a comment, where characters Latin-1 lacks
// become "?".
Result<CarvedProvince> carve_new_province(const gamefiles::GameContext& context,
                                          const std::vector<std::uint32_t>& pixels, std::string_view name,
                                          std::uint32_t source_id, const std::vector<ReservedProvince>& reserved);

// The save's check of text appended to map/definition.csv (`table`: the
// table's bytes as the save has them). Fails for the first appended row
// whose id or colour an earlier row, of the table or of the appended text,
// already has: "New province {id} ({name}) clashes with province {id}
// ({name}): its id is taken; carve the new province again", or "its colour
// {r};{g};{b} is taken" when only the colour is. A name left empty is left
// out with its brackets.
Result<void> check_new_definition_rows(std::string_view table, std::string_view appended);

}  // namespace rk::map
