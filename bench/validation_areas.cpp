// The map checks (areas, continents, climate) on the gen-install tree named
// by RK_BENCH_INSTALL, each answer written as JSON text.
// Target: "areas" on the base game under 100 ms with the localisation cached
// and the files in the page cache (it runs beside the areas map mode).
#include <benchmark/benchmark.h>

#include "validate_domain_bench.hpp"

namespace {

void BM_validate(benchmark::State& state, const char* domain, bool with_mod) {
    rk::bench::measure_validate_domain(state, domain, with_mod);
}

}  // namespace

BENCHMARK_CAPTURE(BM_validate, areas_base, "areas", false)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(10);
BENCHMARK_CAPTURE(BM_validate, areas_mod, "areas", true)->Unit(benchmark::kMillisecond)->Arg(0)->Iterations(10);
BENCHMARK_CAPTURE(BM_validate, continents_mod, "continents", true)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(10);
BENCHMARK_CAPTURE(BM_validate, climate_mod, "climate", true)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(10);
BENCHMARK_MAIN();
