// DDS writers: the 128-byte header and the BC1/BC3 block encoders. The
// encoders take each block's darkest and brightest pixel as end points and
// the nearest palette entry per pixel: not the best quality, but valid and
// the same bytes on every run.
#include "dds_file.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "little_endian.hpp"

namespace gen_install {

namespace {

constexpr std::uint32_t kFourCcFlag = 0x4;

std::string dds_header(const RgbaImage& image, std::uint32_t four_cc, std::uint32_t top_level_bytes) {
    const bool compressed = four_cc != 0;
    std::string out = "DDS ";
    put_u32(out, 124);
    // caps, height, width, pixel format, and pitch or linear size
    put_u32(out, compressed ? 0x81007 : 0x100F);
    put_u32(out, static_cast<std::uint32_t>(image.height));
    put_u32(out, static_cast<std::uint32_t>(image.width));
    put_u32(out, compressed ? top_level_bytes : static_cast<std::uint32_t>(image.width) * 4);
    put_u32(out, 0);  // depth
    put_u32(out, 0);  // mip-map count
    for (int i = 0; i < 11; ++i) put_u32(out, 0);
    put_u32(out, 32);
    put_u32(out, compressed ? kFourCcFlag : 0x41);
    put_u32(out, four_cc);
    put_u32(out, compressed ? 0 : 32);
    for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) put_u32(out, compressed ? 0 : mask);
    put_u32(out, 0x1000);
    for (int i = 0; i < 4; ++i) put_u32(out, 0);
    return out;
}

std::uint32_t four_cc(const char (&code)[5]) {
    return static_cast<std::uint32_t>(code[0]) | static_cast<std::uint32_t>(code[1]) << 8 |
           static_cast<std::uint32_t>(code[2]) << 16 | static_cast<std::uint32_t>(code[3]) << 24;
}

using Texel = std::array<int, 4>;  // R, G, B, A
using Block = std::array<Texel, 16>;

// The 4 x 4 block at (bx, by); pixels beyond the edge repeat the edge pixel,
// so they pull no end point away from the picture's colours.
Block block_at(const RgbaImage& image, int bx, int by) {
    Block block{};
    for (int i = 0; i < 16; ++i) {
        const int x = std::min(4 * bx + i % 4, image.width - 1);
        const int y = std::min(4 * by + i / 4, image.height - 1);
        const std::uint8_t* p = image.at(x, y);
        block[i] = {p[0], p[1], p[2], p[3]};
    }
    return block;
}

std::uint16_t to_565(const Texel& t) {
    const int r = (t[0] * 31 + 127) / 255, g = (t[1] * 63 + 127) / 255, b = (t[2] * 31 + 127) / 255;
    return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}

Texel from_565(std::uint16_t c) {
    return {(255 * (c >> 11) + 15) / 31, (255 * ((c >> 5) & 63) + 31) / 63, (255 * (c & 31) + 15) / 31, 255};
}

int luminance(const Texel& t) { return 2 * t[0] + 5 * t[1] + t[2]; }

int distance(const Texel& a, const Texel& b) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += (a[c] - b[c]) * (a[c] - b[c]);
    return d;
}

// One colour block. With `punch_through` (BC1 with some transparent pixel)
// the three-colour form, c0 <= c1, whose index 3 is transparent black;
// otherwise the four-colour form, c0 > c1 where the two differ.
void append_color_block(std::string& out, const Block& block, bool punch_through) {
    const Texel* dark = nullptr;
    const Texel* bright = nullptr;
    for (const Texel& t : block) {
        if (punch_through && t[3] < 128) continue;
        if (!dark || luminance(t) < luminance(*dark)) dark = &t;
        if (!bright || luminance(t) > luminance(*bright)) bright = &t;
    }
    std::uint16_t c0 = dark ? to_565(*bright) : 0, c1 = dark ? to_565(*dark) : 0;
    if (punch_through ? c0 > c1 : c0 < c1) std::swap(c0, c1);
    const Texel e0 = from_565(c0), e1 = from_565(c1);
    std::array<Texel, 4> palette{e0, e1, {}, {}};
    const bool three = punch_through || c0 == c1;
    for (int c = 0; c < 3; ++c) {
        palette[2][c] = three ? (e0[c] + e1[c]) / 2 : (2 * e0[c] + e1[c]) / 3;
        palette[3][c] = three ? 0 : (e0[c] + 2 * e1[c]) / 3;
    }
    std::uint32_t indices = 0;
    for (int i = 0; i < 16; ++i) {
        int best = 0;
        if (punch_through && block[i][3] < 128) {
            best = 3;
        } else {
            for (int k = 1; k < (three ? 3 : 4); ++k)
                if (distance(block[i], palette[k]) < distance(block[i], palette[best])) best = k;
        }
        indices |= static_cast<std::uint32_t>(best) << (2 * i);
    }
    put_u16(out, c0);
    put_u16(out, c1);
    put_u32(out, indices);
}

// BC3's alpha block in its eight-value form (a0 > a1), or one value.
void append_alpha_block(std::string& out, const Block& block) {
    int a0 = 0, a1 = 255;
    for (const Texel& t : block) a0 = std::max(a0, t[3]), a1 = std::min(a1, t[3]);
    std::array<int, 8> palette{a0, a1};
    for (int k = 1; k <= 6; ++k) palette[k + 1] = ((7 - k) * a0 + k * a1) / 7;
    std::uint64_t indices = 0;
    for (int i = 0; i < 16 && a0 != a1; ++i) {
        int best = 0;
        for (int k = 1; k < 8; ++k)
            if (std::abs(block[i][3] - palette[k]) < std::abs(block[i][3] - palette[best])) best = k;
        indices |= static_cast<std::uint64_t>(best) << (3 * i);
    }
    out += static_cast<char>(a0);
    out += static_cast<char>(a1);
    for (int b = 0; b < 6; ++b) out += static_cast<char>((indices >> (8 * b)) & 0xFF);
}

std::string dds_blocks_file(const RgbaImage& image, bool bc3) {
    const int across = (image.width + 3) / 4, down = (image.height + 3) / 4;
    const auto bytes = static_cast<std::uint32_t>(across * down * (bc3 ? 16 : 8));
    std::string out = dds_header(image, bc3 ? four_cc("DXT5") : four_cc("DXT1"), bytes);
    out.reserve(out.size() + bytes);
    for (int by = 0; by < down; ++by)
        for (int bx = 0; bx < across; ++bx) {
            const Block block = block_at(image, bx, by);
            if (bc3) {
                append_alpha_block(out, block);
                append_color_block(out, block, false);
            } else {
                const bool punch_through =
                    std::any_of(block.begin(), block.end(), [](const Texel& t) { return t[3] < 128; });
                append_color_block(out, block, punch_through);
            }
        }
    return out;
}

}  // namespace

std::string dds_bgra_file(const RgbaImage& image) {
    std::string out = dds_header(image, 0, 0);
    const std::size_t header = out.size();
    out.resize(header + image.pixels.size());
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        out[header + i] = static_cast<char>(image.pixels[i + 2]);
        out[header + i + 1] = static_cast<char>(image.pixels[i + 1]);
        out[header + i + 2] = static_cast<char>(image.pixels[i]);
        out[header + i + 3] = static_cast<char>(image.pixels[i + 3]);
    }
    return out;
}

std::string dds_bc1_file(const RgbaImage& image) { return dds_blocks_file(image, false); }

std::string dds_bc3_file(const RgbaImage& image) { return dds_blocks_file(image, true); }

}  // namespace gen_install
