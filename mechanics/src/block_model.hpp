// The editable-object block model: the shapes in which the mechanics-side
// editors describe one keyed block of a script file (scalar lines, modifier
// blocks, trigger and effect blocks, token lists, unclaimed keys and the
// block's own text), and the rules that build them from a parsed block.
// Nothing here writes a file: the UI edits through the object's file and a
// block path.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "edits/src/span_parser.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::mechanics {

// How the editor presents and checks a scalar. The numbers are the kinds'
// positions in the mechanics editor's kind table; the other editors' tables
// use a subset of the same texts.
enum class ScalarKind : std::uint8_t { Num = 0, Int = 1, Bool = 2, Enum = 3, Str = 4, Token = 5 };
// "num", "int", "bool", "enum", "str" or "token".
std::string_view scalar_kind_text(ScalarKind kind);

// One editable `key = value` statement of an object, as an editor's constant
// table lists it.
struct ScalarSpec {
    std::string_view key{};
    // The allowed values; only an enum has them.
    std::span<const std::string_view> options{};
    // The list of known values the editor offers; empty when typed freely.
    std::string_view picker{};
    ScalarKind kind = ScalarKind::Str;
    // The line's path inside the object, for the editors whose fields carry one.
    std::span<const std::string_view> path{};
};

// A trigger or effect block; registry is "triggers" or "effects".
struct ScriptBlockSpec {
    std::string_view name{};
    std::string_view registry = "triggers";
    std::span<const std::string_view> path{};
};

// A block of bare words.
struct ListFieldSpec {
    std::string_view name{};
    std::string_view picker{};
};

// The texts of a record point into the editors' constant tables where they
// come from one (keys, kinds, options, pickers); what the file holds is owned.

// A list of constant texts as a JSON array.
Json text_list_json(std::span<const std::string_view> texts);

struct KeyValueRow {
    std::string key;
    std::string value;
    friend bool operator==(const KeyValueRow&, const KeyValueRow&) = default;
};
void to_json(Json& j, const KeyValueRow& v);

struct ScalarField {
    std::string_view key;
    std::span<const std::string_view> path;
    ScalarKind kind = ScalarKind::Str;
    // The object has the line with a scalar value.
    bool present = false;
    // Trimmed of white space; "" when not present.
    std::string value;
    std::span<const std::string_view> options;
    std::string_view picker;
};
// The mechanics form: key, kind, present, value, options, picker.
void to_json(Json& j, const ScalarField& v);
// The short form of the editors whose scalars have no options or picker:
// key, kind, present, value.
Json short_scalar_json(const ScalarField& v);
// The form of the editors whose fields are addressed by their own path:
// key, path, kind, present, value, options.
Json pathed_scalar_json(const ScalarField& v);

struct ModifierBlock {
    std::string_view name;
    std::span<const std::string_view> path;
    bool present = false;
    // Every child is a keyed scalar line; true for a missing block.
    bool flat = true;
    std::vector<KeyValueRow> rows;
};
// The mechanics form: name, present, flat, rows.
void to_json(Json& j, const ModifierBlock& v);
// With its path: name, path, present, flat, rows.
Json pathed_modifier_json(const ModifierBlock& v);

struct ScriptBlock {
    std::string_view name;
    std::span<const std::string_view> path;
    std::string_view registry;
    bool present = false;
};
// The mechanics form: name, registry, present.
void to_json(Json& j, const ScriptBlock& v);
// With its path: name, path, registry, present.
Json pathed_script_block_json(const ScriptBlock& v);

// A list of fields, each in the given form.
template <class Field>
Json fields_json(const std::vector<Field>& fields, Json (*form)(const Field&)) {
    Json list = Json::array();
    for (const Field& field : fields) list.push_back(form(field));
    return list;
}

struct ListField {
    std::string_view name;
    bool present = false;
    std::string_view picker;
    std::vector<std::string> tokens;
};
void to_json(Json& j, const ListField& v);

// The text of a new object and the localisation it needs.
struct ObjectScaffold {
    std::string key;
    std::string file;
    std::string text;
    std::vector<KeyValueRow> loc_entries;
};
void to_json(Json& j, const ObjectScaffold& v);

// What a modifier block that is not flat keeps: the editors that edit rows
// in place drop them all, the mechanics editor keeps its keyed lines.
enum class NonFlatRows : std::uint8_t { Drop, Keep };

// Each builder looks its child up as every field does: the first child whose
// key equals the name byte for byte decides, even when its value has the
// wrong form for the field.

// The rows of a block of modifier lines: one per keyed scalar line, in
// order; `flat` is cleared when some entry is keyless or a block.
void read_modifier_rows(const gamefiles::ScriptEntries& entries, NonFlatRows variant, bool& flat,
                        std::vector<KeyValueRow>& rows);

ScalarField build_scalar_field(const gamefiles::ScriptEntries& children, const ScalarSpec& spec);
ModifierBlock build_modifier_block(const gamefiles::ScriptEntries& children, std::string_view name,
                                   NonFlatRows variant);
ScriptBlock build_script_block(const gamefiles::ScriptEntries& children, const ScriptBlockSpec& spec);
ListField build_list_field(const gamefiles::ScriptEntries& children, const ListFieldSpec& spec);

// Shared with the other readers that keep raw blocks and unclaimed keys.
using edits::raw_block_text;
using gamefiles::collect_raw_extra;

}  // namespace rk::mechanics
