// JSON text written piece by piece.
#include "json_text_writer.hpp"

#include "text_decode.hpp"

namespace rk::core {

// Builds JSON text by appending to a string, with no value tree in between. Strings and names pass
// through one escaping routine, which first replaces invalid UTF-8. JsonRows places commas from
// flags: begin_row resets the field flag, so it has to come before the fields of each row.
void write_json_string(std::string_view text, std::string& out) {
    std::string valid;
    if (!is_valid_utf8(text)) {
        // `valid` is declared outside this block because text becomes a view into it.
        valid = decode_utf8_lossy(text);
        text = valid;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Plain bytes only lengthen the pending run, copied in one go at the next escape or at the
        // end: for a"b, the quote at 1 flushes "a" and sets run to 2. The unsigned cast keeps
        // UTF-8 bytes from 0x80 up out of the control range.
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.substr(run, i - run));
        run = i + 1;
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default:
            out.append("\\u00");
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    out.append(text.substr(run));
    out.push_back('"');
}

void JsonRows::begin_row() {
    if (!first_row_) out_->push_back(',');
    first_row_ = false;
    first_field_ = true;
    out_->push_back('{');
}

void JsonRows::name(std::string_view name) {
    if (!first_field_) out_->push_back(',');
    first_field_ = false;
    write_json_string(name, *out_);
    out_->push_back(':');
}

void JsonRows::field(std::string_view name, std::string_view text) {
    this->name(name);
    write_json_string(text, *out_);
}

void JsonRows::field(std::string_view name, bool value) {
    this->name(name);
    *out_ += value ? "true" : "false";
}

// An absent number keeps its field, written as null.
void JsonRows::field(std::string_view name, std::optional<std::uint64_t> number) {
    this->name(name);
    *out_ += number ? std::to_string(*number) : "null";
}

void JsonRows::field(std::string_view name, const std::vector<std::string>& texts) {
    begin_list(name);
    for (const std::string& text : texts) list_item(text);
    end_list();
}

void JsonRows::begin_list(std::string_view name) {
    this->name(name);
    out_->push_back('[');
    first_item_ = true;
}

void JsonRows::list_item(std::string_view text) {
    item_comma();
    write_json_string(text, *out_);
}

}  // namespace rk::core
