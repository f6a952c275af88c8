// diff_project_file of two 20,000-line files that differ in 50 places spread
// over the whole file, made in a temporary folder; also the same with the
// answer converted to JSON as the command does. Target: under 200 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "gamefiles/tests/in_context.hpp"
#include "edits/src/file_diff.hpp"

namespace {

namespace fs = std::filesystem;

// The tree is written once, on the first call of pair(), and both benchmarks read the same two
// files through diff_project_file. One times the diff alone, the other adds the JSON conversion
// and dump, so the gap between their figures is the cost of the answer's text. The folder goes
// when the program exits.
struct TempPair {
    fs::path root;
    TempPair() {
        // The process id keeps two runs at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("rk_bench_file_diff_" + std::to_string(::getpid()));
        fs::create_directories(root / "game/common");
        fs::create_directories(root / "mod/common");
        std::ofstream base(root / "game/common/big.txt");
        std::ofstream mod(root / "mod/common/big.txt");
        for (int i = 0; i < 20000; ++i) {
            // The name repeats every 997 lines but the value does not, so no two base lines are
            // equal.
            const std::string line = "\tstatement_" + std::to_string(i % 997) + " = value_" + std::to_string(i) + "\n";
            base << line;
            // Every 400th line changed: 50 places.
            mod << (i % 400 == 200 ? "\tchanged_" + std::to_string(i) + " = yes\n" : line);
        }
    }
    ~TempPair() {
        // With an error code, remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

TempPair& pair() {
    // Built before the timed loop starts, so writing the files is not measured.
    static TempPair temp;
    return temp;
}

void BM_file_diff_20000_lines(benchmark::State& state) {
    const TempPair& temp = pair();
    std::size_t lines = 0;
    for (auto _ : state) {
        auto diff = rk::gamefiles::test::in_context((temp.root / "game").string(), (temp.root / "mod").string(),
                                                    rk::edits::diff_project_file, "common/big.txt");
        if (!diff) {
            // SkipWithError does not leave the loop by itself, hence the return.
            state.SkipWithError(diff.error().c_str());
            return;
        }
        lines = diff->lines.size();
        benchmark::DoNotOptimize(diff->lines.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_file_diff_20000_lines_as_json(benchmark::State& state) {
    const TempPair& temp = pair();
    for (auto _ : state) {
        auto diff = rk::gamefiles::test::in_context((temp.root / "game").string(), (temp.root / "mod").string(),
                                                    rk::edits::diff_project_file, "common/big.txt");
        if (!diff) {
            state.SkipWithError(diff.error().c_str());
            return;
        }
        std::string text = rk::Json(*diff).dump();
        benchmark::DoNotOptimize(text.data());
    }
}

}  // namespace

BENCHMARK(BM_file_diff_20000_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_file_diff_20000_lines_as_json)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
