// The modifier icon read: the fall-back context is opened before the key is
// checked, so a bad installation is reported first.
#include "modifier_icons.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "core/src/ascii_case.hpp"
#include "icon_strips.hpp"

namespace rk::map {

namespace {

bool is_modifier_key(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return core::is_ascii_alnum(c) || c == '-' || c == '_';
    });
}

}  // namespace

Result<std::vector<std::uint8_t>> load_modifier_icon(const gamefiles::GameContext& context, std::string_view key) {
    const std::optional<gamefiles::GameContext> fallback = strip_fallback(context);
    if (!is_modifier_key(key)) return fail("Not a modifier key: " + std::string(key));
    Result<DecodedImage> icon =
        load_dds_strip(context, fallback ? &*fallback : nullptr,
                       "gfx/interface/ideas_RK4/" + core::to_ascii_lower(key) + ".dds");
    if (!icon) return icon.failure();
    return encode_png_rgba(icon->pixels.data(), icon->width, icon->height);
}

}  // namespace rk::map
