// The argument reader's conversions and the reasons it gives when a value
// does not fit.
#include <gtest/gtest.h>

#include "core/src/arg_decode.hpp"

namespace rk::core {
namespace {

// Each instance is a plain function of one signature, whatever T is, so a single table can hold
// cases for many target types. The decoded value is dropped: "ok" says only that decoding
// succeeded.
template <class T>
std::string reason_of(const char* json_text) {
    auto r = decode_arg<T>(Json::parse(json_text));
    return r ? std::string("ok") : r.error();
}

struct ReasonCase {
    const char* json;
    // The target type is chosen here, by the instance of reason_of the row names.
    std::string (*decode)(const char*);
    const char* expected;
};

TEST(ArgDecode, reasons_name_the_value_and_the_expected_type) {
    // A wrong kind of JSON value gives "invalid type", an integer outside the target's range
    // "invalid value": 4294967295 is the last u32 and passes, 4294967296 does not. A number
    // written with a point counts as floating point even when whole, so 2.0 is no u32, while the
    // integer 3 is accepted as a double. Inside a list the reason names the failing element, not
    // the list.
    const ReasonCase cases[] = {
        {"5", reason_of<std::string>, "invalid type: integer `5`, expected a string"},
        {"-3", reason_of<std::string>, "invalid type: integer `-3`, expected a string"},
        {"null", reason_of<std::string>, "invalid type: null, expected a string"},
        {"true", reason_of<std::string>, "invalid type: boolean `true`, expected a string"},
        {"[1]", reason_of<std::string>, "invalid type: sequence, expected a string"},
        {"{}", reason_of<bool>, "invalid type: map, expected a boolean"},
        {"\"x\"", reason_of<std::uint32_t>, "invalid type: string \"x\", expected u32"},
        {"\"a\\\"b\\n\"", reason_of<std::uint32_t>, "invalid type: string \"a\\\"b\\n\", expected u32"},
        {"1.5", reason_of<std::uint32_t>, "invalid type: floating point `1.5`, expected u32"},
        {"2.0", reason_of<std::uint32_t>, "invalid type: floating point `2.0`, expected u32"},
        {"-1", reason_of<std::uint32_t>, "invalid value: integer `-1`, expected u32"},
        {"4294967296", reason_of<std::uint32_t>, "invalid value: integer `4294967296`, expected u32"},
        {"4294967295", reason_of<std::uint32_t>, "ok"},
        {"70000", reason_of<std::uint16_t>, "invalid value: integer `70000`, expected u16"},
        {"-2147483649", reason_of<std::int32_t>, "invalid value: integer `-2147483649`, expected i32"},
        {"-5", reason_of<std::int32_t>, "ok"},
        {"3", reason_of<double>, "ok"},
        {"\"3\"", reason_of<double>, "invalid type: string \"3\", expected f64"},
        {"\"a\"", reason_of<std::vector<std::string>>, "invalid type: string \"a\", expected a sequence"},
        {"[\"a\", 1]", reason_of<std::vector<std::string>>, "invalid type: integer `1`, expected a string"},
        {"[\"a\", null]", reason_of<std::vector<std::optional<std::string>>>, "ok"},
        {"null", reason_of<std::optional<std::uint32_t>>, "ok"},
        {"[1.5, -2]", reason_of<std::array<double, 2>>, "ok"},
        {"[1]", reason_of<std::array<double, 2>>, "invalid length 1, expected an array of length 2"},
        {"[1, 2, 3]", reason_of<std::array<double, 2>>, "invalid length 3, expected an array of length 2"},
        {"{\"x\": 1}", reason_of<std::array<double, 2>>, "invalid type: map, expected an array of length 2"},
        {"[1, \"2\"]", reason_of<std::array<double, 2>>, "invalid type: string \"2\", expected f64"},
        {"[1, 2, 256]", reason_of<std::array<std::uint8_t, 3>>, "invalid value: integer `256`, expected u8"},
    };
    // The JSON text is printed on failure, because the loop gives every row the same source line.
    for (const auto& c : cases) EXPECT_EQ(c.decode(c.json), c.expected) << c.json;
}

struct Point {
    std::uint32_t x = 0;
    std::optional<std::string> label;
    // The hook through which decode_arg<Point> reads a record, so reason_of works on Point as on
    // the built-in types.
    static Result<Point> decode_arg(const Json& value) {
        Point p;
        // The second argument is the wording used after "expected" when the value is not an
        // object.
        RecordReader r(value, "struct Point");
        r.required("x", p.x).optional("label", p.label);
        // The reader keeps the error of the chained calls, so one check after them is enough. A
        // partly filled p is never returned.
        if (!r.ok()) return r.failure();
        return p;
    }
};

TEST(ArgDecode, records_read_their_fields_and_name_the_missing_one) {
    // The valid label does not make up for the absent x, which is required.
    EXPECT_EQ(reason_of<Point>("{\"label\": \"a\"}"), "missing field `x`");
    EXPECT_EQ(reason_of<Point>("[]"), "invalid type: sequence, expected struct Point");
    EXPECT_EQ(reason_of<Point>("{\"x\": \"1\"}"), "invalid type: string \"1\", expected u32");
    // A null label reads as an empty optional, and the unknown key "other" is no error.
    auto p = decode_arg<Point>(Json::parse("{\"x\": 7, \"label\": null, \"other\": 1}"));
    // Must stop the test on failure, since p-> on a failed Result would throw from std::get.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 7u);
    EXPECT_FALSE(p->label);
}

}  // namespace
}  // namespace rk::core
