// A bounded fan-out for work that splits into independent parts: the calling
// thread and a few helper threads take the parts, and the call returns when
// all have finished. An exception of any part is rethrown to the caller after
// the others finished (the first one by part number), so a failure never
// ends the process.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace rk::core {

// Runs `task` on one of the helper threads every fan-out of the process
// shares, once one is free; they are started at the first call and kept, so
// a fan-out pays neither a thread's start nor its fresh stack and heap. Tasks
// run in the order they were handed over. Throws what allocating the task
// throws.
void run_on_helper(std::function<void()> task);

// How long a helper works for one fan-out before it lets the others' helpers
// have a turn: long beside what queueing up again costs, short beside a
// map's render.
inline constexpr std::chrono::microseconds kHelperTurn{500};

// Threads for a fan-out of `parts` parts: the machine's cores, at most
// `parts`, at least one.
inline unsigned fan_out_width(std::size_t parts) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::clamp<std::size_t>(parts, 1, cores));
}

// Calls item(i) once for every i in [0, count): this thread and up to
// fan_out_width(count) - 1 helpers each take the next index not yet taken,
// so items of uneven cost keep every thread busy. A helper takes items for a
// turn of kHelperTurn and then queues up again behind the other fan-outs'
// helpers, so fan-outs running at once share the helper threads instead of
// the first holding them to its end. The call returns once every item has finished,
// never waiting for a helper that has not started by then: on a busy machine
// a helper can wait longer for a core than the work takes, and this thread
// does what is left. The exception of the lowest failing item is rethrown
// after all finished.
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
    using Clock = std::chrono::steady_clock;
    // Runs items until none is left or an item ends after `until`; true when
    // it stopped for the time. The item function is touched only for an
    // index taken below count, and the caller is still waiting for it then.
    auto run = [](Shared& shared, std::size_t count, ItemFn& item, Clock::time_point until) {
        std::size_t ran = 0;
        bool timed_out = false;
        for (std::size_t i; !timed_out && (i = shared.next.fetch_add(1, std::memory_order_relaxed)) < count;) {
            try {
                item(i);
            } catch (...) {
                shared.failures[i] = std::current_exception();
            }
            ++ran;
            timed_out = until != Clock::time_point::max() && Clock::now() > until;
        }
        if (ran == 0) return false;
        std::lock_guard lock(shared.mutex);
        shared.done += ran;
        if (shared.done == count) shared.all_done.notify_all();
        return timed_out;
    };
    auto shared = std::make_shared<Shared>();
    shared->failures.resize(count);
    ItemFn* fn = &item;
    // A helper's turn, queued again while items may be left.
    struct Turn {
        std::shared_ptr<Shared> shared;
        std::size_t count;
        ItemFn* fn;
        decltype(run) step;
        void operator()() const {
            if (!step(*shared, count, *fn, Clock::now() + kHelperTurn)) return;
            if (shared->next.load(std::memory_order_relaxed) >= count) return;
            try {
                run_on_helper(*this);
            } catch (...) {
                // No room for another turn: the threads already at it finish.
            }
        }
    };
    for (unsigned k = 1; k < fan_out_width(count); ++k) {
        try {
            run_on_helper(Turn{shared, count, fn, run});
        } catch (...) {
            break;  // no helper to be had: this thread does the rest
        }
    }
    run(*shared, count, *fn, Clock::time_point::max());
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
