// The province lists the map panels ask for, on the gen-install tree named
// by RK_BENCH_INSTALL at the default bookmark date.
// Targets: get_province_political (rows and their JSON) under 100 ms and
// get_province_shadowed_keys under 50 ms with the history cache warm;
// get_color_pools (both pools and their JSON) under 20 ms; get_province_names
// of the longest province-names file under 10 ms; get_province_name_assignments
// over the 1,000 files, localisation cache warm, under 100 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/map/fixture.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/src/province_history_index.hpp"
#include "map/src/climate_lists.hpp"
#include "map/src/color_pools.hpp"
#include "map/src/effective_terrain.hpp"
#include "map/src/geo_network.hpp"
#include "map/src/province_names.hpp"
#include "map/src/province_political.hpp"
#include "map/src/shadowed_history_keys.hpp"

namespace {

using namespace rk::bench;
using namespace rk::gamefiles;
using namespace rk::map;

// Times load_province_political on the bench's own context and date. The steps before the loop are
// setup, because Google Benchmark starts its clock when the range-for over state begins.
void BM_get_province_political(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    // The result is dropped: the call is there to fill the history cache under this context's key.
    // Without it the first timed pass could pay for reading the files.
    cached_province_history_files(cache_key(bench->context), bench->context);
    std::size_t rows = 0;
    for (auto _ : state) {
        const rk::Json answer = load_province_political(bench->context, bench->date);
        // Overwritten on each pass, not summed, so the counter gives the size of one answer
        // however many iterations run.
        rows = answer.size();
        benchmark::DoNotOptimize(answer);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_get_province_shadowed_keys(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    cached_province_history_files(cache_key(bench->context), bench->context);
    std::size_t provinces = 0;
    for (auto _ : state) {
        // Both steps are timed: finding the keys and turning them into JSON.
        const rk::Json answer = shadowed_keys_json(load_shadowed_history_keys(bench->context, bench->date));
        provinces = answer.size();
        benchmark::DoNotOptimize(answer);
    }
    state.counters["provinces"] = static_cast<double>(provinces);
}

// The commands' work with the localisation and the province map warm, as
// they are after the first call; the answer converted to JSON text.
void BM_get_effective_terrain(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench || !warm_province_map(state, bench->context)) return;
    // Fetched once outside the loop and held for the whole run, so the passes share one map and
    // its loading is not timed.
    const SharedLocMap loc = cached_localisation(bench->context);
    std::size_t rows = 0;
    for (auto _ : state) {
        auto terrain = load_effective_terrain(bench->context, *loc);
        // Google Benchmark allows a return from inside the loop only after the state was marked as
        // skipped, so ok_or_skip has to do that before it gives false. The counter is then left
        // unset.
        if (!ok_or_skip(state, terrain)) return;
        rows = terrain->provinces.size();
        // Dumping to text here keeps the JSON conversion in the measured time.
        benchmark::DoNotOptimize(rk::Json(*terrain).dump());
    }
    state.counters["provinces"] = static_cast<double>(rows);
}

void BM_get_climate(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    std::size_t members = 0;
    for (auto _ : state) {
        const ClimateLists lists = load_climate_lists(bench->context);
        members = lists.zones.size() + lists.winters.size();
        benchmark::DoNotOptimize(rk::Json(lists).dump());
    }
    state.counters["members"] = static_cast<double>(members);
}

void BM_get_geo_network(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    const SharedLocMap loc = cached_localisation(bench->context);
    std::size_t areas = 0;
    for (auto _ : state) {
        const GeoNetwork network = read_geo_network(bench->context, *loc);
        areas = network.areas.size();
        benchmark::DoNotOptimize(rk::Json(network).dump());
    }
    state.counters["areas"] = static_cast<double>(areas);
}

void BM_get_color_pools(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    std::size_t colors = 0;
    for (auto _ : state) {
        const ColorPools pools = load_color_pools(bench->context);
        // Reset on each pass because the loops below add to it. Without this, 200 colors over 50
        // iterations would be reported as 10,000.
        colors = 0;
        for (const ColorPoolGroup& group : pools.groups)
            for (const ColorPoolFile& file : group.files) colors += file.colors.size();
        benchmark::DoNotOptimize(rk::Json(pools).dump());
    }
    state.counters["colors"] = static_cast<double>(colors);
}

// The largest file of common/province_names, by its key.
void BM_get_province_names(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    std::string key;
    std::uintmax_t largest = 0;
    for (const LayeredDirEntry& file : list_layered_dir(bench->context, "common/province_names")) {
        std::error_code ec;
        // The error_code overload reports a failure without throwing, but then returns the largest
        // uintmax_t value. Without the ec test below, an entry whose size can't be read would win.
        const std::uintmax_t size = std::filesystem::file_size(file.path, ec);
        // Only a strictly larger file replaces the choice: of equal files the first listed stays,
        // and an empty file is not chosen because largest starts at 0. The length test protects
        // the unsigned subtraction below, which would wrap for a name shorter than 4.
        if (ec || size <= largest || file.name.size() < 4) continue;
        largest = size;
        // Cuts four characters without looking at them: a name like "abc.txt" has 7, so the first
        // 3 are kept and the key is "abc".
        key = file.name.substr(0, file.name.size() - 4);
    }
    // Still empty when the folder lists nothing or each entry was passed over. Stopping here keeps
    // an empty key from reaching load_province_names.
    if (key.empty()) {
        state.SkipWithError("the tree has no province names");
        return;
    }
    std::size_t entries = 0;
    for (auto _ : state) {
        const ProvinceNames names = load_province_names(bench->context, key);
        entries = names.entries.size();
        benchmark::DoNotOptimize(rk::Json(names).dump());
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["bytes"] = static_cast<double>(largest);
}

// A land province that a culture, its group and its owner all name.
void BM_get_province_name_assignments(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    const SharedLocMap loc = cached_localisation(bench->context);
    const std::size_t files = list_layered_dir(bench->context, "common/province_names").size();
    std::size_t rows = 0;
    for (auto _ : state) {
        // An empty result is not treated as a failure: the run finishes and reports rows as 0.
        const std::vector<ProvinceNameAssignment> found = load_name_assignments(bench->context, *loc, 100);
        rows = found.size();
        benchmark::DoNotOptimize(rk::Json(found).dump());
    }
    state.counters["files"] = static_cast<double>(files);
    state.counters["rows"] = static_cast<double>(rows);
}

// The unit changes only how times are printed, 0.0085 s as 8.5 ms, to match the targets. Iteration
// counts are left to the library.
BENCHMARK(BM_get_province_political)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_province_shadowed_keys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_effective_terrain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_climate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_geo_network)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_color_pools)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_province_names)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_province_name_assignments)->Unit(benchmark::kMillisecond);

}  // namespace
