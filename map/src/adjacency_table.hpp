// The adjacency table (map/adjacencies.csv) read into rows; its line reader
// is the one the table's rewrite walks, so both number the rows alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::map {

// The row record is the edit codec's, as the rows of a "csvRewrite" edit
// carry the same nine members.
using edits::AdjRow;

struct AdjacencyList {
    std::vector<AdjRow> rows;              // file order
    std::vector<std::uint32_t> water_ids;  // ascending, each once
};
void to_json(Json& j, const AdjacencyList& list);

// A line without its line ending, and where it starts in the text.
struct TableLine {
    std::size_t offset = 0;
    std::string_view bytes;
};

// Lines end at "\n", less one "\r" before it (or at the very end). A final
// "\n" opens no empty line; the empty text is one empty line.
std::vector<TableLine> split_lines_with_offsets(std::string_view text);

// Empty, or only ASCII white space (vertical tab not included).
bool is_blank_line(std::string_view line);

// The line's first field, trimmed of ASCII white space, is exactly "-1".
bool is_end_marker(std::string_view line);

// The field trimmed of Unicode white space, as an optional sign and decimal
// digits within 64 bits; -1 for anything else.
std::int64_t parse_csv_int(std::string_view field);

// The row a body line gives: none for a blank line or one with fewer than
// four fields. The line is Latin-1; the ninth field takes the rest of it.
std::optional<AdjRow> parse_adjacency_row(std::string_view line);

// The rows between the header line and the end marker. Never fails.
std::vector<AdjRow> load_adjacencies(std::string_view text);

// The layered table (a missing or unreadable one has no rows) with the water
// provinces of map/default.map, whose failure is the error.
Result<AdjacencyList> read_adjacency_list(const gamefiles::GameContext& context);

}  // namespace rk::map
