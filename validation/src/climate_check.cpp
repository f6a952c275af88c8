// Zone conflicts per slot, then the owners of impassable provinces replayed
// from their history files. Owners are read here rather than through the
// province state loader: a block's first owner statement decides, and only
// the files of impassable provinces are walked.
#include "climate_check.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "gamedata/src/province_ids.hpp"
#include "gamefiles/src/province_history_index.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"

namespace rk::validation {

namespace {

struct Conflict {
    std::uint32_t id = 0;
    std::string_view first;
    std::string_view second;
};

// seen remembers the first zone of each id. If zones A, B and C all list province 5, B records the
// clash "A and B", and C adds nothing because 5 is already reported.
void add_slot_conflicts(const ClimateSlot& slot, const ZoneLists& zones, std::vector<Issue>& issues) {
    std::unordered_map<std::uint32_t, std::string_view> seen;
    std::unordered_set<std::uint32_t> reported;
    std::vector<Conflict> conflicts;
    for (std::string_view zone : slot.zones) {
        const auto list = zones.find(std::string(zone));
        if (list == zones.end()) continue;
        for (std::uint32_t id : list->second) {
            const auto [at, inserted] = seen.try_emplace(id, zone);
            // The order of these tests matters: the id is marked as reported only after a first
            // sighting and a repeat within the same zone have been ruled out. Otherwise an id
            // listed twice in one zone would hide a real clash later.
            if (inserted || at->second == zone || !reported.insert(id).second) continue;
            conflicts.push_back({id, at->second, zone});
        }
    }
    // Each id occurs at most once in conflicts, so the order is fully determined even though
    // std::sort is not stable.
    std::sort(conflicts.begin(), conflicts.end(), [](const Conflict& a, const Conflict& b) { return a.id < b.id; });
    for (const Conflict& c : conflicts) {
        issues.push_back({slot.severity,
                          "Province " + std::to_string(c.id) + " appears in two climate zones of the same slot (" +
                              std::string(c.first) + " and " + std::string(c.second) + ")",
                          province_jump(c.id)});
    }
}

// The first owner statement of the list, when it is a scalar.
const gamefiles::ScriptText* first_owner(const gamefiles::ScriptEntries& entries) {
    const gamefiles::ScriptEntry* owner = gamefiles::find_entry(entries, "owner");
    // The pointer leads into the entries, so they must outlive its use. An owner that is a block
    // gives null.
    return owner && owner->value.is_scalar() ? &owner->value.scalar : nullptr;
}

// Dated blocks in file order, not by date: the later block in the file wins.
const gamefiles::ScriptText* owner_statement_at(const gamefiles::ScriptEntries& entries, const gamefiles::GameDate& date) {
    const gamefiles::ScriptText* owner = first_owner(entries);
    for (const gamefiles::ScriptEntry& entry : entries) {
        if (!gamefiles::is_keyed_block(entry)) continue;
        const auto when = gamefiles::parse_game_date(*entry.key);
        // Keys that are not dates are skipped, and a block dated exactly on the day counts. For
        // 1500.1.1, blocks 1490.1.1 with owner B and then 1450.1.1 with owner C give C.
        if (!when || *when > date) continue;
        // A dated block without a scalar owner leaves the earlier answer standing.
        if (const gamefiles::ScriptText* dated = first_owner(entry.value.block)) owner = dated;
    }
    return owner;
}

}  // namespace

ZoneLists read_zone_lists(const std::optional<gamefiles::ScriptEntries>& climate) {
    ZoneLists zones;
    if (!climate) return zones;
    for (const gamefiles::ScriptEntry& entry : *climate) {
        if (!gamefiles::is_keyed_block(entry)) continue;
        // A zone written in several blocks gathers the ids of all of them. The key is created even
        // when its block lists no ids, so callers must test for an empty list as well as a missing
        // one.
        std::vector<std::uint32_t>& ids = zones[*entry.key];
        const std::vector<std::uint32_t> listed = gamedata::listed_province_ids(entry.value.block);
        ids.insert(ids.end(), listed.begin(), listed.end());
    }
    return zones;
}

std::vector<Issue> zone_conflicts(const ZoneLists& zones) {
    std::vector<Issue> issues;
    // Each slot starts with fresh records, so a province may sit in zones of different slots
    // without a conflict.
    for (const ClimateSlot& slot : CLIMATE_SLOTS) add_slot_conflicts(slot, zones, issues);
    return issues;
}

// Returns a copy, so the answer stays valid after the history is gone.
std::optional<std::string> owner_at(const gamefiles::ScriptEntries& history, const gamefiles::GameDate& date) {
    const gamefiles::ScriptText* owner = owner_statement_at(history, date);
    return owner ? std::optional<std::string>(*owner) : std::nullopt;
}

std::vector<Issue> validate_climate(const gamefiles::GameContext& context, const gamefiles::LocMap&,
                                    const gamefiles::GameDate& date) {
    const ZoneLists zones = read_zone_lists(gamefiles::load_layered_script(context, "map/climate.txt"));
    std::vector<Issue> issues = zone_conflicts(zones);

    const auto impassable_list = zones.find("impassable");
    // With no impassable province the history files are not needed at all.
    if (impassable_list == zones.end() || impassable_list->second.empty()) return issues;
    const std::unordered_set<std::uint32_t> impassable(impassable_list->second.begin(), impassable_list->second.end());

    // Ordered by id; a later file of one id that gives an owner replaces it.
    std::map<std::uint32_t, std::string> owners;
    const auto history = gamefiles::cached_province_history_files(gamefiles::cache_key(context), context);
    for (const gamefiles::ProvinceHistoryFile& file : *history) {
        if (!file.entries || !impassable.contains(file.province_id)) continue;
        // A later file without an owner statement does not erase the owner found in an earlier
        // one.
        if (const gamefiles::ScriptText* owner = owner_statement_at(*file.entries, date)) owners[file.province_id] = *owner;
    }
    for (const auto& [id, owner] : owners) {
        issues.push_back({Severity::Info, "Impassable province " + std::to_string(id) + " has an owner (" + owner + ")",
                          province_jump(id)});
    }
    return issues;
}

}  // namespace rk::validation
