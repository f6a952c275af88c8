// One province as the province panel shows it, read afresh from the layered
// game files on every call.
#include "province_details.hpp"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/province_history_index.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "definition_names.hpp"
#include "water_provinces.hpp"
#include "core/src/json_optional.hpp"
#include "numbers.hpp"
#include "province_file_name.hpp"
#include "province_ids.hpp"
#include "trade_nodes.hpp"

namespace rk::gamedata {

namespace {

using gamefiles::GameContext;
using gamefiles::GameDate;
using gamefiles::LocMap;
using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

// The name map/definition.csv gives the id; a later line of the id replaces
// an earlier one, an empty name included. Not load_definitions: a line whose
// colour fields do not parse still names its province here.
std::string definition_name(const GameContext& context, std::uint32_t id) {
    std::vector<std::string> names = definition_names_of(context, id);
    return names.empty() ? std::string{} : std::move(names.back());
}

// A province's history as found on disk. The path is filled in even when exists is false; it then
// names the file a new history would go to.
struct HistoryFile {
    std::string file;
    bool exists = false;
    ScriptEntries entries;
};

// The last candidate in file-name order that reads: the file the map's
// state at a date replays, so the map and the panel agree.
HistoryFile find_history_file(const GameContext& context, std::uint32_t id, std::string_view name) {
    std::vector<gamefiles::LayeredDirEntry> listing = gamefiles::list_layered_dir(context, "history/provinces");
    for (auto it = listing.rbegin(); it != listing.rend(); ++it) {
        if (gamefiles::province_history_file_id(it->name) != id) continue;
        // A file that does not read is passed over for the candidate before it in the listing,
        // rather than ending the search.
        if (std::optional<ScriptEntries> entries = gamefiles::read_and_parse_file(it->path))
            return {"history/provinces/" + it->name, true, std::move(*entries)};
    }
    // With no readable file the entries are empty, so the caller's loops over them simply do
    // nothing.
    return {new_province_history_file(id, name), false, {}};
}


// Whether the first item under `key` of a block is a block listing the id.
bool first_list_holds(const ScriptEntries& block, std::string_view key, std::uint32_t id) {
    const ScriptEntry* list = gamefiles::find_entry(block, key);
    return list && list->value.is_block && lists_province(list->value.block, id);
}

// Only keyless scalars count as list items, compared exactly; a keyed statement in the same block,
// such as color = x, is never taken for a word of the list.
bool lists_word(const ScriptEntries& block, std::string_view word) {
    for (const ScriptEntry& item : block)
        if (!item.key && item.value.is_scalar() && item.value.scalar == word) return true;
    return false;
}

// The first top-level keyed block that `matches`; absent when the file does
// not load or none matches.
template <class Matches>
std::optional<std::string> first_block_key(const std::optional<ScriptEntries>& entries, Matches&& matches) {
    if (!entries) return std::nullopt;
    for (const ScriptEntry& entry : *entries)
        if (is_keyed_block(entry) && matches(entry.value.block)) return *entry.key;
    return std::nullopt;
}

// The first node, in the order the folder's files merge to, whose members
// list the id: the nodes the trade views show, so the panel names the same.
std::optional<std::string> trade_node_of(const GameContext& context, std::uint32_t id) {
    for (TradeNode& node : parse_trade_nodes(context))
        if (std::find(node.members.begin(), node.members.end(), id) != node.members.end()) return std::move(node.key);
    return std::nullopt;
}

std::optional<std::string> terrain_override_of(const GameContext& context, std::uint32_t id) {
    std::optional<ScriptEntries> terrain = gamefiles::load_layered_script(context, "map/terrain.txt");
    if (!terrain) return std::nullopt;
    const ScriptEntry* categories = gamefiles::find_entry(*terrain, "categories");
    if (!categories || !categories->value.is_block) return std::nullopt;
    // Categories are tried in file order, so the first one wins when two list the same province.
    // Only the first terrain_override of each category is looked at.
    for (const ScriptEntry& category : categories->value.block)
        if (is_keyed_block(category) && first_list_holds(category.value.block, "terrain_override", id))
            return *category.key;
    return std::nullopt;
}

// The province's block keys in a file of province lists; empty when the
// file does not load or lists it nowhere.
std::vector<std::string> listing_keys(const GameContext& context, std::string_view rel, std::uint32_t id) {
    std::optional<ScriptEntries> entries = gamefiles::load_layered_script(context, rel);
    if (!entries) return {};
    // The keys stand in the order of their blocks in the file, which the callers rely on when they
    // take the first one. The index is local, so the province's list can be moved out of it.
    auto index = province_list_index(*entries);
    auto it = index.find(id);
    return it == index.end() ? std::vector<std::string>{} : std::move(it->second);
}

std::optional<std::string> first_of(const std::vector<std::string>& keys, std::initializer_list<std::string_view> wanted) {
    // The province's keys lead and the wanted words only filter them. With the keys mild_winter,
    // severe_winter the answer is mild_winter, though severe_winter stands earlier among the
    // wanted words.
    for (const std::string& key : keys)
        for (std::string_view w : wanted)
            if (key == w) return key;
    return std::nullopt;
}

// Places the province by climbing from the bottom: the area that lists its id, the region that
// lists that area, the superregion that lists that region. A missing link leaves everything above
// it absent. The remaining fields do not depend on that chain.
ProvinceGeography geography_of(const GameContext& context, const LocMap& loc, std::uint32_t id) {
    auto named = [&](std::optional<std::string> key) -> std::optional<KeyName> {
        if (!key) return std::nullopt;
        // The name is looked up before the key is moved into the record, as it is made from the
        // key.
        std::string name = gamefiles::loc_or_humanized(loc, *key);
        return KeyName{std::move(*key), std::move(name)};
    };
    ProvinceGeography g;
    std::optional<std::string> area = first_block_key(
        gamefiles::load_layered_script(context, "map/area.txt"),
        [&](const ScriptEntries& block) { return lists_province(block, id); });
    std::optional<std::string> region;
    if (area) {
        region = first_block_key(gamefiles::load_layered_script(context, "map/region.txt"),
                                 [&](const ScriptEntries& block) {
                                     // A region names its areas inside an "areas" block, whereas a
                                     // superregion lists its regions directly in its own block, so
                                     // the two lookups differ.
                                     const ScriptEntry* areas = gamefiles::find_entry(block, "areas");
                                     return areas && areas->value.is_block && lists_word(areas->value.block, *area);
                                 });
    }
    if (region) {
        g.superregion = named(first_block_key(gamefiles::load_layered_script(context, "map/superregion.txt"),
                                              [&](const ScriptEntries& block) { return lists_word(block, *region); }));
    }
    // The area and region are moved only here because the lookups above still compare against
    // their keys.
    g.area = named(std::move(area));
    g.region = named(std::move(region));
    g.trade_node = named(trade_node_of(context, id));

    // One file carries four kinds of facts, told apart by block key. A province listed under
    // tropical and severe_monsoon gets that climate and monsoon, no winter, and impassable false.
    const std::vector<std::string> climate = listing_keys(context, "map/climate.txt", id);
    g.climate = named(first_of(climate, {"arctic", "tropical", "arid"}));
    g.winter = named(first_of(climate, {"normal_winter", "severe_winter", "mild_winter"}));
    g.impassable = first_of(climate, {"impassable"}).has_value();
    g.monsoon = named(first_of(climate, {"normal_monsoon", "severe_monsoon", "mild_monsoon"}));

    const std::vector<std::string> continents = listing_keys(context, "map/continent.txt", id);
    // Any block key of this file counts as a continent, so the first block listing the province
    // decides.
    if (!continents.empty()) g.continent = named(continents.front());
    g.terrain_override = named(terrain_override_of(context, id));
    g.water = load_water_province_set(context).contains(id);
    return g;
}

}  // namespace

void to_json(Json& j, const ProvinceGeography& v) {
    j = Json::object();
    put_optional(j, "area", v.area);
    put_optional(j, "region", v.region);
    put_optional(j, "superregion", v.superregion);
    put_optional(j, "trade_node", v.trade_node);
    put_optional(j, "climate", v.climate);
    put_optional(j, "winter", v.winter);
    j["impassable"] = v.impassable;
    put_optional(j, "monsoon", v.monsoon);
    put_optional(j, "continent", v.continent);
    put_optional(j, "terrain_override", v.terrain_override);
    j["water"] = v.water;
}

void to_json(Json& j, const ProvinceDetails& v) {
    j = Json::object();
    j["id"] = v.id;
    j["file"] = v.file;
    j["exists"] = v.exists;
    j["localized_name"] = v.localized_name;
    j["definition_name"] = v.definition_name;
    put_optional(j, "owner", v.owner);
    j["top_level"] = v.top_level;
    j["effective_1444"] = v.effective_1444;
    j["raw_remainder"] = v.raw_remainder;
    j["dated_blocks"] = v.dated_blocks;
    j["geography"] = v.geography;
}

// Reads the history once and draws three views from it: the undated fields, the dated blocks, and
// the state on view_date. That state is effective_1444, which follows the date passed in, whatever
// year its name carries. A province without a history file still gets a name and its geography.
ProvinceDetails build_province_details(const GameContext& context, const LocMap& loc, std::uint32_t id,
                                       const GameDate& view_date) {
    ProvinceDetails d;
    d.id = id;
    d.definition_name = definition_name(context, id);
    // The definition name has to be known first, since the path proposed for a new history file is
    // built from it.
    HistoryFile history = find_history_file(context, id, d.definition_name);
    d.file = std::move(history.file);
    d.exists = history.exists;

    for (const ScriptEntry& entry : history.entries) {
        // A yes or no value marks a statement as a field even when its key is not a known history
        // key, so fort_15th = yes is handed to the field parser and not left as raw text.
        const bool flag = entry.value.is_scalar() && (entry.value.scalar == "yes" || entry.value.scalar == "no");
        if (entry.key && (is_province_history_key(*entry.key) || flag)) {
            parse_province_history_field(d.top_level, *entry.key, entry.value);
        } else {
            // Whatever is not taken as a field is kept as text in file order, so nothing in the
            // file goes unshown; a keyless item gets an empty key.
            d.raw_remainder.push_back(RawStatement{entry.key.value_or(""), script_value_to_text(entry.value),
                                                   entry.value.is_block});
        }
    }
    d.dated_blocks = collect_dated_blocks(history.entries, view_date);

    // Undated statements count first wherever they stand; blocks then apply in
    // file order, not sorted by date.
    d.effective_1444 = d.top_level;
    // The copy of the undated fields is the base that the dated blocks are laid over. With a view
    // date of 1444.11.11, a block of that very day applies and one of 1445.1.1 does not.
    for (const ScriptEntry& entry : history.entries) {
        if (!is_keyed_block(entry)) continue;
        std::optional<GameDate> date = gamefiles::parse_game_date(*entry.key);
        if (!date || *date > view_date) continue;
        // Every keyed statement of a dated block goes to the field parser, without the test for
        // known keys and flags made on the undated ones.
        for (const ScriptEntry& item : entry.value.block)
            if (item.key) parse_province_history_field(d.effective_1444, *item.key, item.value);
    }

    // For province 151 the text under PROV151 comes first, then the definition name, then
    // "Province 151". Only the presence of the localisation key is tested, so an empty text there
    // still wins.
    const std::string loc_key = "PROV" + std::to_string(id);
    if (auto it = loc.find(loc_key); it != loc.end()) d.localized_name = it->second;
    else if (!d.definition_name.empty()) d.localized_name = d.definition_name;
    else d.localized_name = "Province " + std::to_string(id);
    // Taken after the replay, so it is the owner on the view date, which may differ from the
    // undated one in top_level.
    d.owner = d.effective_1444.owner;
    d.geography = geography_of(context, loc, id);
    return d;
}

// Turns lists of provinces by key into lists of keys by province. From arctic = { 1 2 } and
// severe_winter = { 2 }, province 1 gets arctic and province 2 gets arctic, severe_winter, in file
// order. A province listed nowhere has no entry, so look it up with find: operator[] would add an
// empty one.
std::unordered_map<std::uint32_t, std::vector<std::string>> province_list_index(const ScriptEntries& entries) {
    std::unordered_map<std::uint32_t, std::vector<std::string>> index;
    for (const ScriptEntry& entry : entries) {
        if (!is_keyed_block(entry)) continue;
        for (std::uint32_t id : listed_province_ids(entry.value.block)) index[id].push_back(*entry.key);
    }
    return index;
}

}  // namespace rk::gamedata
