// The script text of a new trade node block and of a new outgoing route
// block, which the trade-node views queue as edits of the node files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "edits/src/typed_edit.hpp"
#include "trade_nodes.hpp"

namespace rk::trade {

// Whether a key or target can stand in the text as one bare word: not
// empty, no white space, no control character and none of " { } = #.
bool is_script_word(std::string_view text);

// "Invalid trade node key: {}" unless the key is a script word.
Result<std::string> format_trade_node(std::string_view key, std::uint32_t location, const edits::Rgb& color);

// "Invalid trade route target: {}" unless the target is a script word.
// Coordinates are in file space, written with six decimals; a value that
// rounds to zero is written without a sign.
Result<std::string> format_trade_route(std::string_view target, const std::vector<std::uint32_t>& path,
                                       const std::vector<Point>& control);

}  // namespace rk::trade
