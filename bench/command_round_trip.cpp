// What a small command costs in process, beside what the bridge adds to it
// (ui/bench/bridge.measure.mjs calls the same over the bridge): one
// evaluate_decision for each decision of the gen-install tree named by
// RK_BENCH_INSTALL, every country judged, warm (the world and localisation
// cached), called as a function, as a function with its answer written as
// JSON text, and through its command row with the answer as the dispatcher
// sends it; that last one also with a pause of a millisecond after each call,
// about what a client over the bridge takes to read an answer and send the
// next call: the CPU time a call then takes (per_call_ms) is the least a
// round trip can cost, since the core that ran it did other work meanwhile
// and its caches no longer hold the call's data.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench_install.hpp"
#include "content/src/commands.hpp"
#include "content/src/decisions.hpp"
#include "content/src/trigger_eval.hpp"
#include "core/src/command_table.hpp"
#include "core/tests/no_app.hpp"
#include "gamefiles/src/loc_cache.hpp"

namespace {

using namespace rk;

struct Sweep {
    gamefiles::GameContext context;
    gamefiles::SharedLocMap loc;
    std::vector<content::Decision> decisions;
};

std::optional<Sweep> sweep(benchmark::State& state) {
    auto context = rk::bench::bench_context(state);
    if (!context) return std::nullopt;
    gamefiles::SharedLocMap loc = gamefiles::cached_localisation(*context);
    std::vector<content::Decision> decisions = content::read_decisions(*context);
    return Sweep{std::move(*context), std::move(loc), std::move(decisions)};
}

// Runs `all` once to fill the caches, then per iteration; per_call_ms is the
// CPU time of one of its `calls` calls (a rate counter divides by CPU time).
template <class All>
void time_sweep(benchmark::State& state, std::size_t calls, All&& all) {
    all();
    for (auto _ : state) all();
    state.counters["per_call_ms"] = benchmark::Counter(static_cast<double>(calls) / 1000.0,
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

void BM_evaluate_decision_function(benchmark::State& state, bool with_json) {
    auto s = sweep(state);
    if (!s) return;
    const gamefiles::GameDate date{1444, 11, 11};
    auto all = [&] {
        for (const content::Decision& d : s->decisions) {
            auto answer = content::evaluate_decision(s->context, *s->loc, date, d.file,
                                                     d.has_potential ? d.potential_path() : edits::BlockPath{},
                                                     d.has_allow ? d.allow_path() : edits::BlockPath{});
            if (with_json && answer) {
                std::string text;
                content::write_json_text(*answer, text);
                benchmark::DoNotOptimize(text);
            }
            benchmark::DoNotOptimize(answer);
        }
    };
    time_sweep(state, s->decisions.size(), all);
}

void BM_evaluate_decision_command_row(benchmark::State& state, std::chrono::microseconds pause) {
    auto s = sweep(state);
    if (!s) return;
    static const core::CommandTable table = [] {
        core::CommandTable t;
        content::register_content_commands(t);
        return t;
    }();
    std::vector<Json> calls;
    for (const content::Decision& d : s->decisions) {
        calls.push_back({{"installPath", s->context.install_root.string()},
                         {"modPath", s->context.mod_root->string()},
                         {"date", "1444.11.11"},
                         {"file", d.file},
                         {"potentialPath", d.has_potential ? d.potential_path() : edits::BlockPath{}},
                         {"allowPath", d.has_allow ? d.allow_path() : edits::BlockPath{}}});
    }
    auto all = [&] {
        for (const Json& args : calls) {
            auto answer = core::test::run_row(table, "evaluate_decision", args);
            if (!answer) {
                state.SkipWithError(answer.error().c_str());
                return;
            }
            // The text the dispatcher sends.
            std::string text = std::holds_alternative<core::JsonText>(*answer) ? std::get<core::JsonText>(*answer).text
                                                                                 : std::get<Json>(*answer).dump();
            benchmark::DoNotOptimize(text);
            if (pause.count() > 0) std::this_thread::sleep_for(pause);
        }
    };
    time_sweep(state, s->decisions.size(), all);
}

}  // namespace

BENCHMARK_CAPTURE(BM_evaluate_decision_function, answer, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_evaluate_decision_function, answer_as_json, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_evaluate_decision_command_row, one_after_the_other, std::chrono::microseconds(0))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_evaluate_decision_command_row, paused_between_calls, std::chrono::microseconds(1000))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_MAIN();
