// The mode data on the gen-install tree named by RK_BENCH_INSTALL.
// Target: build_mode_data with encode_mode_data under 50 ms for every mode.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/map/fixture.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "map/src/map_modes.hpp"
#include "map/src/mode_data.hpp"
#include "trade/src/goods_spawn.hpp"

namespace {

using namespace rk::bench;
using namespace rk::gamefiles;
using namespace rk::map;

// The localisation and the other caches warm from the first call; the
// culture mode without the user's colours, which live in the settings store;
// the trade-goods mode with the spawn model the application computes.
void BM_mode_data(benchmark::State& state, std::string_view mode) {
    const auto bench = map_bench(state);
    if (!bench) return;
    const SharedLocMap loc = cached_localisation(bench->context);
    const std::map<std::string, Rgb> overrides;
    const GoodsSpawnCompute spawn = rk::trade::compute_goods_spawn_model;
    if (!ok_or_skip(state, build_mode_data(bench->context, *loc, mode, overrides, bench->date, spawn))) return;
    std::size_t answer_bytes = 0;
    for (auto _ : state) {
        auto data = build_mode_data(bench->context, *loc, mode, overrides, bench->date, spawn);
        if (!ok_or_skip(state, data)) return;
        std::vector<std::uint8_t> bytes = encode_mode_data(*data);
        answer_bytes = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["answer_bytes"] = static_cast<double>(answer_bytes);
}

}  // namespace

namespace rk::bench {

using namespace rk::map;

void register_mode_data_benchmarks() {
    for (const MapMode& mode : map_modes()) {
        const std::string name(mode.id);
        benchmark::RegisterBenchmark(("BM_mode_data/" + name).c_str(), BM_mode_data, mode.id)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace rk::bench
