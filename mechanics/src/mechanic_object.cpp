/*
 * Builds the editable description of one object from its parsed entries and its source text, and
 * writes it as JSON. The columns named by the family row are read first, then the unclaimed
 * entries are sorted into modifier rows or ordered children, and the keys accounted for are handed
 * to collect_raw_extra at the end. Values come from the parsed entries, but raw texts are cut from
 * the source by block path or index, so both must stem from the same file contents.
 */
#include "mechanic_object.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "content/src/layered_scripts.hpp"
#include "core/src/json_optional.hpp"
#include "core/src/text_decode.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::mechanics {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

void to_json(Json& j, const OrderedChild& v) {
    j = Json::object();
    j["key"] = v.key;
    j["flat"] = v.flat;
    j["rows"] = v.rows;
}

void to_json(Json& j, const EventRefField& v) {
    j = Json::object();
    j["key"] = v.key;
    j["id"] = v.id;
}

void to_json(Json& j, const MechanicObject& v) {
    j = Json::object();
    j["family"] = v.family;
    j["key"] = v.key;
    j["editKey"] = v.edit_key;
    j["file"] = v.file;
    j["origin"] = v.origin;
    j["name"] = v.name;
    j["nameKey"] = v.name_key;
    j["descKey"] = v.desc_key;
    // The description text, icon, colour and group may be unset, so they go through put_optional;
    // the other fields always have a value to write.
    put_optional(j, "descLoc", v.desc_loc);
    put_optional(j, "icon", v.icon);
    j["iconKind"] = icon_kind_text(v.icon_kind);
    put_optional(j, "color", v.color);
    j["scalars"] = v.scalars;
    j["modifierBlocks"] = v.modifier_blocks;
    j["listFields"] = v.list_fields;
    j["selfModifier"] = v.self_modifier;
    j["selfRows"] = v.self_rows;
    j["scriptBlocks"] = v.script_blocks;
    j["ordered"] = v.ordered;
    j["orderedChildren"] = v.ordered_children;
    j["subGroups"] = v.sub_groups;
    j["eventRefs"] = v.event_refs;
    put_optional(j, "group", v.group);
    j["rawExtra"] = v.raw_extra;
    j["raw"] = v.raw;
}

