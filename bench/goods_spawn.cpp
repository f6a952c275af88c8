// The goods-spawn prediction on the gen-install tree named by
// RK_BENCH_INSTALL (installation and mod) at its default bookmark date, the
// localisation cached as an open project holds it, beside its floor in the
// same run.
// - get_goods_spawn_model cold (the first call after every cache is cleared,
//   so the history, the province map, the terrain and the adjacency are
//   read again) and warm (a hit of its memo cache);
// - get_mode_data of the trade-goods mode cold, the answer that shows it;
// - the floor: every file the prediction reads, read and parsed (the two
//   bitmaps read), each file one item of a fan-out over the cores as the
//   program reads them.
// Target: the model cold within 3x of the floor. Each figure is reported as
// min and median over its repetitions.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bench/map/fixture.hpp"
#include "content/src/layered_scripts.hpp"
#include "core/src/fan_out.hpp"
#include "core/src/text_decode.hpp"
#include "gamedata/src/definitions.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/src/northgate.hpp"
#include "map/src/commands.hpp"
#include "map/src/goods_spawn_model.hpp"
#include "trade/src/goods_spawn.hpp"
#include "trade/src/spawn_rules.hpp"

namespace {

using namespace rk::bench;
using namespace rk::gamefiles;
using rk::Result;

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

void BM_goods_spawn_model_cold(benchmark::State& s) { BM_get_goods_spawn_model(s, true); }
void BM_goods_spawn_model_warm(benchmark::State& s) { BM_get_goods_spawn_model(s, false); }

// The mode data of the trade-goods mode, the localisation cached.
void BM_trade_goods_mode_data_cold(benchmark::State& state) {
    const auto root = required_bench_install(state);
    const auto context = bench_context(state);
    if (!root || !context) return;
    rk::core::CommandTable table;
    rk::map::register_map_commands(table, rk::trade::compute_goods_spawn_model, {});
    BenchRow row(table, "get_mode_data");
    const rk::core::CallArgs args = rk::Json{
        {"installPath", (*root / "game").string()}, {"modPath", (*root / "mod").string()}, {"mode", "trade_goods"}};
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clear_all_caches();
        (void)cached_localisation(*context);
        state.ResumeTiming();
        auto answer = row.run(args);
        if (!answer) {
            state.SkipWithError(answer.error().c_str());
            return;
        }
        if (const auto* binary = std::get_if<rk::core::BinaryResponse>(&*answer)) bytes = binary->bytes().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["answer_bytes"] = static_cast<double>(bytes);
}

// The script folders, the single script files and the rest the prediction
// reads: the states' history, the chance rules, the groups; the map's size
// and water, the terrain's palette, the climates, the geography; the colour
// table and the two bitmaps.
constexpr std::string_view kFloorFolders[] = {"history/provinces", "common/tradegoods", "common/cultures",
                                              "common/religions"};
constexpr std::string_view kFloorScripts[] = {"map/default.map", "map/terrain.txt", "map/climate.txt",
                                              "map/area.txt",    "map/region.txt",  "map/superregion.txt",
                                              "map/continent.txt"};
constexpr std::string_view kFloorTable = "map/definition.csv";
constexpr std::string_view kFloorBitmaps[] = {"map/provinces.bmp", "map/terrain.bmp"};

// `with_maps` false leaves the colour table and the bitmaps out: the script
// files alone.
void measure_floor(benchmark::State& state, bool with_maps) {
    const auto context = bench_context(state);
    if (!context) return;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<rk::content::ScriptFolderFile> listed;
        for (std::string_view folder : kFloorFolders) {
            std::vector<rk::content::ScriptFolderFile> files = rk::content::list_script_files(*context, folder);
            listed.insert(listed.end(), files.begin(), files.end());
        }
        const std::size_t singles = std::size(kFloorScripts) + (with_maps ? 1 + std::size(kFloorBitmaps) : 0);
        std::vector<std::size_t> sizes(listed.size() + singles);
        rk::core::fan_out_items(sizes.size(), [&](std::size_t i) {
            if (i < listed.size()) {
                Result<std::string> text = rk::content::read_script_file(listed[i]);
                if (!text) return;
                sizes[i] = text->size();
                rk::content::ScriptFile parsed = rk::content::parse_script_file(listed[i], std::move(*text));
                benchmark::DoNotOptimize(parsed.entries.data());
                return;
            }
            const std::size_t single = i - listed.size();
            const std::string_view rel = single < std::size(kFloorScripts) ? kFloorScripts[single]
                                         : single == std::size(kFloorScripts)
                                             ? kFloorTable
                                             : kFloorBitmaps[single - std::size(kFloorScripts) - 1];
            Result<std::string> text = read_layered_file(*context, rel);
            if (!text) return;
            sizes[i] = text->size();
            if (single < std::size(kFloorScripts)) {
                rk::core::decode_utf8_lossy_in_place(*text);
                auto parsed = parse_script(*text);
                benchmark::DoNotOptimize(parsed);
            } else if (single == std::size(kFloorScripts)) {
                rk::core::decode_utf8_lossy_in_place(*text);
                auto rows = rk::gamedata::parse_definitions(*text);
                benchmark::DoNotOptimize(rows.data());
            } else {
                benchmark::DoNotOptimize(text->data());
            }
        });
        bytes = 0;
        for (std::size_t size : sizes) bytes += size;
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_goods_spawn_floor(benchmark::State& s) { measure_floor(s, true); }
void BM_goods_spawn_floor_scripts(benchmark::State& s) { measure_floor(s, false); }

}  // namespace

RK_REPEATED_BENCH(BM_goods_spawn_floor, 9);
RK_REPEATED_BENCH(BM_goods_spawn_floor_scripts, 9);
RK_REPEATED_BENCH(BM_goods_spawn_model_cold, 9);
RK_REPEATED_BENCH(BM_trade_goods_mode_data_cold, 9);
RK_REPEATED_BENCH(BM_goods_spawn_model_warm, 9);

BENCHMARK_MAIN();
