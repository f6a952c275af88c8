// get_hre_members, get_hre_electors and get_emperor_timeline on the
// gen-install tree named by RK_BENCH_INSTALL, each answer written as JSON
// text. Members and electors read the installation and its mod, as the map's
// history brush and the empires window ask; the timeline reads the base game
// alone (the generated mod replaces history/diplomacy and so hides it).
// Targets, warm (files in the page cache, the province-history index and the
// localisation cached): members under 50 ms, electors under 300 ms, the
// timeline under 200 ms. Cold is the first call after every cache is cleared.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_install.hpp"
#include "countries/src/empires_electors.hpp"
#include "countries/src/empires_emperors.hpp"
#include "countries/src/empires_members.hpp"

namespace {

using namespace rk;

void BM_get_hre_members(benchmark::State& state) {
    const auto context = rk::bench::bench_context(state, true);
    if (!context) return;
    rk::bench::measure_json(state, *context, state.range(0) != 0,
                            [](const gamefiles::GameContext& c, const gamefiles::LocMap&) {
                                return Json(countries::load_hre_members(c, bench::bench_view_date(c)));
                            });
}

void BM_get_hre_electors(benchmark::State& state) {
    const auto context = rk::bench::bench_context(state, true);
    if (!context) return;
    rk::bench::measure_json(state, *context, state.range(0) != 0,
                            [](const gamefiles::GameContext& c, const gamefiles::LocMap& loc) {
                                return Json(countries::load_hre_electors(c, loc, bench::bench_view_date(c)));
                            });
}

void BM_get_emperor_timeline(benchmark::State& state) {
    const auto context = rk::bench::bench_context(state, false);
    if (!context) return;
    rk::bench::measure_json(state, *context, state.range(0) != 0,
                            [](const gamefiles::GameContext& c, const gamefiles::LocMap& loc) {
                                const Result<countries::EmperorTimeline> timeline =
                                    countries::load_emperor_timeline(c, loc, "hre", bench::bench_view_date(c));
                                return timeline ? countries::emperor_timeline_json(*timeline)
                                                : core::JsonText{Json(timeline.error()).dump()};
                            });
}

}  // namespace

// Argument 0: warm; 1: cold. One timed call per repetition, so that min and
// median are over single runs.
BENCHMARK(BM_get_hre_members)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(9)
    ->ComputeStatistics("min", bench::smallest);
BENCHMARK(BM_get_hre_electors)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(9)
    ->ComputeStatistics("min", bench::smallest);
BENCHMARK(BM_get_emperor_timeline)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(9)
    ->ComputeStatistics("min", bench::smallest);
BENCHMARK_MAIN();
