#include "goods_spawn.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/src/fan_out.hpp"
#include "gamedata/src/continents.hpp"
#include "gamedata/src/group_lists.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamefiles/src/province_history_index.hpp"
#include "map/src/climate_lists.hpp"
#include "map/src/geo_network.hpp"
#include "map/src/terrain_map.hpp"
#include "spawn_rules.hpp"

namespace rk::trade {

namespace {

using gamefiles::ScriptEntries;

// The open provinces are weighed on every core in pieces of this many.
constexpr std::size_t kPieceProvinces = 64;

// Key to group key, a later entry of a key winning.
std::unordered_map<std::string, std::string> group_table(const std::vector<gamedata::GroupMemberEntry>& list) {
    std::unordered_map<std::string, std::string> table;
    for (const gamedata::GroupMemberEntry& entry : list) table.insert_or_assign(entry.key, entry.group);
    return table;
}

std::optional<std::string> group_of(const std::unordered_map<std::string, std::string>& table,
                                    const std::optional<std::string>& key) {
    if (!key) return std::nullopt;
    const auto found = table.find(*key);
    return found == table.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// A "native_size" entry of one level: a scalar gives its number or none; a
// block changes nothing (nullopt outside, keep inside).
struct NativeSizeEntry {
    bool present = false;
    std::optional<double> value;
};

NativeSizeEntry native_size_entry(const ScriptEntries& entries) {
    const auto found = std::ranges::find_if(entries, [](const auto& entry) { return entry.key == "native_size"; });
    if (found == entries.end() || found->value.is_block) return {};
    return {true, gamedata::parse_f64(found->value.scalar)};
}

// The native size one history file ends with at the date: its undated
// entry, then each dated block on or before the date in file order.
std::optional<double> native_size_of(const ScriptEntries& entries, const gamefiles::GameDate& date) {
    std::optional<double> value = native_size_entry(entries).value;
    for (const gamefiles::ScriptEntry& entry : entries) {
        if (!entry.key || !entry.value.is_block) continue;
        const std::optional<gamefiles::GameDate> at = gamefiles::parse_game_date(*entry.key);
        if (!at || date < *at) continue;
        if (const NativeSizeEntry dated = native_size_entry(entry.value.block); dated.present) value = dated.value;
    }
    return value;
}

// The share of a positive weight in whole percent, halves away from zero; a
// share that is no number counts as 0, and any share below 1 shows as 1.
std::uint32_t share_percent(double weight, double total) {
    double share = std::round(weight / total * 100.0);
    if (!(share >= 0.0)) share = 0.0;
    if (share >= 4294967295.0) return 4294967295u;
    return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(share));
}

// "Grain 75%, Wine 25%" of the kept (index, weight) pairs.
std::string format_top_goods_shares(const std::vector<std::pair<std::size_t, double>>& top, double total,
                                    const std::vector<std::string>& names) {
    std::string text;
    for (const auto& [index, weight] : top) {
        if (!text.empty()) text += ", ";
        text += names[index] + " " + std::to_string(share_percent(weight, total)) + "%";
    }
    return text;
}

}  // namespace

namespace {

// What the profiles are made of besides the province states.
struct SpawnSources {
    std::optional<map::ProvinceTerrainMap> terrain;
    std::shared_ptr<const map::ProvinceAdjacency> adjacency;
    map::ClimateLists climate;
    std::vector<map::GeoArea> areas;
    gamedata::ContinentTable continents;
    std::unordered_map<std::string, std::string> cultures;
    std::unordered_map<std::string, std::string> religions;
};

// The reads of the sources, each an item of one fan-out; `more` are run
// beside them. The terrain and, when `with_adjacency`, the adjacency are
// drawn from the province map, which is read once for both; the profiles
// alone do not need the adjacency.
void read_spawn_sources(const gamefiles::GameContext& context, const gamefiles::LocMap& loc, SpawnSources& into,
                        bool with_adjacency, std::initializer_list<std::function<void()>> more = {}) {
    const gamefiles::CacheKey key = gamefiles::cache_key(context);
    std::vector<std::function<void()>> reads = {
        [&] {
            const auto map = map::cached_province_map(key, context);
            if (!map) return;
            core::fan_out_items(with_adjacency ? 2 : 1, [&](std::size_t part) {
                if (part == 1) {
                    if (const auto adjacency = map::cached_province_adjacency(key, context)) into.adjacency = *adjacency;
                } else if (Result<map::ProvinceTerrainMap> terrain = map::load_terrain_map(context, **map)) {
                    into.terrain = std::move(*terrain);
                }
            });
        },
        [&] { into.climate = map::load_climate_lists(context); },
        [&] { into.areas = map::read_geo_network(context, loc).areas; },
        [&] { into.continents = gamedata::load_continents(context); },
        [&] { into.cultures = group_table(gamedata::load_culture_list(context, loc)); },
        [&] { into.religions = group_table(gamedata::load_religion_list(context, loc)); },
    };
    reads.insert(reads.end(), more.begin(), more.end());
    core::fan_out_items(reads.size(), [&](std::size_t i) { reads[i](); });
}

std::vector<SpawnProfile> profiles_of(const gamefiles::GameContext& context, const SpawnSources& sources,
                                      const gamefiles::GameDate& date, const gamedata::ProvinceStates& states,
                                      const std::vector<std::uint32_t>& open) {
    std::vector<SpawnProfile> profiles(open.size());
    std::unordered_map<std::uint32_t, std::size_t> slot;
    for (std::size_t i = 0; i < open.size(); ++i) {
        profiles[i].province_id = open[i];
        slot.emplace(open[i], i);
    }
    const auto profile_of = [&](std::uint32_t id) -> SpawnProfile* {
        const auto found = slot.find(id);
        return found == slot.end() ? nullptr : &profiles[found->second];
    };

    if (sources.terrain) {
        // The classes hold the override, else the bitmap's type.
        for (SpawnProfile& profile : profiles)
            if (const auto found = sources.terrain->classes.find(profile.province_id);
                found != sources.terrain->classes.end())
                profile.terrain = found->second.name;
    }

    for (const map::ProvinceZone& zone : sources.climate.zones)
        if (SpawnProfile* profile = profile_of(zone.id); profile && zone.key != "impassable") profile->climate = zone.key;
    for (const map::ProvinceZone& winter : sources.climate.winters)
        if (SpawnProfile* profile = profile_of(winter.id)) profile->winter = winter.key;

    for (const map::GeoArea& area : sources.areas) {
        for (std::uint32_t id : area.provinces) {
            SpawnProfile* profile = profile_of(id);
            if (!profile) continue;
            profile->area = area.key;
            if (area.region) profile->region = area.region;
        }
    }

    // Of several continents listing a province, the first key in byte order,
    // so that the answer does not depend on the table's order.
    for (const auto& [key, ids] : sources.continents) {
        for (std::uint32_t id : ids) {
            SpawnProfile* profile = profile_of(id);
            if (profile && (!profile->continent || key < *profile->continent)) profile->continent = key;
        }
    }

    for (SpawnProfile& profile : profiles) {
        const auto state = states.find(profile.province_id);
        if (state == states.end()) continue;
        profile.culture_group = group_of(sources.cultures, state->second.culture);
        profile.religion_group = group_of(sources.religions, state->second.religion);
        profile.development = state->second.development.value_or(0.0f);
    }

    const auto history = gamefiles::cached_province_history_files(gamefiles::cache_key(context), context);
    for (const gamefiles::ProvinceHistoryFile& file : *history) {
        SpawnProfile* profile = profile_of(file.province_id);
        if (!profile || !file.entries) continue;
        if (const std::optional<double> size = native_size_of(*file.entries, date)) profile->native_size = *size;
    }
    return profiles;
}

}  // namespace

std::vector<SpawnProfile> load_spawn_profiles(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                              const gamefiles::GameDate& date,
                                              const gamedata::ProvinceStates& states,
                                              const std::vector<std::uint32_t>& open) {
    SpawnSources sources;
    read_spawn_sources(context, loc, sources, false);
    return profiles_of(context, sources, date, states, open);
}

std::uint64_t spawn_weights_hash(const std::vector<double>& weights) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (double weight : weights) h = (h ^ std::bit_cast<std::uint64_t>(weight)) * 0x100000001b3ull;
    return h;
}

