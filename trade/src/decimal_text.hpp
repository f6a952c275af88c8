// Numbers written into script text with a fixed count of decimals.
#pragma once

#include <string>

namespace rk::trade {

// The nearest value with that many decimals, from the double's exact value
// (an exact tie to the even digit); "-" kept on a negative that rounds to zero.
std::string fixed_decimals(double value, int digits);

}  // namespace rk::trade
