// Reads one JSON argument value into a C++ type, failing with the reasons the
// UI has always shown ("invalid type: integer `5`, expected a string").
// Every command argument, and every record inside one, goes through here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "json.hpp"
#include "result.hpp"

namespace rk::core {

// How a value that did not convert is named in a reason: "integer `5`",
// "string \"x\"", "sequence", "map", "null".
std::string describe_unexpected(const Json& value);

// "invalid type: {unexpected}, expected {expected}"
Failure invalid_type(const Json& value, std::string_view expected);

template <class T, class = void>
struct ArgDecoder;

template <class T>
Result<T> decode_arg(const Json& value) {
    return ArgDecoder<T>::decode(value);
}

template <>
struct ArgDecoder<std::string> {
    static Result<std::string> decode(const Json& value) {
        if (!value.is_string()) return invalid_type(value, "a string");
        return value.get<std::string>();
    }
};

template <>
struct ArgDecoder<bool> {
    static Result<bool> decode(const Json& value) {
        if (!value.is_boolean()) return invalid_type(value, "a boolean");
        return value.get<bool>();
    }
};

template <class T> constexpr const char* integer_name();
template <> constexpr const char* integer_name<std::uint8_t>() { return "u8"; }
template <> constexpr const char* integer_name<std::uint16_t>() { return "u16"; }
template <> constexpr const char* integer_name<std::uint32_t>() { return "u32"; }
template <> constexpr const char* integer_name<std::uint64_t>() { return "u64"; }
template <> constexpr const char* integer_name<std::int32_t>() { return "i32"; }
template <> constexpr const char* integer_name<std::int64_t>() { return "i64"; }

Failure integer_out_of_range(const Json& value, std::string_view expected);

template <class T>
struct ArgDecoder<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Result<T> decode(const Json& value) {
        const char* name = integer_name<T>();
        if (value.is_number_unsigned()) {
            auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return integer_out_of_range(value, name);
            return static_cast<T>(v);
        }
        if (value.is_number_integer()) {
            auto v = value.get<std::int64_t>();
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
                return integer_out_of_range(value, name);
            return static_cast<T>(v);
        }
        return invalid_type(value, name);
    }
};

template <>
struct ArgDecoder<double> {
    static Result<double> decode(const Json& value) {
        if (!value.is_number()) return invalid_type(value, "f64");
        return value.get<double>();
    }
};

// Any JSON value, taken as it is.
template <>
struct ArgDecoder<Json> {
    static Result<Json> decode(const Json& value) { return value; }
};

template <class T>
struct ArgDecoder<std::optional<T>> {
    static Result<std::optional<T>> decode(const Json& value) {
        if (value.is_null()) return std::optional<T>{};
        auto inner = decode_arg<T>(value);
        if (!inner) return inner.failure();
        return std::optional<T>{std::move(inner).value()};
    }
};

template <class T>
struct ArgDecoder<std::vector<T>> {
    static Result<std::vector<T>> decode(const Json& value) {
        if (!value.is_array()) return invalid_type(value, "a sequence");
        std::vector<T> out;
        out.reserve(value.size());
        for (const auto& element : value) {
            auto item = decode_arg<T>(element);
            if (!item) return item.failure();
            out.push_back(std::move(item).value());
        }
        return out;
    }
};

// A fixed-length array ([x, y], [r, g, b]): "invalid length 2, expected an
// array of length 3".
template <class T, std::size_t N>
struct ArgDecoder<std::array<T, N>> {
    static Result<std::array<T, N>> decode(const Json& value) {
        const std::string expected = "an array of length " + std::to_string(N);
        if (!value.is_array()) return invalid_type(value, expected);
        if (value.size() != N) return fail("invalid length " + std::to_string(value.size()) + ", expected " + expected);
        std::array<T, N> out{};
        for (std::size_t i = 0; i < N; ++i) {
            auto item = decode_arg<T>(value[i]);
            if (!item) return item.failure();
            out[i] = std::move(item).value();
        }
        return out;
    }
};

// A record type reads itself: `static Result<T> decode_arg(const Json&)`,
// usually written with RecordReader.
template <class T>
struct ArgDecoder<T, std::void_t<decltype(T::decode_arg(std::declval<const Json&>()))>> {
    static Result<T> decode(const Json& value) { return T::decode_arg(value); }
};

// Reads the fields of a JSON object one by one; the first failure is kept
// and later reads do nothing, so a decoder reads all fields and checks once.
class RecordReader {
public:
    // `expected` names the record in a type error: "struct TypedEdit".
    RecordReader(const Json& value, std::string_view expected);

    template <class T>
    RecordReader& required(const char* key, T& out) {
        if (error_) return *this;
        auto it = value_.find(key);
        if (it == value_.end()) {
            error_ = std::string("missing field `") + key + "`";
            return *this;
        }
        take(decode_arg<T>(*it), out);
        return *this;
    }

    // A missing key and null both leave `out` empty.
    template <class T>
    RecordReader& optional(const char* key, std::optional<T>& out) {
        if (error_) return *this;
        auto it = value_.find(key);
        if (it == value_.end() || it->is_null()) {
            out.reset();
            return *this;
        }
        take(decode_arg<std::optional<T>>(*it), out);
        return *this;
    }

    bool ok() const { return !error_; }
    Failure failure() const { return Failure{*error_}; }

private:
    template <class T>
    void take(Result<T> result, T& out) {
        if (result) out = std::move(result).value();
        else error_ = result.error();
    }

    static const Json& empty_object();

    const Json& value_;
    std::optional<std::string> error_;
};

}  // namespace rk::core
