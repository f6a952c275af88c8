// The placeholder frames: a dark border, a light diagonal band from the
// top-right to the bottom-left, the good's own colour elsewhere, so a new
// good is told apart in the game before it has an icon.
#include "resources_strip.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "icon_strips.hpp"
#include "strip_widening.hpp"

namespace rk::map {

namespace {

using Rgb = std::array<std::uint8_t, 3>;

// round(c × 0.45), halves up.
std::uint8_t dark_channel(std::uint8_t c) { return static_cast<std::uint8_t>((c * 45 + 50) / 100); }

// Raises a channel to at least 180, so the band stays light on a dark good: 40 becomes 180, while
// 200 is kept.
std::uint8_t light_channel(std::uint8_t c) { return c < 181 ? 180 : c; }

// Fills one square frame, as wide as the strip is high, so the strip must already be wide enough
// for request.frame and hold four bytes per pixel.
void draw_placeholder(DecodedImage& strip, const PlaceholderRequest& request) {
    const std::int64_t side = strip.height;
    // A twelfth of the side, but never under 2 pixels: 64 gives 5, 36 gives 3 and 24 gives 2.
    const std::int64_t border = side / 12 >= 3 ? side / 12 : 2;
    const Rgb own{request.red, request.green, request.blue};
    const Rgb dark{dark_channel(own[0]), dark_channel(own[1]), dark_channel(own[2])};
    const Rgb light{light_channel(own[0]), light_channel(own[1]), light_channel(own[2])};
    const std::size_t left = std::size_t{request.frame} * strip.height;
    for (std::int64_t y = 0; y < side; ++y) {
        std::uint8_t* row = strip.pixels.data() + (static_cast<std::size_t>(y) * strip.width + left) * 4;
        for (std::int64_t x = 0; x < side; ++x) {
            const bool edge = y < border || y >= side - border || x < border || x >= side - border;
            // The edge test comes first, so the border covers the ends of the band. With side 64,
            // row 10 is light at x = 52 to 54, where x + y is within 1 of 63.
            const Rgb& color = edge ? dark : std::llabs(x + y - (side - 1)) <= 1 ? light : own;
            std::uint8_t* pixel = row + x * 4;
            std::copy(color.begin(), color.end(), pixel);
            pixel[3] = 255;
        }
    }
}

}  // namespace

// Widens the strip once for the highest requested frame, then draws into it in request order, so a
// later request for the same frame overwrites an earlier one.
Result<std::vector<std::uint8_t>> extend_resources_strip(const gamefiles::GameContext& context,
                                                         const gamefiles::GameContext* fallback,
                                                         const std::vector<PlaceholderRequest>& requests) {
    Result<DecodedImage> strip = load_dds_strip(context, fallback, "gfx/interface/resources.dds");
    if (!strip) return strip.failure();
    if (strip->height == 0) return fail("resources strip has zero height");
    // Starts at one frame, so an empty request list still asks for a valid width.
    std::uint64_t needed = 1;
    std::uint32_t last_frame = 0;
    for (const PlaceholderRequest& request : requests) {
        // Frames count from zero, so frame 3 needs four. The sum is 64-bit because the highest
        // 32-bit frame plus one would wrap to 0.
        needed = std::max<std::uint64_t>(needed, std::uint64_t{request.frame} + 1);
        last_frame = std::max(last_frame, request.frame);
    }
    const std::optional<std::uint32_t> width = widened_strip_width(strip->width, strip->height, needed);
    if (!width) return fail("resources strip frame " + std::to_string(last_frame) + " is too large");
    DecodedImage widened = widen_strip(*strip, *width);
    for (const PlaceholderRequest& request : requests) draw_placeholder(widened, request);
    return encode_dds_bgra(widened.pixels.data(), widened.pixels.size(), *width, widened.height);
}

}  // namespace rk::map
