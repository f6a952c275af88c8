// The process-wide caches of derived game data.
#include "memo_cache.hpp"

namespace rk::gamefiles {

void clear_all_caches() {}

}  // namespace rk::gamefiles
