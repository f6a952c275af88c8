// get_mechanics through its command row on the gen-install tree named by
// RK_BENCH_INSTALL (installation and mod), its answer written as JSON text.
// Targets: with the localisation cached and the files in the page cache,
// event_modifiers under 60 ms and idea_groups under 40 ms; cold, the first
// call after every cache is cleared (the localisation's load included),
// under 900 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_install.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "mechanics/src/commands.hpp"

namespace {

using namespace rk;

void measure(benchmark::State& state, const char* family) {
    const auto root = rk::bench::required_bench_install(state);
    if (!root) return;
    const bool cold = state.range(0) != 0;
    core::CommandTable table;
    mechanics::register_mechanics_commands(table, edits::game_file_writers());
    rk::bench::BenchRow row(table, "get_mechanics");
    const core::CallArgs args =
        Json{{"installPath", (*root / "game").string()}, {"modPath", (*root / "mod").string()}, {"family", family}};
    if (auto first = row.run(args); !first) {
        state.SkipWithError(first.error().c_str());
        return;
    }
    std::size_t objects = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            gamefiles::clear_all_caches();
            state.ResumeTiming();
        }
        auto answer = row.run(args);
        if (!answer) {
            state.SkipWithError(answer.error().c_str());
            return;
        }
        const std::string& text = std::get<core::JsonText>(*answer).text;
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    if (auto last = row.run(args)) objects = Json::parse(std::get<core::JsonText>(*last).text)["objects"].size();
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["json_bytes"] = static_cast<double>(bytes);
}

void BM_get_mechanics_event_modifiers(benchmark::State& state) { measure(state, "event_modifiers"); }
void BM_get_mechanics_idea_groups(benchmark::State& state) { measure(state, "idea_groups"); }

}  // namespace

// Argument 0: localisation cached; 1: cold.
BENCHMARK(BM_get_mechanics_event_modifiers)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(10);
BENCHMARK(BM_get_mechanics_idea_groups)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(10);
BENCHMARK_MAIN();
