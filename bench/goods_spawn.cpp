// The goods-spawn model on the gen-install tree named by RK_BENCH_INSTALL
// (installation and mod) at its default bookmark date, with the
// localisation cached.
// Targets: get_goods_spawn_model cold (after every cache is cleared, so the
// province map, terrain, adjacency and history are read again) under 2 s;
// warm it is a hit of its memo cache.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/map/fixture.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "map/src/goods_spawn_model.hpp"
#include "trade/src/goods_spawn.hpp"
#include "trade/src/spawn_rules.hpp"

namespace {

using namespace rk::bench;
using namespace rk::gamefiles;

void BM_get_goods_spawn_model(benchmark::State& state, bool cold) {
    const auto bench = map_bench(state);
    if (!bench) return;
    const SharedLocMap loc = cached_localisation(bench->context);
    const auto get = [&] {
        return rk::map::get_goods_spawn_model(bench->context, *loc, bench->date, rk::trade::compute_goods_spawn_model);
    };
    auto model = get();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            clear_all_caches();
            const SharedLocMap again = cached_localisation(bench->context);
            state.ResumeTiming();
        }
        model = get();
        benchmark::DoNotOptimize(model);
    }
    state.counters["open_provinces"] = static_cast<double>(model->province_label.size());
    state.counters["groups"] = static_cast<double>(model->labels.size());
    state.counters["rules"] = static_cast<double>(rk::trade::read_spawn_rules(bench->context).size());
}

BENCHMARK_CAPTURE(BM_get_goods_spawn_model, cold, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_get_goods_spawn_model, warm, false)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
