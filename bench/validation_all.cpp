// validate_all with the mod on the gen-install tree named by
// RK_BENCH_INSTALL, and each check's share of it: one row per domain.
// Targets: the whole run under 1 s warm (the files in the page cache, the
// localisation and memo caches filled by an earlier call) and under 3 s cold
// (every cache cleared first, the localisation read again).
#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "validate_domain_bench.hpp"

namespace {

// Argument 0: warm; 1: cold.
void BM_validate_all(benchmark::State& state) {
    const auto context = rk::bench::bench_context(state, true);
    if (!context) return;
    const rk::gamefiles::GameDate date{1444, 11, 11};
    rk::bench::measure_json(state, *context, state.range(0) != 0,
                            [&](const rk::gamefiles::GameContext& ctx, const rk::gamefiles::LocMap& loc) {
                                return rk::Json(rk::validation::validate_all_domains(ctx, loc, date));
                            });
}

}  // namespace

// One timed call per repetition, so that min and median are over single runs.
BENCHMARK(BM_validate_all)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(7)
    ->ComputeStatistics("min", rk::bench::smallest);

// A warm row per domain of the registry, in table order.
int main(int argc, char** argv) {
    for (const rk::validation::ValidationDomain& row : rk::validation::VALIDATION_DOMAINS) {
        const std::string domain(row.name);
        benchmark::RegisterBenchmark(("BM_validate/" + domain).c_str(),
                                     [domain](benchmark::State& state) {
                                         rk::bench::measure_validate_domain(state, domain.c_str(), true);
                                     })
            ->Unit(benchmark::kMillisecond)->Arg(0)->Iterations(1)->Repetitions(7)
            ->ComputeStatistics("min", rk::bench::smallest);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
