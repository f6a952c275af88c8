// list_layered_dir of a folder of 5,000 files (installation and mod merged):
// history/provinces of the gen-install tree named by RK_BENCH_INSTALL, or,
// without one, a temporary installation of 5,000 files under a mod of 200.
// Target: under 20 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "bench_install.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/layered_files.hpp"

namespace {

namespace fs = std::filesystem;
using namespace rk::gamefiles;

// The temporary tree, removed when the program ends.
struct TempInstall {
    fs::path root;
    TempInstall() {
        root = fs::temp_directory_path() / ("rk_bench_layered_dir_" + std::to_string(::getpid()));
        fs::create_directories(root / "game/history/provinces");
        fs::create_directories(root / "mod/history/provinces");
        for (int i = 1; i <= 5000; ++i) {
            std::ofstream(root / "game/history/provinces" / (std::to_string(i) + " - Province.txt")) << "owner = AAA\n";
        }
        for (int i = 1; i <= 200; ++i) {
            std::ofstream(root / "mod/history/provinces" / (std::to_string(i * 7) + " - Province.txt")) << "owner = BBB\n";
        }
    }
    ~TempInstall() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void BM_list_layered_dir_5000(benchmark::State& state) {
    // Made once: the benchmark runner calls this function more than once.
    static std::optional<TempInstall> temp;
    fs::path root;
    if (const auto given = rk::bench::bench_install()) {
        root = *given;
    } else {
        if (!temp) temp.emplace();
        root = temp->root;
    }
    auto context = open_game_context((root / "game").string(), (root / "mod").string());
    if (!context) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    std::size_t entries = 0;
    for (auto _ : state) {
        auto listed = list_layered_dir(*context, "history/provinces");
        entries = listed.size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["entries"] = static_cast<double>(entries);
}

BENCHMARK(BM_list_layered_dir_5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
