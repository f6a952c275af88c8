// Reading map/adjacencies.csv: nothing in the table is an error, because the
// game itself skips what it cannot read and the editor must show the rest.
#include "adjacency_table.hpp"

#include <algorithm>
#include <charconv>

#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/script_blank.hpp"
#include "gamefiles/src/text_encoding.hpp"
#include "gamefiles/src/text_lines.hpp"
#include "gamefiles/src/white_space.hpp"
#include "province_map.hpp"

namespace rk::map {

namespace {

// Turns the table's text into rows in three steps: the text is cut into lines with their offsets,
// the lines after the header are taken until an end marker, and each is split at ";" into numbers
// and strings. A line that gives no row is passed over and a number that cannot be read becomes
// -1, so one bad line never costs the others. The list for the editor joins these rows with the
// sorted water provinces.
constexpr std::size_t kFieldCount = 9;

std::string_view trim_ascii_blank(std::string_view text) {
    while (!text.empty() && gamefiles::is_script_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && gamefiles::is_script_blank(text.back())) text.remove_suffix(1);
    return text;
}

// At most kFieldCount fields; the last one keeps any further ";".
std::vector<std::string_view> split_fields(std::string_view line) {
    std::vector<std::string_view> fields;
    // Stops once eight fields are cut, so a ninth field "a;b" stays whole. A line without ";"
    // gives one field, even when it is empty.
    while (fields.size() + 1 < kFieldCount) {
        const std::size_t at = line.find(';');
        if (at == std::string_view::npos) break;
        fields.push_back(line.substr(0, at));
        line.remove_prefix(at + 1);
    }
    fields.push_back(line);
    return fields;
}

}  // namespace

void to_json(Json& j, const AdjacencyList& list) {
    j = Json::object();
    j["rows"] = list.rows;
    j["waterIds"] = list.water_ids;
}

std::vector<TableLine> split_lines_with_offsets(std::string_view text) {
    std::vector<TableLine> lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    gamefiles::for_each_line(text, [&](const gamefiles::TextLine& line) { lines.push_back({line.offset, line.bytes}); });
    // The header row is read even from an empty table.
    if (text.empty()) lines.push_back({0, text});
    return lines;
}

bool is_blank_line(std::string_view line) { return trim_ascii_blank(line).empty(); }

// Without a ";" find gives npos and substr takes the whole line, so a bare "-1" ends the table
// just as "-1;-1;;" does.
bool is_end_marker(std::string_view line) { return trim_ascii_blank(line.substr(0, line.find(';'))) == "-1"; }

std::int64_t parse_csv_int(std::string_view field) {
    std::string_view digits = gamefiles::trim_unicode_space(field);
    const bool plus = !digits.empty() && digits.front() == '+';
    // from_chars takes a leading "-" but no "+", so the plus is cut off here. The digit check
    // below then turns "+-5" into -1 instead of -5.
    if (plus) digits.remove_prefix(1);
    const std::size_t first_digit = !plus && !digits.empty() && digits.front() == '-' ? 1 : 0;
    if (digits.size() <= first_digit || digits[first_digit] < '0' || digits[first_digit] > '9') return -1;
    std::int64_t value = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must fill the field: "12a" stops at the "a" and gives -1, as does a value beyond
    // 64 bits.
    if (error != std::errc() || end != digits.data() + digits.size()) return -1;
    return value;
}

std::optional<AdjRow> parse_adjacency_row(std::string_view line) {
    if (is_blank_line(line)) return std::nullopt;
    // The fields are views into this local string, so the row must copy whatever text it keeps.
    const std::string text = gamefiles::decode_latin1(line);
    const std::vector<std::string_view> fields = split_fields(text);
    if (fields.size() < 4) return std::nullopt;
    // Fields the line does not reach read as -1: "1;2;sea;3" gives a row whose four coordinates
    // are all -1.
    auto number = [&](std::size_t i) { return i < fields.size() ? parse_csv_int(fields[i]) : std::int64_t{-1}; };
    AdjRow row;
    row.from = number(0);
    row.to = number(1);
    row.kind = std::string(gamefiles::trim_unicode_space(fields[2]));
    row.through = number(3);
    row.start_x = number(4);
    row.start_y = number(5);
    row.stop_x = number(6);
    row.stop_y = number(7);
    if (fields.size() == kFieldCount) row.comment = std::string(fields[8]);
    return row;
}

std::vector<AdjRow> load_adjacencies(std::string_view text) {
    const std::vector<TableLine> lines = split_lines_with_offsets(text);
    std::vector<AdjRow> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Tested before parsing, because a marker line with four or more fields would otherwise
        // come out as a row from -1.
        if (is_end_marker(lines[i].bytes)) break;
        if (std::optional<AdjRow> row = parse_adjacency_row(lines[i].bytes)) rows.push_back(std::move(*row));
    }
    return rows;
}

Result<AdjacencyList> read_adjacency_list(const gamefiles::GameContext& context) {
    const Result<std::string> text = gamefiles::read_layered_file(context, "map/adjacencies.csv");
    AdjacencyList list;
    // A failed read is dropped here and leaves the rows empty, whereas a failed water read below
    // fails the whole call.
    if (text) list.rows = load_adjacencies(*text);
    Result<WaterSet> water = read_default_map(context);
    if (!water) return water.failure();
    list.water_ids.assign(water->begin(), water->end());
    std::sort(list.water_ids.begin(), list.water_ids.end());
    return list;
}

}  // namespace rk::map
