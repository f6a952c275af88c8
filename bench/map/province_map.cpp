// The province map on the gen-install tree named by RK_BENCH_INSTALL.
// Targets: decoding the 24-bit 5632x2048 provinces.bmp under 100 ms,
// load_province_map under 200 ms, province_id_raster (get_province_ids)
// under 30 ms, province adjacency under 150 ms, the coastal scan under 100 ms,
// load_terrain_map under 60 ms.
#include <benchmark/benchmark.h>

#include "bench/map/fixture.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "map/src/coastal_provinces.hpp"
#include "map/src/image_codec.hpp"
#include "map/src/province_adjacency.hpp"
#include "map/src/province_map.hpp"
#include "map/src/terrain_map.hpp"

namespace {

using namespace rk::bench;
using namespace rk::gamefiles;
using namespace rk::map;

// Each pass reads the file again before decoding it, so the time covers both steps.
void BM_decode_provinces_bmp(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    for (auto _ : state) {
        auto bytes = read_layered_file(bench->context, "map/provinces.bmp");
        if (!ok_or_skip(state, bytes)) return;
        // Rgb8 takes 3 bytes a pixel, so a 5632x2048 map decodes to 5632 * 2048 * 3 = 34,603,008
        // bytes on each pass. The file's bytes are dereferenced only after the check above.
        auto image = decode_image_as(*bytes, ImageFormat::Bmp, PixelLayout::Rgb8);
        if (!ok_or_skip(state, image)) return;
        benchmark::DoNotOptimize(image);
    }
}

// Has no warm_province_map call, unlike the benchmarks after it, because loading the map is the
// work being timed.
void BM_load_province_map(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    for (auto _ : state) {
        auto map = load_province_map(bench->context);
        if (!ok_or_skip(state, map)) return;
        benchmark::DoNotOptimize(map);
    }
}

void BM_province_id_raster(benchmark::State& state) {
    const auto bench = map_bench(state);
    // province_id_raster is given only the context, not the map, so the map is warmed here to keep
    // its loading out of the first timed pass.
    if (!bench || !warm_province_map(state, bench->context)) return;
    for (auto _ : state) {
        auto raster = province_id_raster(bench->context);
        if (!ok_or_skip(state, raster)) return;
        benchmark::DoNotOptimize(raster);
    }
}

void BM_compute_province_adjacency(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    // The returned map is kept, not just tested as above, because the timed call reads it
    // directly. It has to stay alive until the loop ends.
    const auto map = warm_province_map(state, bench->context);
    if (!map) return;
    std::size_t provinces = 0;
    for (auto _ : state) {
        // Gives a plain value with no error to test, so this loop has no early exit.
        ProvinceAdjacency adjacency = compute_province_adjacency(*map);
        provinces = adjacency.size();
        benchmark::DoNotOptimize(adjacency);
    }
    state.counters["provinces"] = static_cast<double>(provinces);
}

void BM_find_coastal_provinces(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench || !warm_province_map(state, bench->context)) return;
    std::size_t coastal = 0;
    for (auto _ : state) {
        auto set = find_coastal_provinces(bench->context);
        if (!ok_or_skip(state, set)) return;
        // Read only after ok_or_skip has passed, since set can hold an error in place of a value.
        // The last pass's size is the one reported.
        coastal = set->size();
        benchmark::DoNotOptimize(set);
    }
    state.counters["coastal"] = static_cast<double>(coastal);
}

void BM_load_terrain_map(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    const auto map = warm_province_map(state, bench->context);
    if (!map) return;
    std::size_t classes = 0;
    for (auto _ : state) {
        // The map is passed in already loaded, so the time covers the terrain work on top of it
        // and not the loading of provinces.
        auto terrain = load_terrain_map(bench->context, *map);
        if (!ok_or_skip(state, terrain)) return;
        classes = terrain->classes.size();
        benchmark::DoNotOptimize(terrain);
    }
    state.counters["classes"] = static_cast<double>(classes);
}

BENCHMARK(BM_decode_provinces_bmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_province_map)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_province_id_raster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_compute_province_adjacency)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_find_coastal_provinces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_terrain_map)->Unit(benchmark::kMillisecond);

}  // namespace
