// The JSON value type of the command surface. Field order is part of every
// answer's contract, so objects keep their insertion order.
#pragma once

#include <nlohmann/json.hpp>

namespace rk {

using Json = nlohmann::ordered_json;

}  // namespace rk
