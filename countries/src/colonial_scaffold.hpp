// The script text of a new colonial region or trade company block, from a
// fixed template per kind. The interface appends it to the kind's project
// file; nothing is read here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"

namespace rk::countries {

// "trade_companies" gives the trade-company template; every other kind text
// the colonial-region one. check_script_word's refusal of the key and of the
// name key (a localisation key, between quotes). No final line feed.
Result<std::string> scaffold_colonial_block_text(std::string_view kind, std::string_view key,
                                         const std::vector<std::uint32_t>& provinces, std::string_view name_key);

}  // namespace rk::countries
