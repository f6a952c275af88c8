// Fuzz target of the game-date reader, which meets the keys of dated blocks in
// strangers' history files: a date it reads is written back in a form that
// reads as the same date.
#include "gamefiles/src/game_date.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto date = rk::gamefiles::parse_game_date(std::string_view(reinterpret_cast<const char*>(data), size));
    if (date && rk::gamefiles::parse_game_date(rk::gamefiles::to_string(*date)) != date) std::abort();
    return 0;
}
