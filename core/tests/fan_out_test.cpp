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

TEST(fan_out_width, stays_within_the_parts_and_the_cores) {
    EXPECT_EQ(fan_out_width(0), 1u);
    EXPECT_EQ(fan_out_width(1), 1u);
    EXPECT_LE(fan_out_width(1000), std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace
}  // namespace rk::core
