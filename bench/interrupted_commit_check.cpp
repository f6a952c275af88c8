// What every command that reads a project pays before it runs: the check for
// a commit cut short (finish_interrupted_commit) on a folder that has none,
// beside read_project_text of a small file, the cheapest such command, for
// scale. Made in a temporary folder. Target: the check under 5 µs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "edits/src/journaled_commit.hpp"
#include "edits/src/project_files.hpp"
#include "gamefiles/src/game_context.hpp"

namespace {

namespace fs = std::filesystem;

struct CheckedProject {
    fs::path root;
    CheckedProject() {
        root = fs::temp_directory_path() / ("rk_bench_interrupted_commit_" + std::to_string(::getpid()));
        fs::create_directories(root / "game");
        fs::create_directories(root / "mod/history/provinces");
        std::ofstream(root / "mod/descriptor.mod") << "name = \"bench\"\n";
        std::ofstream(root / "mod/history/provinces/1 - Uppsala.txt") << "owner = SWE\n";
    }
    ~CheckedProject() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

const CheckedProject& project() {
    static const CheckedProject p;
    return p;
}

void BM_finish_interrupted_commit_with_none(benchmark::State& state) {
    const fs::path mod = project().root / "mod";
    for (auto _ : state) {
        auto checked = rk::edits::finish_interrupted_commit(mod);
        if (!checked) state.SkipWithError(checked.error().c_str());
        benchmark::DoNotOptimize(checked);
    }
}
BENCHMARK(BM_finish_interrupted_commit_with_none);

void BM_read_project_text_small_file(benchmark::State& state) {
    const fs::path& root = project().root;
    auto context = rk::gamefiles::open_game_context((root / "game").string(), (root / "mod").string());
    if (!context) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    for (auto _ : state) {
        auto text = rk::edits::read_project_text(*context, "history/provinces/1 - Uppsala.txt");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_read_project_text_small_file);

}  // namespace

BENCHMARK_MAIN();
