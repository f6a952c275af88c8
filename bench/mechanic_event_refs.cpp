// find_mechanic_event_refs through its command row on the gen-install tree
// named by RK_BENCH_INSTALL (installation and mod): every events file read
// and scanned on each call, nothing kept between calls. Target: under 60 ms
// warm, the files in the page cache after the first call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_install.hpp"
#include "content/src/layered_scripts.hpp"
#include "mechanics/src/commands.hpp"

namespace {

using namespace rk;

// The namespace the first events file declares: a key with hits in many
// files, as an object that events start or end would have.
std::string declared_namespace(const gamefiles::GameContext& context) {
    for (const content::ScriptFolderFile& file : content::list_script_files(context, "events")) {
        Result<std::string> bytes = content::read_script_file(file);
        if (!bytes) continue;
        const std::size_t at = bytes->find("namespace = ");
        if (at == std::string::npos) continue;
        const std::size_t start = at + 12;
        const std::size_t end = bytes->find_first_of(" \t\r\n", start);
        return bytes->substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    return "";
}

void BM_find_mechanic_event_refs(benchmark::State& state) {
    const auto root = rk::bench::required_bench_install(state);
    const auto context = rk::bench::bench_context(state);
    if (!root || !context) return;
    const std::string key = declared_namespace(*context);
    if (key.empty()) {
        state.SkipWithError("no events file declares a namespace");
        return;
    }
    const core::CallArgs args = Json{
        {"installPath", (*root / "game").string()}, {"modPath", (*root / "mod").string()}, {"key", key}};
    core::CommandTable table;
    mechanics::register_mechanics_commands(table, edits::game_file_writers());
    rk::bench::BenchRow row(table, "find_mechanic_event_refs");
    std::size_t files = 0;
    if (auto first = row.run(args); !first) {
        state.SkipWithError(first.error().c_str());
        return;
    }
    for (auto _ : state) {
        auto answer = row.run(args);
        if (answer) files = std::get<Json>(*answer).size();
        benchmark::DoNotOptimize(answer);
    }
    state.counters["files"] = static_cast<double>(files);
    state.SetLabel("key " + key);
}

}  // namespace

// One call a repetition, so that the aggregates give the fastest and the
// median call.
BENCHMARK(BM_find_mechanic_event_refs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(25)
    ->ComputeStatistics("min", [](const std::vector<double>& runs) {
        return *std::min_element(runs.begin(), runs.end());
    });

BENCHMARK_MAIN();
