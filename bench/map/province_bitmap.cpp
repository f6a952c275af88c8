// The province bitmap rewriter and the carving of a new province on the
// gen-install tree named by RK_BENCH_INSTALL.
// Targets, on the full bitmap: one paint under 150 ms, dissolving a province
// of about 3,000 pixels under 200 ms, a save of 50 "provinceBmp" edits of the
// file under 2 s; add_province_scaffold (the carving of 3,000 pixels and its
// JSON, with a pending carving reserved) under 100 ms; it reads no cache.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bench/map/fixture.hpp"
#include "edits/src/apply_edits.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "map/src/mode_loaders.hpp"
#include "map/src/province_bitmap_ops.hpp"
#include "map/src/province_map.hpp"
#include "map/src/province_scaffold.hpp"

namespace {

using namespace rk::bench;
using namespace rk::gamefiles;
using namespace rk::map;

// A square brush stroke of side 45 (about 2,000 pixels) around the
// bitmap's centre, row-major as the map view sends it.
rk::edits::BmpOp brush_stroke(std::uint32_t width, std::uint32_t height, std::uint32_t shift, rk::edits::Rgb color) {
    rk::edits::Paint paint{{}, color};
    for (std::uint32_t y = height / 2; y < height / 2 + 45; ++y)
        for (std::uint32_t x = width / 2 + shift; x < width / 2 + shift + 45; ++x) paint.pixels.push_back(y * width + x);
    return {paint};
}

// The bitmap's bytes and its decoded province map.
struct BitmapBench {
    std::string bytes;
    std::shared_ptr<const ProvinceMap> map;
};

std::optional<BitmapBench> bitmap_bench(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return std::nullopt;
    auto bytes = read_layered_file(bench->context, "map/provinces.bmp");
    auto map = warm_province_map(state, bench->context);
    if (!ok_or_skip(state, bytes) || !map) return std::nullopt;
    return BitmapBench{std::move(*bytes), std::move(map)};
}

void time_bmp_ops(benchmark::State& state, std::string_view bytes, const std::vector<rk::edits::BmpOp>& ops) {
    for (auto _ : state) {
        auto out = apply_bmp_ops(bytes, ops);
        if (!ok_or_skip(state, out)) return;
        benchmark::DoNotOptimize(out);
    }
}

void BM_apply_bmp_paint(benchmark::State& state) {
    const auto bench = bitmap_bench(state);
    if (!bench) return;
    time_bmp_ops(state, bench->bytes, {brush_stroke(bench->map->width, bench->map->height, 0, {1, 2, 3})});
}

// Dissolves the province whose pixel count is nearest 3,000 into the colours
// around it.
void BM_apply_bmp_dissolve(benchmark::State& state) {
    const auto bench = bitmap_bench(state);
    if (!bench) return;
    const ProvinceMap* map = bench->map.get();
    std::map<std::uint32_t, std::uint32_t> counts;
    for (std::uint32_t id : map->ids) ++counts[id];
    std::uint32_t chosen = 0;
    std::uint32_t best = UINT32_MAX;
    for (const auto& [id, count] : counts) {
        const std::uint32_t off = count > 3000 ? count - 3000 : 3000 - count;
        if (id != UINT32_MAX && off < best) best = off, chosen = id;
    }
    auto color_at = [&](std::size_t p) {
        return rk::edits::Rgb{map->rgb[p * 3], map->rgb[p * 3 + 1], map->rgb[p * 3 + 2]};
    };
    rk::edits::Dissolve dissolve;
    const std::size_t first = std::find(map->ids.begin(), map->ids.end(), chosen) - map->ids.begin();
    dissolve.from = color_at(first);
    for (std::size_t p = 0; p + map->width < map->ids.size(); ++p) {
        for (std::size_t n : {p + 1, p + map->width}) {
            const bool edge = (map->ids[p] == chosen) != (map->ids[n] == chosen);
            const std::size_t other = map->ids[p] == chosen ? n : p;
            if (edge && std::find(dissolve.into.begin(), dissolve.into.end(), color_at(other)) == dissolve.into.end())
                dissolve.into.push_back(color_at(other));
        }
    }
    state.counters["pixels"] = counts[chosen];
    state.counters["targets"] = static_cast<double>(dissolve.into.size());
    time_bmp_ops(state, bench->bytes, {{dissolve}});
}

// A save of 50 brush strokes, each its own "provinceBmp" edit, into a
// scratch project folder.
void BM_save_50_bmp_edits(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    auto map = warm_province_map(state, bench->context);
    if (!map) return;
    std::vector<rk::edits::TypedEdit> edits;
    for (std::uint32_t i = 0; i < 50; ++i)
        edits.push_back({rk::edits::ProvinceBmp{
            "map/provinces.bmp", {brush_stroke(map->width, map->height, 10 * i, {static_cast<std::uint8_t>(i), 7, 9})}}});
    rk::edits::SaveWriters writers;
    writers.apply_bmp_ops = apply_bmp_ops;
    std::random_device random;
    const std::filesystem::path project =
        std::filesystem::temp_directory_path() / ("rk-bench-bmp-" + std::to_string(random()));
    for (auto _ : state) {
        auto saved = rk::edits::apply_edits_to_project(bench->context, project, edits, writers);
        if (!ok_or_skip(state, saved)) break;
    }
    std::error_code ec;
    std::filesystem::remove_all(project, ec);
}

// A carving out of the first province of the first area by key, as the map
// view sends it.
void BM_add_province_scaffold(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    const auto areas = load_area_provinces(bench->context);
    const auto first = std::min_element(areas.begin(), areas.end(),
                                        [](const auto& a, const auto& b) { return a.first < b.first; });
    if (first == areas.end()) {
        state.SkipWithError("the tree has no areas");
        return;
    }
    const std::uint32_t source = first->second.front();
    std::vector<std::uint32_t> pixels(3000);
    for (std::uint32_t i = 0; i < pixels.size(); ++i) pixels[i] = 5632 * (i / 60) + i % 60;
    const std::vector<ReservedProvince> reserved = {{100000, {1, 2, 3}}};
    for (auto _ : state) {
        auto carved = carve_new_province(bench->context, pixels, "Nordmark", source, reserved);
        if (!ok_or_skip(state, carved)) return;
        benchmark::DoNotOptimize(rk::Json(*carved).dump());
    }
}

BENCHMARK(BM_apply_bmp_paint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_apply_bmp_dissolve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_save_50_bmp_edits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_add_province_scaffold)->Unit(benchmark::kMillisecond);

}  // namespace
