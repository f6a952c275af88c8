// The Technology view's reads on the gen-install tree named by
// RK_BENCH_INSTALL (installation and mod), each answer written as JSON text:
// get_technologies (three tables of about 200 levels and the groups) and
// get_units (about 600 unit files with the tables). Targets: with the
// localisation cached and the files in the page cache, get_technologies
// under 30 ms and get_units under 60 ms; cold, the first call after every
// cache is cleared (the localisation's load included), under 900 ms each.
// Each figure is one call, repeated: read the min and the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bench_install.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "mechanics/src/technology_catalog.hpp"
#include "mechanics/src/unit_definitions.hpp"

namespace {

using namespace rk;

using Answer = std::function<Json(const gamefiles::GameContext&, const gamefiles::LocMap&)>;
using Count = std::function<std::size_t(const Json&)>;

// One call per iteration, after clearing every cache when the benchmark's
// argument is 1; counts the answer's records and JSON bytes.
void measure(benchmark::State& state, const Answer& answer, const char* records, const Count& count_of) {
    const auto context = rk::bench::bench_context(state);
    if (!context) return;
    const bool cold = state.range(0) != 0;
    // The warm runs find the localisation loaded.
    answer(*context, *gamefiles::cached_localisation(*context));
    std::size_t count = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            gamefiles::clear_all_caches();
            state.ResumeTiming();
        }
        const gamefiles::SharedLocMap loc = gamefiles::cached_localisation(*context);
        const Json json = answer(*context, *loc);
        const std::string text = json.dump();
        count = count_of(json);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters[records] = static_cast<double>(count);
    state.counters["json_bytes"] = static_cast<double>(bytes);
}

void BM_get_technologies(benchmark::State& state) {
    measure(
        state,
        [](const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
            return Json(mechanics::load_technology_catalog(context, loc));
        },
        "levels",
        [](const Json& catalog) {
            std::size_t levels = 0;
            for (const Json& table : catalog["tables"]) levels += table["levels"].size();
            return levels;
        });
}

void BM_get_units(benchmark::State& state) {
    measure(
        state,
        [](const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
            return Json(mechanics::load_unit_definitions(context, loc));
        },
        "units", [](const Json& units) { return units.size(); });
}

double least(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

}  // namespace

// Argument 0: caches warm; 1: cold.
BENCHMARK(BM_get_technologies)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(15)
    ->ComputeStatistics("min", least)->ReportAggregatesOnly(true);
BENCHMARK(BM_get_units)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(15)
    ->ComputeStatistics("min", least)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
