// The name a province's history file gets when the province has none yet, so
// the province panel and the map's brushes propose the same file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rk::gamedata {

// Characters that cannot stand in a file name on the players' systems
// become "_"; a name that would leave only dots and blanks (an empty one
// too) gives "Province {id}".
std::string file_name_part(std::string_view name, std::uint32_t id);

// "history/provinces/{id} - {file_name_part}.txt".
std::string new_province_history_file(std::uint32_t id, std::string_view name);

}  // namespace rk::gamedata
