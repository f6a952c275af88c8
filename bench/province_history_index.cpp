// Cold build of the province-history index of a gen-install tree: the
// folder listed (installation and mod merged), every file read and parsed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_install.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/src/province_history_index.hpp"

namespace {

using namespace rk::gamefiles;

void BM_province_history_index_cold(benchmark::State& state) {
    const auto root = rk::bench::required_bench_install(state);
    if (!root) return;
    auto context = open_game_context(((*root) / "game").string(),
                                     ((*root) / "mod").string());
    if (!context) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    const CacheKey key = cache_key(*context);
    std::size_t files = 0;
    for (auto _ : state) {
        clear_all_caches();
        auto index = cached_province_history_files(key, *context);
        files = index->size();
        benchmark::DoNotOptimize(index);
    }
    state.counters["files"] = static_cast<double>(files);
}

BENCHMARK(BM_province_history_index_cold)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
