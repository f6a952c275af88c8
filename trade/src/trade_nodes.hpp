// The route commands work on the nodes as gamedata reads them; their types
// go by their short names here.
#pragma once

#include "gamedata/src/trade_nodes.hpp"

namespace rk::trade {

using gamedata::IncomingRoute;
using gamedata::Point;
using gamedata::TradeNode;
using gamedata::TradeRoute;

}  // namespace rk::trade
