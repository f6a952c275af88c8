// search_project_files over every text file of the game: the gen-install
// tree named by RK_BENCH_INSTALL (installation and mod) for a rare needle, a
// needle outside ASCII (no byte piece to skip files by: every file that is
// not plain ASCII is decoded) and a common one (the count stops at its cap),
// warm and cold (the tree's pages dropped from the system's file cache and
// the memo caches cleared before each call); and a temporary installation of
// 30,000 text files (about 90 MB) for the size of a real game. Targets: under
// 0.5 s on the gen-install tree, under 1.5 s on the 30,000 files.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "gamefiles/tests/in_context.hpp"
#include "bench_install.hpp"
#include "edits/src/project_search.hpp"
#include "gamefiles/src/memo_cache.hpp"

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

// Asks the system to drop the tree's file pages, as after a reboot.
void drop_file_cache(const fs::path& root) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY);
        if (fd < 0) continue;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

void run(benchmark::State& state, const fs::path& root, const char* needle = "The_Rare_Needle", bool cold = false) {
    std::uint64_t total = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            drop_file_cache(root);
            rk::gamefiles::clear_all_caches();
            state.ResumeTiming();
        }
        auto page = rk::gamefiles::test::in_context((root / "game").string(), (root / "mod").string(),
                                                    rk::edits::search_project_files, needle, "base_mod",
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

// Needles by the benchmark's argument.
constexpr const char* kNeedles[] = {"The_Rare_Needle", "\xC3\xB6", "= yes"};

void BM_search_project_gen_install(benchmark::State& state) {
    const auto given = rk::bench::required_bench_install(state);
    if (!given) return;
    run(state, *given, kNeedles[state.range(0)]);
}

void BM_search_project_gen_install_cold(benchmark::State& state) {
    const auto given = rk::bench::required_bench_install(state);
    if (!given) return;
    run(state, *given, kNeedles[state.range(0)], true);
}

void BM_search_project_30000_files(benchmark::State& state) {
    // Made once: the benchmark runner calls this function more than once.
    static std::optional<TempInstall> temp;
    if (!temp) temp.emplace();
    run(state, temp->root);
}

}  // namespace

BENCHMARK(BM_search_project_gen_install)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_search_project_gen_install_cold)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_search_project_30000_files)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
