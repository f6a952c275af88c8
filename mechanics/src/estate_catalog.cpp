/*
 * Turns the script files of three folders into described estate objects, driven by the rows of
 * ESTATE_OBJECT_KINDS. A row names the folder and the child keys to read; read_estate_file decodes
 * and parses one file and hands each keyed block to describe_estate_object, which fills the fields
 * the row asks for. for_each_estate_object repeats this over a folder and passes the objects to a
 * callback. read_estate_objects collects them in a vector, while write_estate_catalog writes them
 * out one at a time, so both give the same objects in the same order.
 */
#include "estate_catalog.hpp"

#include <utility>

#include "content/src/layered_scripts.hpp"
#include "core/src/json_optional.hpp"
#include "core/src/json_text_writer.hpp"
#include "core/src/text_decode.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::mechanics {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

namespace {

// The key tables from here down to the agenda effects serve twice: describe_estate_object builds
// one field or block per name, in table order, and claimed_keys counts the same names as accounted
// for. Adding a name therefore changes both the fields and the raw extras.
constexpr ScalarSpec kEstateScalars[] = {
    {.key = "base_influence", .kind = ScalarKind::Num},
    {.key = "influence_from_dev_modifier", .kind = ScalarKind::Num},
    {.key = "contributes_to_curia_treasury", .kind = ScalarKind::Bool},
};
constexpr std::string_view kEstateModifiers[] = {"country_modifier_happy", "country_modifier_neutral",
                                                 "country_modifier_angry", "land_ownership_modifier"};
constexpr std::string_view kEstateTriggers[] = {"trigger"};

constexpr ScalarSpec kPrivilegeScalars[] = {
    {.key = "land_share", .kind = ScalarKind::Num},     {.key = "max_absolutism", .kind = ScalarKind::Num},
    {.key = "loyalty", .kind = ScalarKind::Num},        {.key = "influence", .kind = ScalarKind::Num},
    {.key = "cooldown_years", .kind = ScalarKind::Int},
};
constexpr std::string_view kPrivilegeModifiers[] = {"benefits", "penalties", "modifier_by_land_ownership"};
constexpr std::string_view kPrivilegeTriggers[] = {"is_valid", "can_select", "can_revoke"};
constexpr std::string_view kPrivilegeEffects[] = {"on_granted", "on_revoked", "on_invalid"};

constexpr ScalarSpec kAgendaScalars[] = {{.key = "max_days_active", .kind = ScalarKind::Int}};
constexpr std::string_view kAgendaModifiers[] = {"modifier"};
constexpr std::string_view kAgendaTriggers[] = {"can_select", "task_requirements", "fail_if", "invalid_trigger",
                                                "provinces_to_highlight"};
constexpr std::string_view kAgendaEffects[] = {"pre_effect", "immediate_effect", "task_completed_effect",
                                               "failing_effect", "on_invalid"};

// The child keys a row's fields account for.
std::vector<std::string_view> claimed_keys(const EstateKindSpec& row) {
    // The icon is claimed for every kind because describe_estate_object reads it for every kind.
    // For an estate the list comes to 12 keys: icon, color, the two lists, 3 scalars, 4 modifiers
    // and 1 trigger. The views point at literals and constant tables, so they stay valid after the
    // return.
    std::vector<std::string_view> keys{"icon"};
    if (row.has_color) keys.push_back("color");
    if (row.has_lists) {
        keys.push_back("privileges");
        keys.push_back("agendas");
    }
    for (const ScalarSpec& scalar : row.scalars) keys.push_back(scalar.key);
    for (auto names : {row.modifiers, row.triggers, row.effects}) keys.insert(keys.end(), names.begin(), names.end());
    return keys;
}

// The bare words of the first child of that name when it is a block.
std::vector<std::string> word_list(const ScriptEntries& children, std::string_view name) {
    // Only the first child of that name is looked at: if it is a plain value the list is empty,
    // even when a block of the same name follows.
    const ScriptEntry* child = gamefiles::find_entry(children, name);
    if (!child || !child->value.is_block) return {};
    return gamefiles::keyless_values(child->value.block);
}

// The entry must be a keyed block, since its key is dereferenced unchecked; read_estate_file
// filters for that. The text must be the one that both the entry and the index were made from.
EstateObject describe_estate_object(const EstateKindSpec& row, std::string_view text,
                                    const edits::TopLevelIndex& index, std::string_view file,
                                    gamefiles::FileOrigin origin, const ScriptEntry& entry,
                                    const std::vector<std::string_view>& claimed, const gamefiles::LocMap& loc) {
    const ScriptEntries& children = entry.value.block;
    EstateObject object;
    object.kind = row.kind;
    object.key = *entry.key;
    object.file = std::string(file);
    object.origin = origin;
    object.icon_kind = row.icon_kind;
    // Read for every kind: an agenda's icon line is shown although the
    // kind has no icon of its own.
    if (auto icon = gamefiles::find_scalar(children, "icon")) {
        object.icon = std::string(gamefiles::trim_unicode_space(*icon));
    }
    // For kinds without a color the key is not claimed either, so it is treated like any other
    // unknown child. A color that is not a block leaves the field absent.
    if (row.has_color) {
        const ScriptEntry* color = gamefiles::find_entry(children, "color");
        if (color && color->value.is_block) object.color = gamefiles::parse_color_triple(color->value.block);
    }
    // One field is added per table row without checking that the child exists, so an estate has 3
    // scalars whatever its file says. The modifier and script blocks below work the same way.
    for (const ScalarSpec& scalar : row.scalars) object.scalars.push_back(build_scalar_field(children, scalar));
    for (std::string_view name : row.modifiers) {
        object.modifier_blocks.push_back(build_modifier_block(children, name, NonFlatRows::Keep));
    }
    // Triggers and effects share one vector, triggers first: a privilege gets 3 and 3, an agenda 5
    // and 5, an estate a single trigger block. The registry name is what tells the two groups
    // apart.
    for (std::string_view name : row.triggers) {
        object.script_blocks.push_back(build_script_block(children, {.name = name, .registry = "triggers"}));
    }
    for (std::string_view name : row.effects) {
        object.script_blocks.push_back(build_script_block(children, {.name = name, .registry = "effects"}));
    }
    if (row.has_lists) {
        object.privileges = word_list(children, "privileges");
        object.agendas = word_list(children, "agendas");
    }
    // Claimed holds the keys already read into fields above; a key read there but left out of
    // claimed_keys would be treated as an extra as well.
    object.raw_extra = collect_raw_extra(children, claimed);
    object.raw = raw_block_text(text, {object.key}, &index);
    object.name = gamefiles::loc_or_humanized(loc, object.key);
    // The description key is set even when no text exists for it; in that case desc_loc alone
    // stays absent.
    object.desc_key = object.key + "_desc";
    if (auto found = loc.find(object.desc_key); found != loc.end()) object.desc_loc = std::string(found->second);
    return object;
}

}  // namespace

