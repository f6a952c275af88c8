// The descriptor of a mechanics family: what the generic editor needs to lay
// out and edit the family's objects, made from the family's table row. The
// UI never sees the table itself.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "block_model.hpp"
#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "mechanic_families.hpp"

namespace rk::mechanics {

// One child block inside a sub-group container of an object.
struct SubGroupEntry {
    std::string key;
    std::string name;
    std::vector<ModifierBlock> modifier_blocks;
    std::vector<ScriptBlock> script_blocks;
    std::vector<std::string> raw_extra;
    std::string raw;
};
void to_json(Json& j, const SubGroupEntry& v);

// A container of child blocks edited as a group of its own (the objectives
// and abilities of an age); a descriptor's has no entries.
struct SubGroup {
    std::string_view container;
    std::string_view label;
    bool child_is_trigger = false;
    std::span<const std::string_view> child_modifiers;
    std::vector<ScriptBlock> child_scripts;
    std::vector<SubGroupEntry> entries;
    std::string_view child_scaffold;
};
void to_json(Json& j, const SubGroup& v);

// The sub-group of a spec with no entries, its child scripts not present.
SubGroup describe_sub_group(const SubGroupSpec& spec);

struct MechanicFamily {
    std::string_view id;
    std::string_view label;
    std::string_view dir;
    std::string_view project_file;
    bool has_color = false;
    IconKind icon_kind = IconKind::None;
    bool self_modifier = false;
    bool ordered = false;
    bool group_nested = false;
    std::string_view avail_trigger;
    std::vector<ScriptBlock> script_blocks;
    std::vector<ScalarField> scalars;
    std::span<const std::string_view> modifiers;
    std::vector<ListField> list_fields;
    bool icon_gfx = false;
    bool desc_suffix = false;
    bool allow_create = true;
    std::vector<SubGroup> sub_groups;
};
void to_json(Json& j, const MechanicFamily& v);

// Every field as the row gives it, none present. Pure; never fails.
MechanicFamily describe_mechanic_family(const MechanicFamilySpec& row);

// The descriptors in table order, without the three families that the
// empire view edits (decrees, imperial incidents and imperial reforms).
std::vector<MechanicFamily> list_mechanic_families();

// The descriptor of any row, the three left out of the list included;
// "Unknown mechanics family: {}" when no row has the key.
Result<MechanicFamily> find_mechanic_family(std::string_view key);

}  // namespace rk::mechanics
