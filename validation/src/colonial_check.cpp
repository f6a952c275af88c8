/*
 * Warns of provinces that several sets of one kind list, then of sets that list no province. The
 * kind selects a table row with the wording and the jump, and the map mode of that name gives the
 * folder the sets are loaded from. The sets are turned round into a map from province to set keys,
 * which points into them instead of copying.
 */
#include "colonial_check.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "gamedata/src/colonial_membership.hpp"
#include "map/src/map_modes.hpp"

namespace rk::validation {

namespace {

struct ColonialKind {
    std::string_view kind;
    std::string_view label;
    std::string_view plural;
    JumpTarget (*jump)(std::string key);
};

// A row works only if a map mode has the same name: without one the check returns no findings,
// just as for a kind that is not in the table.
constexpr ColonialKind kKinds[] = {
    {"colonial_regions", "Colonial region", "colonial regions", colonial_region_jump},
    {"trade_companies", "Trade company", "trade companies", trade_company_jump},
};

}  // namespace

std::vector<Issue> validate_colonial_membership(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                                std::string_view kind) {
    const auto* row = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const ColonialKind& k) { return k.kind == kind; });
    if (row == std::end(kKinds)) return {};
    // The sets the colonial map mode of the same name colours by.
    const map::MapMode* mode = map::find_map_mode(kind);
    if (!mode) return {};
    const std::vector<gamedata::ColonialMembership> sets = gamedata::colonial_membership(context, mode->folder);

    // The pointers stay valid because sets is const and outlives them. Keys are added in set
    // order, so the first set that lists a province is the one its finding jumps to.
    std::unordered_map<std::uint32_t, std::vector<const std::string*>> listed_by;
    for (const gamedata::ColonialMembership& set : sets)
        for (std::uint32_t id : set.provinces) listed_by[id].push_back(&set.key);
    // An unordered map has no fixed order, so the shared ids are gathered and sorted to keep the
    // findings in ascending province order.
    std::vector<std::pair<std::uint32_t, const std::vector<const std::string*>*>> shared;
    for (const auto& [id, keys] : listed_by)
        if (keys.size() > 1) shared.emplace_back(id, &keys);
    std::sort(shared.begin(), shared.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Issue> issues;
    for (const auto& [id, keys] : shared) {
        std::string names;
        for (const std::string* key : *keys) {
            if (!names.empty()) names += ", ";
            names += gamefiles::loc_or_humanized(loc, *key);
        }
        issues.push_back({Severity::Warning,
                          "Province " + std::to_string(id) + " is in " + std::to_string(keys->size()) + " " +
                              std::string(row->plural) + ": " + names,
                          row->jump(*keys->front())});
    }
    for (const gamedata::ColonialMembership& set : sets) {
        if (!set.provinces.empty()) continue;
        issues.push_back({Severity::Warning,
                          std::string(row->label) + " \"" + gamefiles::loc_or_humanized(loc, set.key) + "\" has no provinces",
                          row->jump(set.key)});
    }
    return issues;
}

}  // namespace rk::validation
