// get_colonial_data of both kinds on the gen-install tree named by
// RK_BENCH_INSTALL (installation and mod), each answer written as JSON text,
// and scaffold_colonial_block of a set of 200 provinces. Targets:
// get_colonial_data under 50 ms warm (files in the page cache, localisation
// cached) and under 1 s cold (the first call after every cache is cleared,
// the localisation's load included); scaffold_colonial_block under 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench_install.hpp"
#include "countries/src/colonial_data.hpp"
#include "countries/src/colonial_scaffold.hpp"

namespace {

using namespace rk;

double smallest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

void colonial_data(benchmark::State& state, const char* kind) {
    const auto context = rk::bench::bench_context(state, true);
    if (!context) return;
    rk::bench::measure_json(state, *context, state.range(0) != 0,
                            [kind](const gamefiles::GameContext& c, const gamefiles::LocMap& loc) {
                                Result<countries::ColonialData> data = countries::load_colonial_data(c, loc, kind);
                                return data ? countries::colonial_data_json(*data)
                                            : core::JsonText{Json(data.error()).dump()};
                            });
}

void BM_get_colonial_data_regions(benchmark::State& state) { colonial_data(state, "colonial_regions"); }
void BM_get_colonial_data_companies(benchmark::State& state) { colonial_data(state, "trade_companies"); }

void BM_scaffold_colonial_block(benchmark::State& state) {
    std::vector<std::uint32_t> provinces(200);
    for (std::uint32_t i = 0; i < provinces.size(); ++i) provinces[i] = 4000 + i;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            *countries::scaffold_colonial_block_text("colonial_regions", "colonial_new", provinces, "COLONIAL_NEW_Name"));
}

}  // namespace

// Argument 0: warm; 1: cold. One timed call per repetition, so that min and
// median are over single runs.
BENCHMARK(BM_get_colonial_data_regions)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(9)->ComputeStatistics("min", smallest);
BENCHMARK(BM_get_colonial_data_companies)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(9)->ComputeStatistics("min", smallest);
BENCHMARK(BM_scaffold_colonial_block)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
