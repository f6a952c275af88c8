// Flags, icons and sprites: convert_flag of a 2000x2000 PNG (no tree needed)
// under 300 ms; on the gen-install tree named by RK_BENCH_INSTALL,
// get_icon_atlas of the 6,272 x 64 trade-goods strip under 30 ms, import_icon
// of a 256 x 256 PNG into it (its JSON text included) under 100 ms,
// get_modifier_icon under 5 ms; over the generated interface folder,
// get_sprite_index (read_sprite_index and its JSON) under 50 ms, get_sprite of
// the 512x512 BC3 texture (the index read included) under 20 ms, decode_dds
// of the 2048x2048 BC3 texture under 30 ms.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "bench/bench_install.hpp"
#include "bench/map/fixture.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "map/src/country_flags.hpp"
#include "map/src/dds_decoder.hpp"
#include "map/src/icon_atlas.hpp"
#include "map/src/icon_import.hpp"
#include "map/src/image_codec.hpp"
#include "map/src/modifier_icons.hpp"
#include "map/src/sprite_index.hpp"
#include "map/src/sprite_texture.hpp"

namespace {

using namespace rk::bench;
using namespace rk::gamefiles;
using namespace rk::map;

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

BENCHMARK(BM_convert_flag_2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_icon_atlas_trade_goods)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_import_icon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_modifier_icon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_sprite_index)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_sprite_bc3_512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_decode_dds_bc3_2048)->Unit(benchmark::kMillisecond);

}  // namespace
