// Stub until the mode data lands.
#include "mode_data.hpp"

namespace rk::map {
std::vector<std::uint8_t> encode_mode_data(const ModeData&) { return {}; }
Result<ModeData> build_mode_data(const gamefiles::GameContext&, const gamefiles::LocMap&, std::string_view,
                                 const std::map<std::string, gamefiles::Rgb>&, const gamefiles::GameDate&) {
    return fail("not built yet");
}
}  // namespace rk::map
