// A bounded fan-out for work that splits into independent parts: the calling
// thread and a few helper threads take the parts, and the call returns when
// all have finished. An exception of any part is rethrown to the caller after
// the others finished (the first one by part number), so a failure never
// ends the process.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

namespace rk::core {

// Threads for a fan-out of `parts` parts: the machine's cores, at most
// `parts`, at least one.
inline unsigned fan_out_width(std::size_t parts) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::clamp<std::size_t>(parts, 1, cores));
}

// Calls item(i) once for every i in [0, count): this thread and up to
// fan_out_width(count) - 1 helper threads each take the next index not yet
// taken, so items of uneven cost keep every thread busy. The call returns
// once every item has finished, never waiting for a helper that has not
// started by then: on a busy machine a new thread can wait longer for a core
// than the work takes, and this thread does what is left. The exception of
// the lowest failing item is rethrown after all finished.
template <class Item>
void fan_out_items(std::size_t count, Item&& item) {
    if (count == 0) return;
    struct Shared {
        std::atomic<std::size_t> next{0};
        std::mutex mutex;
        std::condition_variable all_done;
        std::size_t done = 0;  // under mutex
        std::vector<std::exception_ptr> failures;
    };
    using ItemFn = std::remove_reference_t<Item>;
    // A helper touches the item function only for an index it took below
    // count, and the caller is still waiting for that index then.
    auto run = [](Shared& shared, std::size_t count, ItemFn& item) {
        std::size_t ran = 0;
        for (std::size_t i; (i = shared.next.fetch_add(1, std::memory_order_relaxed)) < count; ++ran) {
            try {
                item(i);
            } catch (...) {
                shared.failures[i] = std::current_exception();
            }
        }
        if (ran == 0) return;
        std::lock_guard lock(shared.mutex);
        shared.done += ran;
        if (shared.done == count) shared.all_done.notify_all();
    };
    auto shared = std::make_shared<Shared>();
    shared->failures.resize(count);
    ItemFn* fn = &item;
    for (unsigned k = 1; k < fan_out_width(count); ++k) {
        try {
            std::thread([shared, count, fn, run] { run(*shared, count, *fn); }).detach();
        } catch (const std::system_error&) {
            break;  // no thread to be had: this one does the rest
        }
    }
    run(*shared, count, *fn);
    // Taken out of the shared part, which a helper may be the last to drop.
    std::vector<std::exception_ptr> failures;
    {
        std::unique_lock lock(shared->mutex);
        shared->all_done.wait(lock, [&] { return shared->done == count; });
        failures.swap(shared->failures);
    }
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

// Calls part(k) for every k in [0, parts), as fan_out_items calls items.
template <class Part>
void fan_out(unsigned parts, Part&& part) {
    fan_out_items(parts, [&](std::size_t k) { part(static_cast<unsigned>(k)); });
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
