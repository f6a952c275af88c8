// What the map benchmarks share: the tree named by RK_BENCH_INSTALL opened
// at its default bookmark date, and the province map kept warm.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <utility>

#include "bench/bench_install.hpp"
#include "gamedata/src/bookmarks.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "map/src/province_map.hpp"

namespace rk::bench {

// The context with its view date, or nothing with the benchmark skipped.
struct MapBench {
    gamefiles::GameContext context;
    gamefiles::GameDate date;
};

inline std::optional<MapBench> map_bench(benchmark::State& state) {
    auto context = bench_context(state);
    if (!context) return std::nullopt;
    auto date = gamedata::resolve_view_date(*context, std::nullopt);
    if (!date) {
        state.SkipWithError(date.error().c_str());
        return std::nullopt;
    }
    return MapBench{std::move(*context), *date};
}

// A failed step ends the benchmark with its message; true when it succeeded.
template <class T>
bool ok_or_skip(benchmark::State& state, const Result<T>& result) {
    if (!result) state.SkipWithError(result.error().c_str());
    return result.ok();
}

inline std::shared_ptr<const map::ProvinceMap> warm_province_map(benchmark::State& state,
                                                                 const gamefiles::GameContext& context) {
    auto map = map::cached_province_map(gamefiles::cache_key(context), context);
    if (!ok_or_skip(state, map)) return nullptr;
    return *map;
}

// The benchmarks whose list follows the mode table, registered by main in
// this order: the peak memory comes last, since it counts every benchmark
// run before it.
void register_render_mode_benchmarks();
void register_mode_data_benchmarks();
void register_peak_memory_benchmark();

}  // namespace rk::bench
