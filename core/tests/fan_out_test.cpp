// Tests of the fan-out: every part runs once whatever the width, and a part
// that throws reaches the caller instead of ending the process.
#include "core/src/fan_out.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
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

}  // namespace
}  // namespace rk::core
