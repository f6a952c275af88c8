// The starting ruler of a country history file: the monarch of the latest
// dated block on or before 1444.11.11 that holds monarch = { name = ... } (a
// later block wins on equal dates), which a rename of the ruler rewrites.
#pragma once

#include <string_view>

#include "core/src/result.hpp"
#include "span_parser.hpp"

namespace rk::edits {

// The span of that monarch's name value; "No starting ruler (monarch before
// 1444.11.11) found in history file" when the text has none.
Result<Span> starting_ruler_name_span(std::string_view text);

}  // namespace rk::edits
