// The map checks (areas, continents, climate) on the gen-install tree named
// by RK_BENCH_INSTALL, each answer written as JSON text.
// Target: "areas" on the base game under 100 ms with the localisation cached
// and the files in the page cache (it runs beside the areas map mode).
#include <benchmark/benchmark.h>

#include "bench_install.hpp"
#include "validation/src/validation.hpp"

namespace {

using namespace rk;

// Argument 0: warm (localisation and memo caches filled by an earlier call);
// 1: cold, every cache cleared before each call.
void BM_validate(benchmark::State& state, const char* domain, bool with_mod) {
    const auto context = rk::bench::bench_context(state, with_mod);
    if (!context) return;
    const gamefiles::GameDate date{1444, 11, 11};
    rk::bench::measure_json(state, *context, state.range(0) != 0,
                            [&](const gamefiles::GameContext& ctx, const gamefiles::LocMap& loc) {
                                auto issues = validation::validate_domain(ctx, loc, date, domain);
                                if (!issues) state.SkipWithError(issues.error().c_str());
                                return issues ? Json(*issues) : Json();
                            });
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
