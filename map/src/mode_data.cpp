// The mode data of every map mode: each source walked once, each key's group
// made on its first province, the values a u16 table over the definition ids.
// The header is written directly: a Json tree of thousands of groups cost
// more than the classification itself.
#include "mode_data.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/src/json.hpp"
#include "core/src/json_optional.hpp"
#include "core/src/json_text_writer.hpp"
#include "gamedata/src/colonial_membership.hpp"
#include "gamedata/src/definitions.hpp"
#include "gamedata/src/key_color.hpp"
#include "gamedata/src/province_state.hpp"
#include "headered_payload.hpp"
#include "map_colors.hpp"
#include "mode_loaders.hpp"
#include "terrain_map.hpp"

namespace rk::map {

using gamefiles::GameContext;
using gamefiles::LocMap;
using gamefiles::Rgb;

namespace {

// Gives a colour for any key: the table's when it has one, otherwise the colour computed from the
// key's own text.
Rgb color_or_key_color(const auto& colors, std::string_view key) {
    auto found = colors.find(std::string(key));
    return found != colors.end() ? found->second : gamedata::unpack_rgb(gamedata::key_color(key));
}

// Raster shares the return after the switch, so the function has an answer for every value.
std::string_view kind_text(MapModeKind kind) {
    switch (kind) {
        case MapModeKind::Categorical: return "categorical";
        case MapModeKind::Gradient: return "gradient";
        case MapModeKind::Raster: break;
    }
    return "raster";
}

// Appends a finished JSON array without spaces, such as [20,105,20].
void append_color(Rgb color, std::string& out) {
    out.append("[").append(std::to_string(color.r)).append(",").append(std::to_string(color.g)).append(",");
    out.append(std::to_string(color.b)).append("]");
}

// Sources without an order of their own are walked by ascending key, so that
// one input always gives the same answer.
template <class Map>
std::vector<typename Map::const_pointer> sorted_entries(const Map& map) {
    // The entries are pointers into the map, so the map must outlive the vector and stay unchanged
    // while it is walked.
    std::vector<typename Map::const_pointer> entries;
    entries.reserve(map.size());
    for (const auto& entry : map) entries.push_back(&entry);
    // The keys of a map are unique, so no two entries compare equal and the order is fully
    // determined.
    std::sort(entries.begin(), entries.end(), [](auto a, auto b) { return a->first < b->first; });
    return entries;
}

// The categorical answer under construction: the groups with their index by
// key, and the values of every id up to max_id.
class CategoricalBuilder {
public:
    CategoricalBuilder(std::string_view mode, std::uint32_t max_id) : mode_(mode) {
        data_.kind = MapModeKind::Categorical;
        data_.max_id = max_id;
        // The id is the index, hence one value more than max_id; widening before the addition
        // keeps the largest 32-bit id from wrapping to 0. Every province starts without a value.
        data_.values.assign(std::size_t{max_id} + 1, kNoValue);
    }

    // The index of the key's group; label() and color() are asked only for a
    // new key. Fails once the groups would reach kNoValue.
    template <class Label, class Color>
    Result<std::uint16_t> group(std::string_view key, Label&& label, Color&& color) {
        // Looked up as a string_view without building a string, which the hash and std::equal_to<>
        // of index_ allow.
        if (auto found = index_.find(key); found != index_.end()) return found->second;
        // An index must stay below kNoValue, or its provinces would read as having no value. With
        // 65535 groups the indexes 0 to 65534 are taken and the next new key fails, while keys
        // already known are still answered above.
        if (data_.groups.size() >= kNoValue)
            return fail("Map mode " + std::string(mode_) + " has more than 65535 groups");
        // Taken before the push, so it is the position the new group is about to get. Groups are
        // never removed or reordered, so an index handed out stays right.
        const auto index = static_cast<std::uint16_t>(data_.groups.size());
        data_.groups.push_back(ModeGroup{std::string(key), label(), color()});
        index_.emplace(std::string(key), index);
        return index;
    }

    // values holds max_id + 1 entries, so an id that passes is a valid index into it.
    bool in_range(std::uint32_t id) const { return id <= data_.max_id; }

    // Ids above max_id are dropped silently, so that a source may list provinces the definition
    // table does not reach. A second set for the same id replaces the first.
    void set(std::uint32_t id, std::uint16_t index) {
        if (in_range(id)) data_.values[id] = index;
    }

