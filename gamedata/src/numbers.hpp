// The number texts of game data as its readers take them: whole texts only,
// no blanks. Unsigned ids and colour bytes allow one leading "+"; floats
// allow a sign, a fraction, an exponent and the words inf, infinity and nan
// in any letter case. Every reader of this library parses through these.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rk::gamedata {

// An optional "+" then one or more ASCII digits (leading zeros allowed),
// within the type's range.
std::optional<std::uint32_t> parse_u32(std::string_view text);
std::optional<std::uint8_t> parse_u8(std::string_view text);

// An optional "+" or "-" then one or more ASCII digits, within 64 bits.
std::optional<std::int64_t> parse_i64(std::string_view text);

// The standard text form of a float, rounded to the nearest value of the
// type; a magnitude beyond the type gives an infinity.
std::optional<double> parse_f64(std::string_view text);
std::optional<float> parse_f32(std::string_view text);

// Truncation toward zero; NaN gives 0, values beyond the range the nearest
// limit.
std::int64_t truncate_to_i64(double value);

}  // namespace rk::gamedata
