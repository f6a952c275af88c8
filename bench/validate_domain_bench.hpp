// One validation domain measured through validate_domain at the default
// start, warm or cold, for the benches of the checks.
#pragma once

#include <benchmark/benchmark.h>

#include "bench_install.hpp"
#include "validation/src/validation.hpp"

namespace rk::bench {

// Argument 0: warm (localisation and memo caches filled by an earlier call);
// 1: cold, every cache cleared before each call.
inline void measure_validate_domain(benchmark::State& state, const char* domain, bool with_mod) {
    const auto context = bench_context(state, with_mod);
    if (!context) return;
    const gamefiles::GameDate date{1444, 11, 11};
    measure_json(state, *context, state.range(0) != 0, [&](const gamefiles::GameContext& ctx, const gamefiles::LocMap& loc) {
        auto issues = validation::validate_domain(ctx, loc, date, domain);
        if (!issues) state.SkipWithError(issues.error().c_str());
        return issues ? Json(*issues) : Json();
    });
}

}  // namespace rk::bench
