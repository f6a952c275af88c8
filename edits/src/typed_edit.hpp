// The pending-change records the UI queues and sends back on save and for
// previews: TypedEdit in its 18 kinds, the bitmap operations inside a
// "provinceBmp" edit, the adjacency rows inside a "csvRewrite" edit and the
// country scaffold's edit record. This is the one JSON codec of them: strict
// when reading (exact kind names, exact field names, exact types and ranges,
// unknown keys dropped) and canonical when writing (the tag first, then every
// field in declared order, no field left out).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"

namespace rk::edits {

// Key path of a block in a script file, top level first; [] is the file's
// top level. An element may end in "#N" to pick the N-th block of that key.
using BlockPath = std::vector<std::string>;

// Written as [r, g, b].
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
    static Result<Rgb> decode_arg(const Json& value);
};
void to_json(Json& j, const Rgb& rgb);

// One row of map/adjacencies.csv. -1 in a number stands for a field given
// as -1 and for an empty or unreadable one alike; the pixel fields use it for
// "no override".
struct AdjRow {
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::string kind;
    std::int64_t through = 0;
    std::int64_t start_x = 0;
    std::int64_t start_y = 0;
    std::int64_t stop_x = 0;
    std::int64_t stop_y = 0;
    std::string comment;
    friend bool operator==(const AdjRow&, const AdjRow&) = default;
    static Result<AdjRow> decode_arg(const Json& value);
};
void to_json(Json& j, const AdjRow& row);

// An adjacency row as the adjacency editor sends it. `origin` is the row's
// index in the file as last read, none for a new row; it is written first.
struct RowInput : AdjRow {
    std::optional<std::uint64_t> origin;
    friend bool operator==(const RowInput&, const RowInput&) = default;
    static Result<RowInput> decode_arg(const Json& value);
};
void to_json(Json& j, const RowInput& row);

// Every listed pixel (y * width + x) takes the colour.
struct Paint {
    std::vector<std::uint32_t> pixels;
    Rgb color;
    friend bool operator==(const Paint&, const Paint&) = default;
};

// The pixels of colour `from` go to the neighbouring colours in `into`.
struct Dissolve {
    Rgb from;
    std::vector<Rgb> into;
    friend bool operator==(const Dissolve&, const Dissolve&) = default;
};

// Tagged by "op": "paint" or "dissolve".
struct BmpOp {
    std::variant<Paint, Dissolve> op;
    friend bool operator==(const BmpOp&, const BmpOp&) = default;
    static Result<BmpOp> decode_arg(const Json& value);
};
void to_json(Json& j, const BmpOp& op);

// The 18 edit kinds, in their canonical order. `file` fields are paths
// relative to the project folder with "/" separators.
struct SetScalar {
    std::string file;
    BlockPath path;  // the enclosing block's path, then the scalar's key
    std::string value;
    bool quoted = false;  // absent in JSON means false
    friend bool operator==(const SetScalar&, const SetScalar&) = default;
};
struct SetBlock {
    std::string file;
    BlockPath path;
    std::string value;  // the new text between the braces
    friend bool operator==(const SetBlock&, const SetBlock&) = default;
};
struct RemoveStatement {
    std::string file;
    BlockPath block_path;
    std::string key;
    std::optional<std::string> value;  // none: whatever the value
    friend bool operator==(const RemoveStatement&, const RemoveStatement&) = default;
};
struct InsertStatement {
    std::string file;
    BlockPath block_path;
    std::string statement;
    friend bool operator==(const InsertStatement&, const InsertStatement&) = default;
};
struct InsertDatedBlock {
    std::string file;
    std::string date;       // year.month.day: places the block
    std::string statement;  // the whole dated block
    friend bool operator==(const InsertDatedBlock&, const InsertDatedBlock&) = default;
};
struct SetDefine {
    std::string key;
    std::string value;
    std::optional<std::string> define_namespace;  // JSON "namespace"
    // JSON "valueType": the define's type as the Defines view read it, so
    // that a "string" define stays quoted whatever its new text looks like.
    std::optional<std::string> value_type = std::nullopt;
    friend bool operator==(const SetDefine&, const SetDefine&) = default;
};
struct AddId {
    std::string file;
    BlockPath list_path;
    std::string id;
    friend bool operator==(const AddId&, const AddId&) = default;
};
struct RemoveId {
    std::string file;
    BlockPath list_path;
    std::string id;
    friend bool operator==(const RemoveId&, const RemoveId&) = default;
};
struct ListMove {
    std::string from_file;
    BlockPath from_path;
    std::string to_file;
    BlockPath to_path;
    std::string id;
    friend bool operator==(const ListMove&, const ListMove&) = default;
};
struct AppendText {
    std::string file;
    std::string text;
    friend bool operator==(const AppendText&, const AppendText&) = default;
};
struct CreateFile {
    std::string file;
    std::string text;
    friend bool operator==(const CreateFile&, const CreateFile&) = default;
};
struct CsvRewrite {
    std::string file;
    std::vector<RowInput> rows;
    friend bool operator==(const CsvRewrite&, const CsvRewrite&) = default;
};
struct DeleteFile {
    std::string file;
    friend bool operator==(const DeleteFile&, const DeleteFile&) = default;
};
struct LocOverride {
    std::string key;
    std::string value;
    friend bool operator==(const LocOverride&, const LocOverride&) = default;
};
struct LocRemove {
    std::string key;
    friend bool operator==(const LocRemove&, const LocRemove&) = default;
};
struct BinaryAsset {
    std::string file;
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const BinaryAsset&, const BinaryAsset&) = default;
};
struct ProvinceBmp {
    std::string file;
    std::vector<BmpOp> ops;
    friend bool operator==(const ProvinceBmp&, const ProvinceBmp&) = default;
};
struct RenameRuler {
    std::string tag;
    std::string name;
    friend bool operator==(const RenameRuler&, const RenameRuler&) = default;
};

// Tagged by "kind". The alternatives stand in the canonical order, so the
// variant index is the kind's number.
struct TypedEdit {
    std::variant<SetScalar, SetBlock, RemoveStatement, InsertStatement, InsertDatedBlock, SetDefine, AddId, RemoveId,
                 ListMove, AppendText, CreateFile, CsvRewrite, DeleteFile, LocOverride, LocRemove, BinaryAsset,
                 ProvinceBmp, RenameRuler>
        edit;
    friend bool operator==(const TypedEdit&, const TypedEdit&) = default;
    // The reader of every `edits` argument (through the command layer's
    // argument reader, which reads a list element by element and stops at
    // the first bad one).
    static Result<TypedEdit> decode_arg(const Json& value);
};
void to_json(Json& j, const TypedEdit& edit);

// The camelCase kind name: "setScalar" ... "renameRuler".
const char* kind_name(const TypedEdit& edit);

// What the country scaffold returns; written exactly as the TypedEdit of the
// same kind. The UI sends such records back as TypedEdit, so there is no
// reader.
struct CountryScaffoldEdit {
    std::variant<SetScalar, InsertStatement, AppendText, CreateFile, LocOverride, BinaryAsset> edit;
    friend bool operator==(const CountryScaffoldEdit&, const CountryScaffoldEdit&) = default;
};
void to_json(Json& j, const CountryScaffoldEdit& edit);

}  // namespace rk::edits
