// Cold load of the English localisation of a gen-install tree (installation
// and mod): every file read, decoded and parsed into a fresh map; and the
// calendar's thirteen keys alone, as the date bar reads them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "bench_install.hpp"
#include "gamefiles/src/calendar_loc.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/localisation.hpp"

namespace {

using namespace rk::gamefiles;

void BM_load_localisation_cold(benchmark::State& state) {
    const auto root = rk::bench::required_bench_install(state);
    if (!root) return;
    const std::string game = ((*root) / "game").string();
    const std::string mod = ((*root) / "mod").string();
    auto context = open_game_context(game, mod);
    if (!context) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    std::uintmax_t bytes = 0;
    for (const auto& file : list_localisation_files(*context, "_l_english.yml"))
        bytes += std::filesystem::file_size(file);

    std::size_t entries = 0;
    SharedLocMap map;
    for (auto _ : state) {
        // Through the cache, emptied first, as the first command after a
        // clear meets it; freeing the previous map is not part of a load.
        state.PauseTiming();
        clear_localisation_cache();
        map.reset();
        state.ResumeTiming();
        map = cached_localisation(*context);
        entries = map->size();
        benchmark::DoNotOptimize(map);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

BENCHMARK(BM_load_localisation_cold)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_load_calendar_keys(benchmark::State& state) {
    const auto root = rk::bench::required_bench_install(state);
    if (!root) return;
    auto context = open_game_context(((*root) / "game").string(), ((*root) / "mod").string());
    if (!context) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(load_calendar_loc(*context));
}

BENCHMARK(BM_load_calendar_keys)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
