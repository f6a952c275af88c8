// list_project_changes of a mod of 2,000 files (half of them shadowing an
// installation file, one replace_path of a folder of 3,000 files), made in a
// temporary folder over the installation of the gen-install tree named by
// RK_BENCH_INSTALL, or over a temporary one. Target: under 300 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "gamefiles/tests/in_context.hpp"
#include "bench_install.hpp"
#include "edits/src/project_changes.hpp"

namespace {

namespace fs = std::filesystem;

struct TempProject {
    fs::path root;
    TempProject() {
        root = fs::temp_directory_path() / ("rk_bench_project_changes_" + std::to_string(::getpid()));
        for (int i = 0; i < 3000; ++i) {
            const fs::path folder = root / "game/history/provinces" / std::to_string(i % 10);
            if (i < 10) fs::create_directories(folder);
            std::ofstream(folder / (std::to_string(i) + ".txt")) << "owner = SWE\n";
        }
        for (int i = 0; i < 1000; ++i) {
            const fs::path folder = root / "game/common/things" / std::to_string(i % 20);
            if (i < 20) fs::create_directories(folder);
            std::ofstream(folder / (std::to_string(i) + ".txt")) << "thing = yes\n";
        }
        std::ofstream(root / "mod_descriptor") << "name = \"bench\"\nreplace_path = \"history/provinces\"\n";
        // 1,000 files that shadow the installation's, 1,000 new ones.
        for (int i = 0; i < 2000; ++i) {
            const fs::path folder = root / "mod/common/things" / std::to_string(i % 20);
            if (i < 20) fs::create_directories(folder);
            std::ofstream(folder / (std::to_string(i) + ".txt")) << "thing = no\n";
        }
        fs::rename(root / "mod_descriptor", root / "mod/descriptor.mod");
    }
    ~TempProject() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void BM_project_changes_2000(benchmark::State& state) {
    static std::optional<TempProject> temp;
    if (!temp) temp.emplace();
    // The gen-install installation when given; the project is always the
    // temporary one of 2,000 files.
    const auto given = rk::bench::bench_install();
    const fs::path game = given ? *given / "game" : temp->root / "game";
    std::size_t files = 0;
    for (auto _ : state) {
        auto changes = rk::gamefiles::test::in_context(game.string(), (temp->root / "mod").string(), rk::edits::list_project_changes);
        if (!changes) {
            state.SkipWithError(changes.error().c_str());
            return;
        }
        files = changes->files.size();
        benchmark::DoNotOptimize(changes->hidden.data());
    }
    state.counters["files"] = static_cast<double>(files);
}

}  // namespace

BENCHMARK(BM_project_changes_2000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
