// The new-province scaffold. The colour walk steps by an odd number modulo
// 2^24, so it meets every colour once before it gives up; the source
// province's history is read at the game's start date, not the view date,
// because the new file describes the province at the game's start.
// The id and colour are chosen against the files as they stand when carving;
// the save checks the definition row again under its project lock, because
// another save may have taken them in between.
#include "province_scaffold.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/src/arg_decode.hpp"
#include "core/src/ascii_case.hpp"
#include "gamedata/src/definitions.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamedata/src/province_state.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/script_word.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "gamefiles/src/start_date.hpp"
#include "gamefiles/src/text_encoding.hpp"
#include "gamefiles/src/white_space.hpp"
#include "map_colors.hpp"
#include "mode_loaders.hpp"

namespace rk::map {

namespace {

using edits::Rgb;
using edits::TypedEdit;

constexpr std::uint32_t kColorSeedFactor = 3635633;  // 0x3779B1
constexpr std::uint32_t kColorStep = 2654435761;      // 0x9E3779B1
constexpr std::uint32_t kColorCount = 1u << 24;
// So that max_provinces, one above it, is still a 32-bit number.
constexpr std::uint32_t kHighestProvinceId = std::numeric_limits<std::uint32_t>::max() - 1;
// "history/provinces/{id} - {name}.txt": the name's share of the file name
// leaves room for the longest id.
constexpr std::size_t kProvinceFileAround = 10 + std::string_view(" - .txt").size();

std::uint32_t packed(const Rgb& color) { return pack_rgb(color.r, color.g, color.b); }

bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The name as the history file's comment holds it: that file is written in
// Latin-1, so a character it cannot hold becomes "?".
std::string latin1_comment_text(std::string_view name) {
    return gamefiles::decode_latin1(gamefiles::encode_text_lossy(name, gamefiles::TextEncoding::Latin1, '?'));
}

std::string definition_row_label(const gamedata::DefinitionRow& row) {
    return "province " + std::to_string(row.id) + (row.name.empty() ? "" : " (" + row.name + ")");
}

// "\n" when the table has text that does not end in a line break, so the
// new row starts on its own line.
std::string definition_row_prefix(const gamefiles::GameContext& context) {
    Result<std::string> bytes = gamefiles::read_layered_file(context, "map/definition.csv");
    return bytes && !bytes->empty() && bytes->back() != '\n' ? "\n" : "";
}

// The raise of max_provinces to id + 1, when map/default.map holds a number
// below that; none when the file, the key or the number is missing.
std::optional<edits::SetScalar> max_provinces_raise(std::optional<std::uint32_t> max, std::uint32_t id) {
    const std::uint64_t needed = std::uint64_t{id} + 1;
    if (!max || *max >= needed) return std::nullopt;
    return edits::SetScalar{"map/default.map", {"max_provinces"}, std::to_string(needed), false};
}

// Of several areas listing the province, the first by key, so the answer
// does not depend on the order of a hash map.
std::optional<std::string> area_of(const gamefiles::GameContext& context, std::uint32_t province) {
    std::optional<std::string> found;
    for (const auto& [key, ids] : load_area_provinces(context)) {
        if (found && key >= *found) continue;
        if (std::find(ids.begin(), ids.end(), province) != ids.end()) found = key;
    }
    return found;
}

// The source's values are copied bare from a mod's file: one that is not a
// script word ends the carving with check_script_word's sentence.
Result<std::string> history_text(std::string_view name, const std::optional<gamedata::ProvinceStateAtDate>& state) {
    std::string text = "# " + latin1_comment_text(name) + " - added by RK Diverar\n";
    if (!state) return text;
    for (const auto& [key, value] : {std::pair{"culture", &state->culture}, std::pair{"religion", &state->religion},
                                     std::pair{"trade_goods", &state->trade_goods}}) {
        if (!*value) continue;
        if (Result<void> checked = gamefiles::check_script_word(**value, std::string(key) + " of the source province");
            !checked)
            return checked.failure();
        text += std::string(key) + " = " + **value + "\n";
    }
    return text;
}

}  // namespace

Result<ReservedProvince> ReservedProvince::decode_arg(const Json& value) {
    ReservedProvince reserved;
    core::RecordReader reader(value, "struct ReservedProvince");
    reader.required("id", reserved.id).required("color", reserved.color);
    if (!reader.ok()) return reader.failure();
    return reserved;
}

void to_json(Json& j, const CarvedProvince& v) {
    j = Json::object();
    j["id"] = v.id;
    j["color"] = v.color;
    j["name"] = v.name;
    j["area"] = v.area;
    j["edits"] = v.edits;
}

std::string sanitize_province_name(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (core::is_ascii_alnum(c) || c == '-' || c == ' ') out += c;
        else if (!is_utf8_continuation(c)) out += ' ';
    }
    return out;
}