// The row order is fixed by estate_kind_row, privilege_kind_row and agenda_kind_row, which index
// this array by 0, 1 and 2. Values are given by position and must follow the members of
// EstateKindSpec; the last two are has_color and has_lists. The empty braces in the estate row
// mean that it has no effect blocks.
const std::array<EstateKindSpec, 3> ESTATE_OBJECT_KINDS = {{
    {"estate", "common/estates", "common/estates/zz_rktoolkit_estates.txt", kEstateScalars, kEstateModifiers,
     kEstateTriggers, {}, "index", true, true},
    {"privilege", "common/estate_privileges", "common/estate_privileges/zz_rktoolkit_estate_privileges.txt",
     kPrivilegeScalars, kPrivilegeModifiers, kPrivilegeTriggers, kPrivilegeEffects, "sprite", false, false},
    {"agenda", "common/estate_agendas", "common/estate_agendas/zz_rktoolkit_estate_agendas.txt", kAgendaScalars,
     kAgendaModifiers, kAgendaTriggers, kAgendaEffects, "none", false, false},
}};

void to_json(Json& j, const EstateObject& v) {
    j = Json::object();
    j["kind"] = v.kind;
    j["key"] = v.key;
    j["file"] = v.file;
    j["origin"] = v.origin;
    j["name"] = v.name;
    // The object's own key doubles as the localisation key of its name, so both fields carry the
    // same value.
    j["locKey"] = v.key;
    j["descKey"] = v.desc_key;
    put_optional(j, "descLoc", v.desc_loc);
    put_optional(j, "icon", v.icon);
    j["iconKind"] = v.icon_kind;
    put_optional(j, "color", v.color);
    j["scalars"] = fields_json(v.scalars, short_scalar_json);
    j["modifierBlocks"] = v.modifier_blocks;
    j["scriptBlocks"] = v.script_blocks;
    j["privileges"] = v.privileges;
    j["agendas"] = v.agendas;
    j["rawExtra"] = v.raw_extra;
    j["raw"] = v.raw;
}