namespace {

bool is_ages(const MechanicFamilySpec& row) { return row.key == "ages"; }

bool contains(std::span<const std::string_view> keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The child keys the row's columns account for.
std::vector<std::string_view> claimed_keys(const MechanicFamilySpec& row) {
    // The icon and colour are claimed only when the row models them. In other families an `icon`
    // line is treated like any unclaimed entry and can become a modifier row.
    std::vector<std::string_view> keys;
    if (row.icon_kind != IconKind::None) keys.push_back("icon");
    if (row.has_color) keys.push_back("color");
    for (const ScalarSpec& scalar : row.scalars) keys.push_back(scalar.key);
    for (std::string_view name : row.modifiers) keys.push_back(name);
    for (const ScriptBlockSpec& script : row.script_blocks) keys.push_back(script.name);
    for (const ListFieldSpec& list : row.list_fields) keys.push_back(list.name);
    if (is_ages(row)) {
        for (const SubGroupSpec& spec : AGE_SUB_GROUPS) keys.push_back(spec.container);
    }
    return keys;
}

// The steps from the top of the file down to the object. A grouped object lies three levels deep,
// as group, schools container, object; any other is a top-level block with a path of one element.
// The edit key is used, not the plain key, because it can carry an occurrence number.
edits::BlockPath object_block_path(const MechanicObjectPlace& place) {
    if (place.group) return {std::string(*place.group), std::string(kSchoolsContainer), std::string(place.edit_key)};
    return {std::string(place.edit_key)};
}

// The text of a block found by an index, as raw_block_text gives it.
std::string indexed_block_text(std::string_view text, const std::optional<edits::Span>& span) {
    return span ? core::decode_utf8_lossy(edits::span_text(text, *span)) : std::string();
}

// The entry must have a key and a block value, which read_sub_group checks before calling. For a
// spec whose children are triggers, the modifier, script and extra lists stay empty and the
// content is carried by the raw text alone.
SubGroupEntry read_sub_group_entry(std::string raw, const SubGroupSpec& spec, const ScriptEntry& entry,
                                   const gamefiles::LocMap& loc) {
    SubGroupEntry out;
    out.key = *entry.key;
    out.name = gamefiles::loc_or_humanized(loc, out.key);
    if (!spec.child_is_trigger) {
        const ScriptEntries& children = entry.value.block;
        for (std::string_view name : spec.child_modifiers) {
            out.modifier_blocks.push_back(build_modifier_block(children, name, NonFlatRows::Keep));
        }
        // Starts with the modifier names and gains each script name below, so that
        // collect_raw_extra is told of every key already read into a field.
        std::vector<std::string_view> claimed(spec.child_modifiers.begin(), spec.child_modifiers.end());
        for (const ScriptBlockSpec& script : spec.child_scripts) {
            out.script_blocks.push_back(build_script_block(children, script));
            claimed.push_back(script.name);
        }
        out.raw_extra = collect_raw_extra(children, claimed);
    }
    out.raw = std::move(raw);
    return out;
}

SubGroup read_sub_group(const MechanicSourceFile& source, const edits::BlockPath& object_path,
                        const SubGroupSpec& spec, const ScriptEntries& entries, const gamefiles::LocMap& loc) {
    SubGroup group = describe_sub_group(spec);
    const ScriptEntry* container = gamefiles::find_entry(entries, spec.container);
    // A missing container, or one written as a scalar, still yields the group with its labels and
    // scaffold but without entries.
    if (!container || !container->value.is_block) return group;
    // Path elements that reach the very blocks read here, counted as block
    // paths count (ASCII case folded), so that each entry's text is its own.
    // The container is found once and its blocks in one scan.
    edits::BlockPath path = object_path;
    path.push_back(content::first_block_element(entries, spec.container));
    const std::optional<edits::BlockLocation> found = edits::find_block_by_path(source.text, path, source.index);
    std::optional<edits::BodyBlockIndex> blocks;
    // Without an index the entries are still listed, each with an empty raw text.
    if (found && !found->top_level) blocks.emplace(source.text, found->open);
    edits::OccurrenceCounter occurrences;
    for (const ScriptEntry& entry : container->value.block) {
        if (!entry.key) continue;
        // Scalars must pass through the counter too, before they are skipped below: it is told
        // whether each entry is a block, and the number it returns is the one looked up in the
        // index. Keyless entries are never counted.
        const std::uint64_t n = occurrences.next(*entry.key, entry.value.is_block);
        if (!entry.value.is_block) continue;
        std::string raw = blocks ? indexed_block_text(source.text, blocks->find(*entry.key, n)) : std::string();
        group.entries.push_back(read_sub_group_entry(std::move(raw), spec, entry, loc));
    }
    return group;
}

// The value trimmed of white space and then of every double quote at
// either end.
std::string event_id(std::string_view value) {
    // White space goes first, since a quote behind a space would not be at the end. A value of `
    // "abc.1" ` gives `abc.1`, while spaces inside the quotes remain. A value of only quotes gives
    // an empty id, which the caller drops.
    std::string_view id = gamefiles::trim_unicode_space(value);
    while (!id.empty() && id.front() == '"') id.remove_prefix(1);
    while (!id.empty() && id.back() == '"') id.remove_suffix(1);
    return std::string(id);
}

}  // namespace

MechanicObject describe_mechanic_object(const MechanicSourceFile& source, const MechanicObjectPlace& place,
                                        const ScriptEntries& entries, const gamefiles::LocMap& loc,
                                        const MechanicFamilySpec& row) {
    // Holds views into the row, so it is valid only while the row lives.
    const std::vector<std::string_view> claimed = claimed_keys(row);
    MechanicObject object;
    object.family = row.key;
    object.key = std::string(place.key);
    object.edit_key = std::string(place.edit_key);
    object.file = std::string(source.file);
    object.origin = source.origin;
    object.icon_kind = row.icon_kind;
    object.self_modifier = row.self_modifier;
    object.ordered = row.ordered;
    if (place.group) object.group = std::string(*place.group);

    if (row.icon_kind != IconKind::None) {
        if (auto icon = gamefiles::find_scalar(entries, "icon")) {
            object.icon = std::string(gamefiles::trim_unicode_space(*icon));
        }
    }
    if (row.has_color) {
        const ScriptEntry* color = gamefiles::find_entry(entries, "color");
        // A colour written as a scalar leaves the field unset, and since the key is claimed it
        // does not turn into a modifier row either.
        if (color && color->value.is_block) object.color = gamefiles::parse_color_triple(color->value.block);
    }
    for (const ScalarSpec& scalar : row.scalars) object.scalars.push_back(build_scalar_field(entries, scalar));
    for (std::string_view name : row.modifiers) {
        object.modifier_blocks.push_back(build_modifier_block(entries, name, NonFlatRows::Keep));
    }
    for (const ListFieldSpec& list : row.list_fields) object.list_fields.push_back(build_list_field(entries, list));
    for (const ScriptBlockSpec& script : row.script_blocks) {
        object.script_blocks.push_back(build_script_block(entries, script));
    }

    // What the row does not claim is the object's own: its scalar lines are
    // modifier rows, its blocks ordered children, each where the row asks.
    std::vector<std::string_view> modelled = claimed;
    for (const ScriptEntry& entry : entries) {
        // Tested against the claimed keys, not the growing `modelled` list. Two unclaimed blocks
        // with the same key therefore become two ordered children in file order; testing
        // `modelled` would lose the second.
        if (!entry.key || contains(claimed, *entry.key)) continue;
        if (entry.value.is_scalar() && row.self_modifier) {
            object.self_rows.push_back({*entry.key, entry.value.scalar});
            // Recorded so that collect_raw_extra does not receive this key as unaccounted for. An
            // entry that fits neither branch is not recorded.
            modelled.push_back(*entry.key);
        } else if (entry.value.is_block && row.ordered) {
            OrderedChild child;
            child.key = *entry.key;
            // Fills both `flat` and `rows` of the child, so it has to run before the child is
            // moved into the list.
            read_modifier_rows(entry.value.block, NonFlatRows::Keep, child.flat, child.rows);
            object.ordered_children.push_back(std::move(child));
            modelled.push_back(*entry.key);
        }
    }

    const edits::BlockPath path = object_block_path(place);
    if (is_ages(row)) {
        for (const SubGroupSpec& spec : AGE_SUB_GROUPS) {
            object.sub_groups.push_back(read_sub_group(source, path, spec, entries, loc));
        }
    }
    for (std::string_view key : row.event_ref_keys) {
        const std::optional<std::string> value = gamefiles::find_scalar(entries, key);
        // A reference key that the object lacks adds nothing, so the list can be shorter than the
        // row's key list.
        if (!value) continue;
        std::string id = event_id(*value);
        if (!id.empty()) object.event_refs.push_back({key, std::move(id)});
    }
    // Must follow the loop above, which adds the object's own keys to `modelled`; run earlier, it
    // would not know of them.
    object.raw_extra = collect_raw_extra(entries, modelled);
    // With an index of the sibling blocks at hand, the text is found by key and occurrence number,
    // and an edit key without a number is looked up as 0. Otherwise the block is located through
    // its path.
    if (place.siblings) {
        const auto [key, n] = edits::split_occurrence(place.edit_key);
        object.raw = indexed_block_text(source.text, place.siblings->find(key, n.value_or(0)));
    } else {
        object.raw = raw_block_text(source.text, path, source.index);
    }

    // Names and localisation use the plain key, because an occurrence number in the edit key would
    // match no localisation entry. The name falls back to a humanized key, whereas a missing
    // description simply stays unset.
    object.name = gamefiles::loc_or_humanized(loc, place.key);
    object.name_key = std::string(place.key);
    object.desc_key = description_key(row, object.name_key);
    if (auto found = loc.find(object.desc_key); found != loc.end()) object.desc_loc = std::string(found->second);
    return object;
}

}  // namespace rk::mechanics
