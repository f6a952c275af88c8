// search_loc over the English localisation of a gen-install tree
// (installation and mod, about 60 MB at full scale): every call reads and
// scans every file. A blank query (every entry counts), a rare needle (a
// handful of hits) and a common one (hits on most pages of the files).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "gamefiles/tests/in_context.hpp"
#include "bench_install.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/loc_search.hpp"

namespace {

using namespace rk::gamefiles;

void run_search(benchmark::State& state, const char* query) {
    const auto root = rk::bench::required_bench_install(state);
    if (!root) return;
    const std::string game = ((*root) / "game").string();
    const std::string mod = ((*root) / "mod").string();
    std::uintmax_t bytes = 0;
    if (auto context = open_game_context(game, mod)) {
        for (const auto& file : list_localisation_files(*context, "_l_english.yml")) bytes += std::filesystem::file_size(file);
    }
    std::uint64_t total = 0;
    for (auto _ : state) {
        // As the command runs it: the context opened anew, a page of 100.
        auto page = rk::gamefiles::test::in_context(game, mod, search_localisation, query, 0, 100);
        if (!page) {
            state.SkipWithError(page.error().c_str());
            return;
        }
        total = page->total;
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["total"] = static_cast<double>(total);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_search_loc_blank(benchmark::State& state) { run_search(state, ""); }
void BM_search_loc_rare(benchmark::State& state) { run_search(state, "PROV1234"); }
void BM_search_loc_common(benchmark::State& state) { run_search(state, "the"); }

BENCHMARK(BM_search_loc_blank)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_search_loc_rare)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_search_loc_common)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
