// Byte fields that an edit record carries as a JSON list of numbers, written
// straight into an answer's text: a strip of megabytes as one JSON value per
// byte costs far more to build, write and free than the text itself.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace rk::core {

// The bytes as "[n,n,...]" appended to out.
inline void write_json_byte_list(std::span<const std::uint8_t> bytes, std::string& out) {
    static constexpr auto kDecimals = [] {
        std::array<std::array<char, 4>, 256> table{};
        for (int n = 0; n < 256; ++n) {
            int length = 0;
            if (n >= 100) table[n][length++] = static_cast<char>('0' + n / 100);
            if (n >= 10) table[n][length++] = static_cast<char>('0' + n / 10 % 10);
            table[n][length++] = static_cast<char>('0' + n % 10);
            table[n][3] = static_cast<char>(length);
        }
        return table;
    }();
    out.reserve(out.size() + bytes.size() * 4 + 2);
    out.push_back('[');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out.push_back(',');
        const auto& digits = kDecimals[bytes[i]];
        out.append(digits.data(), static_cast<std::size_t>(digits[3]));
    }
    out.push_back(']');
}

}  // namespace rk::core
