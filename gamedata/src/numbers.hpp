// The number texts of game data as its readers take them: whole texts only,
// no blanks. Unsigned ids and colour bytes allow one leading "+"; floats
// allow a sign, a fraction, an exponent and the words inf, infinity and nan
// in any letter case. Every reader of this library parses through these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/src/decimal_number.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::gamedata {

// An optional "+" then one or more ASCII digits (leading zeros allowed),
// within the type's range.
std::optional<std::uint32_t> parse_u32(std::string_view text);
std::optional<std::uint8_t> parse_u8(std::string_view text);

// An optional "+" or "-" then one or more ASCII digits, within 64 bits.
std::optional<std::int64_t> parse_i64(std::string_view text);

// Floats: the one reader of script numbers.
using core::parse_f32;
using core::parse_f64;

// The scalar of the first entry keyed `key` read by `parse`; absent when that
// entry is missing or a block (a later entry never stands in) or not a number.
template <class T>
std::optional<T> first_number(const gamefiles::ScriptEntries& entries, std::string_view key,
                              std::optional<T> (*parse)(std::string_view)) {
    const std::optional<std::string> text = gamefiles::find_scalar(entries, key);
    return text ? parse(*text) : std::nullopt;
}

// Truncation toward zero; NaN gives 0, values beyond the range the nearest
// limit.
std::int64_t truncate_to_i64(double value);

}  // namespace rk::gamedata
