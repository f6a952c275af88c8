// The text of a new block for a geography file (an area, a continent, a
// region, a superregion), for the caller to queue as appended text. Every key
// goes through check_script_word, whose refusal is the error; choosing a
// fresh key is the caller's job.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"

namespace rk::map {

// "{key} = {\n\t{ids}\n}": the ids in decimal, one blank apart, in the
// given order, duplicates kept.
Result<std::string> format_province_list_block(std::string_view key, const std::vector<std::uint32_t>& ids);

// "{key} = {\n\tareas = {\n\t\t{area}\n\t}\n}".
Result<std::string> format_region_block(std::string_view key, std::string_view first_area);

// "{key} = {\n\t{region}\n}".
Result<std::string> format_superregion_block(std::string_view key, std::string_view first_region);

// The body of both the area and the continent scaffold.
Result<std::string> scaffold_province_list_text(std::string_view key, const std::vector<std::uint32_t>& ids);

}  // namespace rk::map
