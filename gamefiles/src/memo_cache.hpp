// The process-wide caches of derived game data.
#pragma once

namespace rk::gamefiles {

// Empties every memo cache and the localisation cache.
void clear_all_caches();

}  // namespace rk::gamefiles
