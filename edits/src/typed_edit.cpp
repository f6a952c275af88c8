// The codec of the edit records. Each kind's JSON keys are listed once, as a
// table of (key, member) pairs, and both the reader and the writer walk that
// table, so reading and writing can never disagree on a key or its order.
#include "typed_edit.hpp"

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/src/arg_decode.hpp"
#include "core/src/json_optional.hpp"

namespace rk::edits {

namespace {

// Turns edit records into tagged JSON objects and back, driven by compile-time tables. A KindInfo
// specialization gives a record type its tag and a tuple of Field entries, which read_fields and
// write_fields walk with a fold. Reading goes through read_tagged, which looks the tag up in
// kNames and lets read_alternative turn that position into a variant alternative; writing starts
// from std::visit on the variant. One RecordReader serves both the tag and the fields of a record,
// and its ok() is asked after each of these two stages. Colours and adjacency rows carry no tag
// and have their own hand-written codecs.
template <class R, class T>
struct Field {
    const char* key;
    T R::*member;
};

// Record and member type are deduced from the member pointer, so a table row states only key and
// member. The key pointer is kept, not the text, so it has to outlive the table; string literals
// do.
template <class R, class T>
constexpr Field<R, T> field(const char* key, T R::*member) {
    return {key, member};
}

// Left without a definition on purpose of the lookup: a variant alternative that has no RK_KIND
// entry stops the build as soon as its name or fields are asked for.
template <class K>
struct KindInfo;

// The fields come in as variadic arguments because their number differs by kind. Their order in
// the tuple is the order in which they are read and written.
#define RK_KIND(Type, Name, ...)                                          \
    template <>                                                           \
    struct KindInfo<Type> {                                               \
        static constexpr const char* name = Name;                         \
        static constexpr auto fields() { return std::make_tuple(__VA_ARGS__); } \
    }

// The strings are the stored format and the members are not: a member can be renamed freely, but a
// changed string makes records written with the old one fail to match.
RK_KIND(SetScalar, "setScalar", field("file", &SetScalar::file), field("path", &SetScalar::path),
        field("value", &SetScalar::value), field("quoted", &SetScalar::quoted));
RK_KIND(SetBlock, "setBlock", field("file", &SetBlock::file), field("path", &SetBlock::path),
        field("value", &SetBlock::value));
RK_KIND(RemoveStatement, "removeStatement", field("file", &RemoveStatement::file),
        field("blockPath", &RemoveStatement::block_path), field("key", &RemoveStatement::key),
        field("value", &RemoveStatement::value));
RK_KIND(InsertStatement, "insertStatement", field("file", &InsertStatement::file),
        field("blockPath", &InsertStatement::block_path), field("statement", &InsertStatement::statement));
RK_KIND(InsertDatedBlock, "insertDatedBlock", field("file", &InsertDatedBlock::file),
        field("date", &InsertDatedBlock::date), field("statement", &InsertDatedBlock::statement));
// Key and member differ here because namespace is a reserved word in C++ and cannot name a member.
RK_KIND(SetDefine, "setDefine", field("key", &SetDefine::key), field("value", &SetDefine::value),
        field("namespace", &SetDefine::define_namespace), field("valueType", &SetDefine::value_type));
RK_KIND(AddId, "addId", field("file", &AddId::file), field("listPath", &AddId::list_path), field("id", &AddId::id));
RK_KIND(RemoveId, "removeId", field("file", &RemoveId::file), field("listPath", &RemoveId::list_path),
        field("id", &RemoveId::id));
RK_KIND(ListMove, "listMove", field("fromFile", &ListMove::from_file), field("fromPath", &ListMove::from_path),
        field("toFile", &ListMove::to_file), field("toPath", &ListMove::to_path), field("id", &ListMove::id));
RK_KIND(AppendText, "appendText", field("file", &AppendText::file), field("text", &AppendText::text));
RK_KIND(CreateFile, "createFile", field("file", &CreateFile::file), field("text", &CreateFile::text));
RK_KIND(CsvRewrite, "csvRewrite", field("file", &CsvRewrite::file), field("rows", &CsvRewrite::rows));
RK_KIND(DeleteFile, "deleteFile", field("file", &DeleteFile::file));
RK_KIND(LocOverride, "locOverride", field("key", &LocOverride::key), field("value", &LocOverride::value));
RK_KIND(LocRemove, "locRemove", field("key", &LocRemove::key));
RK_KIND(BinaryAsset, "binaryAsset", field("file", &BinaryAsset::file), field("bytes", &BinaryAsset::bytes));
RK_KIND(ProvinceBmp, "provinceBmp", field("file", &ProvinceBmp::file), field("ops", &ProvinceBmp::ops));
RK_KIND(RenameRuler, "renameRuler", field("tag", &RenameRuler::tag), field("name", &RenameRuler::name));
RK_KIND(Paint, "paint", field("pixels", &Paint::pixels), field("color", &Paint::color));
RK_KIND(Dissolve, "dissolve", field("from", &Dissolve::from), field("into", &Dissolve::into));

#undef RK_KIND

// Reads one field by its type's rule: a bool (only "quoted") is false when
// absent; an optional is none when absent or null; everything else is
// required.
template <class R, class T>
void read_field(const Json& object, core::RecordReader& reader, R& record, const Field<R, T>& f) {
    T& out = record.*f.member;
    if constexpr (std::is_same_v<T, bool>) {
        // The absent case is settled before the reader is asked, since required would not accept a
        // missing key: a setScalar without "quoted" reads as quoted = false.
        if (object.contains(f.key)) reader.required(f.key, out);
        else out = false;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        reader.optional(f.key, out);
    } else {
        reader.required(f.key, out);
    }
}

template <class K>
Result<K> read_fields(const Json& object, core::RecordReader& reader) {
    K record{};
    // The comma fold runs left to right and does not stop at a failing field; failures stay in the
    // reader, and the check below then drops the half-filled record.
    std::apply([&](const auto&... f) { (read_field(object, reader, record, f), ...); }, KindInfo<K>::fields());
    if (!reader.ok()) return reader.failure();
    return record;
}

template <class K>
void write_fields(Json& j, const char* tag_key, const K& record) {
    // Whatever j held before is discarded, and the tag goes in ahead of the fields.
    j = Json::object();
    j[tag_key] = KindInfo<K>::name;
    std::apply(
        [&](const auto&... f) {
            auto write_one = [&](const auto& fd) {
                const auto& value = record.*fd.member;
                // decltype(value) is a reference to const, so without decay_t this test would be
                // false for every field and optionals would take the plain assignment.
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::optional<std::string>>) {
                    put_optional(j, fd.key, value);
                } else {
                    j[fd.key] = value;
                }
            };
            (write_one(f), ...);
        },
        KindInfo<K>::fields());
}

// The names stand in the order of the variant's alternatives, so position i here is also the
// variant index i. Both read_tagged and kind_name rely on that.
template <class Variant, std::size_t... I>
constexpr auto variant_names(std::index_sequence<I...>) {
    return std::array<const char*, sizeof...(I)>{KindInfo<std::variant_alternative_t<I, Variant>>::name...};
}

template <class Variant>
constexpr auto kNames = variant_names<Variant>(std::make_index_sequence<std::variant_size_v<Variant>>{});

// "expected `a`", "expected `a` or `b`", "expected one of `a`, `b`, ...".
template <std::size_t N>
std::string expected_names(const std::array<const char*, N>& names) {
    auto quoted = [](const char* n) { return std::string("`") + n + "`"; };
    if constexpr (N == 1) return "expected " + quoted(names[0]);
    if constexpr (N == 2) return "expected " + quoted(names[0]) + " or " + quoted(names[1]);
    std::string out = "expected one of ";
    for (std::size_t i = 0; i < N; ++i) {
        if (i) out += ", ";
        out += quoted(names[i]);
    }
    return out;
}

template <class Variant, std::size_t I = 0>
Result<Variant> read_alternative(std::size_t index, const Json& object, core::RecordReader& reader) {
    if constexpr (I < std::variant_size_v<Variant>) {
        if (index != I) return read_alternative<Variant, I + 1>(index, object, reader);
        auto record = read_fields<std::variant_alternative_t<I, Variant>>(object, reader);
        if (!record) return record.failure();
        // Building by position rather than by type keeps the alternative equal to the matched
        // name, with no conversion choosing another.
        return Variant(std::in_place_index<I>, std::move(record).value());
    } else {
        return fail("unreachable kind");
    }
}

// Reads a record tagged by `tag_key`: the tag first, then the chosen kind's
// fields; keys of no field are skipped.
template <class Variant>
Result<Variant> read_tagged(const Json& value, const char* tag_key, std::string_view type_name) {
    const std::string expected = "internally tagged enum " + std::string(type_name);
    core::RecordReader reader(value, expected);
    std::string tag;
    reader.required(tag_key, tag);
    // Checked before the lookup, so a missing or unreadable tag is reported as the reader's own
    // failure and not as an unknown variant with an empty name.
    if (!reader.ok()) return reader.failure();
    const auto& names = kNames<Variant>;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The comparison is exact, including case. The same reader carries on with the fields.
        if (tag == names[i]) return read_alternative<Variant>(i, value, reader);
    }
    return fail("unknown variant `" + tag + "`, " + expected_names(names));
}

}  // namespace

