// Tests of the answers written as JSON text piece by piece: the separators
// between fields, rows and items, and the escaping of strings.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/json_text_writer.hpp"

namespace rk::core {
namespace {

// The literal is split after \xFF because a hex escape takes as many hex digits as follow it, and
// the letter b is one. The lone byte FF, which UTF-8 never contains, comes out as the three bytes
// of U+FFFD, while the letters on both sides survive.
TEST(json_text_writer, invalid_utf8_is_written_as_replacement) {
    std::string out;
    write_json_string("a\xFF" "b", out);
    EXPECT_EQ(out, "\"a\xEF\xBF\xBD" "b\"");
}

TEST(json_text_writer, strings_are_escaped_as_the_json_library_does) {
    // The length 5 keeps the zero byte and the x behind it; built from the bare literal, the
    // string would end after "nul".
    const std::vector<std::string> texts = {"plain", "quote \" and \\ back", "tab\tline\nfeed\r\b\f",
                                            std::string("nul\0x", 5), "\x01\x1f\x7f", "\xC3\xA9t\xC3\xA9"};
    for (const std::string& text : texts) {
        std::string out;
        write_json_string(text, out);
        // The expected text comes from the library's own dump, so the two must agree both on which
        // characters are escaped and on the form of each escape.
        EXPECT_EQ(out, Json(text).dump()) << text;
    }
}

TEST(json_text_writer, rows_are_written_field_by_field) {
    RowsText rows;
    rows.begin_row();
    rows.field("name", "a");
    rows.field("on", true);
    rows.field("count", std::optional<std::uint64_t>(3));
    // An empty optional keeps its key and is written as null.
    rows.field("none", std::optional<std::uint64_t>());
    rows.field("path", std::vector<std::string>{"x", "y"});
    rows.end_row();
    rows.begin_row();
    // A list that stays empty must still count as a value, so that the next field gets its comma.
    rows.begin_list("empty");
    rows.end_list();
    rows.field("off", false);
    rows.end_row();
    EXPECT_EQ(std::move(rows).finish(),
              R"([{"name":"a","on":true,"count":3,"none":null,"path":["x","y"]},{"empty":[],"off":false}])");
    EXPECT_EQ(RowsText().finish(), "[]");
}

TEST(json_text_writer, an_object_holds_values_lists_and_rows) {
    JsonObjectWriter out;
    out.field("n", 1);
    // The rows write into the object's own text, so they must be complete before close_list ends
    // the array.
    JsonRows rows = out.open_rows("rows");
    for (const char* tag : {"AAA", "BBB"}) {
        rows.begin_row();
        rows.field("tag", tag);
        rows.end_row();
    }
    out.close_list();
    out.open_list("texts");
    out.text_item("a");
    out.item(Json{{"k", 2}});
    out.close_list();
    out.list("none", std::vector<int>{});
    EXPECT_EQ(std::move(out).finish().text,
              R"({"n":1,"rows":[{"tag":"AAA"},{"tag":"BBB"}],"texts":["a",{"k":2}],"none":[]})");
}

TEST(json_text_writer, fields_take_texts_nested_objects_and_values_written_elsewhere) {
    JsonObjectWriter out;
    out.text_field("kind", "a\"b\xFF");
    // The callback appends the value itself and its text goes in unquoted, so it must be complete
    // JSON.
    out.written_field("color", [](std::string& text) { text += "[1,2,3]"; });
    // The nested object is filled through field alone: begin_row would open another brace inside
    // it.
    JsonRows index = out.open_object("index");
    index.field("x\n", std::optional<std::uint64_t>(0));
    index.field("y", std::optional<std::uint64_t>(7));
    out.close_object();
    out.open_object("empty");
    out.close_object();
    JsonRows rows = out.open_rows("rows");
    rows.begin_row();
    rows.written_field("raw", [](std::string& text) { text += "{}"; });
    rows.field("key", "k");
    rows.end_row();
    out.close_list();
    EXPECT_EQ(std::move(out).finish().text,
              "{\"kind\":\"a\\\"b\xEF\xBF\xBD\",\"color\":[1,2,3],\"index\":{\"x\\n\":0,\"y\":7},\"empty\":{},"
              "\"rows\":[{\"raw\":{},\"key\":\"k\"}]}");
}

}  // namespace
}  // namespace rk::core
