// The generated installation the benches read: RK_BENCH_INSTALL names a
// tools/gen-install folder, the one holding game/ and mod/.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace rk::bench {

// The folder, or nothing when the variable is not set.
inline std::optional<std::filesystem::path> bench_install() {
    const char* given = std::getenv("RK_BENCH_INSTALL");
    if (!given || !*given) return std::nullopt;
    return std::filesystem::path(given);
}

// The folder, or nothing with the benchmark marked skipped.
inline std::optional<std::filesystem::path> required_bench_install(benchmark::State& state) {
    auto root = bench_install();
    if (!root) state.SkipWithError("RK_BENCH_INSTALL must name a gen-install folder");
    return root;
}

}  // namespace rk::bench
