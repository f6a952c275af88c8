// The name pools of a country file (monarch names with weights, and the
// plain lists of leader, ship, army and fleet names), read token by token
// from the raw text so each name stays exactly as written, quotes included.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"

namespace rk::gamedata {

struct WeightedName {
    std::string name;
    // As written, not parsed: "-10" stays a text.
    std::string weight;
    friend bool operator==(const WeightedName&, const WeightedName&) = default;
};
void to_json(Json& j, const WeightedName& v);

struct NamePools {
    std::vector<WeightedName> monarch_names;
    std::vector<std::string> leader_names;
    std::vector<std::string> ship_names;
    std::vector<std::string> army_names;
    std::vector<std::string> fleet_names;
};
void to_json(Json& j, const NamePools& v);

// The body tokens of the first "key = {" anywhere in the text (any depth;
// words in quoted strings and comments never count); absent without one.
std::optional<std::vector<std::string>> scan_name_pool(std::string_view text, std::string_view key);

// The bytes are decoded as the file is encoded (UTF-8 when valid, else
// Windows-1252), so a name reads as the game shows it.
NamePools read_name_pools(std::string_view bytes);

}  // namespace rk::gamedata
