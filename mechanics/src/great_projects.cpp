/*
 * Describes great projects as records of fields, each with the path that leads to it in the
 * project's block. Tables of paths and specs say what is read; describe_great_project walks them
 * over one project's entries and calls describe_project_tier for each of the four tiers. Absent
 * parts read as empty blocks, so records keep the same shape whatever the script holds.
 * read_great_projects_file does this for each project of a text, with sprites looked up through
 * GreatProjectSprites::find. The to_json overloads turn the records into the view's form.
 */
#include "great_projects.hpp"

#include <algorithm>
#include <utility>

#include "content/src/script_records.hpp"
#include "core/src/json_optional.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::mechanics {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

namespace {

// The choices offered for the type field. Reading is not limited to them: project_type takes
// whatever text the script has.
constexpr std::string_view kProjectTypes[] = {"monument", "canal"};

// Paths start inside the project's block, so they leave out the project's key. They have static
// storage and stay valid for anything that views them.
constexpr std::string_view kDatePath[] = {"date"};
// The only project scalar with a path of two steps, which is why describe_great_project reads
// months apart from the others.
constexpr std::string_view kMonthsPath[] = {"time", "months"};
constexpr std::string_view kBuildCostPath[] = {"build_cost"};
constexpr std::string_view kCanBeMovedPath[] = {"can_be_moved"};
constexpr std::string_view kStartingTierPath[] = {"starting_tier"};
constexpr std::string_view kTypePath[] = {"type"};
constexpr std::string_view kMoveDaysPath[] = {"move_days_per_unit_distance"};

constexpr std::string_view kBuildTriggerPath[] = {"build_trigger"};
constexpr std::string_view kCanUseModifiersPath[] = {"can_use_modifiers_trigger"};
constexpr std::string_view kCanUpgradePath[] = {"can_upgrade_trigger"};
constexpr std::string_view kKeepTriggerPath[] = {"keep_trigger"};
constexpr std::string_view kOnBuiltPath[] = {"on_built"};
constexpr std::string_view kOnDestroyedPath[] = {"on_destroyed"};

// The paths of one tier's fields, relative to the project's block.
struct TierPaths {
    std::string_view name;
    std::string_view months[3];
    std::string_view factor[3];
    // One path for each modifier block, in the order of kTierModifierBlocks; both are read with
    // the same index.
    std::string_view modifiers[3][2];
    std::string_view on_upgraded[2];
};

// Puts the tier's name in front of each path. For "tier_2" the months path is tier_2,
// upgrade_time, months. The views refer to the argument's characters, so pass a string literal.
constexpr TierPaths tier_paths(std::string_view tier) {
    return {tier,
            {tier, "upgrade_time", "months"},
            {tier, "cost_to_upgrade", "factor"},
            {{tier, "province_modifiers"}, {tier, "area_modifier"}, {tier, "country_modifiers"}},
            {tier, "on_upgraded"}};
}

// The position is the tier's number, as describe_project_tier picks its paths by index.
constexpr TierPaths kTiers[4] = {tier_paths("tier_0"), tier_paths("tier_1"), tier_paths("tier_2"),
                                 tier_paths("tier_3")};

// Must keep the order of TierPaths::modifiers. Swapping two names in one place only would give a
// block's rows the path of another block.
constexpr std::string_view kTierModifierBlocks[3] = {"province_modifiers", "area_modifier", "country_modifiers"};

// A scalar one block down: the first child `block` of `entries`, when it is
// a block, and in it the key that `field` names.
ScalarField read_nested_scalar(const ScriptEntries& entries, std::string_view block, const ScalarSpec& field) {
    // Stands in for a missing block, so the field is still built, just from no entries. Being a
    // const object of the same type, it lets the conditional below yield a reference instead of
    // copying the block.
    static const ScriptEntries none;
    const ScriptEntry* outer = gamefiles::find_entry(entries, block);
    return build_scalar_field(outer && outer->value.is_block ? outer->value.block : none, field);
}

}  // namespace

// A key read anywhere in describe_great_project belongs here too, or it would also be collected as
// extra. The time block counts as known as a whole, though months is the only child read from it.
// The 18 are start, time, six direct scalars, six script blocks and four tiers.
const std::array<std::string_view, 18> GREAT_PROJECT_KNOWN_KEYS = {
    "start",       "date",         "time",
    "build_cost",  "can_be_moved", "starting_tier",
    "type",        "move_days_per_unit_distance", "build_trigger",
    "can_use_modifiers_trigger", "can_upgrade_trigger", "keep_trigger",
    "on_built",    "on_destroyed", "tier_0",
    "tier_1",      "tier_2",       "tier_3",
};