void read_estate_file(const EstateKindSpec& row, std::string text, std::string_view file,
                      gamefiles::FileOrigin origin, const gamefiles::LocMap& loc,
                      const std::function<void(EstateObject&&)>& visit) {
    // The text is decoded first because the parser and the index must both be built from the same
    // final bytes; decoding later could shift positions under the index. The parameter is a copy,
    // so the caller's string is not touched.
    core::decode_utf8_lossy_in_place(text);
    const ScriptEntries top = gamefiles::parse_script(text);
    const edits::TopLevelIndex index(text);
    const std::vector<std::string_view> claimed = claimed_keys(row);
    for (const ScriptEntry& entry : top) {
        // Loose values and keyless blocks at the top level are no objects and are skipped.
        if (!gamefiles::is_keyed_block(entry)) continue;
        visit(describe_estate_object(row, text, index, file, origin, entry, claimed, loc));
    }
}

void read_estate_file(const EstateKindSpec& row, std::string text, std::string_view file,
                      gamefiles::FileOrigin origin, const gamefiles::LocMap& loc, std::vector<EstateObject>& objects) {
    // The lambda selects the callback overload above. Objects already in the vector are kept, so
    // several files can be gathered into one.
    read_estate_file(row, std::move(text), file, origin, loc,
                     [&objects](EstateObject&& object) { objects.push_back(std::move(object)); });
}

namespace {

// Loads one file at a time, so a visitor that does not keep the objects avoids holding the whole
// folder in memory.
void for_each_estate_object(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                            const EstateKindSpec& row, const std::function<void(EstateObject&&)>& visit) {
    for (const content::ScriptFolderFile& listed : content::list_script_files(context, row.folder)) {
        Result<std::string> bytes = content::read_script_file(listed);
        if (!bytes) continue;
        read_estate_file(row, std::move(*bytes), listed.file, listed.origin, loc, visit);
    }
}

}  // namespace

std::vector<EstateObject> read_estate_objects(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                              const EstateKindSpec& row) {
    std::vector<EstateObject> objects;
    for_each_estate_object(context, loc, row, [&objects](EstateObject&& object) { objects.push_back(std::move(object)); });
    return objects;
}

EstateCatalog build_estate_catalog(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    // The order must match the members of EstateCatalog: all three are vectors of the same type,
    // so a swap would still compile.
    return {read_estate_objects(context, loc, estate_kind_row()), read_estate_objects(context, loc, privilege_kind_row()),
            read_estate_objects(context, loc, agenda_kind_row())};
}

core::JsonText write_estate_catalog(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    core::JsonObjectWriter out;
    const std::pair<std::string_view, const EstateKindSpec*> lists[] = {
        {"estates", &estate_kind_row()}, {"privileges", &privilege_kind_row()}, {"agendas", &agenda_kind_row()}};
    // The order of this table is the order of the keys in the answer.
    for (const auto& [name, row] : lists) {
        out.open_list(name);
        // Each object is converted and then dropped before the next one is described, which is why
        // this does not go through build_estate_catalog.
        for_each_estate_object(context, loc, *row, [&out](EstateObject&& object) { out.item(Json(object)); });
        out.close_list();
    }
    out.field("estatesProjectFile", estate_kind_row().project_file);
    out.field("privilegesProjectFile", privilege_kind_row().project_file);
    out.field("agendasProjectFile", agenda_kind_row().project_file);
    // Finishing consumes the writer, so it has to be the last step, after the lists are closed and
    // the project files are written.
    return std::move(out).finish();
}

}  // namespace rk::mechanics
