// The rebel factions and one faction's start-date revolts on the gen-install
// tree named by RK_BENCH_INSTALL (installation and mod), each answer written
// as JSON text. Targets: get_rebels under 40 ms with the localisation cached
// and under 900 ms cold; get_rebel_provinces for one faction over the
// province histories under 30 ms with the history index filled and under
// 1.2 s cold. Cold is the first call after every cache is cleared, so the
// localisation and the history index are read again.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_install.hpp"
#include "gamedata/src/bookmarks.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "mechanics/src/rebel_factions.hpp"
#include "mechanics/src/rebel_provinces.hpp"

namespace {

using namespace rk;

// First argument 0: caches filled by a first call; 1: cold. Second: 1 the
// installation and its mod (whose rebel types replace the game's), 0 the
// installation alone.
template <class Call>
void measure(benchmark::State& state, Call call) {
    const auto context = rk::bench::bench_context(state, state.range(1) != 0);
    if (!context) return;
    const bool cold = state.range(0) != 0;
    std::size_t items = 0;
    std::size_t bytes = call(*context, items);
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            gamefiles::clear_all_caches();
            state.ResumeTiming();
        }
        bytes = call(*context, items);
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["json_bytes"] = static_cast<double>(bytes);
}

void BM_get_rebels(benchmark::State& state) {
    measure(state, [](const gamefiles::GameContext& context, std::size_t& items) {
        const std::string text =
            mechanics::write_rebel_factions(context, *gamefiles::cached_localisation(context)).text;
        benchmark::DoNotOptimize(text.data());
        // Counted once, outside the timed calls.
        if (items == 0) items = Json::parse(text)["factions"].size();
        return text.size();
    });
}

void BM_get_rebel_provinces(benchmark::State& state) {
    measure(state, [](const gamefiles::GameContext& context, std::size_t& items) {
        const auto date = gamedata::resolve_view_date(context, std::nullopt);
        const Json answer = mechanics::find_rebel_provinces(context, *gamefiles::cached_localisation(context),
                                                            date ? *date : gamefiles::GameDate{1444, 11, 11},
                                                            "pretender_rebels");
        const std::string text = answer.dump();
        benchmark::DoNotOptimize(text.data());
        items = answer.size();
        return text.size();
    });
}

}  // namespace

BENCHMARK(BM_get_rebels)->Unit(benchmark::kMillisecond)->ArgsProduct({{0, 1}, {1, 0}})->Iterations(10);
BENCHMARK(BM_get_rebel_provinces)->Unit(benchmark::kMillisecond)->ArgsProduct({{0, 1}, {1, 0}})->Iterations(10);
BENCHMARK_MAIN();
