// The PNG writer against libpng on the full-size political image (the
// gen-install tree named by RK_BENCH_INSTALL, at the default bookmark date):
// encode_png as the map images take it, the same bands on one thread, and
// libpng at level 1 without filters on one thread, the same deflate work
// done the common way. Run it as it is and under `taskset -c 0`: the writer
// must be no slower than libpng in either.
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <optional>
#include <vector>

#include "bench_install.hpp"
#include "gamedata/src/bookmarks.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "map/src/image_codec.hpp"
#include "map/src/map_image.hpp"
#include "map/src/map_modes.hpp"
#include "map/src/mode_colors.hpp"
#include "map/src/province_map.hpp"

namespace {

using namespace rk::map;

struct Picture {
    std::vector<std::uint8_t> rgb;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Painted once per run; nothing with the benchmark skipped.
const Picture* political_picture(benchmark::State& state) {
    static std::optional<Picture> picture;
    if (picture) return &*picture;
    auto context = rk::bench::bench_context(state);
    if (!context) return nullptr;
    auto date = rk::gamedata::resolve_view_date(*context, std::nullopt);
    if (!date) {
        state.SkipWithError(date.error().c_str());
        return nullptr;
    }
    auto map = cached_province_map(rk::gamefiles::cache_key(*context), *context);
    if (!map) {
        state.SkipWithError(map.error().c_str());
        return nullptr;
    }
    auto colors = mode_colors(*context, **map, "political", *date);
    if (!colors) {
        state.SkipWithError(colors.error().c_str());
        return nullptr;
    }
    picture = Picture{paint_map(**map, *colors), (*map)->width, (*map)->height};
    return &*picture;
}

// The split encode_png takes by itself, asked again on each call; the
// threads counter is the mean of what it was asked before each call.
void BM_encode_png_political(benchmark::State& state) {
    const Picture* picture = political_picture(state);
    if (!picture) return;
    const std::size_t row_bytes = std::size_t{picture->width} * 3;
    std::size_t bytes = 0;
    double threads = 0;
    for (auto _ : state) {
        threads += png_bands(row_bytes, picture->height).threads;
        auto png = encode_png(picture->rgb.data(), picture->width, picture->height, PixelLayout::Rgb8);
        if (!png) {
            state.SkipWithError(png.error().c_str());
            return;
        }
        bytes = png->size();
        benchmark::DoNotOptimize(png);
    }
    state.counters["bands"] = png_bands(row_bytes, picture->height).bands;
    state.counters["threads"] = benchmark::Counter(threads, benchmark::Counter::kAvgIterations);
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

// The same bands deflated in order by the calling thread.
void BM_encode_png_political_one_thread(benchmark::State& state) {
    const Picture* picture = political_picture(state);
    if (!picture) return;
    const PngBands split{png_bands(std::size_t{picture->width} * 3, picture->height).bands, 1};
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto png = encode_png(picture->rgb.data(), picture->width, picture->height, PixelLayout::Rgb8, split);
        if (!png) {
            state.SkipWithError(png.error().c_str());
            return;
        }
        bytes = png->size();
        benchmark::DoNotOptimize(png);
    }
    state.counters["bands"] = split.bands;
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

void append_to_vector(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void ignore_flush(png_structp) {}

// Between setjmp and any longjmp only trivially destructible locals live.
bool libpng_level1(const Picture& picture, std::vector<std::uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, append_to_vector, ignore_flush);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t stride = std::size_t{picture.width} * 3;
    for (std::uint32_t y = 0; y < picture.height; ++y) png_write_row(png, picture.rgb.data() + y * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

void BM_libpng_level1_political(benchmark::State& state) {
    const Picture* picture = political_picture(state);
    if (!picture) return;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> out;
        if (!libpng_level1(*picture, out)) {
            state.SkipWithError("libpng failed");
            return;
        }
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

double fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

}  // namespace

BENCHMARK(BM_encode_png_political)->Unit(benchmark::kMillisecond)->Repetitions(9)->ComputeStatistics("min", fastest);
BENCHMARK(BM_encode_png_political_one_thread)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_libpng_level1_political)->Unit(benchmark::kMillisecond)->Repetitions(9)->ComputeStatistics("min", fastest);

BENCHMARK_MAIN();
