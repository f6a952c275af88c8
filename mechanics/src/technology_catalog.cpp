/*
 * Builds the technology catalogue from two sources: the tables that load_technologies returns and
 * the groups read from one layered file. That file's bytes are decoded, parsed and searched for
 * its "groups" block, and each keyed block inside becomes one group. A group keeps its two known
 * values as text and lists its other keys by name.
 */
#include "technology_catalog.hpp"

#include <algorithm>
#include <utility>

#include "core/src/json_optional.hpp"
#include "core/src/text_decode.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::mechanics {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

namespace {

// The first statement of the key decides, even when it is a block.
std::optional<std::string> first_trimmed_scalar(const ScriptEntries& entries, std::string_view key) {
    const ScriptEntry* entry = gamefiles::find_entry(entries, key);
    if (!entry || entry->value.is_block) return std::nullopt;
    // The value stays text and is not checked as a number. The trimmed view is copied into a
    // string so that the group can outlive the parsed entries, which end with
    // read_technology_groups.
    return std::string(gamefiles::trim_unicode_space(entry->value.scalar));
}

TechGroup read_group(const ScriptEntry& entry, const gamefiles::LocMap& loc) {
    const ScriptEntries& statements = entry.value.block;
    TechGroup group;
    group.key = *entry.key;
    group.name = gamefiles::loc_or_humanized(loc, group.key);
    group.start_level = first_trimmed_scalar(statements, "start_level");
    group.start_cost_modifier = first_trimmed_scalar(statements, "start_cost_modifier");
    for (const ScriptEntry& statement : statements) {
        if (!statement.key || *statement.key == "start_level" || *statement.key == "start_cost_modifier") continue;
        // Each other key is listed once, where it first appears: statements a, b, a give a, b. The
        // linear search keeps that order, which a sorted set would lose. Bare words have no key
        // and were skipped above.
        if (std::find(group.raw_extra.begin(), group.raw_extra.end(), *statement.key) == group.raw_extra.end()) {
            group.raw_extra.push_back(*statement.key);
        }
    }
    return group;
}

}  // namespace

void to_json(Json& j, const TechGroup& v) {
    j = Json::object();
    j["key"] = v.key;
    j["name"] = v.name;
    j["file"] = v.file;
    put_optional(j, "startLevel", v.start_level);
    put_optional(j, "startCostModifier", v.start_cost_modifier);
    j["rawExtra"] = v.raw_extra;
}

void to_json(Json& j, const TechnologyCatalog& v) {
    j = Json::object();
    j["tables"] = v.tables;
    j["groups"] = v.groups;
}

std::vector<TechGroup> read_technology_groups(std::string bytes, const gamefiles::LocMap& loc) {
    core::decode_utf8_lossy_in_place(bytes);
    const ScriptEntries top = gamefiles::parse_script(bytes);
    std::vector<TechGroup> groups;
    // Only the first "groups" statement is read, whatever its form.
    const ScriptEntry* list = gamefiles::find_entry(top, "groups");
    // A missing "groups" statement and one that is not a block both give an empty list, not an
    // error.
    if (!list || !list->value.is_block) return groups;
    for (const ScriptEntry& entry : list->value.block) {
        if (gamefiles::is_keyed_block(entry)) groups.push_back(read_group(entry, loc));
    }
    return groups;
}

TechnologyCatalog load_technology_catalog(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    TechnologyCatalog catalog;
    catalog.tables = load_technologies(context, loc);
    // A failed read leaves groups empty and still returns the tables, so the caller gets no sign
    // of the failure.
    if (Result<std::string> bytes = gamefiles::read_layered_file(context, kTechnologyGroupsFile)) {
        catalog.groups = read_technology_groups(std::move(*bytes), loc);
    }
    return catalog;
}

}  // namespace rk::mechanics
