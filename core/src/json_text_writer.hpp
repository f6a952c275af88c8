// An answer written as JSON text piece by piece. A reader's answer is mostly
// one long list; written item by item (each item dumped from a Json on its
// own, or a row written field by field without any Json), the whole answer
// never exists as one tree (a tree takes many times the memory of its text,
// and destroying a huge one allocates).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_table.hpp"
#include "json.hpp"

namespace rk::core {

// Appends a JSON string literal (invalid UTF-8 written as U+FFFD).
void write_json_string(std::string_view text, std::string& out);

// Rows (objects) appended to `out` field by field, comma-separated; a list
// of a large mod runs to tens of thousands of rows. Fields come out in the
// order they are written. `out` must outlive the writer.
class JsonRows {
public:
    explicit JsonRows(std::string& out) : out_(&out) {}
    void begin_row();
    void end_row() { out_->push_back('}'); }
    void field(std::string_view name, std::string_view text);
    void field(std::string_view name, const char* text) { field(name, std::string_view(text)); }
    void field(std::string_view name, bool value);
    void field(std::string_view name, std::optional<std::uint64_t> number);
    void field(std::string_view name, const std::vector<std::string>& texts);
    // A list of texts written one by one.
    void begin_list(std::string_view name);
    void list_item(std::string_view text);
    // An element of the list that `write` appends to the text.
    template <class Write>
    void written_item(Write&& write) {
        item_comma();
        write(*out_);
    }
    void end_list() { out_->push_back(']'); }
    // `"name":` and the one value `write` appends to the text (a script
    // value, base64 bytes, a colour: what has a writer of its own).
    template <class Write>
    void written_field(std::string_view name, Write&& write) {
        this->name(name);
        write(*out_);
    }

private:
    void name(std::string_view name);
    void item_comma() {
        if (!first_item_) out_->push_back(',');
        first_item_ = false;
    }
    std::string* out_;
    bool first_row_ = true;
    bool first_field_ = true;
    bool first_item_ = true;
};

// An answer that is one list of rows.
class RowsText : public JsonRows {
public:
    // The base only keeps the address of text_ until a row is written.
    RowsText() : JsonRows(text_) { text_.push_back('['); }
    RowsText(const RowsText&) = delete;
    RowsText& operator=(const RowsText&) = delete;
    // The text of the array; the writer is spent.
    std::string finish() && {
        text_.push_back(']');
        return std::move(text_);
    }

private:
    std::string text_;
};

// An answer that is one object: its fields written as one row's.
class JsonObjectWriter {
public:
    JsonObjectWriter() { fields_.begin_row(); }
    JsonObjectWriter(const JsonObjectWriter&) = delete;
    JsonObjectWriter& operator=(const JsonObjectWriter&) = delete;
    // `"key":` and the value's text.
    void field(std::string_view key, const Json& value) {
        fields_.written_field(key, [&value](std::string& out) { out += value.dump(); });
    }
    // `"key":[`; each item() or text_item() adds an element; close_list()
    // ends it.
    void open_list(std::string_view key) { fields_.begin_list(key); }
    void item(const Json& value) {
        fields_.written_item([&value](std::string& out) { out += value.dump(); });
    }
    void text_item(std::string_view text) { fields_.list_item(text); }
    // `"key":` and the text as a string (invalid UTF-8 as U+FFFD).
    void text_field(std::string_view key, std::string_view text) { fields_.field(key, text); }
    // `"key":` and the one value `write` appends to the text.
    template <class Write>
    void written_field(std::string_view key, Write&& write) {
        fields_.written_field(key, std::forward<Write>(write));
    }
    // `"key":{` and a writer of its fields; close_object() ends it.
    JsonRows open_object(std::string_view key) {
        fields_.written_field(key, [](std::string&) {});  // the name alone
        JsonRows fields(text_);
        fields.begin_row();
        return fields;
    }
    void close_object() { text_ += '}'; }
    // `"key":[` and a writer of its elements as rows; close_list() ends it.
    JsonRows open_rows(std::string_view key) {
        open_list(key);
        return JsonRows(text_);
    }
    void close_list() { fields_.end_list(); }
    // `"key":` and the records as a list, each converted on its own.
    template <class Records>
    void list(std::string_view key, const Records& records) {
        open_list(key);
        for (const auto& record : records) item(Json(record));
        close_list();
    }
    // Room for an answer of about `bytes`: a long answer grown by doubling
    // holds its old and new text at once while it moves, half again its size.
    // Room reserved and never written costs no resident memory.
    void reserve(std::size_t bytes) { text_.reserve(bytes); }
    JsonText finish() && {
        fields_.end_row();
        return JsonText{std::move(text_)};
    }

private:
    std::string text_;
    JsonRows fields_{text_};  // after text_, which it writes into
};

}  // namespace rk::core