// Matched against the children of one tier block, so these are names inside tier_N, not inside the
// project.
const std::array<std::string_view, 6> TIER_KNOWN_KEYS = {
    "upgrade_time", "cost_to_upgrade", "province_modifiers", "area_modifier", "country_modifiers", "on_upgraded",
};

// The key is what is looked up, the path is where the value sits in the project. They end in the
// same word, but for months the lookup has to happen inside the time block. The start is not
// listed, as it has its own field in the record.
const std::array<ScalarSpec, 7> GREAT_PROJECT_SCALARS = {{
    {"date", {}, {}, ScalarKind::Str, kDatePath},
    {"months", {}, {}, ScalarKind::Int, kMonthsPath},
    {"build_cost", {}, {}, ScalarKind::Int, kBuildCostPath},
    {"can_be_moved", {}, {}, ScalarKind::Bool, kCanBeMovedPath},
    {"starting_tier", {}, {}, ScalarKind::Int, kStartingTierPath},
    {"type", kProjectTypes, {}, ScalarKind::Enum, kTypePath},
    {"move_days_per_unit_distance", {}, {}, ScalarKind::Int, kMoveDaysPath},
}};

// The second value says whether the block holds triggers or effects.
const std::array<ScriptBlockSpec, 6> GREAT_PROJECT_SCRIPT_BLOCKS = {{
    {"build_trigger", "triggers", kBuildTriggerPath},
    {"can_use_modifiers_trigger", "triggers", kCanUseModifiersPath},
    {"can_upgrade_trigger", "triggers", kCanUpgradePath},
    {"keep_trigger", "triggers", kKeepTriggerPath},
    {"on_built", "effects", kOnBuiltPath},
    {"on_destroyed", "effects", kOnDestroyedPath},
}};

// Used both for the record's start and for the filter in load_province_monuments, so the two can't
// disagree on which province a project stands in.
std::uint32_t great_project_start(const ScriptEntries& entries) {
    const std::optional<std::string> start = gamefiles::find_scalar(entries, "start");
    return start ? gamedata::parse_u32(gamefiles::trim_unicode_space(*start)).value_or(0) : 0;
}

void to_json(Json& j, const ProjectTier& v) {
    j = Json::object();
    j["index"] = v.index;
    j["present"] = v.present;
    j["scalars"] = fields_json(v.scalars, pathed_scalar_json);
    j["modifierBlocks"] = fields_json(v.modifier_blocks, pathed_modifier_json);
    j["scriptBlocks"] = fields_json(v.script_blocks, pathed_script_block_json);
    j["rawExtra"] = v.raw_extra;
}

void to_json(Json& j, const GreatProjectDetail& v) {
    j = Json::object();
    j["key"] = v.key;
    j["file"] = v.file;
    j["origin"] = v.origin;
    j["start"] = v.start;
    j["projectType"] = v.project_type;
    j["nameKey"] = v.name_key;
    put_optional(j, "nameLoc", v.name_loc);
    j["descKey"] = v.desc_key;
    put_optional(j, "descLoc", v.desc_loc);
    j["scalars"] = fields_json(v.scalars, pathed_scalar_json);
    j["scriptBlocks"] = fields_json(v.script_blocks, pathed_script_block_json);
    j["tiers"] = v.tiers;
    put_optional(j, "sprite", v.sprite);
    j["rawExtra"] = v.raw_extra;
    j["raw"] = v.raw;
}

void to_json(Json& j, const MonumentSummary& v) {
    j = Json::object();
    j["key"] = v.key;
    j["name"] = v.name;
    j["start"] = v.start;
    j["projectType"] = v.project_type;
    put_optional(j, "sprite", v.sprite);
}

// load_province_monuments leaves project_file at its default, so the target file is named even
// when no project matched.
void to_json(Json& j, const ProvinceMonuments& v) {
    j = Json::object();
    j["monuments"] = v.monuments;
    j["projectFile"] = v.project_file;
}

