// The diplomacy and wars checks on the gen-install tree named by
// RK_BENCH_INSTALL, each answer written as JSON text.
// Targets on the base game with the localisation cached and the files in the
// page cache: "diplomacy" under 100 ms, "wars" under 150 ms.
#include <benchmark/benchmark.h>

#include "validate_domain_bench.hpp"

namespace {

void BM_validate(benchmark::State& state, const char* domain, bool with_mod) {
    rk::bench::measure_validate_domain(state, domain, with_mod);
}

}  // namespace

BENCHMARK_CAPTURE(BM_validate, diplomacy_base, "diplomacy", false)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(10);
BENCHMARK_CAPTURE(BM_validate, wars_base, "wars", false)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(10);
BENCHMARK_CAPTURE(BM_validate, wars_mod, "wars", true)->Unit(benchmark::kMillisecond)->Arg(0)->Iterations(10);
BENCHMARK_MAIN();
