// evaluate_series_potential cold on one missions file of 1, 2, 4 and 8 MB
// of series with potential blocks, in a small installation of its own that
// the bench writes to a temporary folder: the time grows with the bytes (a
// search from the file's start for each series made it quadratic). The
// lists' peak memory is measured with the other readers' (reader_memory).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "bench_install.hpp"
#include "content/src/commands.hpp"
#include "core/src/command_table.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "script_blocks.hpp"

namespace {

using namespace rk;
namespace fs = std::filesystem;

// The installations of the missions files, written at the first use and
// removed when the run ends.
std::optional<fs::path> g_tree;

const fs::path& memory_tree() {
    if (g_tree) return *g_tree;
    std::string pattern = (fs::temp_directory_path() / "rk-content-memory-XXXXXX").string();
    const fs::path made = mkdtemp(pattern.data());
    const auto write = [&](const char* rel, const std::string& text) {
        fs::create_directories((made / rel).parent_path());
        std::ofstream(made / rel, std::ios::binary) << text;
    };
    for (int mb : {1, 2, 4, 8}) {
        const std::string game = "series_" + std::to_string(mb) + "/missions/big.txt";
        write(game.c_str(), bench::sized_text("", bench::series_block, "", static_cast<std::size_t>(mb) << 20));
    }
    return g_tree.emplace(made);
}

void BM_series_potential_one_file_cold(benchmark::State& state) {
    const fs::path& root = memory_tree();
    core::CommandTable table;
    content::register_content_commands(table);
    rk::bench::BenchRow row(table, "evaluate_series_potential");
    const fs::path game = root / ("series_" + std::to_string(state.range(0)));
    const core::CallArgs args = Json{{"installPath", game.string()}, {"date", "1444.11.11"}};
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gamefiles::clear_all_caches();
        state.ResumeTiming();
        auto answer = row.run(args);
        if (!answer) {
            state.SkipWithError(answer.error().c_str());
            return;
        }
        rows = std::get<Json>(*answer).size();
    }
    state.counters["series"] = static_cast<double>(rows);
    state.counters["file_MiB"] = static_cast<double>(fs::file_size(game / "missions/big.txt")) / (1 << 20);
}

}  // namespace

BENCHMARK(BM_series_potential_one_file_cold)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(3);
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    if (g_tree) fs::remove_all(*g_tree, ignored);
    return 0;
}
