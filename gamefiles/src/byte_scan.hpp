// Finding the first of a few given bytes in a text, sixteen bytes per step:
// the scanners of script text skip runs of plain bytes this way, with one
// branch per run rather than one per byte.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rk::gamefiles {

// Position of the first byte of s[p, n) that is one of Bytes, or n.
template <char... Bytes>
[[gnu::always_inline]] inline std::size_t find_first_of_bytes(const char* s, std::size_t p, std::size_t n) {
#if defined(__SSE2__)
    while (p + 16 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + p));
        __m128i hit = _mm_setzero_si128();
        ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(Bytes)))), ...);
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0) return p + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        p += 16;
    }
#endif
    for (; p < n; ++p) {
        if (((s[p] == Bytes) || ...)) return p;
    }
    return n;
}

// Position of the first `c` at or after p, or text.size().
inline std::size_t find_byte(std::string_view text, std::size_t p, char c) {
    if (p >= text.size()) return text.size();
    const void* hit = std::memchr(text.data() + p, c, text.size() - p);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : text.size();
}

}  // namespace rk::gamefiles
