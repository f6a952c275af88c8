// The edit records' JSON: every kind read and written back canonically, the
// reasons a bad record gives, and the command layer reading `edits` with it.
#include <gtest/gtest.h>

#include "core/src/command_table.hpp"
#include "edits/src/typed_edit.hpp"

namespace rk::edits {
namespace {

// One record of every kind, each written as the UI may send it: optional
// fields left out, an unknown key here and there.
constexpr const char* kAllKinds = R"([
  {"kind": "setScalar", "file": "history/provinces/1 - A.txt", "path": ["owner"], "value": "SWE"},
  {"kind": "setBlock", "file": "common/x.txt", "path": ["a", "b#1"], "value": "c = 1", "note": "dropped"},
  {"kind": "removeStatement", "file": "f.txt", "blockPath": [], "key": "add_core#1", "value": null},
  {"kind": "insertStatement", "file": "f.txt", "blockPath": ["1444.11.11"], "statement": "owner = FRA"},
  {"kind": "insertDatedBlock", "file": "f.txt", "date": "1500.1.1", "statement": "1500.1.1 = {\n\towner = FRA\n}"},
  {"kind": "setDefine", "key": "START_DATE", "value": "1444.11.11"},
  {"kind": "addId", "file": "map/area.txt", "listPath": ["a_area"], "id": "12"},
  {"kind": "removeId", "file": "map/area.txt", "listPath": ["b_area"], "id": "13"},
  {"kind": "listMove", "fromFile": "map/area.txt", "fromPath": ["a"], "toFile": "map/region.txt", "toPath": ["b", "areas"], "id": "x"},
  {"kind": "appendText", "file": "map/continent.txt", "text": "new = {\n}\n"},
  {"kind": "createFile", "file": "history/wars/w.txt", "text": "name = \"W\"\n"},
  {"kind": "csvRewrite", "file": "map/adjacencies.csv", "rows": [
     {"origin": 3, "from": 1, "to": 2, "kind": "sea", "through": 5, "startX": -1, "startY": -1, "stopX": 10, "stopY": 20, "comment": "x", "extra": true},
     {"from": 7, "to": 8, "kind": "", "through": -1, "startX": 0, "startY": 0, "stopX": 0, "stopY": 0, "comment": ""}]},
  {"kind": "deleteFile", "file": "history/wars/old.txt", "path": ["ignored"]},
  {"kind": "locOverride", "key": "PROV1", "value": "Stockholm"},
  {"kind": "locRemove", "key": "PROV2"},
  {"kind": "binaryAsset", "file": "gfx/flags/SWE.tga", "bytes": [0, 1, 255]},
  {"kind": "provinceBmp", "file": "map/provinces.bmp", "ops": [
     {"op": "paint", "pixels": [0, 4294967295], "color": [1, 2, 3]},
     {"op": "dissolve", "from": [4, 5, 6], "into": [[7, 8, 9], [0, 0, 0]], "why": "ignored"}]},
  {"kind": "renameRuler", "tag": "SWE", "name": "Gustav"}
])";

// The same list as the core writes it: the tag first, every field in
// declared order, no field left out, unknown keys gone.
constexpr const char* kAllKindsCanonical = R"([
  {"kind": "setScalar", "file": "history/provinces/1 - A.txt", "path": ["owner"], "value": "SWE", "quoted": false},
  {"kind": "setBlock", "file": "common/x.txt", "path": ["a", "b#1"], "value": "c = 1"},
  {"kind": "removeStatement", "file": "f.txt", "blockPath": [], "key": "add_core#1", "value": null},
  {"kind": "insertStatement", "file": "f.txt", "blockPath": ["1444.11.11"], "statement": "owner = FRA"},
  {"kind": "insertDatedBlock", "file": "f.txt", "date": "1500.1.1", "statement": "1500.1.1 = {\n\towner = FRA\n}"},
  {"kind": "setDefine", "key": "START_DATE", "value": "1444.11.11", "namespace": null, "valueType": null},
  {"kind": "addId", "file": "map/area.txt", "listPath": ["a_area"], "id": "12"},
  {"kind": "removeId", "file": "map/area.txt", "listPath": ["b_area"], "id": "13"},
  {"kind": "listMove", "fromFile": "map/area.txt", "fromPath": ["a"], "toFile": "map/region.txt", "toPath": ["b", "areas"], "id": "x"},
  {"kind": "appendText", "file": "map/continent.txt", "text": "new = {\n}\n"},
  {"kind": "createFile", "file": "history/wars/w.txt", "text": "name = \"W\"\n"},
  {"kind": "csvRewrite", "file": "map/adjacencies.csv", "rows": [
     {"origin": 3, "from": 1, "to": 2, "kind": "sea", "through": 5, "startX": -1, "startY": -1, "stopX": 10, "stopY": 20, "comment": "x"},
     {"origin": null, "from": 7, "to": 8, "kind": "", "through": -1, "startX": 0, "startY": 0, "stopX": 0, "stopY": 0, "comment": ""}]},
  {"kind": "deleteFile", "file": "history/wars/old.txt"},
  {"kind": "locOverride", "key": "PROV1", "value": "Stockholm"},
  {"kind": "locRemove", "key": "PROV2"},
  {"kind": "binaryAsset", "file": "gfx/flags/SWE.tga", "bytes": [0, 1, 255]},
  {"kind": "provinceBmp", "file": "map/provinces.bmp", "ops": [
     {"op": "paint", "pixels": [0, 4294967295], "color": [1, 2, 3]},
     {"op": "dissolve", "from": [4, 5, 6], "into": [[7, 8, 9], [0, 0, 0]]}]},
  {"kind": "renameRuler", "tag": "SWE", "name": "Gustav"}
])";

