// An answer written as JSON text piece by piece. A reader's answer is mostly
// one long list; written item by item, each item converted and dumped on
// its own and then dropped, the whole answer never exists as one tree (a
// tree takes many times the memory of its text, and destroying a huge one
// allocates).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "command_table.hpp"
#include "json.hpp"

namespace rk::core {

class JsonObjectWriter {
public:
    // `"key":` and the value's text.
    void field(std::string_view key, const Json& value) {
        name(key);
        text_ += value.dump();
    }
    // `"key":[`; each item() adds an element; close_list() ends it.
    void open_list(std::string_view key) {
        name(key);
        text_ += '[';
        first_item_ = true;
    }
    void item(const Json& value) {
        if (!first_item_) text_ += ',';
        first_item_ = false;
        text_ += value.dump();
    }
    void close_list() { text_ += ']'; }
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
        text_ += '}';
        return JsonText{std::move(text_)};
    }

private:
    void name(std::string_view key) {
        if (!first_field_) text_ += ',';
        first_field_ = false;
        text_ += Json(key).dump();
        text_ += ':';
    }

    std::string text_ = "{";
    bool first_field_ = true;
    bool first_item_ = true;
};

}  // namespace rk::core
