// The heap's setting for the whole process, set once at start-up, before
// any thread starts; the benches set it too, to measure what the program sees.
#pragma once

#include <cstddef>

namespace rk::platform {

// Allocations of this size or more are mappings of their own.
inline constexpr std::size_t kOwnMappingBytes = std::size_t{1} << 20;
// Free space at the top of a heap is kept up to this size, not given back.
inline constexpr std::size_t kKeptHeapTopBytes = std::size_t{2} << 20;

void use_own_mappings_for_large_buffers();

}  // namespace rk::platform
