// New unconditional spawn factors for the goods: each requested share is
// written as the good's factor, which gives it that share since factors are
// relative weights; the conditional weights stay as they are.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::trade {

// Good key (exact case) to its new share in percent.
struct ChancePercentages {
    std::map<std::string, double> shares;
    // An object whose every value is a number.
    static Result<ChancePercentages> decode_arg(const Json& value);
};

// The whole number when p is within 1e-9 of it (clamped to 64 bits), else
// three decimals without trailing zeros or point. Not a number counts as 0.
std::string factor_text(double p);

// "setScalar" plain objects for the goods whose scalar chance factor reads
// otherwise than its new text, in the goods' reading order.
std::vector<Json> rebalance_trade_good_chances(const gamefiles::GameContext& context,
                                               const ChancePercentages& percentages);

}  // namespace rk::trade