// Decodes a whole JSON array through core::decode_arg, the call the single-record tests use for
// one TypedEdit. The Result holds either the full vector or one error text, so callers must test
// it before dereferencing.
Result<std::vector<TypedEdit>> read_list(const Json& value) { return core::decode_arg<std::vector<TypedEdit>>(value); }

// Takes the loose list through read, write and read again. Both literals hold the kinds in the
// order of the variant's alternatives, so a new kind needs a record at the matching place in each
// of them, and a higher count below.
TEST(TypedEdit, every_kind_reads_and_writes_back_canonically) {
    auto edits = read_list(Json::parse(kAllKinds));
    // ASSERT rather than EXPECT, because the lines below dereference the result; on failure the
    // decoder's reason is printed.
    ASSERT_TRUE(edits) << edits.error();
    ASSERT_EQ(edits->size(), 18u);
    // Ties a record's place in the list to its alternative: setScalar at 0 must hold alternative
    // 0, renameRuler at 17 must hold alternative 17. A reordered variant fails here even though
    // the JSON would still round-trip.
    for (std::size_t i = 0; i < edits->size(); ++i) EXPECT_EQ((*edits)[i].edit.index(), i) << "kinds keep list order";

    // The conversion to Json runs the codec's writer over the vector, so no separate encode call
    // is needed.
    const Json written = *edits;
    const Json canonical = Json::parse(kAllKindsCanonical);
    // The texts are compared, not the values, so that a changed key order shows up. The canonical
    // literal is parsed and dumped as well, which removes its line breaks and padding from the
    // comparison.
    EXPECT_EQ(written.dump(), canonical.dump()) << "keys and their order are part of the contract";

    // The second read is fed the writer's own output, so the reader must also accept what the
    // first input lacked, such as an explicit null for `origin` or `quoted` spelled out as false.
    auto again = read_list(written);
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(*again, *edits);
    // Writing is stable: once a list is canonical, another read and write changes no byte.
    EXPECT_EQ(Json(*again).dump(), written.dump());
}

// Looks at the struct members themselves. A reader and writer that swapped the same two fields,
// say startX and startY, would cancel out in the round trip and show only here.
TEST(TypedEdit, fields_read_into_the_records) {
    auto edits = read_list(Json::parse(kAllKinds));
    ASSERT_TRUE(edits) << edits.error();
    // The numbers in (*edits)[n] are places in kAllKinds, and std::get throws if the record there
    // is of another kind. Inserting a record into the list shifts them.
    const auto& set = std::get<SetScalar>((*edits)[0].edit);
    EXPECT_EQ(set.path, BlockPath{"owner"});
    // Record 0 has no `quoted` key, so this is the default.
    EXPECT_FALSE(set.quoted);
    // Here the JSON holds an explicit null, while the define's namespace on the next line is
    // absent altogether; both must give an empty optional.
    EXPECT_FALSE(std::get<RemoveStatement>((*edits)[2].edit).value);
    EXPECT_FALSE(std::get<SetDefine>((*edits)[5].edit).define_namespace);
    const auto& rows = std::get<CsvRewrite>((*edits)[11].edit).rows;
    // Row 0 carries an origin and row 1 leaves it out. An absent origin has to stay distinct from
    // origin 0, hence the optional.
    EXPECT_EQ(rows[0].origin, 3u);
    EXPECT_EQ(rows[0].start_x, -1);
    EXPECT_FALSE(rows[1].origin);
    // 0 and 255 are the two ends of the byte range; 256 and -1 are refused in the reasons table
    // further down.
    EXPECT_EQ(std::get<BinaryAsset>((*edits)[15].edit).bytes, (std::vector<std::uint8_t>{0, 1, 255}));
    const auto& ops = std::get<ProvinceBmp>((*edits)[16].edit).ops;
    // 4294967295 is 2^32 - 1, the largest pixel index that fits. Passing it through a signed
    // 32-bit integer would turn it into -1.
    EXPECT_EQ(std::get<Paint>(ops[0].op).pixels, (std::vector<std::uint32_t>{0, 4294967295u}));
    EXPECT_EQ(std::get<Dissolve>(ops[1].op).into[0], (Rgb{7, 8, 9}));
}