std::vector<std::vector<std::uint32_t>> group_spawn_provinces(
    const std::vector<std::uint32_t>& open, const std::unordered_map<std::uint32_t, std::uint64_t>& hashes,
    const map::ProvinceAdjacency* adjacency) {
    std::vector<std::vector<std::uint32_t>> groups;
    if (!adjacency) {
        std::unordered_map<std::uint64_t, std::size_t> group_of_hash;
        for (std::uint32_t id : open) {
            const auto [slot, added] = group_of_hash.try_emplace(hashes.at(id), groups.size());
            if (added) groups.emplace_back();
            groups[slot->second].push_back(id);
        }
        return groups;
    }
    std::unordered_map<std::uint32_t, bool> placed;
    std::vector<std::uint32_t> stack;
    for (std::uint32_t start : open) {
        if (placed[start]) continue;
        const std::uint64_t hash = hashes.at(start);
        std::vector<std::uint32_t>& group = groups.emplace_back();
        placed[start] = true;
        stack.push_back(start);
        while (!stack.empty()) {
            const std::uint32_t id = stack.back();
            stack.pop_back();
            group.push_back(id);
            const auto neighbours = adjacency->find(id);
            if (neighbours == adjacency->end()) continue;
            for (std::uint32_t next : neighbours->second) {
                const auto next_hash = hashes.find(next);
                if (next_hash == hashes.end() || next_hash->second != hash || placed[next]) continue;
                placed[next] = true;
                stack.push_back(next);
            }
        }
        std::ranges::sort(group);
    }
    return groups;
}

