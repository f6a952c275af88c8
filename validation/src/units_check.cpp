#include "units_check.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "mechanics/src/technology_tables.hpp"

namespace rk::validation {

namespace {

using mechanics::UnitDefinition;

struct PipFinding {
    const UnitDefinition* unit;
    std::int64_t ceiling;
};

}  // namespace

std::vector<Issue> check_units(const std::vector<UnitDefinition>& units) {
    std::vector<Issue> issues;
    for (const UnitDefinition& unit : units) {
        if (unit.arrives_level) continue;
        issues.push_back({Severity::Warning,
                          "Unit \"" + unit.name + "\" (" + unit.key + ") is not enabled by any tech level",
                          file_jump(unit.file)});
    }

    // Land units by the level that brings them and their category; the
    // enabling table plays no part.
    std::map<std::pair<std::uint64_t, std::string_view>, std::vector<const UnitDefinition*>> groups;
    for (const UnitDefinition& unit : units)
        if (unit.is_land && unit.arrives_level && unit.total_pips)
            groups[{*unit.arrives_level, unit.category}].push_back(&unit);

    std::vector<PipFinding> findings;
    for (const auto& [group, members] : groups) {
        // A unit's ceiling is the best of the members with another key (a
        // ".txt" and a ".TXT" file give one key twice): the best of the group
        // unless the unit shares the best one's key, then the best of the
        // rest. One pass instead of one per member.
        const UnitDefinition* best = nullptr;
        for (const UnitDefinition* unit : members)
            if (!best || *unit->total_pips > *best->total_pips) best = unit;
        std::optional<std::int64_t> best_other_key;
        for (const UnitDefinition* unit : members)
            if (unit->key != best->key) best_other_key = std::max(best_other_key.value_or(*unit->total_pips), *unit->total_pips);
        for (const UnitDefinition* unit : members) {
            const std::optional<std::int64_t> ceiling =
                unit->key != best->key ? std::optional<std::int64_t>(*best->total_pips) : best_other_key;
            if (ceiling && *unit->total_pips > *ceiling + UNIT_PIP_TOLERANCE) findings.push_back({unit, *ceiling});
        }
    }
    std::stable_sort(findings.begin(), findings.end(),
                     [](const PipFinding& a, const PipFinding& b) { return a.unit->key < b.unit->key; });
    for (const PipFinding& f : findings) {
        issues.push_back({Severity::Warning,
                          "Unit \"" + f.unit->name + "\" has " + std::to_string(*f.unit->total_pips) +
                              " total pips \u2014 far above the same-era " + f.unit->category + " ceiling of " +
                              std::to_string(f.ceiling) + " (tolerance " + std::to_string(UNIT_PIP_TOLERANCE) + ")",
                          file_jump(f.unit->file)});
    }
    return issues;
}

std::vector<Issue> validate_units(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                  const gamefiles::GameDate&) {
    const std::vector<mechanics::TechTable> tables = mechanics::load_technologies(context, loc);
    return check_units(mechanics::load_units(context, loc, tables));
}

}  // namespace rk::validation
