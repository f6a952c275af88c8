// The map's part of a save's writer table: the province bitmap and adjacency
// table rewriters and the definition table check, which the application adds
// to the game file layer's writers before it hands the table to the saves.
#pragma once

#include "edits/src/apply_edits.hpp"

namespace rk::map {

// `writers` with the map's members set.
edits::SaveWriters with_map_rewriters(edits::SaveWriters writers);

}  // namespace rk::map
