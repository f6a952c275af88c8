// A bounded fan-out over std::jthread for work that splits into independent
// parts: part 0 runs on the calling thread, each other part on a thread of
// its own, and the call returns when all have finished. An exception of any
// part is rethrown to the caller after the others finished (the first one
// by part number), so a failure never ends the process.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace rk::core {

// Threads for a fan-out of `parts` parts: the machine's cores, at most
// `parts`, at least one.
inline unsigned fan_out_width(std::size_t parts) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::clamp<std::size_t>(parts, 1, cores));
}

// Calls part(k) for every k in [0, parts), each on its own thread.
template <class Part>
void fan_out(unsigned parts, Part&& part) {
    std::vector<std::exception_ptr> failures(parts);
    {
        std::vector<std::jthread> workers;
        workers.reserve(parts > 0 ? parts - 1 : 0);
        for (unsigned k = 1; k < parts; ++k)
            workers.emplace_back([&, k] {
                try {
                    part(k);
                } catch (...) {
                    failures[k] = std::current_exception();
                }
            });
        if (parts > 0) {
            try {
                part(0u);
            } catch (...) {
                failures[0] = std::current_exception();
            }
        }
    }
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

// Calls item(i) once for every i in [0, count), spread over fan_out_width
// threads; each thread takes the next index not yet taken, so items of
// uneven cost keep every thread busy.
template <class Item>
void fan_out_items(std::size_t count, Item&& item) {
    std::atomic<std::size_t> next{0};
    fan_out(fan_out_width(count), [&](unsigned) {
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) item(i);
    });
}

// Calls range(begin, end) for pieces of `piece` elements (the last one
// shorter) that together cover [0, count) once, spread as fan_out_items
// spreads items: a thread that starts late on a busy machine only takes
// fewer pieces, and no piece waits for it.
template <class Range>
void fan_out_ranges(std::size_t count, std::size_t piece, Range&& range) {
    piece = std::max<std::size_t>(piece, 1);
    fan_out_items((count + piece - 1) / piece,
                  [&](std::size_t i) { range(i * piece, std::min(count, (i + 1) * piece)); });
}

}  // namespace rk::core
