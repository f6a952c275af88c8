// The new-province scaffold. The colour walk steps by an odd number modulo
// 2^24, so it meets every colour once before it gives up; the source
// province's history is read at the fixed start date 1444.11.11, not the view
// date, because the new file describes the province at the game's start.
#include "province_scaffold.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "core/src/arg_decode.hpp"
#include "core/src/ascii_case.hpp"
#include "gamedata/src/definitions.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamedata/src/province_state.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/shared_loaders.hpp"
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
constexpr gamefiles::GameDate kStartDate{1444, 11, 11};

std::uint32_t packed(const Rgb& color) { return pack_rgb(color.r, color.g, color.b); }

bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// "\n" when the table has text that does not end in a line break, so the
// new row starts on its own line.
std::string definition_row_prefix(const gamefiles::GameContext& context) {
    Result<std::string> bytes = gamefiles::read_layered_file(context, "map/definition.csv");
    return bytes && !bytes->empty() && bytes->back() != '\n' ? "\n" : "";
}

// The raise of max_provinces to id + 1, when map/default.map holds a number
// below that; none when the file, the key or the number is missing.
std::optional<edits::SetScalar> max_provinces_raise(const gamefiles::GameContext& context, std::uint32_t id) {
    const std::optional<gamefiles::ScriptEntries> map = gamefiles::load_layered_script(context, "map/default.map");
    if (!map) return std::nullopt;
    const std::optional<std::string> value = gamefiles::find_scalar(*map, "max_provinces");
    if (!value) return std::nullopt;
    const std::optional<std::uint32_t> max = gamedata::parse_u32(gamefiles::trim_unicode_space(*value));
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

std::string history_text(std::string_view name, const std::optional<gamedata::ProvinceStateAtDate>& state) {
    std::string text = "# " + std::string(name) + " - added by RK Diverar\n";
    if (!state) return text;
    for (const auto& [key, value] : {std::pair{"culture", &state->culture}, std::pair{"religion", &state->religion},
                                     std::pair{"trade_goods", &state->trade_goods}}) {
        if (*value) text += std::string(key) + " = " + **value + "\n";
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
    const std::string display_name(gamefiles::trim_unicode_space(name));
    if (display_name.empty()) return fail("The new province needs a name");
    const std::vector<gamedata::DefinitionRow> rows = gamedata::load_definitions(context);
    if (rows.empty()) return fail("map/definition.csv has no province definitions");

    std::uint32_t highest = 0;
    std::unordered_set<std::uint32_t> used;
    used.reserve(rows.size() + reserved.size());
    for (const gamedata::DefinitionRow& row : rows) {
        highest = std::max(highest, row.id);
        used.insert(pack_rgb(row.red, row.green, row.blue));
    }
    for (const ReservedProvince& carving : reserved) {
        highest = std::max(highest, carving.id);
        used.insert(packed(carving.color));
    }
    const std::uint32_t id = highest + 1;
    const Rgb color = pick_new_province_color(id, used);

    std::optional<std::string> area = area_of(context, source_id);
    if (!area)
        return fail("Source province " + std::to_string(source_id) +
                    " is not in any area; carve from a province that belongs to an area");
    const std::optional<gamedata::ProvinceStateAtDate> source =
        gamedata::province_state_of(context, source_id, kStartDate);
    const std::string file_name = province_file_name(display_name);
    const std::string id_text = std::to_string(id);

    CarvedProvince carved{id, color, display_name, *area, {}};
    carved.edits.push_back({edits::ProvinceBmp{"map/provinces.bmp", {edits::BmpOp{edits::Paint{pixels, color}}}}});
    carved.edits.push_back({edits::AppendText{
        "map/definition.csv", definition_row_prefix(context) + id_text + ";" + std::to_string(color.r) + ";" +
                                  std::to_string(color.g) + ";" + std::to_string(color.b) + ";" + file_name +
                                  ";x\n"}});
    if (std::optional<edits::SetScalar> raise = max_provinces_raise(context, id)) carved.edits.push_back({*raise});
    carved.edits.push_back({edits::AddId{"map/area.txt", {*area}, id_text}});
    carved.edits.push_back({edits::CreateFile{"history/provinces/" + id_text + " - " + file_name + ".txt",
                                              history_text(display_name, source)}});
    carved.edits.push_back({edits::LocOverride{"PROV" + id_text, display_name}});
    return carved;
}

}  // namespace rk::map