// The Defines view sends the define's type; other senders leave it out.
TEST(TypedEdit, set_define_value_type_is_optional_and_written_back) {
    struct Case {
        const char* json;
        std::optional<std::string> value_type;
        const char* canonical;
    };
    // Three spellings of one field: a string, an explicit null and no key. The last two must read
    // as nullopt and write the same text, with null filled in for both `namespace` and
    // `valueType`.
    const Case cases[] = {
        {R"({"kind": "setDefine", "key": "K", "value": "5", "namespace": "NGame", "valueType": "string"})", "string",
         R"({"kind":"setDefine","key":"K","value":"5","namespace":"NGame","valueType":"string"})"},
        {R"({"kind": "setDefine", "key": "K", "value": "5", "valueType": null})", std::nullopt,
         R"({"kind":"setDefine","key":"K","value":"5","namespace":null,"valueType":null})"},
        {R"({"kind": "setDefine", "key": "K", "value": "5"})", std::nullopt,
         R"({"kind":"setDefine","key":"K","value":"5","namespace":null,"valueType":null})"},
    };
    for (const Case& c : cases) {
        auto edit = core::decode_arg<TypedEdit>(Json::parse(c.json));
        ASSERT_TRUE(edit) << c.json << ": " << edit.error();
        EXPECT_EQ(std::get<SetDefine>(edit->edit).value_type, c.value_type) << c.json;
        // The canonical text is compared as it stands, without parsing, so it must be written the
        // way dump() prints it: no spaces, keys in declared order.
        EXPECT_EQ(Json(*edit).dump(), c.canonical);
    }
}

// One record and the exact reason it must give. The whole text is compared, so rewording a decoder
// message means changing the row here too.
struct ReasonCase {
    const char* json;
    const char* reason;  // nullptr: accepted
};

