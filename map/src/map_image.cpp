// Stub until the renderer lands.
#include "map_image.hpp"

namespace rk::map {
Result<ModeColors> mode_colors(const gamefiles::GameContext&, const ProvinceMap&, std::string_view,
                               const gamefiles::GameDate&) {
    return fail("not built yet");
}
std::vector<std::uint8_t> paint_map(const ProvinceMap&, const ModeColors&) { return {}; }
Result<EncodedImage> encode_map_png(std::span<const std::uint8_t>, std::uint32_t, std::uint32_t) {
    return fail("not built yet");
}
Result<EncodedImage> load_raw_bmp_mode(const gamefiles::GameContext&, std::string_view) {
    return fail("not built yet");
}
Result<EncodedImage> render_mode_image(const gamefiles::GameContext&, std::string_view, const gamefiles::GameDate&) {
    return fail("not built yet");
}
Result<EncodedImage> render_map_mode_cached(const gamefiles::GameContext&, std::string_view,
                                            const gamefiles::GameDate&) {
    return fail("not built yet");
}
}  // namespace rk::map
