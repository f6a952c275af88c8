// Tests of the fan-out: every part runs once whatever the width, and a part
// that throws reaches the caller instead of ending the process.
#include "core/src/fan_out.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace rk::core {
namespace {

TEST(fan_out, every_part_runs_once) {
    for (unsigned parts : {0u, 1u, 3u, 16u}) {
        std::vector<std::atomic<int>> runs(parts);
        fan_out(parts, [&](unsigned k) { ++runs[k]; });
        for (unsigned k = 0; k < parts; ++k) EXPECT_EQ(runs[k].load(), 1) << k << " of " << parts;
    }
}

TEST(fan_out, a_failing_part_is_rethrown_after_the_others_finished) {
    std::atomic<int> finished = 0;
    EXPECT_THROW(fan_out(4, [&](unsigned k) {
                     if (k == 2) throw std::runtime_error("part 2");
                     ++finished;
                 }),
                 std::runtime_error);
    EXPECT_EQ(finished.load(), 3);
}

TEST(fan_out_items, every_item_runs_once) {
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{1000}}) {
        std::vector<std::atomic<int>> runs(count);
        fan_out_items(count, [&](std::size_t i) { ++runs[i]; });
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << i << " of " << count;
    }
}

// Pieces must tile the range: a gap leaves pixels unset, an overlap writes
// them twice from two threads.
TEST(fan_out_ranges, the_pieces_cover_the_range_once) {
    struct Case {
        std::size_t count, piece;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{5, 10}, Case{1000, 1}, Case{1001, 100}, Case{64, 0}}) {
        std::vector<std::atomic<int>> runs(c.count);
        fan_out_ranges(c.count, c.piece, [&](std::size_t begin, std::size_t end) {
            EXPECT_LE(end - begin, std::max<std::size_t>(c.piece, 1));
            for (std::size_t i = begin; i < end; ++i) ++runs[i];
        });
        for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(runs[i].load(), 1) << i << " of " << c.count;
    }
}

TEST(fan_out_width, stays_within_the_parts_and_the_cores) {
    EXPECT_EQ(fan_out_width(0), 1u);
    EXPECT_EQ(fan_out_width(1), 1u);
    EXPECT_LE(fan_out_width(1000), std::max(1u, std::thread::hardware_concurrency()));
}

// The helper threads are shared: a fan-out run from inside another one's
// item, or from another thread at the same time, must still finish with every
// item run once.
TEST(fan_out_items, nested_and_simultaneous_fan_outs_run_every_item_once) {
    constexpr std::size_t kOuter = 12, kInner = 40;
    auto nested = [&] {
        std::vector<std::atomic<int>> runs(kOuter * kInner);
        fan_out_items(kOuter, [&](std::size_t i) { fan_out_items(kInner, [&](std::size_t j) { ++runs[i * kInner + j]; }); });
        for (std::size_t k = 0; k < runs.size(); ++k) EXPECT_EQ(runs[k].load(), 1) << k;
    };
    std::vector<std::thread> callers;
    for (int t = 0; t < 3; ++t) callers.emplace_back(nested);
    nested();
    for (std::thread& caller : callers) caller.join();
}

// While every helper is held by another fan-out's items, a fan-out is done by
// its own thread instead of waiting for a helper.
TEST(fan_out_items, finishes_while_every_helper_is_held) {
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    std::size_t holding = 0;
    const std::size_t held = 4 * std::max(1u, std::thread::hardware_concurrency());
    std::thread holder([&] {
        fan_out_items(held, [&](std::size_t) {
            std::unique_lock lock(mutex);
            ++holding;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
        });
    });
    {
        // The holder's own thread and every helper are inside an item.
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return holding == fan_out_width(held); });
    }
    std::vector<std::atomic<int>> runs(100);
    fan_out_items(runs.size(), [&](std::size_t i) { ++runs[i]; });
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << i;
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    holder.join();
}

}  // namespace
}  // namespace rk::core
