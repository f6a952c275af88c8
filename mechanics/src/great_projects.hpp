// Great projects (monuments and canals) of common/great_projects: each
// top-level keyed block one project, anchored to a province by its start and
// upgraded through four tiers, told in the block model. The monument list
// reads the files on disk; a province's projects are read with the pending
// edits applied in memory. Read per call; nothing is kept or written.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "block_model.hpp"
#include "core/src/json.hpp"
#include "edits/src/apply_edits.hpp"
#include "edits/src/span_parser.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::mechanics {

inline constexpr std::string_view kGreatProjectsDir = "common/great_projects";
// Where the views write new great projects.
inline constexpr std::string_view kGreatProjectFile = "common/great_projects/zz_rktoolkit_great_projects.txt";
// The sprite of a project is this prefix followed by its key.
inline constexpr std::string_view kGreatProjectSpritePrefix = "GFX_great_project_";

// The keys a project's record reads; any other key goes to rawExtra.
extern const std::array<std::string_view, 18> GREAT_PROJECT_KNOWN_KEYS;
// The keys a tier's record reads.
extern const std::array<std::string_view, 6> TIER_KNOWN_KEYS;
// The seven scalars of a project in the order the record lists them; months
// lives inside the time block.
extern const std::array<ScalarSpec, 7> GREAT_PROJECT_SCALARS;
extern const std::array<ScriptBlockSpec, 6> GREAT_PROJECT_SCRIPT_BLOCKS;

struct ProjectTier {
    std::uint32_t index = 0;
    // The project has a block tier_N.
    bool present = false;
    // months of upgrade_time, factor of cost_to_upgrade.
    std::vector<ScalarField> scalars;
    // province_modifiers, area_modifier, country_modifiers; rows dropped when
    // a block is not flat.
    std::vector<ModifierBlock> modifier_blocks;
    // on_upgraded.
    std::vector<ScriptBlock> script_blocks;
    std::vector<std::string> raw_extra;
};
// Keys "index", "present", "scalars", "modifierBlocks", "scriptBlocks",
// "rawExtra"; the fields with their paths.
void to_json(Json& j, const ProjectTier& v);

struct GreatProjectDetail {
    std::string key;
    // "common/great_projects/{file name}".
    std::string file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    // The province of start; 0 when missing or not a number.
    std::uint32_t start = 0;
    // The text of type; "" when missing.
    std::string project_type;
    std::string name_key;
    std::optional<std::string> name_loc;
    std::string desc_key;
    std::optional<std::string> desc_loc;
    std::vector<ScalarField> scalars;
    std::vector<ScriptBlock> script_blocks;
    // Always four, tier 0 to 3.
    std::vector<ProjectTier> tiers;
    // The texture file of GFX_great_project_{key}.
    std::optional<std::string> sprite;
    std::vector<std::string> raw_extra;
    std::string raw;
};
// Keys "key", "file", "origin", "start", "projectType", "nameKey", "nameLoc",
// "descKey", "descLoc", "scalars", "scriptBlocks", "tiers", "sprite",
// "rawExtra", "raw".
void to_json(Json& j, const GreatProjectDetail& v);

// One row of the monument list.
struct MonumentSummary {
    std::string key;
    // The localised name, else the key humanized.
    std::string name;
    std::uint32_t start = 0;
    std::string project_type;
    std::optional<std::string> sprite;
};
// Keys "key", "name", "start", "projectType", "sprite".
void to_json(Json& j, const MonumentSummary& v);

struct ProvinceMonuments {
    std::vector<GreatProjectDetail> monuments;
    std::string project_file{kGreatProjectFile};
};
// Keys "monuments", "projectFile".
void to_json(Json& j, const ProvinceMonuments& v);

// The province of start as an unsigned 32-bit decimal (one leading "+"
// allowed, blanks around it trimmed); 0 when missing, a block or not a number.
std::uint32_t great_project_start(const gamefiles::ScriptEntries& entries);

// Tier `index` (0 to 3) of a project's block entries; an absent tier reads as
// an empty block. Never fails.
ProjectTier describe_project_tier(const gamefiles::ScriptEntries& entries, std::uint32_t index);

// One project: `text` is the whole (decoded) file it came from, for raw;
// `entries` the children of its block. `index`, when given, is the text's
// top-level index. Never fails.
GreatProjectDetail describe_great_project(std::string_view text, std::string_view key,
                                          const gamefiles::ScriptEntries& entries, const gamefiles::LocMap& loc,
                                          std::string_view file, gamefiles::FileOrigin origin,
                                          std::optional<std::string> sprite,
                                          const edits::TopLevelIndex* index = nullptr);

// The texture files of the GFX_great_project_* sprites of the sprite index,
// looked up by a project's key (exact match).
struct GreatProjectSprites {
    // Sorted by the key the sprite name ends in.
    std::vector<std::pair<std::string, std::string>> by_key;
    std::optional<std::string> find(std::string_view project_key) const;
};
GreatProjectSprites read_great_project_sprites(const gamefiles::GameContext& context);

// Every project of one decoded file's text, appended in file order.
void read_great_projects_file(std::string_view text, std::string_view file, gamefiles::FileOrigin origin,
                              const gamefiles::LocMap& loc, const GreatProjectSprites& sprites,
                              std::vector<GreatProjectDetail>& projects);

// The monuments (type exactly "monument") of the files on disk, mod over
// base, sorted stably by name without regard to letter case.
std::vector<MonumentSummary> load_monuments(const gamefiles::GameContext& context, const gamefiles::LocMap& loc);

// The projects of any type whose start is `id`, read from the folder's files
// and the project file with `edits` applied in memory; a file the edits
// cannot be applied to is left out.
ProvinceMonuments load_province_monuments(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                          std::uint32_t id, const std::vector<edits::TypedEdit>& edits,
                                          const edits::SaveWriters& writers);

}  // namespace rk::mechanics
