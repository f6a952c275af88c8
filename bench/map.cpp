// The map library on the gen-install tree named by RK_BENCH_INSTALL
// (installation and mod), at the default bookmark date.
// Targets: decoding the 24-bit 5632x2048 provinces.bmp under 100 ms,
// load_province_map under 200 ms, province_id_raster (get_province_ids)
// under 30 ms, province adjacency under 150 ms, the coastal scan under 100 ms,
// load_terrain_map under 60 ms; every mode's image with warm inputs and a cold
// image cache, PNG included, under 150 ms; a cached image under 5 ms; the
// first political image with every cache cold under 1 s; build_mode_data with
// encode_mode_data under 50 ms for every mode; the peak resident memory after
// all 17 images under 300 MB; get_province_political (rows and their JSON)
// under 100 ms and get_province_shadowed_keys under 50 ms with the history
// cache warm; convert_flag of a 2000x2000 PNG (no tree needed) under 300 ms.
// The province bitmap rewriter on the full bitmap: one paint under 150 ms,
// dissolving a province of about 3,000 pixels under 200 ms, a save of 50
// "provinceBmp" edits of the file under 2 s. get_adjacencies (rows and their
// JSON) and validate_adjacencies (rows read from JSON, coastal set warm) of the
// 1,000-row table under 20 ms each, apply_csv_rewrite of it under 5 ms.
// add_province_scaffold (the carving of 3,000 pixels and its JSON, with a
// pending carving reserved) under 100 ms; it reads no cache.
// get_color_pools (both pools and their JSON) under 20 ms; get_province_names
// of the longest province-names file under 10 ms; get_province_name_assignments
// over the 1,000 files, localisation cache warm, under 100 ms.
// get_icon_atlas of the 6,272 x 64 trade-goods strip under 30 ms, import_icon
// of a 256 x 256 PNG into it (its JSON text included) under 100 ms,
// get_modifier_icon under 5 ms.
// Over the generated interface folder: get_sprite_index (read_sprite_index
// and its JSON) under 50 ms, get_sprite of the 512x512 BC3 texture (the index
// read included) under 20 ms, decode_dds of the 2048x2048 BC3 texture under
// 30 ms.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bench_install.hpp"
#include "core/src/arg_decode.hpp"
#include "edits/src/apply_edits.hpp"
#include "gamedata/src/bookmarks.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/src/province_history_index.hpp"
#include "map/src/adjacency_checks.hpp"
#include "map/src/adjacency_rewrite.hpp"
#include "map/src/adjacency_table.hpp"
#include "map/src/climate_lists.hpp"
#include "map/src/color_pools.hpp"
#include "map/src/coastal_provinces.hpp"
#include "map/src/country_flags.hpp"
#include "map/src/dds_decoder.hpp"
#include "map/src/effective_terrain.hpp"
#include "map/src/geo_network.hpp"
#include "map/src/icon_atlas.hpp"
#include "map/src/icon_import.hpp"
#include "map/src/image_codec.hpp"
#include "map/src/map_image.hpp"
#include "map/src/map_modes.hpp"
#include "map/src/mode_data.hpp"
#include "map/src/mode_loaders.hpp"
#include "map/src/modifier_icons.hpp"
#include "map/src/province_adjacency.hpp"
#include "map/src/province_bitmap_ops.hpp"
#include "map/src/province_map.hpp"
#include "map/src/province_names.hpp"
#include "map/src/province_political.hpp"
#include "map/src/province_scaffold.hpp"
#include "map/src/shadowed_history_keys.hpp"
#include "map/src/sprite_index.hpp"
#include "map/src/sprite_texture.hpp"
#include "map/src/terrain_map.hpp"

