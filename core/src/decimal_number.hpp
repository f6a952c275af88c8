// The decimal float text of game script and data: the whole text, no blanks;
// a sign, digits with an optional point ("5.", ".5", one digit at least), an
// optional exponent; or inf, infinity and nan in any letter case. Every
// reader of script numbers parses floats through these.
#pragma once

#include <optional>
#include <string_view>

namespace rk::core {

// Rounded to the nearest value of the type; a magnitude beyond the type
// gives an infinity, one below its smallest value a zero, both signed.
std::optional<double> parse_f64(std::string_view text);
std::optional<float> parse_f32(std::string_view text);

}  // namespace rk::core