// A colour is a bare array of three numbers, so {1, 2, 3} is written as [1, 2, 3]. Only the
// position tells the channels apart, and to_json below has to keep the same order.
Result<Rgb> Rgb::decode_arg(const Json& value) {
    auto parts = core::decode_arg<std::array<std::uint8_t, 3>>(value);
    if (!parts) return parts.failure();
    return Rgb{(*parts)[0], (*parts)[1], (*parts)[2]};
}

void to_json(Json& j, const Rgb& rgb) { j = Json::array({rgb.r, rgb.g, rgb.b}); }

namespace {

// The nine fields of an adjacency row, which a RowInput holds too.
void read_adj_row_fields(core::RecordReader& r, AdjRow& row) {
    // The calls chain on one reader, and each caller asks ok() after the last of them.
    r.required("from", row.from)
        .required("to", row.to)
        .required("kind", row.kind)
        .required("through", row.through)
        .required("startX", row.start_x)
        .required("startY", row.start_y)
        .required("stopX", row.stop_x)
        .required("stopY", row.stop_y)
        .required("comment", row.comment);
}

// Unlike the edit kinds, rows have no shared table: a key added or changed here needs the same
// change in read_adj_row_fields.
void write_adj_row_fields(Json& j, const AdjRow& row) {
    j["from"] = row.from;
    j["to"] = row.to;
    j["kind"] = row.kind;
    j["through"] = row.through;
    j["startX"] = row.start_x;
    j["startY"] = row.start_y;
    j["stopX"] = row.stop_x;
    j["stopY"] = row.stop_y;
    j["comment"] = row.comment;
}

}  // namespace

