// Lossy UTF-8 decoding: well-formed sequences are kept, every maximal
// subpart of an ill-formed sequence becomes one U+FFFD (the Unicode
// recommended practice, the same count of replacements other tools give).
#include "text_decode.hpp"

#include <cstdint>
#include <cstring>
#include <utility>

namespace rk::core {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at bytes[i], or 0 with `bad` set to the
// length of the maximal ill-formed subpart to replace.
std::size_t sequence_length(std::string_view bytes, std::size_t i, std::size_t& bad) {
    const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
    const std::uint8_t b0 = at(i);
    const std::size_t left = bytes.size() - i;
    bad = 1;
    if (b0 < 0x80) return 1;
    std::uint8_t lo = 0x80, hi = 0xBF;
    std::size_t need;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // The second byte has its own range; the rest are plain continuations.
    if (left < 2 || at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < need; ++k) {
        if (left <= k || (at(i + k) & 0xC0) != 0x80) {
            bad = k;
            return 0;
        }
    }
    return need;
}

// Index of the first byte that is not plain ASCII or part of a valid run.
std::size_t valid_prefix(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        // Game text is mostly ASCII: eight bytes at a time while none has
        // its high bit set.
        while (n - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            if (word & 0x8080808080808080u) break;
            i += 8;
        }
        if (i == n) break;
        if (static_cast<std::uint8_t>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t bad;
        std::size_t len = sequence_length(bytes, i, bad);
        if (len == 0) return i;
        i += len;
    }
    return n;
}

void decode_from(std::string_view bytes, std::size_t start, std::string& out) {
    std::size_t i = start;
    const std::size_t n = bytes.size();
    while (i < n) {
        std::size_t bad;
        std::size_t len = sequence_length(bytes, i, bad);
        if (len == 0) {
            out.append(kReplacement);
            i += bad;
        } else {
            out.append(bytes.substr(i, len));
            i += len;
        }
    }
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) { return valid_prefix(bytes) == bytes.size(); }

std::string decode_utf8_lossy(std::string_view bytes) {
    std::size_t good = valid_prefix(bytes);
    std::string out(bytes.substr(0, good));
    if (good == bytes.size()) return out;
    out.reserve(bytes.size() + 16);
    decode_from(bytes, good, out);
    return out;
}

void decode_utf8_lossy_in_place(std::string& bytes) {
    std::size_t good = valid_prefix(bytes);
    if (good == bytes.size()) return;
    std::string out;
    out.reserve(bytes.size() + 16);
    out.append(bytes, 0, good);
    decode_from(bytes, good, out);
    bytes = std::move(out);
}

}  // namespace rk::core