namespace {

using namespace rk::gamefiles;
using namespace rk::map;
using rk::bench::bench_context;

// The context with its view date, or nothing with the benchmark skipped.
struct MapBench {
    GameContext context;
    GameDate date;
};

std::optional<MapBench> map_bench(benchmark::State& state) {
    auto context = bench_context(state);
    if (!context) return std::nullopt;
    auto date = rk::gamedata::resolve_view_date(*context, std::nullopt);
    if (!date) {
        state.SkipWithError(date.error().c_str());
        return std::nullopt;
    }
    return MapBench{std::move(*context), *date};
}

// A failed step ends the benchmark with its message; true when it succeeded.
template <class T>
bool ok_or_skip(benchmark::State& state, const rk::Result<T>& result) {
    if (!result) state.SkipWithError(result.error().c_str());
    return result.ok();
}

std::shared_ptr<const ProvinceMap> warm_province_map(benchmark::State& state, const GameContext& context) {
    auto map = cached_province_map(cache_key(context), context);
    if (!ok_or_skip(state, map)) return nullptr;
    return *map;
}

void BM_decode_provinces_bmp(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    for (auto _ : state) {
        auto bytes = read_layered_file(bench->context, "map/provinces.bmp");
        if (!ok_or_skip(state, bytes)) return;
        auto image = decode_image_as(*bytes, ImageFormat::Bmp, PixelLayout::Rgb8);
        if (!ok_or_skip(state, image)) return;
        benchmark::DoNotOptimize(image);
    }
}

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
    const auto map = warm_province_map(state, bench->context);
    if (!map) return;
    std::size_t provinces = 0;
    for (auto _ : state) {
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
        auto terrain = load_terrain_map(bench->context, *map);
        if (!ok_or_skip(state, terrain)) return;
        classes = terrain->classes.size();
        benchmark::DoNotOptimize(terrain);
    }
    state.counters["classes"] = static_cast<double>(classes);
}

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

void BM_get_province_political(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    cached_province_history_files(cache_key(bench->context), bench->context);
    std::size_t rows = 0;
    for (auto _ : state) {
        const rk::Json answer = load_province_political(bench->context, bench->date);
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
        const rk::Json answer = shadowed_keys_json(load_shadowed_history_keys(bench->context, bench->date));
        provinces = answer.size();
        benchmark::DoNotOptimize(answer);
    }
    state.counters["provinces"] = static_cast<double>(provinces);
}

// The localisation and the other caches warm from the first call; the
// culture mode without the user's colours, which live in the settings store.
void BM_mode_data(benchmark::State& state, std::string_view mode) {
    const auto bench = map_bench(state);
    if (!bench) return;
    const SharedLocMap loc = cached_localisation(bench->context);
    const std::map<std::string, Rgb> overrides;
    if (!ok_or_skip(state, build_mode_data(bench->context, *loc, mode, overrides, bench->date))) return;
    std::size_t answer_bytes = 0;
    for (auto _ : state) {
        auto data = build_mode_data(bench->context, *loc, mode, overrides, bench->date);
        if (!ok_or_skip(state, data)) return;
        std::vector<std::uint8_t> bytes = encode_mode_data(*data);
        answer_bytes = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["answer_bytes"] = static_cast<double>(answer_bytes);
}

// A field of /proc/self/status in MiB ("VmHWM", "VmRSS"); 0 when absent.
double status_mib(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) != 0 || line.size() <= field.size() || line[field.size()] != ':') continue;
        return std::stod(line.substr(field.size() + 1)) / 1024.0;  // the kernel writes kB
    }
    return 0;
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
    state.counters["VmHWM_MiB"] = status_mib("VmHWM");
    state.counters["VmRSS_MiB"] = status_mib("VmRSS");
}

// A photo-like square PNG (smooth gradients with fine noise, so it holds
// about as many bytes as a real one) in a temporary folder removed at the
// end of the benchmark.
struct PhotoFile {
    std::string folder;
    std::string path;
    PhotoFile(const PhotoFile&) = delete;
    PhotoFile& operator=(const PhotoFile&) = delete;
    PhotoFile() = default;
    ~PhotoFile() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
};

