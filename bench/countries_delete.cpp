// A country's blast radius and the plan of its deletion on the base game of
// the gen-install tree named by RK_BENCH_INSTALL (the mod hides its
// diplomacy), for the country that owns the most provinces at the start.
// Targets: each under 300 ms warm (the files in the page cache, the memo
// caches filled by an earlier call); cold is the first call after every
// cache is cleared, so the province histories are read again.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_install.hpp"
#include "countries/src/country_blast_radius.hpp"
#include "countries/src/country_deletion.hpp"
#include "map/src/province_political.hpp"

namespace {

using namespace rk;

const gamefiles::GameDate kDate{1444, 11, 11};

// The largest owner at the start: the deletion with the most edits.
std::string largest_country(const gamefiles::GameContext& context) {
    std::map<std::string, std::size_t> owned;
    for (const map::ProvincePolitical& row : map::load_province_political(context, std::nullopt))
        if (row.owner) ++owned[*row.owner];
    const auto most = std::max_element(owned.begin(), owned.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == owned.end() ? std::string("AAA") : most->first;
}

// Argument 0: warm; 1: cold.
void BM_get_country_blast_radius(benchmark::State& state) {
    const auto context = bench::bench_context(state, false);
    if (!context) return;
    const std::string tag = largest_country(*context);
    bench::measure_json(state, *context, state.range(0) != 0,
                        [&](const gamefiles::GameContext& ctx, const gamefiles::LocMap&) {
                            return Json(countries::country_blast_radius(ctx, tag, kDate));
                        });
}

void BM_prepare_country_deletion(benchmark::State& state) {
    const auto context = bench::bench_context(state, false);
    if (!context) return;
    const std::string tag = largest_country(*context);
    bench::measure_json(state, *context, state.range(0) != 0,
                        [&](const gamefiles::GameContext& ctx, const gamefiles::LocMap&) {
                            auto planned = countries::plan_country_deletion(ctx, tag, kDate, std::string("ZZZ"));
                            return planned ? Json(*planned) : Json(planned.error());
                        });
}

}  // namespace

// One timed call per repetition, so that min and median are over single runs.
BENCHMARK(BM_get_country_blast_radius)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(7)
    ->ComputeStatistics("min", rk::bench::smallest);
BENCHMARK(BM_prepare_country_deletion)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(7)
    ->ComputeStatistics("min", rk::bench::smallest);
BENCHMARK_MAIN();
