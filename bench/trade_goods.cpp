// The trade-goods commands on the gen-install tree named by RK_BENCH_INSTALL,
// each call reading everything again (only the localisation is cached), the
// answer converted to JSON text as the bridge sends it.
// Targets: get_trade_goods under 50 ms; prepare_trade_good_scaffold with a
// 40-frame strip of 64-pixel frames and two pending goods under 100 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench_install.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "map/src/icon_strips.hpp"
#include "trade/src/trade_good_scaffold.hpp"
#include "trade/src/trade_goods.hpp"

namespace {

namespace fs = std::filesystem;
using namespace rk::gamefiles;
using namespace rk::trade;
using rk::Json;

void BM_get_trade_goods(benchmark::State& state) {
    const auto context = rk::bench::bench_context(state);
    if (!context) return;
    cached_localisation(*context);
    std::size_t goods = 0;
    for (auto _ : state) {
        const auto loc = cached_localisation(*context);
        const std::string text = Json(load_trade_goods(*context, *loc)).dump();
        goods = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["json_bytes"] = static_cast<double>(goods);
}

// A mod holding only a strip of 40 frames of 64 pixels, over the generated
// installation; removed afterwards.
struct StripMod {
    fs::path root;
    StripMod() {
        std::string pattern = (fs::temp_directory_path() / "rk-bench-strip-XXXXXX").string();
        root = mkdtemp(pattern.data());
        const std::uint32_t side = 64, width = 40 * side;
        std::vector<std::uint8_t> pixels(std::size_t(width) * side * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
        auto dds = rk::map::encode_dds_bgra(pixels.data(), pixels.size(), width, side);
        fs::create_directories(root / "gfx/interface");
        std::ofstream(root / "gfx/interface/resources.dds", std::ios::binary)
            .write(reinterpret_cast<const char*>(dds->data()), static_cast<std::streamsize>(dds->size()));
    }
    ~StripMod() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void BM_prepare_trade_good_scaffold(benchmark::State& state) {
    const auto installation = rk::bench::bench_context(state, false);
    if (!installation) return;
    const StripMod mod;
    auto context = open_game_context(installation->install_root.string(), mod.root.string());
    if (!context) return state.SkipWithError(context.error().c_str());
    const std::vector<PendingGood> pending = {{{200, 10, 10}, "amber"}, {{10, 200, 10}, std::nullopt}};
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto scaffold = prepare_trade_good_files(*context, "Amber", pending);
        if (!scaffold) return state.SkipWithError(scaffold.error().c_str());
        const std::string text = trade_good_scaffold_json(*scaffold);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(BM_get_trade_goods)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_prepare_trade_good_scaffold)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
