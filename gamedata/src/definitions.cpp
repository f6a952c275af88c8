// The province table reader: map/definition.csv split into lines and ";"
// fields, a line kept only when its id and three colour bytes parse.
#include "definitions.hpp"

#include <string_view>
#include <utility>

#include "core/src/text_decode.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "gamefiles/src/text_lines.hpp"
#include "gamefiles/src/white_space.hpp"
#include "numbers.hpp"

namespace rk::gamedata {

namespace {

constexpr std::string_view kDefinitionFile = "map/definition.csv";

// Empty fields are kept: "1;;3" gives "1", "" and "3", and an empty line gives one empty field.
// The results are views into line, so they must not outlive its text.
std::vector<std::string_view> split_fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(';', start);
        fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

std::optional<DefinitionRow> parse_definition_line(std::string_view line) {
    const std::vector<std::string_view> fields = split_fields(line);
    // The name may be missing but the colours may not: "1;128;34;64" makes a row with an empty
    // name, "1;128;34" makes none.
    if (fields.size() < 4) return std::nullopt;
    using gamefiles::trim_unicode_space;
    const auto id = parse_u32(trim_unicode_space(fields[0]));
    const auto red = parse_u8(trim_unicode_space(fields[1]));
    const auto green = parse_u8(trim_unicode_space(fields[2]));
    const auto blue = parse_u8(trim_unicode_space(fields[3]));
    // One bad number drops the whole line: in "5;256;0;0;x" the red value does not fit a byte, so
    // there is no row for id 5.
    if (!id || !red || !green || !blue) return std::nullopt;
    // The name is copied because the fields are views into the caller's text, which the row may
    // outlive.
    std::string name = fields.size() > 4 ? std::string(trim_unicode_space(fields[4])) : std::string();
    return DefinitionRow{*id, *red, *green, *blue, std::move(name)};
}

}  // namespace

std::vector<DefinitionRow> parse_definitions(std::string_view text) {
    std::vector<DefinitionRow> rows;
    gamefiles::for_each_line(text, [&](const gamefiles::TextLine& line) {
        if (auto row = parse_definition_line(line.bytes)) rows.push_back(std::move(*row));
    });
    return rows;
}

std::optional<std::uint32_t> read_max_provinces(const gamefiles::GameContext& context) {
    const std::optional<gamefiles::ScriptEntries> map = gamefiles::load_layered_script(context, "map/default.map");
    if (!map) return std::nullopt;
    return first_number<std::uint32_t>(*map, "max_provinces", [](std::string_view text) {
        return parse_u32(gamefiles::trim_unicode_space(text));
    });
}

// With a bound of 3000, id 2999 is loaded and id 3000 is not.
bool loaded_by_game(std::uint32_t id, std::optional<std::uint32_t> max_provinces) {
    return !max_provinces || id < *max_provinces;
}

std::vector<DefinitionRow> load_definitions(const gamefiles::GameContext& context, DefinitionRows which) {
    Result<std::string> bytes = gamefiles::read_layered_file(context, kDefinitionFile);
    if (!bytes) return {};
    // Decoding comes before the split, so the names copied into the rows are already valid UTF-8.
    core::decode_utf8_lossy_in_place(*bytes);
    std::vector<DefinitionRow> rows = parse_definitions(*bytes);
    if (which == DefinitionRows::Loaded) {
        // map/default.map is read for the Loaded rows alone. Without a bound nothing is erased,
        // and both choices give the same rows.
        const std::optional<std::uint32_t> bound = read_max_provinces(context);
        std::erase_if(rows, [&](const DefinitionRow& row) { return !loaded_by_game(row.id, bound); });
    }
    return rows;
}

// Searches the loaded rows, so an id at or above max_provinces fails, and so does every id when
// the table cannot be read.
Result<void> check_province_on_map(const gamefiles::GameContext& context, std::uint32_t id) {
    for (const DefinitionRow& row : load_definitions(context, DefinitionRows::Loaded))
        if (row.id == id) return {};
    return fail("Province " + std::to_string(id) + " is not on the map: map/definition.csv has no row for it");
}

void to_json(Json& j, const ProvinceListEntry& v) {
    j = Json::object();
    j["id"] = v.id;
    j["name"] = v.name;
}

// Takes the row as an rvalue because its name may be moved into the result; the caller must not
// rely on row.name afterwards.
ProvinceListEntry province_list_entry(DefinitionRow&& row, const gamefiles::LocMap& loc) {
    const std::string id = std::to_string(row.id);
    // For id 12 this looks up "PROV12". An empty text counts as missing, so the table's name is
    // used instead of a blank one.
    if (auto found = loc.find("PROV" + id); found != loc.end() && !found->second.empty())
        return {row.id, std::string(found->second)};
    if (!row.name.empty()) return {row.id, std::move(row.name)};
    return {row.id, "Province " + id};
}

std::vector<ProvinceListEntry> list_provinces(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    std::vector<DefinitionRow> rows = load_definitions(context, DefinitionRows::Loaded);
    std::vector<ProvinceListEntry> entries;
    entries.reserve(rows.size());
    // Each row gives up its name here, and rows is not read again. An id that stands twice in the
    // table gives two entries.
    for (DefinitionRow& row : rows) entries.push_back(province_list_entry(std::move(row), loc));
    return entries;
}

}  // namespace rk::gamedata
