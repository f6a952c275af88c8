// Byte fields of JSON answers (files for the interface to queue) written as
// base64 strings straight into the answer's text: as lists of numbers they
// took three to four characters a byte, and a strip of megabytes became
// millions of values for the page to parse.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace rk::core {

// The bytes as a quoted, padded base64 string appended to out.
inline void write_json_base64(std::span<const std::uint8_t> bytes, std::string& out) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    out.reserve(out.size() + (bytes.size() + 2) / 3 * 4 + 2);
    out.push_back('"');
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
        out.push_back(kDigits[group >> 18]);
        out.push_back(kDigits[group >> 12 & 63]);
        out.push_back(kDigits[group >> 6 & 63]);
        out.push_back(kDigits[group & 63]);
    }
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16 | (two ? std::uint32_t{bytes[i + 1]} << 8 : 0);
        out.push_back(kDigits[group >> 18]);
        out.push_back(kDigits[group >> 12 & 63]);
        out.push_back(two ? kDigits[group >> 6 & 63] : '=');
        out.push_back('=');
    }
    out.push_back('"');
}

}  // namespace rk::core
