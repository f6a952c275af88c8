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

// check_script_word's refusal of the key ("trade node key").
Result<std::string> format_trade_node(std::string_view key, std::uint32_t location, const edits::Rgb& color);

// check_script_word's refusal of the target ("trade route target").
// Coordinates are in file space, written with six decimals; a value that
// rounds to zero is written without a sign.
Result<std::string> format_trade_route(std::string_view target, const std::vector<std::uint32_t>& path,
                                       const std::vector<Point>& control);

}  // namespace rk::trade
