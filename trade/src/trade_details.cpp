// The trade details: each province history replayed to the view date for
// its centre of trade and its modifiers, the modifiers kept when the event
// modifiers name them as trade ones.
#include "trade_details.hpp"

#include <algorithm>
#include <utility>

#include "core/src/ascii_case.hpp"
#include "core/src/json_optional.hpp"
#include "gamedata/src/history_queries.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamedata/src/water_provinces.hpp"
#include "gamefiles/src/province_history_index.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "map/src/coastal_provinces.hpp"

namespace rk::trade {

namespace {

// The first "name" of a modifier block, when it is a scalar.
std::optional<std::string> modifier_name(const gamefiles::ScriptValue& value) {
    // A statement that gives a plain word instead of a block has no name here, and the caller then
    // ignores it.
    if (!value.is_block) return std::nullopt;
    return gamefiles::find_scalar(value.block, "name");
}

// Judges by the keys alone: the values are not looked at, so a negative bonus counts as well, and
// keys inside nested blocks are not searched.
bool names_trade(const gamefiles::ScriptEntries& modifier) {
    for (const gamefiles::ScriptEntry& entry : modifier) {
        if (!entry.key) continue;
        const std::string key = core::to_ascii_lower(*entry.key);
        if (key.find("trade_power") != std::string::npos || key.find("trade_value") != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// Folds one statement into the state, so the result depends on the order of the calls. The vector
// keeps the order and the set answers whether a name is present; both must change together. Adding
// a, adding b, removing a and adding a again leaves b, a.
void apply_trade_history_statement(ProvinceTradeState& state, std::string_view key,
                                   const gamefiles::ScriptValue& value) {
    if (key == "center_of_trade") {
        if (value.is_block) return;
        // Text that is no number keeps the earlier level. Any number replaces it, also one outside
        // 1 to 3: 2.9 is stored as 2, and 0.5 as 0.
        if (const std::optional<double> level = gamedata::parse_f64(value.scalar))
            state.center_of_trade = gamedata::truncate_to_i64(*level);
    } else if (key == "add_province_modifier" || key == "add_permanent_province_modifier") {
        std::optional<std::string> name = modifier_name(value);
        // The set takes a copy of the name, which leaves the original free to be moved into the
        // vector. A name already present keeps its first place.
        if (!name || !state.modifier_set.insert(*name).second) return;
        state.modifiers.push_back(std::move(*name));
    } else if (key == "remove_province_modifier") {
        const std::optional<std::string> name = modifier_name(value);
        if (!name) return;
        // Were the name left in the set, a later statement adding it again would be dropped as a
        // duplicate.
        std::erase(state.modifiers, *name);
        state.modifier_set.erase(*name);
    }
}

std::unordered_map<std::string, std::string> trade_modifier_names(
    const std::vector<gamefiles::RegistryEntry>& event_modifiers) {
    std::unordered_map<std::string, std::string> names;
    // When a key comes more than once, the last entry that touches trade gives the name; one that
    // does not touch trade leaves the earlier name in place.
    for (const gamefiles::RegistryEntry& entry : event_modifiers)
        if (entry.raw.is_block && names_trade(entry.raw.block)) names.insert_or_assign(entry.key, entry.name);
    return names;
}

Result<std::vector<TradeDetailsEntry>> load_trade_details(const gamefiles::GameContext& context,
                                                          const gamefiles::LocMap& loc,
                                                          const gamefiles::GameDate& date) {
    // A failing registry only leaves every modifier out.
    Result<std::vector<gamefiles::RegistryEntry>> registry = gamefiles::build_registry(context, loc, "event_modifiers");
    const std::unordered_map<std::string, std::string> trade_names =
        registry ? trade_modifier_names(*registry) : std::unordered_map<std::string, std::string>{};
    const gamefiles::CacheKey key = gamefiles::cache_key(context);
    Result<std::shared_ptr<const map::ProvinceIdSet>> coastal = map::cached_coastal_provinces(key, context);
    if (!coastal) return coastal.failure();
    const std::unordered_set<std::uint32_t> water = gamedata::load_water_province_set(context);
    const std::shared_ptr<const gamefiles::ProvinceHistoryIndex> index =
        gamefiles::cached_province_history_files(key, context);

    std::vector<TradeDetailsEntry> details;
    for (const gamefiles::ProvinceHistoryFile& file : *index) {
        // A file without entries has nothing to replay and must be skipped before the pointer-like
        // field is dereferenced below.
        if (!file.entries || water.contains(file.province_id)) continue;
        // The state starts afresh for each file, so two files with the same id give separate
        // entries and do not add up.
        ProvinceTradeState state;
        gamedata::replay_history_to_date(*file.entries, date,
                                         [&](std::string_view statement, const gamefiles::ScriptValue& value) {
                                             apply_trade_history_statement(state, statement, value);
                                         });
        TradeDetailsEntry entry;
        entry.id = file.province_id;
        // The range is checked after the replay, not on each statement, so the last level counts:
        // a 2 followed by a 0 leaves no centre of trade instead of bringing back the 2.
        if (state.center_of_trade && *state.center_of_trade >= 1 && *state.center_of_trade <= 3)
            entry.cot = state.center_of_trade;
        // The modifiers keep their order of addition; those without a name in trade_names are
        // dropped, which is all of them when the registry failed.
        for (const std::string& modifier : state.modifiers)
            if (const auto found = trade_names.find(modifier); found != trade_names.end())
                entry.modifiers.push_back({modifier, found->second});
        // Being coastal alone earns no entry, so the lookup below is made only for provinces that
        // are kept.
        if (!entry.cot && entry.modifiers.empty()) continue;
        entry.coastal = (*coastal)->contains(file.province_id);
        details.push_back(std::move(entry));
    }
    std::stable_sort(details.begin(), details.end(),
                     [](const TradeDetailsEntry& a, const TradeDetailsEntry& b) { return a.id < b.id; });
    return details;
}

void to_json(Json& j, const TradeDetailsEntry& v) {
    j = Json::object();
    j["id"] = v.id;
    put_optional(j, "cot", v.cot);
    j["coastal"] = v.coastal;
    j["modifiers"] = v.modifiers;
}

}  // namespace rk::trade