// Nothing, with the benchmark skipped, when it cannot be written.
std::unique_ptr<PhotoFile> write_photo(benchmark::State& state, std::uint32_t side) {
    std::vector<std::uint8_t> rgb(std::size_t(side) * side * 3);
    std::uint32_t noise = 12345;
    for (std::uint32_t y = 0; y < side; ++y)
        for (std::uint32_t x = 0; x < side; ++x) {
            noise = noise * 1664525u + 1013904223u;
            std::uint8_t* p = &rgb[(std::size_t(y) * side + x) * 3];
            p[0] = static_cast<std::uint8_t>(x * 255 / side + (noise >> 28));
            p[1] = static_cast<std::uint8_t>(y * 255 / side + (noise >> 24 & 15));
            p[2] = static_cast<std::uint8_t>((x + y) * 127 / side);
        }
    auto png = encode_png(rgb.data(), side, side, PixelLayout::Rgb8);
    if (!ok_or_skip(state, png)) return nullptr;
    auto file = std::make_unique<PhotoFile>();
    file->folder = (std::filesystem::temp_directory_path() / "rk-bench-photo-XXXXXX").string();
    if (!mkdtemp(file->folder.data())) {
        file->folder.clear();
        state.SkipWithError("could not create a temporary folder");
        return nullptr;
    }
    file->path = file->folder + "/picture.png";
    std::ofstream(file->path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    return file;
}

void BM_convert_flag_2000(benchmark::State& state) {
    const auto photo = write_photo(state, 2000);
    if (!photo) return;
    for (auto _ : state) {
        auto flag = convert_flag_image(photo->path);
        if (!ok_or_skip(state, flag)) break;
        benchmark::DoNotOptimize(flag);
    }
}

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

void BM_get_adjacencies(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    std::size_t rows = 0;
    for (auto _ : state) {
        auto list = read_adjacency_list(bench->context);
        if (!ok_or_skip(state, list)) return;
        rows = list->rows.size();
        benchmark::DoNotOptimize(rk::Json(*list).dump());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The commands' work with the localisation and the province map warm, as
// they are after the first call; the answer converted to JSON text.
void BM_get_effective_terrain(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench || !warm_province_map(state, bench->context)) return;
    const SharedLocMap loc = cached_localisation(bench->context);
    std::size_t rows = 0;
    for (auto _ : state) {
        auto terrain = load_effective_terrain(bench->context, *loc);
        if (!ok_or_skip(state, terrain)) return;
        rows = terrain->provinces.size();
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

void BM_validate_adjacencies(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    auto list = read_adjacency_list(bench->context);
    if (!ok_or_skip(state, list) || !ok_or_skip(state, cached_coastal_provinces(cache_key(bench->context), bench->context)))
        return;
    const rk::Json sent = list->rows;
    std::size_t issues = 0;
    for (auto _ : state) {
        auto rows = rk::core::decode_arg<std::vector<AdjRow>>(sent);
        if (!ok_or_skip(state, rows)) return;
        auto found = run_adjacency_checks(bench->context, *rows);
        if (!ok_or_skip(state, found)) return;
        issues = found->size();
        benchmark::DoNotOptimize(rk::Json(*found).dump());
    }
    state.counters["rows"] = static_cast<double>(list->rows.size());
    state.counters["issues"] = static_cast<double>(issues);
}

// The mod's CRLF table with every row kept but one changed and one added.
void BM_apply_csv_rewrite(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    auto text = read_layered_file(bench->context, "map/adjacencies.csv");
    if (!ok_or_skip(state, text)) return;
    std::vector<rk::edits::RowInput> rows;
    for (const AdjRow& r : load_adjacencies(*text)) rows.push_back({r, rows.size()});
    if (rows.empty()) {
        state.SkipWithError("map/adjacencies.csv has no rows");
        return;
    }
    rows[rows.size() / 2].comment = "changed";
    rows.push_back({AdjRow{1, 2, "land", -1, -1, -1, -1, -1, "new"}, std::nullopt});
    for (auto _ : state) benchmark::DoNotOptimize(apply_csv_rewrite(*text, rows));
    state.counters["rows"] = static_cast<double>(rows.size());
    state.counters["bytes"] = static_cast<double>(text->size());
}

void BM_get_color_pools(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    std::size_t colors = 0;
    for (auto _ : state) {
        const ColorPools pools = load_color_pools(bench->context);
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
        const std::uintmax_t size = std::filesystem::file_size(file.path, ec);
        if (ec || size <= largest || file.name.size() < 4) continue;
        largest = size;
        key = file.name.substr(0, file.name.size() - 4);
    }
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
        const std::vector<ProvinceNameAssignment> found = load_name_assignments(bench->context, *loc, 100);
        rows = found.size();
        benchmark::DoNotOptimize(rk::Json(found).dump());
    }
    state.counters["files"] = static_cast<double>(files);
    state.counters["rows"] = static_cast<double>(rows);
}

void register_mode_benchmarks() {
    for (const MapMode& mode : map_modes()) {
        const std::string name(mode.id);
        benchmark::RegisterBenchmark(("BM_render_cold_image/" + name).c_str(), BM_render_mode_cold_image, mode.id)
            ->Unit(benchmark::kMillisecond);
    }
    for (const MapMode& mode : map_modes()) {
        const std::string name(mode.id);
        benchmark::RegisterBenchmark(("BM_mode_data/" + name).c_str(), BM_mode_data, mode.id)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_peak_memory_after_all_modes", BM_peak_memory_after_all_modes)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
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

// The 6,272 x 64 trade-goods strip; the mod's copy is DXT5, so the
// installation's is read as well.
void BM_get_icon_atlas_trade_goods(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    for (auto _ : state) {
        auto atlas = build_icon_atlas(bench->context, "trade_goods");
        if (!ok_or_skip(state, atlas)) return;
        benchmark::DoNotOptimize(atlas);
    }
}

// A 256 x 256 picture into a frame past the end of the trade-goods strip
// (the mod's DXT5 copy), with the answer's JSON text.
void BM_import_icon(benchmark::State& state) {
    const auto root = rk::bench::required_bench_install(state);
    if (!root) return;
    const auto photo = write_photo(state, 256);
    if (!photo) return;
    const IconImportRequest request{(*root / "game").string(), (*root / "mod").string(), "trade_goods", 100,
                                    photo->path, std::nullopt};
    for (auto _ : state) {
        auto icon = import_icon_frame(request);
        if (!ok_or_skip(state, icon)) return;
        benchmark::DoNotOptimize(imported_icon_json(*icon));
    }
}

void BM_get_modifier_icon(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    for (auto _ : state) {
        auto png = load_modifier_icon(bench->context, "Advisor_Cost");
        if (!ok_or_skip(state, png)) return;
        benchmark::DoNotOptimize(png);
    }
}

void BM_get_sprite_index(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    for (auto _ : state) {
        std::vector<SpriteEntry> sprites = list_sprites(*context, std::nullopt);
        if (sprites.empty()) {
            state.SkipWithError("the tree defines no sprites");
            return;
        }
        benchmark::DoNotOptimize(rk::Json(sprites).dump());
    }
}

void BM_get_sprite_bc3_512(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    for (auto _ : state) {
        auto png = load_sprite_png(*context, "GFX_bench_512_bc3");
        if (!ok_or_skip(state, png)) return;
        benchmark::DoNotOptimize(png);
    }
}

void BM_decode_dds_bc3_2048(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    const auto dds = read_layered_file(*context, "gfx/interface/bench_2048_bc3.dds");
    if (!ok_or_skip(state, dds)) return;
    for (auto _ : state) {
        auto image = decode_dds(*dds);
        if (!ok_or_skip(state, image)) return;
        benchmark::DoNotOptimize(image);
    }
}

BENCHMARK(BM_decode_provinces_bmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_province_map)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_province_id_raster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_compute_province_adjacency)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_find_coastal_provinces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_terrain_map)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_render_map_mode_cached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_province_political)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_province_shadowed_keys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_render_political_all_cold)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_convert_flag_2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_apply_bmp_paint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_apply_bmp_dissolve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_save_50_bmp_edits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_adjacencies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_validate_adjacencies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_effective_terrain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_climate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_geo_network)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_apply_csv_rewrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_add_province_scaffold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_color_pools)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_province_names)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_province_name_assignments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_icon_atlas_trade_goods)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_import_icon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_modifier_icon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_sprite_index)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_sprite_bc3_512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_decode_dds_bc3_2048)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    register_mode_benchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
