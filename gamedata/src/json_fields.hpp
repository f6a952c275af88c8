// How the records of game data write an optional field: the value, or null
// when absent; a float that is not finite is null as well, written as such
// rather than left to the JSON writer's text form.
#pragma once

#include <cmath>
#include <optional>

#include "core/src/json.hpp"

namespace rk::gamedata {

template <class T>
void put_optional(Json& j, const char* name, const std::optional<T>& v) {
    if (v) j[name] = *v;
    else j[name] = nullptr;
}

inline void put_optional(Json& j, const char* name, const std::optional<double>& v) {
    if (v && std::isfinite(*v)) j[name] = *v;
    else j[name] = nullptr;
}

}  // namespace rk::gamedata
