// The new-country planner on the gen-install tree named by RK_BENCH_INSTALL
// (installation and mod), its answer written as JSON text. Targets:
// prepare_country_scaffold under 300 ms with the files and memo caches
// filled, under 1.5 s cold (the first call after every cache is cleared, so
// the localisation, the country tags and the province histories are read
// again).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "bench_install.hpp"
#include "countries/src/country_create.hpp"
#include "map/src/province_political.hpp"

namespace {

using namespace rk;

// The first owned land province: the planner reads its owner's history.
std::optional<std::uint32_t> owned_capital(const gamefiles::GameContext& context) {
    for (const map::ProvincePolitical& row : map::load_province_political(context, std::nullopt))
        if (row.owner && !row.water && !row.wasteland) return row.id;
    return std::nullopt;
}

// Argument 0: caches filled by a first call; 1: cold.
void BM_prepare_country_scaffold(benchmark::State& state) {
    const auto context = bench::bench_context(state);
    if (!context) return;
    const std::optional<std::uint32_t> capital = owned_capital(*context);
    if (!capital) {
        state.SkipWithError("no owned land province");
        return;
    }
    bench::measure_json(state, *context, state.range(0) != 0,
                        [&](const gamefiles::GameContext& ctx, const gamefiles::LocMap&) {
                            Result<countries::CountryScaffold> scaffold =
                                countries::prepare_country_scaffold(ctx, *capital, "Kingdom of Lower Saxony",
                                                                    "Lower Saxon", {"KIN", "KOL"});
                            return scaffold ? Json(*scaffold) : Json(scaffold.error());
                        });
}
double least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

// Five runs of five calls, reported as their median and their least.
BENCHMARK(BM_prepare_country_scaffold)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ComputeStatistics("min", least)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