TEST(TypedEdit, bad_records_give_reasons_that_name_the_fault) {
    // Null is not accepted everywhere: `quoted` may be left out but refuses null, while
    // `valueType` takes both. Numbers fail in two ways: 256 or -1 for a u8 is an invalid value,
    // because it is an integer out of range, but 1.5 is an invalid type. A color needs exactly
    // three entries, so both 2 and 4 are tried.
    const ReasonCase cases[] = {
        {R"({"kind": "SetScalar", "file": "a", "path": [], "value": "1"})",
         "unknown variant `SetScalar`, expected one of `setScalar`, `setBlock`, `removeStatement`, "
         "`insertStatement`, `insertDatedBlock`, `setDefine`, `addId`, `removeId`, `listMove`, `appendText`, "
         "`createFile`, `csvRewrite`, `deleteFile`, `locOverride`, `locRemove`, `binaryAsset`, `provinceBmp`, "
         "`renameRuler`"},
        {R"({"kind": 0})", "invalid type: integer `0`, expected a string"},
        {R"({"file": "a"})", "missing field `kind`"},
        {R"([1])", "invalid type: sequence, expected internally tagged enum TypedEdit"},
        {R"("setScalar")", "invalid type: string \"setScalar\", expected internally tagged enum TypedEdit"},
        {R"({"kind": "setScalar", "path": [], "value": "1"})", "missing field `file`"},
        {R"({"kind": "setScalar", "file": "a", "value": "1"})", "missing field `path`"},
        {R"({"kind": "setScalar", "file": "a", "path": [], "value": "1", "quoted": null})",
         "invalid type: null, expected a boolean"},
        {R"({"kind": "setScalar", "file": "a", "path": [], "value": "1", "quoted": "true"})",
         "invalid type: string \"true\", expected a boolean"},
        {R"({"kind": "setScalar", "file": "a", "path": [1], "value": "1"})",
         "invalid type: integer `1`, expected a string"},
        {R"({"kind": "setScalar", "file": "a", "path": "x", "value": "1"})",
         "invalid type: string \"x\", expected a sequence"},
        {R"({"kind": "setDefine", "key": "K", "value": "V", "namespace": 3})",
         "invalid type: integer `3`, expected a string"},
        {R"({"kind": "setDefine", "key": "K", "value": "V", "valueType": true})",
         "invalid type: boolean `true`, expected a string"},
        {R"({"kind": "addId", "file": "a", "listPath": [], "id": 5})", "invalid type: integer `5`, expected a string"},
        {R"({"kind": "binaryAsset", "file": "a", "bytes": []})", nullptr},
        {R"({"kind": "binaryAsset", "file": "a", "bytes": [0, 255]})", nullptr},
        {R"({"kind": "binaryAsset", "file": "a", "bytes": [256]})", "invalid value: integer `256`, expected u8"},
        {R"({"kind": "binaryAsset", "file": "a", "bytes": [-1]})", "invalid value: integer `-1`, expected u8"},
        {R"({"kind": "binaryAsset", "file": "a", "bytes": [1.5]})", "invalid type: floating point `1.5`, expected u8"},
        {R"({"kind": "provinceBmp", "file": "a", "ops": [{"op": "paint", "pixels": [4294967296], "color": [1, 2, 3]}]})",
         "invalid value: integer `4294967296`, expected u32"},
        {R"({"kind": "provinceBmp", "file": "a", "ops": [{"op": "paint", "pixels": [-1], "color": [1, 2, 3]}]})",
         "invalid value: integer `-1`, expected u32"},
        {R"({"kind": "provinceBmp", "file": "a", "ops": [{"op": "paint", "pixels": [], "color": [1, 2]}]})",
         "invalid length 2, expected an array of length 3"},
        {R"({"kind": "provinceBmp", "file": "a", "ops": [{"op": "paint", "pixels": [], "color": [1, 2, 3, 4]}]})",
         "invalid length 4, expected an array of length 3"},
        {R"({"kind": "provinceBmp", "file": "a", "ops": [{"op": "paint", "pixels": []}]})", "missing field `color`"},
        {R"({"kind": "provinceBmp", "file": "a", "ops": [{"op": "fill", "pixels": [], "color": [1, 2, 3]}]})",
         "unknown variant `fill`, expected `paint` or `dissolve`"},
        {R"({"kind": "provinceBmp", "file": "a", "ops": [{"pixels": [], "color": [1, 2, 3]}]})", "missing field `op`"},
        {R"({"kind": "csvRewrite", "file": "a", "rows": [{"from": 1, "to": 2, "kind": "", "through": 0, "startX": 0, "startY": 0, "stopX": 0, "stopY": 0}]})",
         "missing field `comment`"},
        {R"({"kind": "csvRewrite", "file": "a", "rows": [{"origin": -1, "from": 1, "to": 2, "kind": "", "through": 0, "startX": 0, "startY": 0, "stopX": 0, "stopY": 0, "comment": ""}]})",
         "invalid value: integer `-1`, expected u64"},
    };
    for (const auto& c : cases) {
        auto edit = core::decode_arg<TypedEdit>(Json::parse(c.json));
        // Accepted records leave the loop early, since there is no reason to compare them with.
        if (!c.reason) {
            EXPECT_TRUE(edit) << c.json << ": " << edit.error();
            continue;
        }
        // Ends the whole test at the first record wrongly accepted, because error() has nothing to
        // give on a success.
        ASSERT_FALSE(edit) << c.json;
        EXPECT_EQ(edit.error(), c.reason) << c.json;
    }
    auto snake = core::decode_arg<TypedEdit>(Json::parse(R"({"kind": "set_scalar"})"));
    ASSERT_FALSE(snake);
    // rfind with start position 0 can match only at the beginning, so a result of 0 means "starts
    // with". The full list of kinds is already pinned by the first row of the table.
    EXPECT_EQ(snake.error().rfind("unknown variant `set_scalar`, expected one of `setScalar`, ", 0), 0u);
}

// Equality of the two records shows that the difference between no key and null is lost on
// reading; the writer then always puts the null in.
TEST(TypedEdit, optional_fields_absent_or_null_read_alike) {
    auto absent = core::decode_arg<TypedEdit>(Json::parse(R"({"kind": "removeStatement", "file": "f", "blockPath": [], "key": "k"})"));
    auto null = core::decode_arg<TypedEdit>(Json::parse(R"({"kind": "removeStatement", "file": "f", "blockPath": [], "key": "k", "value": null})"));
    ASSERT_TRUE(absent && null);
    EXPECT_EQ(*absent, *null);
    EXPECT_EQ(Json(*absent).dump(), R"({"kind":"removeStatement","file":"f","blockPath":[],"key":"k","value":null})");
}