    // Has no range check of its own: classify_states has already tested the id when it calls
    // after_set.
    void add_stripe(std::uint32_t id, Rgb color) { data_.stripes.push_back(ModeStripe{id, color}); }

    // Moves the answer out, so it can be called only on an rvalue and the builder is spent
    // afterwards.
    ModeData finish() && { return std::move(data_); }

private:
    // A view used for the failure message; the text must outlive the builder.
    std::string_view mode_;
    ModeData data_;
    // Each key's position in data_.groups. Both are extended together in group(), and must stay in
    // step.
    std::unordered_map<std::string, std::uint16_t, gamefiles::LocKeyHash, std::equal_to<>> index_;
};

// Sets every province of the states that has the field, in id order; the
// group's label is the localised key. after_set(id, state) follows each set.
template <class Field, class Color, class AfterSet>
Result<void> classify_states(CategoricalBuilder& builder, const gamedata::ProvinceStates& states, const LocMap& loc,
                             Field&& field, Color&& color, AfterSet&& after_set) {
    for (const auto* entry : sorted_entries(states)) {
        const auto& [id, state] = *entry;
        const std::optional<std::string>& key = field(state);
        // Tested before the group is made, so a key found only on provinces out of range leaves no
        // empty group in the answer.
        if (!key || !builder.in_range(id)) continue;
        // The lambdas refer to key, which lives in the states. That is enough, since group() calls
        // them at once and stores copies.
        auto index = builder.group(*key, [&] { return gamefiles::loc_or_humanized(loc, *key); },
                                   [&] { return color(*key); });
        if (!index) return index.failure();
        builder.set(id, *index);
        // Runs only for provinces that have the field and are in range, so a callback may
        // dereference the field without testing it.
        after_set(id, state);
    }
    return {};
}

template <class Field, class Color>
Result<void> classify_states(CategoricalBuilder& builder, const gamedata::ProvinceStates& states, const LocMap& loc,
                             Field&& field, Color&& color) {
    // For modes with nothing to add after a province is set: the same walk with a callback that
    // does nothing.
    return classify_states(builder, states, loc, field, color, [](std::uint32_t, const auto&) {});
}

// A source that lists provinces per key: the group first, so that a key
// without a province in range still has one, then its provinces in order.
template <class Color>
Result<void> classify_lists(CategoricalBuilder& builder, std::string_view key, const std::vector<std::uint32_t>& ids,
                            const LocMap& loc, Color&& color) {
    auto index = builder.group(key, [&] { return gamefiles::loc_or_humanized(loc, key); }, color);
    if (!index) return index.failure();
    // No range test is needed, since set drops ids out of range.
    for (std::uint32_t id : ids) builder.set(id, *index);
    return {};
}

// ids_of and color_of take one (key, value) entry of the map.
template <class Map, class Ids, class Color>
Result<void> classify_keyed_lists(CategoricalBuilder& builder, const Map& lists, const LocMap& loc, Ids&& ids_of,
                                  Color&& color_of) {
    // Ascending key order fixes the group indexes. It also settles a province listed under two
    // keys: the greater key is set last and wins, on every run.
    for (const auto* entry : sorted_entries(lists)) {
        auto done = classify_lists(builder, entry->first, ids_of(*entry), loc, [&] { return color_of(*entry); });
        if (!done) return done;
    }
    return {};
}

// Makes one group per province id, in the order of the rows. If an id occurs twice, the later row
// finds the first one's group and its own name and colour are not used.
Result<void> classify_provinces(CategoricalBuilder& builder, const std::vector<gamedata::DefinitionRow>& rows,
                                const LocMap& loc) {
    for (const gamedata::DefinitionRow& row : rows) {
        const std::string key = std::to_string(row.id);
        auto index = builder.group(
            key,
            [&] {
                // Label of province 1: the text localised as PROV1, otherwise the row's name,
                // otherwise "Province 1".
                return gamefiles::loc_or(loc, "PROV" + key, row.name.empty() ? "Province " + key : row.name);
            },
            [&] { return Rgb{row.red, row.green, row.blue}; });
        if (!index) return index.failure();
        builder.set(row.id, *index);
    }
    return {};
}

Result<void> classify_political(CategoricalBuilder& builder, const GameContext& context,
                                const gamedata::ProvinceStates& states, const LocMap& loc) {
    const gamedata::CountryColorMap countries = cached_country_color_map(context);
    // Grouping is by owner alone. The controller never changes a province's value; it can only add
    // a stripe beside it. Provinces without an owner are passed over, stripe included.
    return classify_states(
        builder, states, loc, [](const gamedata::ProvinceStateAtDate& s) -> const auto& { return s.owner; },
        [&](std::string_view tag) { return color_or_key_color(countries, tag); },
        [&](std::uint32_t id, const gamedata::ProvinceStateAtDate& state) {
            // An occupied province: drawn in the controller's colour too.
            if (!state.controller || *state.controller == *state.owner) return;
            // Rebels are recognised by their tag before the country table is asked. Any other
            // controller gets its table colour or, failing that, its key colour, so an occupation
            // always has a stripe.
            builder.add_stripe(id, *state.controller == "REB" ? gamedata::unpack_rgb(kRebelColor)
                                                              : color_or_key_color(countries, *state.controller));
        });
}

Result<void> classify_zones(CategoricalBuilder& builder, const GameContext& context,
                            std::span<const std::string_view> zones, const LocMap& loc) {
    // Kept in a local because the sorted entries, and the zone names taken from them, point into
    // it.
    const auto zone_of = load_climate_zone_map(context, zones);
    for (const auto* entry : sorted_entries(zone_of)) {
        const auto& [id, zone] = *entry;
        if (!builder.in_range(id)) continue;
        // A zone without a fixed colour gets one from its key, since each group needs a colour;
        // the image leaves such provinces in the default land colour.
        auto index = builder.group(zone, [&] { return gamefiles::loc_or_humanized(loc, zone); },
                                   [&] { return gamedata::unpack_rgb(zone_color(zone).value_or(gamedata::key_color(zone))); });
        if (!index) return index.failure();
        builder.set(id, *index);
    }
    return {};
}

Result<void> classify_simple_terrain(CategoricalBuilder& builder, const GameContext& context, const LocMap& loc) {
    auto terrain = load_province_terrain(context);
    if (!terrain) return terrain.failure();
    for (const auto* entry : sorted_entries(terrain->classes)) {
        const auto& [id, terrain_class] = *entry;
        // Water is left out before a group is made, so a terrain class found only on water does
        // not appear among the groups.
        if (!builder.in_range(id) || terrain->water.contains(id)) continue;
        const std::string& name = terrain_class.name;
        auto index = builder.group(name, [&] { return gamefiles::loc_or_humanized(loc, name); },
                                   [&] { return gamedata::unpack_rgb(terrain_category_color(name)); });
        if (!index) return index.failure();
        builder.set(id, *index);
    }
    return {};
}

Result<void> classify_trade_goods(CategoricalBuilder& builder, const GameContext& context, const LocMap& loc,
                                  const gamefiles::GameDate& date, const GoodsSpawnModel& model) {
    const ColorByKey good_colors = load_trade_good_colors(context);
    // One colour for all provinces whose good is unknown, predicted or not: the goods table's
    // entry if it has one, otherwise the colour of the key "unknown".
    const Rgb unknown_color =
        get_unknown_entry(good_colors).value_or(gamedata::unpack_rgb(gamedata::key_color("unknown")));
    // Looked up once, ahead of the loop, because each of the unknown groups builds its label from
    // it.
    const std::string unknown_label = gamefiles::loc_or_humanized(loc, "unknown");
    const gamedata::ProvinceStates states = gamedata::province_state_at_date(context, date);
    for (const auto* entry : sorted_entries(states)) {
        const auto& [id, state] = *entry;
        if (!state.trade_goods || !builder.in_range(id)) continue;
        const std::string& good = *state.trade_goods;
        // A starting value only; each of the three branches below replaces it.
        Result<std::uint16_t> index = std::uint16_t{0};
        // A known good is a group of its own. An unknown one is split further by the model's
        // prediction when the model has an entry for the province, and otherwise goes into the
        // plain "unknown" group.
        if (good != "unknown") {
            index = builder.group(good, [&] { return gamefiles::loc_or_humanized(loc, good); },
                                  [&] { return color_or_key_color(good_colors, good); });
        } else if (auto predicted = model.province_label.find(id); predicted != model.province_label.end()) {
            const std::uint32_t n = predicted->second;
            // Provinces with the same predicted number share a group. Number 2 gives the key
            // "unknown#2" and a label of the unknown text, a dash and labels[2]. A number past the
            // end of labels leaves the part after the dash empty instead of reading out of bounds.
            index = builder.group(
                "unknown#" + std::to_string(n),
                [&] { return unknown_label + " \u2014 " + (n < model.labels.size() ? model.labels[n] : ""); },
                [&] { return unknown_color; });
        } else {
            // The key here is "unknown" without a number, so this group stays apart from the
            // predicted ones.
            index = builder.group(good, [&] { return unknown_label; }, [&] { return unknown_color; });
        }
        if (!index) return index.failure();
        builder.set(id, *index);
    }
    return {};
}

// The definition rows and their largest id, refused when the table is empty
// or the values could not reasonably be allocated.
struct DefinitionTable {
    std::vector<gamedata::DefinitionRow> rows;
    // Decides the size of the values table in every mode that has one.
    std::uint32_t max_id = 0;
};

Result<DefinitionTable> read_definition_table(const GameContext& context) {
    DefinitionTable table{gamedata::load_definitions(context, gamedata::DefinitionRows::Loaded)};
    // Without rows there is no largest id to size the values by, so an empty table is a failure
    // and not an empty map.
    if (table.rows.empty()) return fail("map/definition.csv contained no province definitions");
    // Found by a full scan, because the rows need not be in id order: ids 1, 7, 3 give 7.
    for (const gamedata::DefinitionRow& row : table.rows) table.max_id = std::max(table.max_id, row.id);
    return table;
}

// The values take two bytes for each id up to the largest, however few rows there are, so a single
// huge id would be enough to demand a huge table. The limit itself is still accepted. Must run
// before a rule builds its values.
Result<void> check_max_id(std::uint32_t max_id) {
    if (max_id > kMaxModeDataId)
        return fail("map/definition.csv lists province id " + std::to_string(max_id) + " above " +
                    std::to_string(kMaxModeDataId));
    return {};
}

// The frame of the categorical modes: make the builder, let classify_into fill it, move the answer
// out. On a failure the half-filled builder is dropped and only the failure is returned.
Result<ModeData> categorical(std::string_view mode, std::uint32_t max_id, const auto& classify_into) {
    CategoricalBuilder builder(mode, max_id);
    if (auto done = classify_into(builder); !done) return done.failure();
    return std::move(builder).finish();
}

// round(development × 10), halves away from zero, kept below kNoValue.
std::uint16_t development_value(float development) {
    const float scaled = std::round(development * 10.0f);
    // Written as a negated comparison so that NaN ends here too, as it compares false with
    // everything. Zero and negative development also give 0, which is a value and differs from
    // kNoValue.
    if (!(scaled > 0.0f)) return 0;
    // Capped one below kNoValue, so that a very high development is not read as missing. The cap
    // also keeps the cast within the range of the type. Development 12.34 becomes 123.
    return scaled >= 65534.0f ? std::uint16_t{65534} : static_cast<std::uint16_t>(scaled);
}

// The values are numbers here, not group indexes, so no groups are made. A stored 120 with the
// scale 10 stands for development 12.
ModeData build_development(const GameContext& context, const gamefiles::GameDate& date, std::uint32_t max_id) {
    ModeData data;
    data.kind = MapModeKind::Gradient;
    data.max_id = max_id;
    data.value_scale = 10.0f;
    data.values.assign(std::size_t{max_id} + 1, kNoValue);
    // Walked unsorted: each id is written once and no group index depends on the order. Provinces
    // without a development keep kNoValue.
    for (const auto& [id, state] : gamedata::province_state_at_date(context, date))
        if (id <= max_id && state.development) data.values[id] = development_value(*state.development);
    return data;
}

}  // namespace

namespace data_rules {

using gamedata::ProvinceStateAtDate;

namespace {

// A categorical mode over the province states at the date that have the field.
Result<ModeData> by_state_field(const MapMode& mode, const DataSources& in, const auto& field, const auto& color) {
    // The states are needed only during this call, as the builder copies the keys and labels it
    // keeps.
    return categorical(mode.id, in.max_id, [&](CategoricalBuilder& builder) {
        return classify_states(builder, gamedata::province_state_at_date(in.context, in.date), in.loc, field, color);
    });
}

// A categorical mode over a map of key to province list, in key colours.
Result<ModeData> key_colored_lists(const MapMode& mode, const DataSources& in, const auto& lists) {
    return categorical(mode.id, in.max_id, [&](CategoricalBuilder& builder) {
        // The first lambda returns a reference, so the province lists are not copied.
        return classify_keyed_lists(
            builder, lists, in.loc, [](const auto& list) -> const auto& { return list.second; },
            [](const auto& list) { return gamedata::unpack_rgb(gamedata::key_color(list.first)); });
    });
}

}  // namespace

Result<ModeData> provinces(const MapMode& mode, const DataSources& in) {
    // Uses the rows already read for max_id rather than loading the definitions again.
    return categorical(mode.id, in.max_id,
                       [&](CategoricalBuilder& builder) { return classify_provinces(builder, in.rows, in.loc); });
}

Result<ModeData> political(const MapMode& mode, const DataSources& in) {
    return categorical(mode.id, in.max_id, [&](CategoricalBuilder& builder) {
        return classify_political(builder, in.context, gamedata::province_state_at_date(in.context, in.date), in.loc);
    });
}

Result<ModeData> religion(const MapMode& mode, const DataSources& in) {
    const ColorByKey colors = load_religion_colors(in.context);
    // The colour lambda refers to the local table above. That holds because the classification is
    // finished before this function returns.
    return by_state_field(
        mode, in, [](const ProvinceStateAtDate& s) -> const auto& { return s.religion; },
        [&](std::string_view key) { return color_or_key_color(colors, key); });
}

Result<ModeData> culture(const MapMode& mode, const DataSources& in) {
    return by_state_field(
        mode, in, [](const ProvinceStateAtDate& s) -> const auto& { return s.culture; },
        [&](std::string_view key) { return culture_color(in.user_colors, key); });
}

Result<ModeData> trade_goods(const MapMode& mode, const DataSources& in) {
    // Held in a local for the whole classification, which works on a reference to it.
    const auto model = get_goods_spawn_model(in.context, in.loc, in.date, in.goods_spawn);
    return categorical(mode.id, in.max_id, [&](CategoricalBuilder& builder) {
        return classify_trade_goods(builder, in.context, in.loc, in.date, *model);
    });
}

Result<ModeData> trade_nodes(const MapMode& mode, const DataSources& in) {
    return categorical(mode.id, in.max_id, [&](CategoricalBuilder& builder) {
        // A node's own colour is preferred and its key colour fills the gap, the same choice as in
        // the image.
        return classify_keyed_lists(
            builder, load_trade_node_members(in.context), in.loc,
            [](const auto& node) -> const auto& { return node.second.members; },
            [](const auto& node) {
                return node.second.color.value_or(gamedata::unpack_rgb(gamedata::key_color(node.first)));
            });
    });
}

// The mode row is not needed: a gradient has no groups, so there is no group limit whose message
// would name the mode.
Result<ModeData> development(const MapMode&, const DataSources& in) {
    return build_development(in.context, in.date, in.max_id);
}

Result<ModeData> areas(const MapMode& mode, const DataSources& in) {
    return key_colored_lists(mode, in, load_area_provinces(in.context));
}

Result<ModeData> regions(const MapMode& mode, const DataSources& in) {
    return key_colored_lists(mode, in, load_region_provinces(in.context));
}

Result<ModeData> colonial(const MapMode& mode, const DataSources& in) {
    // The return type is spelled out because the body returns both a Result and an empty brace,
    // from which none could be deduced.
    return categorical(mode.id, in.max_id, [&](CategoricalBuilder& builder) -> Result<void> {
        // Walked in the order colonial_membership gives, without sorting. A province in two
        // entries belongs to the later one, as in the image.
        for (const gamedata::ColonialMembership& entry : gamedata::colonial_membership(in.context, mode.folder)) {
            auto done = classify_lists(builder, entry.key, entry.provinces, in.loc, [&] { return entry.color; });
            if (!done) return done;
        }
        return {};
    });
}

Result<ModeData> zones(const MapMode& mode, const DataSources& in) {
    // Climate and winter both come through here and differ by the zones of their rows.
    return categorical(mode.id, in.max_id,
                       [&](CategoricalBuilder& builder) { return classify_zones(builder, in.context, mode.zones, in.loc); });
}

Result<ModeData> simple_terrain(const MapMode& mode, const DataSources& in) {
    return categorical(mode.id, in.max_id,
                       [&](CategoricalBuilder& builder) { return classify_simple_terrain(builder, in.context, in.loc); });
}

}  // namespace data_rules

// The result is the headered JSON followed by the values, two bytes each in id order, so the value
// of province n starts 2 × n bytes after the header part.
std::vector<std::uint8_t> encode_mode_data(const ModeData& data) {
    core::JsonObjectWriter head;
    head.text_field("kind", kind_text(data.kind));
    core::JsonRows groups = head.open_rows("groups");
    // Groups carry no index of their own: a value refers to a group by its place in this list, so
    // the order must not change.
    for (const ModeGroup& group : data.groups) {
        groups.begin_row();
        groups.field("key", group.key);
        groups.field("label", group.label);
        // append_color delivers finished JSON, so it is written as it stands and not quoted as
        // text.
        groups.written_field("color", [&group](std::string& text) { append_color(group.color, text); });
        groups.end_row();
    }
    // The list has to be closed before the next field of head, since the JSON is written straight
    // through and not built as a tree.
    head.close_list();
    head.field("maxId", data.max_id);
    // Json writes a whole float with ".0", as the reader expects 10.0.
    head.field("valueScale", json_or_null(std::optional<double>(data.value_scale)));
    core::JsonRows stripes = head.open_rows("stripes");
    // Stripes name their province by id because they are sparse; only occupied provinces of the
    // political mode have one.
    for (const ModeStripe& stripe : data.stripes) {
        stripes.begin_row();
        stripes.field("id", std::optional<std::uint64_t>(stripe.id));
        stripes.written_field("color", [&stripe](std::string& text) { append_color(stripe.color, text); });
        stripes.end_row();
    }
    head.close_list();
    // finish() uses head up, so every field must be written before this line.
    const std::string header = std::move(head).finish().text;

    std::vector<std::uint8_t> bytes = start_headered_payload(header, 2 * data.values.size());
    // The length so far is where the values begin, whatever the header part came to.
    const std::size_t start = bytes.size();
    bytes.resize(start + 2 * data.values.size());
    // Taken only after the resize, which may move the buffer and would leave an earlier pointer
    // dangling.
    std::uint8_t* out = bytes.data() + start;
    // Each value goes out low byte first, by shifts, so the bytes are the same on every host: 260
    // is written as 4, 1.
    for (std::uint16_t value : data.values) {
        *out++ = static_cast<std::uint8_t>(value);
        *out++ = static_cast<std::uint8_t>(value >> 8);
    }
    return bytes;
}

Result<ModeData> build_row_mode_data(const MapMode* row, std::string_view mode, const GameContext& context,
                                     const LocMap& loc, const std::map<std::string, Rgb>& overrides,
                                     const gamefiles::GameDate& date, const GoodsSpawnCompute& goods_spawn) {
    // A known mode without a data rule, such as terrain, gets a default ModeData, and the
    // definition file is not even read.
    if (row && !row->data) return ModeData{};
    // Stays in this function until the rule has returned, because DataSources refers to its rows.
    auto table = read_definition_table(context);
    if (!table) return table.failure();
    // Comes after the table, so with an unreadable definition table even an unknown mode reports
    // the table's failure.
    if (!row) return fail("Unknown map mode: " + std::string(mode));
    // Must precede the rule, which allocates the values from max_id.
    if (auto limit = check_max_id(table->max_id); !limit) return limit.failure();
    return row->data(*row, DataSources{context, loc, overrides, date, table->rows, table->max_id, goods_spawn});
}

// The same classification as the trade_goods rule, but with the model handed in by the caller
// instead of asked for through get_goods_spawn_model. The checks on the definition table are
// repeated because this path does not pass through build_row_mode_data.
Result<ModeData> build_trade_goods_mode_data(const GameContext& context, const LocMap& loc,
                                             const gamefiles::GameDate& date, const GoodsSpawnModel& model) {
    auto table = read_definition_table(context);
    if (!table) return table.failure();
    if (auto limit = check_max_id(table->max_id); !limit) return limit.failure();
    // The id serves only the message about too many groups; no mode row is looked up.
    return categorical("trade_goods", table->max_id, [&](CategoricalBuilder& builder) {
        return classify_trade_goods(builder, context, loc, date, model);
    });
}

}  // namespace rk::map
