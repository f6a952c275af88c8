/*
 * Turns the entries of a parsed script block into field records, and those records into JSON for
 * the editors. Each builder takes a constant description or a name, looks up the child of that
 * name and returns a record even when the child is missing or has the wrong form; the present
 * member tells the cases apart. The records then go through to_json, or through a named function
 * where an editor wants other members. Names, options and paths in a record are views, so the
 * tables behind them must outlive it.
 */
#include "block_model.hpp"

#include <algorithm>
#include <utility>

#include "core/src/text_decode.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::mechanics {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

std::string_view scalar_kind_text(ScalarKind kind) {
    switch (kind) {
        case ScalarKind::Num: return "num";
        case ScalarKind::Int: return "int";
        case ScalarKind::Bool: return "bool";
        case ScalarKind::Enum: return "enum";
        case ScalarKind::Str: return "str";
        case ScalarKind::Token: return "token";
    }
    // Reached only by a value outside the enumerators, such as a cast number. With no default case
    // above, a compiler can warn when a new kind lacks its text.
    return "str";
}

Json text_list_json(std::span<const std::string_view> texts) {
    Json list = Json::array();
    for (std::string_view text : texts) list.push_back(text);
    return list;
}

void to_json(Json& j, const KeyValueRow& v) {
    j = Json::object();
    j["key"] = v.key;
    j["value"] = v.value;
}

void to_json(Json& j, const ScalarField& v) {
    j = Json::object();
    j["key"] = v.key;
    j["kind"] = scalar_kind_text(v.kind);
    j["present"] = v.present;
    j["value"] = v.value;
    j["options"] = text_list_json(v.options);
    j["picker"] = v.picker;
}

// A type can have just one to_json, so the other forms are named functions; their signature fits
// the form parameter of fields_json.
Json short_scalar_json(const ScalarField& v) {
    Json j = Json::object();
    j["key"] = v.key;
    j["kind"] = scalar_kind_text(v.kind);
    j["present"] = v.present;
    j["value"] = v.value;
    return j;
}

Json pathed_scalar_json(const ScalarField& v) {
    Json j = Json::object();
    j["key"] = v.key;
    j["path"] = text_list_json(v.path);
    j["kind"] = scalar_kind_text(v.kind);
    j["present"] = v.present;
    j["value"] = v.value;
    j["options"] = text_list_json(v.options);
    return j;
}

void to_json(Json& j, const ModifierBlock& v) {
    j = Json::object();
    j["name"] = v.name;
    j["present"] = v.present;
    j["flat"] = v.flat;
    j["rows"] = v.rows;
}

Json pathed_modifier_json(const ModifierBlock& v) {
    Json j = Json::object();
    j["name"] = v.name;
    j["path"] = text_list_json(v.path);
    j["present"] = v.present;
    j["flat"] = v.flat;
    j["rows"] = v.rows;
    return j;
}

void to_json(Json& j, const ScriptBlock& v) {
    j = Json::object();
    j["name"] = v.name;
    j["registry"] = v.registry;
    j["present"] = v.present;
}

Json pathed_script_block_json(const ScriptBlock& v) {
    Json j = Json::object();
    j["name"] = v.name;
    j["path"] = text_list_json(v.path);
    j["registry"] = v.registry;
    j["present"] = v.present;
    return j;
}

void to_json(Json& j, const ListField& v) {
    j = Json::object();
    j["name"] = v.name;
    j["present"] = v.present;
    j["picker"] = v.picker;
    j["tokens"] = v.tokens;
}

void to_json(Json& j, const ObjectScaffold& v) {
    j = Json::object();
    j["key"] = v.key;
    j["file"] = v.file;
    j["text"] = v.text;
    j["locEntries"] = v.loc_entries;
}

ScalarField build_scalar_field(const ScriptEntries& children, const ScalarSpec& spec) {
    ScalarField field;
    field.key = spec.key;
    field.path = spec.path;
    field.kind = spec.kind;
    field.options = spec.options;
    field.picker = spec.picker;
    const ScriptEntry* child = gamefiles::find_entry(children, spec.key);
    if (child && child->value.is_scalar()) {
        field.present = true;
        // The value is copied, so the record does not depend on the parsed entries staying alive.
        field.value = std::string(gamefiles::trim_unicode_space(child->value.scalar));
    }
    return field;
}

// Never sets flat to true, so the caller must start with true and with empty rows. For a = 1, x =
// { }, b = 2 both variants clear flat; Drop ends with no rows, Keep with a and b.
void read_modifier_rows(const ScriptEntries& entries, NonFlatRows variant, bool& flat, std::vector<KeyValueRow>& rows) {
    for (const ScriptEntry& entry : entries) {
        if (!entry.key || entry.value.is_block) {
            flat = false;
            if (variant == NonFlatRows::Drop) {
                // Rows read before this entry go too, as would rows the caller had put there.
                rows.clear();
                return;
            }
            continue;
        }
        // Drop trims the value; Keep hands it on as parsed, with its white space.
        if (variant == NonFlatRows::Drop) {
            rows.push_back({*entry.key, std::string(gamefiles::trim_unicode_space(entry.value.scalar))});
        } else {
            rows.push_back({*entry.key, entry.value.scalar});
        }
    }
}

// The path stays empty here; a caller that writes pathed_modifier_json has to set it.
ModifierBlock build_modifier_block(const ScriptEntries& children, std::string_view name, NonFlatRows variant) {
    ModifierBlock block;
    block.name = name;
    const ScriptEntry* child = gamefiles::find_entry(children, name);
    // A missing child and a scalar one give the same record: not present, flat and without rows.
    if (!child || !child->value.is_block) return block;
    block.present = true;
    read_modifier_rows(child->value.block, variant, block.flat, block.rows);
    return block;
}

ScriptBlock build_script_block(const ScriptEntries& children, const ScriptBlockSpec& spec) {
    const ScriptEntry* child = gamefiles::find_entry(children, spec.name);
    // Filled by position in the member order of ScriptBlock. Name and registry are both string
    // views, so exchanging those two members would still compile.
    return {spec.name, spec.path, spec.registry, child && child->value.is_block};
}

ListField build_list_field(const ScriptEntries& children, const ListFieldSpec& spec) {
    ListField field;
    field.name = spec.name;
    field.picker = spec.picker;
    const ScriptEntry* child = gamefiles::find_entry(children, spec.name);
    if (!child || !child->value.is_block) return field;
    // An empty block counts as present with no tokens, which keeps it apart from a missing one.
    field.present = true;
    field.tokens = gamefiles::keyless_values(child->value.block);
    return field;
}

}  // namespace rk::mechanics
