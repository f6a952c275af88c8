// The colour sources of the bordered map modes. Missing source files are no
// failure: their tables stay empty and the map shows the default colours.
#include "mode_colors.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "gamedata/src/colonial_membership.hpp"
#include "gamedata/src/country_colors.hpp"
#include "gamedata/src/province_state.hpp"
#include "mode_loaders.hpp"
#include "terrain_map.hpp"

namespace rk::map {

namespace {

using gamedata::key_color;
using gamedata::ProvinceStates;

PackedRgb packed(const gamefiles::Rgb& rgb) { return pack_rgb(rgb.r, rgb.g, rgb.b); }

// Assigns rather than inserts, so a province listed more than once ends with the colour of the
// list walked last.
void color_listed(ModeColors& out, const std::vector<std::uint32_t>& ids, PackedRgb color) {
    for (std::uint32_t id : ids) out.colors[id] = color;
}

// Provinces without an owner get no entry, and neither do those whose owner's tag has no colour in
// the table; both show the default land colour.
ModeColors political_colors(const gamefiles::GameContext& context, const ProvinceStates& states) {
    const auto tags = gamedata::cached_country_tags(gamefiles::cache_key(context), context);
    ModeColors out;
    for (const auto& [id, state] : states) {
        if (!state.owner) continue;
        if (auto it = tags->find(*state.owner); it != tags->end()) out.colors[id] = packed(it->second);
        // A stripe means that somebody other than the owner holds the province. It is set even
        // when the owner had no colour above.
        if (!state.controller || *state.controller == *state.owner) continue;
        // Tested before the table, so rebels take kRebelColor whatever the table holds. A
        // controller missing from the table still gets a stripe, in a colour made from its tag.
        if (*state.controller == "REB") {
            out.stripes[id] = kRebelColor;
        } else if (auto c = tags->find(*state.controller); c != tags->end()) {
            out.stripes[id] = packed(c->second);
        } else {
            out.stripes[id] = key_color(*state.controller);
        }
    }
    return out;
}

// The colour of each province whose state has the field, through `color_of`
// (absent: no entry).
template <class Field, class ColorOf>
ModeColors by_state_field(const ProvinceStates& states, Field field, ColorOf color_of) {
    ModeColors out;
    for (const auto& [id, state] : states) {
        const auto& value = state.*field;
        if (!value) continue;
        // color_of may decline a value too. The province then has no entry, just as if the field
        // were absent.
        if (std::optional<PackedRgb> color = color_of(*value)) out.colors[id] = *color;
    }
    return out;
}

// No fallback to a key colour: a key missing from the table leaves its provinces in the default
// land colour. The mode data differs here, as color_or_key_color gives such a key a colour.
std::optional<PackedRgb> lookup(const ColorByKey& table, const std::string& key) {
    if (auto it = table.find(key); it != table.end()) return packed(it->second);
    return std::nullopt;
}

ModeColors by_key_lists(const std::unordered_map<std::string, ProvinceIds>& lists) {
    ModeColors out;
    for (const auto& [key, ids] : lists) color_listed(out, ids, key_color(key));
    return out;
}

}  // namespace

PackedRgb development_color(float development) {
    // The position between 3 and 30 as 0 to 1, clamped at both ends. Development 16.5 gives t =
    // 0.5, so red 216 - 98 = 118, green 232 - 63.5 = 168.5, rounded to 169, and blue 200 - 90 =
    // 110.
    const float t = std::clamp((development - 3.0f) / 27.0f, 0.0f, 1.0f);
    auto channel = [t](float from, float span) {
        return static_cast<std::uint8_t>(std::clamp(std::round(from - span * t), 0.0f, 255.0f));
    };
    // Start value and total drop of each channel: from 216, 232, 200 at t = 0 down to 20, 105, 20
    // at t = 1.
    return pack_rgb(channel(216, 196), channel(232, 127), channel(200, 180));
}

namespace color_rules {

using gamedata::ProvinceStateAtDate;

// An empty answer, not a failure: with no entries, land is left to the default colour.
Result<ModeColors> none(const MapMode&, const ColorSources&) { return ModeColors{}; }

Result<ModeColors> political(const MapMode&, const ColorSources& in) {
    return political_colors(in.context, gamedata::province_state_at_date(in.context, in.date));
}

Result<ModeColors> religion(const MapMode&, const ColorSources& in) {
    const ColorByKey colors = load_religion_colors(in.context);
    return by_state_field(gamedata::province_state_at_date(in.context, in.date), &ProvinceStateAtDate::religion,
                          [&](const std::string& key) { return lookup(colors, key); });
}

// The image has no user colours: the map view repaints with them from the
// mode data.
Result<ModeColors> culture(const MapMode&, const ColorSources& in) {
    return by_state_field(gamedata::province_state_at_date(in.context, in.date), &ProvinceStateAtDate::culture,
                          [](const std::string& key) { return std::optional(packed(culture_color({}, key))); });
}

Result<ModeColors> trade_goods(const MapMode&, const ColorSources& in) {
    const ColorByKey colors = load_trade_good_colors(in.context);
    return by_state_field(gamedata::province_state_at_date(in.context, in.date), &ProvinceStateAtDate::trade_goods,
                          [&](const std::string& key) { return lookup(colors, key); });
}

Result<ModeColors> trade_nodes(const MapMode&, const ColorSources& in) {
    ModeColors out;
    // A node's own colour comes first; one without a colour gets the colour made from its key.
    for (const auto& [key, node] : load_trade_node_members(in.context))
        color_listed(out, node.members, node.color ? packed(*node.color) : key_color(key));
    return out;
}

Result<ModeColors> development(const MapMode&, const ColorSources& in) {
    return by_state_field(gamedata::province_state_at_date(in.context, in.date), &ProvinceStateAtDate::development,
                          [](float d) { return std::optional(development_color(d)); });
}

Result<ModeColors> areas(const MapMode&, const ColorSources& in) { return by_key_lists(load_area_provinces(in.context)); }

Result<ModeColors> regions(const MapMode&, const ColorSources& in) {
    return by_key_lists(load_region_provinces(in.context));
}

// Serves both colonial_regions and trade_companies, whose rows differ in the folder read here. Of
// two entries naming the same province, the later one wins.
Result<ModeColors> colonial(const MapMode& mode, const ColorSources& in) {
    ModeColors out;
    for (const gamedata::ColonialMembership& entry : gamedata::colonial_membership(in.context, mode.folder))
        color_listed(out, entry.provinces, packed(entry.color));
    return out;
}

Result<ModeColors> zones(const MapMode& mode, const ColorSources& in) {
    ModeColors out;
    // Serves both climate and winter, through the zones of the row. A zone without a fixed colour
    // makes no entry, so its provinces show the default land colour.
    for (const auto& [id, zone] : load_climate_zone_map(in.context, mode.zones))
        if (std::optional<PackedRgb> color = zone_color(zone)) out.colors[id] = *color;
    return out;
}

Result<ModeColors> simple_terrain(const MapMode&, const ColorSources& in) {
    auto terrain = load_terrain_map(in.context, in.map);
    // Unlike the other rules here, this one can fail, and passes the loader's failure on.
    if (!terrain) return terrain.failure();
    ModeColors out;
    // Water provinces are skipped even when they have a terrain class, so they get no entry among
    // the colours.
    for (const auto& [id, terrain_class] : terrain->classes)
        if (!in.map.water.contains(id)) out.colors[id] = terrain_category_color(terrain_class.name);
    return out;
}

}  // namespace color_rules

}  // namespace rk::map
