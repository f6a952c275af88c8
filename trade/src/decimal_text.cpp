// Fixed-decimal text.
#include "decimal_text.hpp"

#include <cstdio>

namespace rk::trade {

// The largest double has 309 whole digits, so 400 bytes leave room for sign, point and up to 88
// decimals.
std::string fixed_decimals(double value, int digits) {
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

}  // namespace rk::trade
