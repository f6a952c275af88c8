// The heap's setting for the whole process, set once at start-up, before
// any thread starts; the benches set it too, to measure what the program sees.
#pragma once

namespace rk::platform {

void use_own_mappings_for_large_buffers();

}  // namespace rk::platform
