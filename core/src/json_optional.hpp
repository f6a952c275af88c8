// How an answer writes an optional field: the value, or null when absent; a
// float that is not finite is null as well, written as such rather than left
// to the JSON writer's text form.
#pragma once

#include <cmath>
#include <optional>

#include "json.hpp"

namespace rk {

inline Json json_or_null(const std::optional<double>& v) {
    return v && std::isfinite(*v) ? Json(*v) : Json(nullptr);
}

template <class T>
Json json_or_null(const std::optional<T>& v) {
    return v ? Json(*v) : Json(nullptr);
}

template <class T>
void put_optional(Json& j, const char* name, const std::optional<T>& v) {
    j[name] = json_or_null(v);
}

}  // namespace rk
