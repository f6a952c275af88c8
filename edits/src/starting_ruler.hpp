// The starting ruler of a country history file: the monarch of the latest
// dated block on or before the game's start date that holds monarch = {
// name = ... } (a later block wins on equal dates), which a rename of the
// ruler rewrites.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "gamefiles/src/game_date.hpp"
#include "span_parser.hpp"

namespace rk::edits {

// The span of that monarch's name value; "No starting ruler (monarch before
// {start}) found in history file" when the text has none.
Result<Span> starting_ruler_name_span(std::string_view text, const gamefiles::GameDate& start);

// The span of the value of the scalar at key_path inside the block whose
// "{" is at `open` (keys A-Z folded; the first match in text order).
std::optional<Span> find_scalar_span(std::string_view text, std::size_t open,
                                     const std::vector<std::string_view>& key_path);

}  // namespace rk::edits
