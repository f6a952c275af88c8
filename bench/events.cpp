// Events and on-action hooks through their command rows on the gen-install
// tree named by RK_BENCH_INSTALL (installation and mod). Targets, warm (the
// localisation and the views' records cached): get_events under 1 s,
// find_event_references (its three folders read afresh) under 1.5 s,
// get_on_actions under 300 ms. The cold figures are the first call after
// every cache is cleared, the localisation's load included.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_install.hpp"
#include "content/src/commands.hpp"
#include "content/src/on_actions.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"

namespace {

using namespace rk;

// The arguments of the tree, with `extra` merged in.
std::optional<core::CallArgs> tree_args(benchmark::State& state, const Json& extra = Json::object()) {
    const auto root = rk::bench::required_bench_install(state);
    if (!root) return std::nullopt;
    Json args = {{"installPath", (*root / "game").string()}, {"modPath", (*root / "mod").string()}};
    args.update(extra);
    return args;
}

// An id some hook fires, so that the search finds calls and hooks alike.
std::string fired_id(benchmark::State& state) {
    const auto context = rk::bench::bench_context(state);
    if (!context) return "";
    for (const content::OnActionHook& hook : content::read_on_actions(*context)) {
        if (!hook.events.empty()) return hook.events.front();
    }
    return "";
}

void measure(benchmark::State& state, const char* command, const core::CallArgs& args, bool cold) {
    core::CommandTable table;
    content::register_content_commands(table);
    rk::bench::BenchRow row(table, command);
    std::size_t listed = 0;
    if (auto first = row.run(args); !first) {
        state.SkipWithError(first.error().c_str());
        return;
    }
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            gamefiles::clear_all_caches();
            state.ResumeTiming();
        }
        auto answer = row.run(args);
        if (!answer) continue;
        if (const Json* json = std::get_if<Json>(&*answer)) listed = json->size();
        if (const auto* text = std::get_if<core::JsonText>(&*answer)) listed = text->text.size();
        benchmark::DoNotOptimize(answer);
    }
    state.counters["listed"] = static_cast<double>(listed);  // rows, or bytes of a written answer
}

void BM_get_events(benchmark::State& state) {
    if (auto args = tree_args(state)) measure(state, "get_events", *args, state.range(0) != 0);
}

void BM_find_event_references(benchmark::State& state) {
    const std::string id = fired_id(state);
    if (auto args = tree_args(state, {{"id", id}})) measure(state, "find_event_references", *args, state.range(0) != 0);
}

void BM_get_on_actions(benchmark::State& state) {
    if (auto args = tree_args(state)) measure(state, "get_on_actions", *args, state.range(0) != 0);
}

}  // namespace

// Argument 0: localisation cached; 1: cold.
BENCHMARK(BM_get_events)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(5);
BENCHMARK(BM_find_event_references)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(5);
BENCHMARK(BM_get_on_actions)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(5);
BENCHMARK_MAIN();