ProjectTier describe_project_tier(const ScriptEntries& entries, std::uint32_t index) {
    static const ScriptEntries none;
    // The index is capped for the table only, which keeps the access in range: 7 would read tier_3
    // while the record still says 7.
    const TierPaths& paths = kTiers[std::min<std::uint32_t>(index, 3)];
    const ScriptEntry* entry = gamefiles::find_entry(entries, paths.name);
    ProjectTier tier;
    tier.index = index;
    // A tier_N that is a plain value counts as absent, and its children are then read from the
    // empty entries.
    tier.present = entry && entry->value.is_block;
    const ScriptEntries& children = tier.present ? entry->value.block : none;
    // Fields are pushed whether or not the tier is present, so an absent tier still has two
    // scalars, three modifier blocks and one script block, each with its path.
    tier.scalars.push_back(
        read_nested_scalar(children, "upgrade_time", {"months", {}, {}, ScalarKind::Int, paths.months}));
    tier.scalars.push_back(
        read_nested_scalar(children, "cost_to_upgrade", {"factor", {}, {}, ScalarKind::Int, paths.factor}));
    for (std::size_t i = 0; i < 3; ++i) {
        ModifierBlock block = build_modifier_block(children, kTierModifierBlocks[i], NonFlatRows::Drop);
        // build_modifier_block gets only the tier's children and the bare block name, so the path
        // with the tier in front, such as tier_1, area_modifier, is set here.
        block.path = paths.modifiers[i];
        tier.modifier_blocks.push_back(std::move(block));
    }
    tier.script_blocks.push_back(build_script_block(children, {"on_upgraded", "effects", paths.on_upgraded}));
    tier.raw_extra = collect_raw_extra(children, TIER_KNOWN_KEYS);
    return tier;
}

// The entries must come from the given text, and the index, if there is one, must be built from
// that same text, because raw is cut out of it by the project's key.
GreatProjectDetail describe_great_project(std::string_view text, std::string_view key, const ScriptEntries& entries,
                                          const gamefiles::LocMap& loc, std::string_view file,
                                          gamefiles::FileOrigin origin, std::optional<std::string> sprite,
                                          const edits::TopLevelIndex* index) {
    GreatProjectDetail project;
    project.key = std::string(key);
    project.file = std::string(file);
    project.origin = origin;
    project.start = great_project_start(entries);
    if (std::optional<std::string> type = gamefiles::find_scalar(entries, "type")) {
        // Trimmed because load_monuments compares the type with "monument" exactly; blanks around
        // a quoted value would otherwise drop the project from the list.
        project.project_type = std::string(gamefiles::trim_unicode_space(*type));
    }
    for (const ScalarSpec& spec : GREAT_PROJECT_SCALARS) {
        // Months is not a direct child of the project, so it is read one block down, inside time.
        project.scalars.push_back(spec.key == "months" ? read_nested_scalar(entries, "time", spec)
                                                       : build_scalar_field(entries, spec));
    }
    for (const ScriptBlockSpec& spec : GREAT_PROJECT_SCRIPT_BLOCKS) {
        project.script_blocks.push_back(build_script_block(entries, spec));
    }
    for (std::uint32_t tier = 0; tier < 4; ++tier) project.tiers.push_back(describe_project_tier(entries, tier));
    project.name_key = project.key;
    project.desc_key = project.key + "_desc";
    project.name_loc = content::loc_text(loc, project.name_key);
    project.desc_loc = content::loc_text(loc, project.desc_key);
    project.sprite = std::move(sprite);
    project.raw_extra = collect_raw_extra(entries, GREAT_PROJECT_KNOWN_KEYS);
    project.raw = raw_block_text(text, {project.key}, index);
    return project;
}

std::optional<std::string> GreatProjectSprites::find(std::string_view project_key) const {
    // Finds the first key not less than the one sought, which need not be equal. With "canal_a"
    // and "tower" stored, looking for "stone" stops at "tower", so the comparison below is what
    // tells a hit from a miss. Letter case counts.
    const auto at = std::lower_bound(by_key.begin(), by_key.end(), project_key,
                                     [](const auto& entry, std::string_view k) { return entry.first < k; });
    if (at == by_key.end() || at->first != project_key) return std::nullopt;
    return at->second;
}

// Adds to the list without clearing it, so a caller can gather several files in one vector.
void read_great_projects_file(std::string_view text, std::string_view file, gamefiles::FileOrigin origin,
                              const gamefiles::LocMap& loc, const GreatProjectSprites& sprites,
                              std::vector<GreatProjectDetail>& projects) {
    const ScriptEntries top = gamefiles::parse_script(text);
    std::optional<edits::TopLevelIndex> index;
    for (const ScriptEntry& entry : top) {
        // Top-level entries without a key or without a block are no projects, and the key is
        // dereferenced below.
        if (!gamefiles::is_keyed_block(entry)) continue;
        // Built once at the first project and reused for the rest; a text without projects never
        // needs it.
        if (!index) index.emplace(text);
        projects.push_back(describe_great_project(text, *entry.key, entry.value.block, loc, file, origin,
                                                  sprites.find(*entry.key), &*index));
    }
}

}  // namespace rk::mechanics
