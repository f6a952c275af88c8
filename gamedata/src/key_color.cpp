// The key colour from the key's hash through HSL.
#include "key_color.hpp"

#include <algorithm>
#include <cmath>

namespace rk::gamedata {

std::uint32_t fnv1a_32(std::string_view bytes) {
    std::uint32_t h = 0x811C9DC5u;
    for (const char c : bytes) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would give a key with accented letters another hash there.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

namespace {

// std::round rounds halves away from zero, as the colours are defined.
std::uint32_t channel_byte(float value) {
    // The clamp stands before the cast because converting a float outside the integer's range is
    // undefined.
    return static_cast<std::uint32_t>(std::clamp(std::round(value * 255.0f), 0.0f, 255.0f));
}

}  // namespace

PackedRgb key_color(std::string_view key) {
    const std::uint32_t h = fnv1a_32(key);
    const float hue = static_cast<float>(h % 360) / 60.0f;
    const float saturation = static_cast<float>((h >> 9) % 30) / 100.0f + 0.45f;
    const float lightness = static_cast<float>((h >> 17) % 15) / 100.0f + 0.55f;
    // For hue 1.5, saturation 0.5 and lightness 0.6, c is 0.4, x is 0.2 and m is 0.4. Sector 1
    // then gives 0.6, 0.8, 0.4, written as the bytes 153, 204, 102.
    const float c = (1.0f - std::fabs(2.0f * lightness - 1.0f)) * saturation;
    const float x = c * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
    const float m = lightness - c / 2.0f;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    switch (static_cast<int>(hue)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    return channel_byte(r + m) | channel_byte(g + m) << 8 | channel_byte(b + m) << 16;
}

gamefiles::Rgb unpack_rgb(PackedRgb color) {
    return {static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>((color >> 8) & 0xFF),
            static_cast<std::uint8_t>((color >> 16) & 0xFF)};
}

}  // namespace rk::gamedata
