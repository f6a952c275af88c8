// Reading and writing the game's date text (year.month.day).
#include "game_date.hpp"

#include "white_space.hpp"

#include <cstdint>

namespace rk::gamefiles {

namespace {

// Turns dotted text into a GameDate and back: parse_game_date cuts the text at its dots and hands
// each piece to parse_date_part, and to_string joins the numbers again, which to_json uses for its
// string form.
std::optional<std::uint32_t> parse_date_part(std::string_view part) {
    part = trim_unicode_space(part);
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    if (part.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked after each digit, so value is at most 4294967295 before the next step and value
        // * 10 + 9 cannot overflow 64 bits.
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::optional<GameDate> parse_game_date(std::string_view text) {
    std::uint32_t fields[3];
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (count == 3) return std::nullopt;
        auto value = parse_date_part(part);
        if (!value) return std::nullopt;
        fields[count++] = *value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (count != 3) return std::nullopt;
    return GameDate{fields[0], fields[1], fields[2]};
}

std::string to_string(const GameDate& date) {
    std::string out = std::to_string(date.year);
    out.push_back('.');
    out += std::to_string(date.month);
    out.push_back('.');
    out += std::to_string(date.day);
    return out;
}

void to_json(Json& j, const GameDate& date) { j = to_string(date); }

}  // namespace rk::gamefiles
