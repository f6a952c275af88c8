/*
 * Turns rows of the constant family table into descriptors and writes those as JSON. A
 * descriptor's fields come from the same builders that read a real object, run over an empty entry
 * list, so both share one field shape. Listing walks the whole table, while a lookup describes a
 * single row. Descriptors hold views into the row they came from rather than copies, so a row must
 * outlive them, as the table's constants do.
 */
#include "mechanic_family_descriptor.hpp"

#include <algorithm>
#include <array>

namespace rk::mechanics {

namespace {

// Edited in the empire view, which asks for them by key.
constexpr std::array<std::string_view, 3> kEmpireFamilies = {"decrees", "imperial_incidents", "imperial_reforms"};

}  // namespace

void to_json(Json& j, const SubGroupEntry& v) {
    j = Json::object();
    j["key"] = v.key;
    j["name"] = v.name;
    j["modifierBlocks"] = v.modifier_blocks;
    j["scriptBlocks"] = v.script_blocks;
    j["rawExtra"] = v.raw_extra;
    j["raw"] = v.raw;
}

void to_json(Json& j, const SubGroup& v) {
    j = Json::object();
    j["container"] = v.container;
    j["label"] = v.label;
    j["childIsTrigger"] = v.child_is_trigger;
    j["childModifiers"] = text_list_json(v.child_modifiers);
    j["childScripts"] = v.child_scripts;
    j["entries"] = v.entries;
    j["childScaffold"] = v.child_scaffold;
}

// read_sub_group starts from this result and appends the entries it finds, so the entry list must
// stay empty here.
SubGroup describe_sub_group(const SubGroupSpec& spec) {
    SubGroup group;
    group.container = spec.container;
    group.label = spec.label;
    group.child_is_trigger = spec.child_is_trigger;
    // Becomes a span over the array inside the spec, so a spec built as a temporary would leave
    // the group pointing at dead storage.
    group.child_modifiers = spec.child_modifiers;
    const gamefiles::ScriptEntries none;
    for (const ScriptBlockSpec& script : spec.child_scripts) {
        group.child_scripts.push_back(build_script_block(none, script));
    }
    group.child_scaffold = spec.child_scaffold;
    return group;
}

void to_json(Json& j, const MechanicFamily& v) {
    j = Json::object();
    j["id"] = v.id;
    j["label"] = v.label;
    j["dir"] = v.dir;
    j["projectFile"] = v.project_file;
    j["hasColor"] = v.has_color;
    j["iconKind"] = icon_kind_text(v.icon_kind);
    j["selfModifier"] = v.self_modifier;
    j["ordered"] = v.ordered;
    j["groupNested"] = v.group_nested;
    j["availTrigger"] = v.avail_trigger;
    j["scriptBlocks"] = v.script_blocks;
    j["scalars"] = v.scalars;
    j["modifiers"] = text_list_json(v.modifiers);
    j["listFields"] = v.list_fields;
    j["iconGfx"] = v.icon_gfx;
    j["descSuffix"] = v.desc_suffix;
    j["allowCreate"] = v.allow_create;
    j["subGroups"] = v.sub_groups;
}

MechanicFamily describe_mechanic_family(const MechanicFamilySpec& row) {
    MechanicFamily family;
    family.id = row.key;
    family.label = row.label;
    family.dir = row.dir;
    family.project_file = row.project_file;
    family.has_color = row.has_color;
    family.icon_kind = row.icon_kind;
    family.self_modifier = row.self_modifier;
    family.ordered = row.ordered;
    family.group_nested = row.group_nested;
    family.avail_trigger = row.avail_trigger;
    // Built over no children, every field is absent.
    const gamefiles::ScriptEntries none;
    for (const ScriptBlockSpec& script : row.script_blocks) {
        family.script_blocks.push_back(build_script_block(none, script));
    }
    for (const ScalarSpec& scalar : row.scalars) family.scalars.push_back(build_scalar_field(none, scalar));
    family.modifiers = row.modifiers;
    for (const ListFieldSpec& list : row.list_fields) family.list_fields.push_back(build_list_field(none, list));
    // Only whether the row has an icon definition goes out; the file, prefix and texture stay in
    // the table.
    family.icon_gfx = row.icon_gfx.has_value();
    family.desc_suffix = row.desc_suffix;
    family.allow_create = row.key != "ai_personalities";
    // Other families keep an empty sub-group list.
    if (row.key == "ages") {
        for (const SubGroupSpec& spec : AGE_SUB_GROUPS) family.sub_groups.push_back(describe_sub_group(spec));
    }
    return family;
}

std::vector<MechanicFamily> list_mechanic_families() {
    std::vector<MechanicFamily> families;
    for (const MechanicFamilySpec& row : MECHANIC_FAMILIES) {
        // Matched by exact key, so renaming one of these rows without changing kEmpireFamilies
        // would put it back in the list. With all three present, the 50 rows give 47 descriptors.
        if (std::find(kEmpireFamilies.begin(), kEmpireFamilies.end(), row.key) != kEmpireFamilies.end()) continue;
        families.push_back(describe_mechanic_family(row));
    }
    return families;
}

Result<MechanicFamily> find_mechanic_family(std::string_view key) {
    const MechanicFamilySpec* row = find_mechanic_family_spec(key);
    // The lookup gives null for an unknown key, so this must come before the row is dereferenced.
    if (!row) return fail(unknown_family_message(key));
    return describe_mechanic_family(*row);
}

}  // namespace rk::mechanics