// The fault sits in the third record, after two good ones, so a decoder that kept what it had read
// so far would be caught. The reason names the field but not the record's place in the list.
TEST(TypedEdit, a_list_with_a_bad_record_fails_as_a_whole) {
    const Json list = Json::parse(R"([
      {"kind": "deleteFile", "file": "a"},
      {"kind": "deleteFile", "file": "b"},
      {"kind": "deleteFile"}])");
    auto edits = read_list(list);
    ASSERT_FALSE(edits);
    EXPECT_EQ(edits.error(), "missing field `file`");
    // An empty array is a valid list of no edits, whereas an empty object is refused for its type,
    // even though it holds nothing either.
    auto empty = read_list(Json::array());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    auto not_a_list = read_list(Json::object());
    ASSERT_FALSE(not_a_list);
    EXPECT_EQ(not_a_list.error(), "invalid type: map, expected a sequence");
}

// Builds the same six records under two element types and compares the JSON, so edits made as
// CountryScaffoldEdit can be read wherever TypedEdit is expected.
TEST(TypedEdit, country_scaffold_edits_are_written_as_the_same_kinds) {
    // One list of edits, held as either type.
    const auto edits = []<class Edit>() {
        // The inner braces build the record and the outer ones wrap it in Edit, so both types must
        // be constructible from these records in the same way.
        return std::vector<Edit>{
            {SetScalar{"a.txt", {"k"}, "1", true}},
            {InsertStatement{"b.txt", {}, "x = 1"}},
            {AppendText{"c.txt", "t"}},
            {CreateFile{"d.txt", "t"}},
            {LocOverride{"K", "V"}},
            {BinaryAsset{"e.tga", {9}}},
        };
    };
    // Edit appears in no parameter and cannot be deduced, so the lambda's call operator is named
    // with its template argument. The vectors have different types, which is why their dumps are
    // compared.
    EXPECT_EQ(Json(edits.operator()<CountryScaffoldEdit>()).dump(), Json(edits.operator()<TypedEdit>()).dump());
}

// A call needs an AppHandle, and this one discards whatever is emitted; the test looks only at the
// result and at `seen`.
class NoEvents : public core::AppHandle {
public:
    void emit(const std::string&, const Json&) override {}
};

// Goes the whole way from a named command to its body: the row found in the table decodes `edits`
// from the call's arguments and passes the vector on, or returns an error in its place.
TEST(TypedEdit, the_command_layer_reads_edits_with_this_codec) {
    core::CommandTable table;
    std::size_t seen = 0;
    // The lambda captures `seen` by reference, so a run of the body is visible from outside. The
    // name given to core::required is both the key looked up in the arguments and the name quoted
    // in the error.
    core::add_command(
        table, "save_project",
        [&](std::vector<TypedEdit> edits) -> Result<void> {
            seen = edits.size();
            return {};
        },
        core::required<std::vector<TypedEdit>>("edits"));
    NoEvents app;
    const core::CommandRow* row = table.find("save_project");
    ASSERT_NE(row, nullptr);

    // The first record is good and only the second is bad, so a body handed a partial list would
    // set `seen` to 1.
    const core::CallArgs bad = Json::parse(R"({"edits": [{"kind": "deleteFile", "file": "a"}, {"kind": "nope"}]})");
    auto refused = row->run(core::CommandCall{"save_project", bad, app});
    ASSERT_FALSE(refused);
    // The command layer puts the argument and command names in front of the codec's own reason.
    // Only the start is compared, which leaves out the long list of expected kinds.
    EXPECT_EQ(refused.error().rfind("invalid args `edits` for command `save_project`: unknown variant `nope`", 0), 0u);
    EXPECT_EQ(seen, 0u) << "the body never runs";

    // The same row is run again after the refusal, showing that a failed call does not stop a
    // later one; `seen` goes from 0 to 1.
    const core::CallArgs good = Json::parse(R"({"edits": [{"kind": "deleteFile", "file": "a"}]})");
    auto accepted = row->run(core::CommandCall{"save_project", good, app});
    ASSERT_TRUE(accepted) << accepted.error();
    EXPECT_EQ(seen, 1u);
}

}  // namespace
}  // namespace rk::edits
