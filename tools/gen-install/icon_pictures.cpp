// Badge drawing with a 3 x 5 pixel font of digits and capitals, scaled to
// the badge: integer arithmetic only, so every run draws the same pixels.
#include "icon_pictures.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace gen_install {

namespace {

// Rows top to bottom, bit 2 the left column.
using Glyph = std::array<std::uint8_t, 5>;

// Lowercase letters, spaces and punctuation have no shape here: they come back as five empty rows,
// so draw_badge leaves a blank cell and the letters after it keep their places.
Glyph glyph(char c) {
    static const Glyph kDigits[10] = {
        {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
        {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
    static const Glyph kLetters[26] = {
        {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
        {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2}, {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7},
        {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2}, {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5},
        {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5},
        {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7}};
    if (c >= '0' && c <= '9') return kDigits[c - '0'];
    if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
    return {0, 0, 0, 0, 0};
}

// Clips at the picture's edges, so callers may pass coordinates outside it, as a long label on a
// small badge can. Alpha is always set to 255; pixels never put keep what the image held before.
void put(RgbaImage& image, int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    std::uint8_t* p = image.at(x, y);
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
}

// The product is computed as int and then narrowed to a byte, so percent has to stay within 0 to
// 100. 230 at 45 percent gives 103.
Rgb scaled(Rgb c, int percent) {
    auto f = [percent](std::uint8_t v) { return static_cast<std::uint8_t>(v * percent / 100); };
    return {f(c.r), f(c.g), f(c.b)};
}

}  // namespace

// Expects n and family not negative, since a negative hue would miss the sector cases. For n = 1,
// family = 2 the hue is 279: sector 4, 39 degrees in, so red rises to 46 + 184 * 39 / 60 = 165 and
// the colour is (165, 46, 230). As 137 and 360 share no factor, a family repeats a hue only after
// 360 steps.
Rgb badge_color(int n, int family) {
    // Hue in sixths of 60 degrees, saturation 80 %, value 90 %.
    const int hue = (n * 137 + family * 71) % 360;
    const int v = 230, low = v * 20 / 100;
    const int sector = hue / 60, within = hue % 60;
    const int falling = low + (v - low) * (60 - within) / 60;
    const int rising = low + (v - low) * within / 60;
    int r = v, g = v, b = v;
    switch (sector) {
    case 0: r = v, g = rising, b = low; break;
    case 1: r = falling, g = v, b = low; break;
    case 2: r = low, g = v, b = rising; break;
    case 3: r = low, g = falling, b = v; break;
    case 4: r = rising, g = low, b = v; break;
    default: r = v, g = low, b = falling; break;
    }
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

void draw_badge(RgbaImage& image, int x0, int y0, int w, int h, Rgb fill, std::string_view label) {
    const Rgb rim = scaled(fill, 45);
    // Inside the ellipse when (dx/rx)^2 + (dy/ry)^2 <= 1, in doubled
    // coordinates so that pixel centres are whole numbers.
    const long rx = w - 1, ry = h - 1;
    // The rim is a sixteenth of the side and at least one pixel, doubled to match the coordinates:
    // w = 32 gives rx = 31 and rim_x = 27.
    const long rim_x = std::max(1L, rx - 2 * std::max(1, w / 16)), rim_y = std::max(1L, ry - 2 * std::max(1, h / 16));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const long dx = 2 * x + 1 - w, dy = 2 * y + 1 - h;
            // The ellipse equation multiplied out by both squared radii, which avoids division and
            // rounding.
            if (dx * dx * ry * ry + dy * dy * rx * rx > rx * rx * ry * ry) continue;
            const bool inner = dx * dx * rim_y * rim_y + dy * dy * rim_x * rim_x <= rim_x * rim_x * rim_y * rim_y;
            put(image, x0 + x, y0 + y, inner ? fill : rim);
        }
    if (label.empty()) return;
    // Three columns and a gap per character, less the last gap: "TP" is 7 wide.
    const int text_w = 4 * static_cast<int>(label.size()) - 1;
    // The largest whole scale that keeps the text within three fifths of each side, but never
    // below 1. "TP" on 32 x 32 gets min(19 / 7, 19 / 5) = 2.
    const int scale = std::max(1, std::min(w * 3 / 5 / text_w, h * 3 / 5 / 5));
    // Weighted brightness, the weights adding up to 8: a mean above 140 takes black ink, the rest
    // white.
    const Rgb ink = 2 * fill.r + 5 * fill.g + fill.b > 8 * 140 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
    const int left = x0 + (w - text_w * scale) / 2, top = y0 + (h - 5 * scale) / 2;
    for (std::size_t i = 0; i < label.size(); ++i) {
        const Glyph g = glyph(label[i]);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col) {
                if (!(g[row] >> (2 - col) & 1)) continue;
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx)
                        put(image, left + (4 * static_cast<int>(i) + col) * scale + sx, top + row * scale + sy, ink);
            }
    }
}

RgbaImage numbered_strip(int side, int frames, int family) {
    RgbaImage image(side * frames, side);
    for (int n = 0; n < frames; ++n) draw_badge(image, n * side, 0, side, side, badge_color(n, family), std::to_string(n));
    return image;
}

RgbaImage badge_picture(int w, int h, Rgb fill, std::string_view label) {
    RgbaImage image(w, h);
    draw_badge(image, 0, 0, w, h, fill, label);
    return image;
}

}  // namespace gen_install
