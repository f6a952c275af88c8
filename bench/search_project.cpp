// search_project_files for a rare needle over every text file of the game:
// the gen-install tree named by RK_BENCH_INSTALL (installation and mod), and
// a temporary installation of 30,000 text files (about 90 MB) for the size
// of a real game. Target: under 1.5 s.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "gamefiles/tests/in_context.hpp"
#include "bench_install.hpp"
#include "edits/src/project_search.hpp"

namespace {

namespace fs = std::filesystem;

// The temporary tree, removed when the program ends.
struct TempInstall {
    fs::path root;
    TempInstall() {
        root = fs::temp_directory_path() / ("rk_bench_search_project_" + std::to_string(::getpid()));
        std::string body;
        for (int line = 0; line < 120; ++line)
            body += "\tadd_core = SWE # a line of ordinary script text " + std::to_string(line) + "\n";
        for (int i = 0; i < 30000; ++i) {
            const fs::path folder = root / "game/common" / ("folder_" + std::to_string(i % 60));
            if (i < 60) fs::create_directories(folder);
            std::ofstream(folder / ("file_" + std::to_string(i) + ".txt")) << "block_" << i << " = {\n" << body << "}\n";
        }
        fs::create_directories(root / "mod/common/folder_0");
        std::ofstream(root / "mod/common/folder_0/file_0.txt") << "the_rare_needle_sits_here = yes\n";
    }
    ~TempInstall() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void run(benchmark::State& state, const fs::path& root) {
    std::uint64_t total = 0;
    for (auto _ : state) {
        auto page = rk::gamefiles::test::in_context((root / "game").string(), (root / "mod").string(),
                                                    rk::edits::search_project_files, "The_Rare_Needle", "base_mod",
                                                    std::optional<std::string>{}, 0, 200);
        if (!page) {
            state.SkipWithError(page.error().c_str());
            return;
        }
        total = page->total;
        benchmark::DoNotOptimize(page->hits.data());
    }
    state.counters["hits"] = static_cast<double>(total);
}

void BM_search_project_gen_install(benchmark::State& state) {
    const auto given = rk::bench::required_bench_install(state);
    if (!given) return;
    run(state, *given);
}

void BM_search_project_30000_files(benchmark::State& state) {
    // Made once: the benchmark runner calls this function more than once.
    static std::optional<TempInstall> temp;
    if (!temp) temp.emplace();
    run(state, temp->root);
}

}  // namespace

BENCHMARK(BM_search_project_gen_install)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_search_project_30000_files)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