Result<AdjRow> AdjRow::decode_arg(const Json& value) {
    AdjRow row;
    core::RecordReader r(value, "struct AdjRow");
    read_adj_row_fields(r, row);
    if (!r.ok()) return r.failure();
    return row;
}

void to_json(Json& j, const AdjRow& row) {
    j = Json::object();
    write_adj_row_fields(j, row);
}

Result<RowInput> RowInput::decode_arg(const Json& value) {
    RowInput row;
    core::RecordReader r(value, "struct RowInput");
    // Only origin may be left out; the fields shared with AdjRow stay required, and one reader
    // covers both for the single check below.
    r.optional("origin", row.origin);
    read_adj_row_fields(r, row);
    if (!r.ok()) return r.failure();
    return row;
}

void to_json(Json& j, const RowInput& row) {
    j = Json::object();
    put_optional(j, "origin", row.origin);
    write_adj_row_fields(j, row);
}

// The variant type is taken from the member itself, so a new alternative needs only its RK_KIND
// entry to be readable here.
Result<BmpOp> BmpOp::decode_arg(const Json& value) {
    auto op = read_tagged<decltype(BmpOp::op)>(value, "op", "BmpOp");
    if (!op) return op.failure();
    return BmpOp{std::move(op).value()};
}

// The visitor is instantiated once per alternative, which is how write_fields gets the concrete
// record type. The tag key has to be the one decode_arg reads, "op" here and "kind" for a
// TypedEdit.
void to_json(Json& j, const BmpOp& op) {
    std::visit([&](const auto& k) { write_fields(j, "op", k); }, op.op);
}

Result<TypedEdit> TypedEdit::decode_arg(const Json& value) {
    auto edit = read_tagged<decltype(TypedEdit::edit)>(value, "kind", "TypedEdit");
    if (!edit) return edit.failure();
    return TypedEdit{std::move(edit).value()};
}

void to_json(Json& j, const TypedEdit& edit) {
    std::visit([&](const auto& k) { write_fields(j, "kind", k); }, edit.edit);
}

// Returns a pointer to a string literal, so the caller has nothing to free and may keep it after
// the edit is gone.
const char* kind_name(const TypedEdit& edit) { return kNames<decltype(TypedEdit::edit)>[edit.edit.index()]; }

// Uses the same KindInfo tables and tag key as TypedEdit, so a kind found in both variants is
// written identically.
void to_json(Json& j, const CountryScaffoldEdit& edit) {
    std::visit([&](const auto& k) { write_fields(j, "kind", k); }, edit.edit);
}

}  // namespace rk::edits
