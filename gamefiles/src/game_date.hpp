// The game's calendar date as history files, bookmarks and defines write it
// (year.month.day). A plain triple: no month lengths, no validity check, no
// arithmetic; ordered field by field.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/src/json.hpp"

namespace rk::gamefiles {

struct GameDate {
    std::uint32_t year = 0;
    std::uint32_t month = 0;
    std::uint32_t day = 0;

    friend bool operator==(const GameDate&, const GameDate&) = default;
    friend std::strong_ordering operator<=>(const GameDate&, const GameDate&) = default;
};

// Absent unless the text is three "."-separated parts, each (trimmed of
// Unicode white space) an optional "+" and ASCII digits fitting 32 bits.
std::optional<GameDate> parse_game_date(std::string_view text);

// "1444.11.11": plain decimal numbers, no leading zeros.
std::string to_string(const GameDate& date);

// Written as its text form.
void to_json(Json& j, const GameDate& date);

}  // namespace rk::gamefiles

template <>
struct std::hash<rk::gamefiles::GameDate> {
    std::size_t operator()(const rk::gamefiles::GameDate& d) const noexcept {
        std::uint64_t h = (std::uint64_t{d.year} << 32) ^ (std::uint64_t{d.month} << 16) ^ d.day;
        h ^= std::uint64_t{d.month} * 0x9E3779B97F4A7C15ull;
        return std::hash<std::uint64_t>{}(h);
    }
};
