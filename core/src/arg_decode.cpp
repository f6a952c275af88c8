// Reason texts of the argument reader.
#include "arg_decode.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rk::core {

namespace {

// Shortest text that reads back as the same double, always with a decimal
// point, never with an exponent: 1.0, 1.5, 100000000000000000000.0.
std::string float_text(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // Fixed notation can run long: the largest double has 309 digits before the point, and the
    // smallest need over 320 places after it, so a short buffer would make to_chars fail.
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string text(buf, ec == std::errc{} ? end : buf);
    // A whole number comes out of to_chars without a point, so 5.0 gives "5" and becomes "5.0",
    // which keeps it distinct from an integer in the reason.
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

// A string as a debug literal: quoted, with quotes, backslashes and control
// characters escaped.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    // Read as unsigned because bytes from 0x80 up would be negative in a signed char, pass the c <
    // 0x20 test and be escaped, breaking UTF-8 text.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\0': out += "\\0"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char hex[16];
                    std::snprintf(hex, sizeof hex, "\\u{%x}", c);
                    out += hex;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace

std::string describe_unexpected(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return value.get<bool>() ? "boolean `true`" : "boolean `false`";
        // Unsigned values are read as 64-bit unsigned, so those above the signed maximum keep
        // their digits instead of turning negative.
        case Json::value_t::number_unsigned: return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
        case Json::value_t::number_integer: return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
        case Json::value_t::number_float: return "floating point `" + float_text(value.get<double>()) + "`";
        case Json::value_t::string: return "string " + quoted(value.get_ref<const std::string&>());
        case Json::value_t::array: return "sequence";
        case Json::value_t::object: return "map";
        default: return "unexpected value";
    }
}

Failure invalid_type(const Json& value, std::string_view expected) {
    return fail("invalid type: " + describe_unexpected(value) + ", expected " + std::string(expected));
}

// Used when the type is right but the value does not fit: 300 read as u8 gives "invalid value:
// integer `300`, expected u8".
Failure integer_out_of_range(const Json& value, std::string_view expected) {
    return fail("invalid value: " + describe_unexpected(value) + ", expected " + std::string(expected));
}

// The object is static because readers keep a reference to it beyond this call.
const Json& RecordReader::empty_object() {
    static const Json empty = Json::object();
    return empty;
}

// Only a reference to value is kept, so it must outlive the reader. A non-object is swapped for
// the empty object and the error is set at once, so later field reads return early and the type
// error is the one reported.
RecordReader::RecordReader(const Json& value, std::string_view expected)
    : value_(value.is_object() ? value : empty_object()) {
    if (!value.is_object()) error_ = invalid_type(value, expected).message;
}

}  // namespace rk::core
