// Writers of the small DDS files the texture tests and benchmarks feed in:
// the 128-byte header with a fourCC or with channel masks, and uncompressed
// 32-bit pictures. Free of the test framework, so the benchmarks use them too.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "map/src/little_endian.hpp"

namespace rk::map::test {

inline void put_le32(std::string& out, std::size_t at, std::uint32_t value) {
    write_le32(reinterpret_cast<std::uint8_t*>(out.data() + at), value);
}

// The pixel format of a DDS header: a fourCC (flag 0x4) or 32-bit masks.
struct DdsFormat {
    std::string four_cc;  // empty: no fourCC flag, the masks below apply
    std::uint32_t bits = 32;
    std::uint32_t red = 0x00FF0000, green = 0x0000FF00, blue = 0x000000FF, alpha = 0xFF000000;
};

inline DdsFormat dds_four_cc(std::string code) {
    DdsFormat format;
    format.four_cc = std::move(code);
    return format;
}

inline DdsFormat dds_masks(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha,
                           std::uint32_t bits = 32) {
    DdsFormat format;
    format.bits = bits;
    format.red = red;
    format.green = green;
    format.blue = blue;
    format.alpha = alpha;
    return format;
}

// The 128-byte DDS header; data (blocks, or pixels as 32-bit words) follows.
inline std::string dds_header(std::uint32_t width, std::uint32_t height, const DdsFormat& format) {
    std::string out(128, '\0');
    out.replace(0, 4, "DDS ");
    put_le32(out, 4, 124);
    put_le32(out, 12, height);
    put_le32(out, 16, width);
    put_le32(out, 76, 32);
    if (!format.four_cc.empty()) {
        put_le32(out, 80, 0x4);
        out.replace(84, 4, format.four_cc);
    } else {
        put_le32(out, 80, 0x41);
        put_le32(out, 88, format.bits);
        put_le32(out, 92, format.red);
        put_le32(out, 96, format.green);
        put_le32(out, 100, format.blue);
        put_le32(out, 104, format.alpha);
    }
    return out;
}

// An uncompressed 32-bit DDS of words, one per pixel, top row first.
inline std::string dds_words(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& words,
                             const DdsFormat& format = {}) {
    std::string out = dds_header(width, height, format);
    for (std::uint32_t w : words) {
        out.resize(out.size() + 4);
        put_le32(out, out.size() - 4, w);
    }
    return out;
}

}  // namespace rk::map::test
