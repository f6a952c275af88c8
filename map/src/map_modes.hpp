// The 17 map modes in their fixed order, as list_map_modes answers them.
#pragma once

#include <span>
#include <string_view>

#include "core/src/json.hpp"

namespace rk::map {

struct MapMode {
    std::string_view id;
    std::string_view label;
    // The bitmap shown as it is, with nothing to pick or recolour.
    bool view_only = false;
};

// {"id", "label", "viewOnly"}.
void to_json(Json& j, const MapMode& mode);

std::span<const MapMode> map_modes();

// Compared exactly.
bool is_map_mode(std::string_view id);

}  // namespace rk::map
