// Byte fields of JSON answers (files for the interface to queue) written as
// lists of numbers 0 to 255 straight into the answer's text: a strip of
// megabytes would otherwise become millions of JSON values first.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace rk::core {

// "[b0,b1,...]" appended to out.
inline void write_json_byte_list(std::span<const std::uint8_t> bytes, std::string& out) {
    out.reserve(out.size() + bytes.size() * 4 + 2);
    out.push_back('[');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0) out.push_back(',');
        const unsigned b = bytes[i];
        if (b >= 100) out.push_back(static_cast<char>('0' + b / 100));
        if (b >= 10) out.push_back(static_cast<char>('0' + b / 10 % 10));
        out.push_back(static_cast<char>('0' + b % 10));
    }
    out.push_back(']');
}

}  // namespace rk::core