std::string province_file_name(std::string_view name) {
    const std::string sanitized = sanitize_province_name(name);
    std::string out;
    std::size_t at = 0;
    while (at < sanitized.size()) {
        const std::size_t end = std::min(sanitized.find(' ', at), sanitized.size());
        if (end > at) {
            if (!out.empty()) out += ' ';
            out.append(sanitized, at, end - at);
        }
        at = end + 1;
    }
    // Within the file system's limit, with the longest id before it.
    if (out.size() + kProvinceFileAround > gamefiles::kFileNameBytes) {
        out.resize(gamefiles::kFileNameBytes - kProvinceFileAround);
        while (!out.empty() && out.back() == ' ') out.pop_back();
    }
    return out.empty() ? "Province" : out;
}

Rgb pick_new_province_color(std::uint32_t id, const std::unordered_set<std::uint32_t>& used) {
    std::uint32_t v = id * kColorSeedFactor + 1;
    for (std::uint32_t tried = 0; tried < kColorCount; ++tried, v += kColorStep) {
        const Rgb candidate{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                            static_cast<std::uint8_t>(v)};
        if (!used.contains(packed(candidate))) return candidate;
    }
    return Rgb{static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id >> 16)};
}

Result<CarvedProvince> carve_new_province(const gamefiles::GameContext& context,
                                          const std::vector<std::uint32_t>& pixels, std::string_view name,
                                          std::uint32_t source_id, const std::vector<ReservedProvince>& reserved) {
    if (pixels.empty()) return fail("No pixels were carved for the new province");
    const std::string_view trimmed = gamefiles::trim_unicode_space(name);
    if (trimmed.empty()) return fail("The new province needs a name");
    // A control character would end the history file's comment or the
    // localisation entry early, and what follows it would be read as script.
    if (std::optional<std::string> refusal = gamefiles::plain_name_refusal(
            name, static_cast<std::size_t>(trimmed.data() - name.data()), trimmed, "The new province's name"))
        return fail(*refusal);
    const std::string display_name(trimmed);
    const std::vector<gamedata::DefinitionRow> rows = gamedata::load_definitions(context, gamedata::DefinitionRows::WithReserve);
    if (rows.empty()) return fail("map/definition.csv has no province definitions");

    // Rows at or above max_provinces are reserve rows: ids and colours a mod
    // keeps for provinces it has not drawn yet, which the game leaves out.
    // The new id follows the loaded rows and the pending carvings; when a
    // reserve row holds that id, the province takes the row as it stands,
    // colour and all, so raising max_provinces past it loads no other row.
    const std::optional<std::uint32_t> max_provinces = gamedata::read_max_provinces(context);
    std::uint32_t highest = 0;
    bool highest_is_pending = false;
    std::unordered_set<std::uint32_t> used;
    used.reserve(rows.size() + reserved.size());
    // Every row's colour, reserve rows too: colours stay distinct across the
    // whole table.
    for (const gamedata::DefinitionRow& row : rows) {
        if (gamedata::loaded_by_game(row.id, max_provinces)) highest = std::max(highest, row.id);
        used.insert(pack_rgb(row.red, row.green, row.blue));
    }
    for (const ReservedProvince& carving : reserved) {
        if (carving.id > highest) highest_is_pending = true;
        highest = std::max(highest, carving.id);
        used.insert(packed(carving.color));
    }
    // max_provinces, one above the highest id, must stay a 32-bit number.
    if (highest >= kHighestProvinceId)
        return fail(std::string(highest_is_pending ? "A pending carving has" : "map/definition.csv has") +
                    " province id " + std::to_string(highest) + ", and " + std::to_string(kHighestProvinceId) +
                    " is the highest id a province can have; no id is left for the new province");
    const std::uint32_t id = highest + 1;
    const auto reserve_row = std::find_if(rows.begin(), rows.end(), [&](const gamedata::DefinitionRow& row) {
        return row.id == id && !gamedata::loaded_by_game(row.id, max_provinces);
    });
    const bool takes_reserve_row = reserve_row != rows.end();
    const Rgb color = takes_reserve_row ? Rgb{reserve_row->red, reserve_row->green, reserve_row->blue}
                                        : pick_new_province_color(id, used);

    std::optional<std::string> area = area_of(context, source_id);
    if (!area)
        return fail("Source province " + std::to_string(source_id) +
                    " is not in any area; carve from a province that belongs to an area");
    const std::optional<gamedata::ProvinceStateAtDate> source =
        gamedata::province_state_of(context, source_id, gamefiles::resolve_start_date(context));
    Result<std::string> history = history_text(display_name, source);
    if (!history) return history.failure();
    const std::string file_name = province_file_name(display_name);
    const std::string id_text = std::to_string(id);

    CarvedProvince carved{id, color, display_name, *area, {}};
    carved.edits.push_back({edits::ProvinceBmp{"map/provinces.bmp", {edits::BmpOp{edits::Paint{pixels, color}}}}});
    if (!takes_reserve_row)
        carved.edits.push_back({edits::AppendText{
            "map/definition.csv", definition_row_prefix(context) + id_text + ";" + std::to_string(color.r) + ";" +
                                      std::to_string(color.g) + ";" + std::to_string(color.b) + ";" + file_name +
                                      ";x\n"}});
    if (std::optional<edits::SetScalar> raise = max_provinces_raise(max_provinces, id)) carved.edits.push_back({*raise});
    carved.edits.push_back({edits::AddId{"map/area.txt", {*area}, id_text}});
    carved.edits.push_back({edits::CreateFile{"history/provinces/" + id_text + " - " + file_name + ".txt",
                                              std::move(*history)}});
    carved.edits.push_back({edits::LocOverride{"PROV" + id_text, display_name}});
    return carved;
}

