// The map-mode images on the gen-install tree named by RK_BENCH_INSTALL.
// Targets: every mode's image with warm inputs and a cold image cache, PNG
// included, under 150 ms; a cached image under 5 ms; the first political
// image with every cache cold under 1 s; the peak resident memory after all
// 17 images under 300 MB.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/map/fixture.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "map/src/map_image.hpp"
#include "map/src/map_modes.hpp"

namespace {

using namespace rk::bench;
using namespace rk::gamefiles;
using namespace rk::map;

// The command's path with the image cache emptied before each call, so the
// image is rendered and encoded every time while the province map, history
// and country colours stay warm from the first call.
void BM_render_mode_cold_image(benchmark::State& state, std::string_view mode) {
    const auto bench = map_bench(state);
    if (!bench) return;
    if (!ok_or_skip(state, render_map_mode_cached(bench->context, mode, bench->date))) return;
    std::size_t png_bytes = 0;
    for (auto _ : state) {
        clear_map_image_cache();
        auto png = render_map_mode_cached(bench->context, mode, bench->date);
        if (!ok_or_skip(state, png)) return;
        png_bytes = (*png)->size();
        benchmark::DoNotOptimize(png);
    }
    state.counters["png_bytes"] = static_cast<double>(png_bytes);
}

void BM_render_map_mode_cached(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    clear_map_image_cache();
    if (!ok_or_skip(state, render_map_mode_cached(bench->context, "political", bench->date))) return;
    for (auto _ : state) {
        auto png = render_map_mode_cached(bench->context, "political", bench->date);
        benchmark::DoNotOptimize(png);
    }
}

void BM_render_political_all_cold(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    for (auto _ : state) {
        clear_all_caches();
        auto png = render_map_mode_cached(bench->context, "political", bench->date);
        if (!ok_or_skip(state, png)) return;
        benchmark::DoNotOptimize(png);
    }
}

// Every cache emptied, then all 17 images rendered into the image cache: the
// peak resident memory of the process (of this and every benchmark before
// it) and what stays resident with one map's caches filled.
void BM_peak_memory_after_all_modes(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    for (auto _ : state) {
        clear_all_caches();
        for (const MapMode& mode : map_modes())
            if (!ok_or_skip(state, render_map_mode_cached(bench->context, mode.id, bench->date))) return;
    }
    state.counters["VmHWM_MiB"] = rk::bench::status_mib("VmHWM");
    state.counters["VmRSS_MiB"] = rk::bench::status_mib("VmRSS");
}

BENCHMARK(BM_render_map_mode_cached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_render_political_all_cold)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace rk::bench {

using namespace rk::map;

void register_render_mode_benchmarks() {
    for (const MapMode& mode : map_modes()) {
        const std::string name(mode.id);
        benchmark::RegisterBenchmark(("BM_render_cold_image/" + name).c_str(), BM_render_mode_cold_image, mode.id)
            ->Unit(benchmark::kMillisecond);
    }
}

void register_peak_memory_benchmark() {
    benchmark::RegisterBenchmark("BM_peak_memory_after_all_modes", BM_peak_memory_after_all_modes)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

}  // namespace rk::bench
