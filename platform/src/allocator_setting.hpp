// The heap's setting for the whole process, set once at start-up, before
// any thread starts; the benches set it too, to measure what the program sees.
// And the giving back of freed heap memory once the process is quiet.
#pragma once

#include <chrono>

namespace rk::platform {

void use_own_mappings_for_large_buffers();

// The heaps keep the pages of what was freed inside them (every thread that
// allocates has its own heap), so a call's temporaries and an emptied cache
// stay resident. Once no call has run for this long after memory was freed,
// the free pages of every heap go back to the system: long beside the gaps
// between the calls of one view, so a sweep of calls never waits for it.
inline constexpr std::chrono::milliseconds kQuietBeforeGivingBack{1000};

// A call that allocates runs between these two; its end counts as memory
// freed.
void heap_work_began();
void heap_work_ended();
// Memory was freed outside a call (a cache emptied on a helper thread).
void heap_memory_freed();

}  // namespace rk::platform
