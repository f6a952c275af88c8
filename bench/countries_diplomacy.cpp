// get_diplomacy and get_wars of the country with the most relations on the
// gen-install tree named by RK_BENCH_INSTALL, each answer written as JSON
// text. get_diplomacy reads the base game alone (the generated mod replaces
// history/diplomacy and so hides it); get_wars reads the installation and
// its mod, as the map's history brush asks. Targets, warm (files in the page
// cache): get_diplomacy under 100 ms, get_wars under 50 ms. Cold is the
// first call after every cache is cleared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bench_install.hpp"
#include "countries/src/country_relations.hpp"
#include "countries/src/country_wars.hpp"
#include "gamedata/src/bookmarks.hpp"

namespace {

using namespace rk;

// The tag named by the most relations, so that the answer is the largest.
std::string busiest_tag(const gamefiles::GameContext& context) {
    std::map<std::string, int> named;
    const gamefiles::GameDate date = bench::bench_view_date(context);
    for (const gamedata::DiplomaticRelation& r : gamedata::load_diplomatic_relations(context, date)) {
        if (r.first) ++named[*r.first];
        if (r.second) ++named[*r.second];
    }
    auto most = std::max_element(named.begin(), named.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == named.end() ? std::string("AAA") : most->first;
}

void BM_get_diplomacy(benchmark::State& state) {
    const auto context = rk::bench::bench_context(state, false);
    if (!context) return;
    const std::string tag = busiest_tag(*context);
    rk::bench::measure_json(state, *context, state.range(0) != 0,
                            [&tag](const gamefiles::GameContext& c, const gamefiles::LocMap&) {
                                return Json(countries::load_country_relations(c, bench::bench_view_date(c), tag));
                            });
    state.SetLabel(tag);
}

void BM_get_wars(benchmark::State& state) {
    const auto base = rk::bench::bench_context(state, false);
    const auto context = rk::bench::bench_context(state, true);
    if (!base || !context) return;
    const std::string tag = busiest_tag(*base);
    rk::bench::measure_json(state, *context, state.range(0) != 0,
                            [&tag](const gamefiles::GameContext& c, const gamefiles::LocMap&) {
                                return Json(countries::list_wars(c, bench::bench_view_date(c), tag));
                            });
    state.SetLabel(tag);
}

}  // namespace

// Argument 0: warm; 1: cold. One timed call per repetition, so that min and
// median are over single runs.
BENCHMARK(BM_get_diplomacy)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(9)
    ->ComputeStatistics("min", rk::bench::smallest);
BENCHMARK(BM_get_wars)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(9)
    ->ComputeStatistics("min", rk::bench::smallest);
BENCHMARK_MAIN();
