// The two small records many answers of game data share: a key with its
// display name, and a key with a scalar value.
#pragma once

#include <string>

#include "core/src/json.hpp"

namespace rk::gamedata {

struct KeyName {
    std::string key;
    std::string name;
    friend bool operator==(const KeyName&, const KeyName&) = default;
};
void to_json(Json& j, const KeyName& v);

struct KeyValueRow {
    std::string key;
    std::string value;
    friend bool operator==(const KeyValueRow&, const KeyValueRow&) = default;
};
void to_json(Json& j, const KeyValueRow& v);

}  // namespace rk::gamedata