std::string spawn_label(const std::vector<double>& weights, const std::vector<std::string>& names) {
    double total = 0.0;
    for (double weight : weights) total += weight;
    if (weights.empty() || total <= 0.0) return "no spawn data";
    std::vector<std::pair<std::size_t, double>> top;
    for (std::size_t i = 0; i < weights.size(); ++i)
        if (weights[i] > 0.0) top.emplace_back(i, weights[i]);
    // A total that is no number can leave no weight above 0.
    if (top.empty()) return "no spawn data";
    std::ranges::stable_sort(top, [](const auto& a, const auto& b) { return a.second > b.second; });
    if (top.size() > 3) top.resize(3);
    return "likely " + format_top_goods_shares(top, total, names);
}

map::GoodsSpawnModel compute_goods_spawn_model(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                               const gamefiles::GameDate& date) {
    // Every input is read at once: the history the states are replayed from
    // beside the province map and the small files. The map is read even when
    // no province turns out to be open, as the mode is drawn over it.
    gamedata::ProvinceStates states;
    std::vector<SpawnRule> rules;
    SpawnSources sources;
    read_spawn_sources(context, loc, sources, true,
                       {[&] { states = gamedata::province_state_at_date(context, date); },
                        [&] { rules = read_spawn_rules(context); }});
    std::vector<std::uint32_t> open;
    for (const auto& [id, state] : states)
        if (state.trade_goods == "unknown") open.push_back(id);
    if (open.empty()) return {};
    std::ranges::sort(open);

    const std::vector<SpawnProfile> profiles = profiles_of(context, sources, date, states, open);
    std::vector<std::vector<double>> weights(open.size());
    core::fan_out_ranges(open.size(), kPieceProvinces, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) weights[i] = spawn_weights_for_province(rules, profiles[i]);
    });
    std::unordered_map<std::uint32_t, std::uint64_t> hashes;
    std::unordered_map<std::uint32_t, std::size_t> slot;
    for (std::size_t i = 0; i < open.size(); ++i) {
        hashes.emplace(open[i], spawn_weights_hash(weights[i]));
        slot.emplace(open[i], i);
    }

    const auto groups = group_spawn_provinces(open, hashes, sources.adjacency.get());

    std::vector<std::string> names;
    names.reserve(rules.size());
    for (const SpawnRule& rule : rules) names.push_back(gamefiles::loc_or_humanized(loc, rule.good));

    map::GoodsSpawnModel model;
    model.labels.reserve(groups.size());
    for (const std::vector<std::uint32_t>& group : groups) {
        const auto index = static_cast<std::uint32_t>(model.labels.size());
        model.labels.push_back(spawn_label(weights[slot.at(group.front())], names));
        for (std::uint32_t id : group) model.province_label.emplace(id, index);
    }
    return model;
}

}  // namespace rk::trade