Result<void> check_new_definition_rows(std::string_view table, std::string_view appended) {
    const std::vector<gamedata::DefinitionRow> rows =
        gamedata::parse_definitions(gamefiles::decode_text(table, gamefiles::detect_text_encoding(table)));
    const std::vector<gamedata::DefinitionRow> added = gamedata::parse_definitions(appended);
    // The first row of each id and colour, to name in the refusal.
    std::unordered_map<std::uint32_t, const gamedata::DefinitionRow*> by_id;
    std::unordered_map<std::uint32_t, const gamedata::DefinitionRow*> by_color;
    by_id.reserve(rows.size() + added.size());
    by_color.reserve(rows.size() + added.size());
    const auto enter = [&](const gamedata::DefinitionRow& row) {
        by_id.try_emplace(row.id, &row);
        by_color.try_emplace(pack_rgb(row.red, row.green, row.blue), &row);
    };
    for (const gamedata::DefinitionRow& row : rows) enter(row);
    for (const gamedata::DefinitionRow& row : added) {
        std::string clash;
        const gamedata::DefinitionRow* other = nullptr;
        if (auto same_id = by_id.find(row.id); same_id != by_id.end()) {
            other = same_id->second;
            clash = "its id is taken";
        } else if (auto same_color = by_color.find(pack_rgb(row.red, row.green, row.blue));
                   same_color != by_color.end()) {
            other = same_color->second;
            clash = "its colour " + std::to_string(row.red) + ";" + std::to_string(row.green) + ";" +
                    std::to_string(row.blue) + " is taken";
        }
        if (other)
            return fail("New " + definition_row_label(row) + " clashes with " + definition_row_label(*other) + ": " +
                        clash + "; carve the new province again");
        enter(row);
    }
    return {};
}

}  // namespace rk::map
