// Mission series, decisions and scripted definitions on the gen-install tree
// named by RK_BENCH_INSTALL (installation and mod), through their command
// rows. Targets, with the localisation cached: get_decisions,
// get_mission_series and get_scripted_definitions under 300 ms each,
// missing_loc_report under 2 s; the same cold (every cache cleared before
// each call) beside them. With the world cached: evaluate_series_potential
// for every series and country under 1 s; one evaluate_decision for each
// decision of the tree, every country judged, under 5 s in all.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_install.hpp"
#include "content/src/commands.hpp"
#include "content/src/decisions.hpp"
#include "content/src/loc_report_readers.hpp"
#include "core/src/command_table.hpp"
#include "core/tests/no_app.hpp"
#include "gamefiles/src/commands.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"

namespace {

using namespace rk;

// Times the content commands through one shared command table, and the judging of decisions
// through direct calls. The row benchmarks differ only in command name, arguments and cold flag,
// which measure_row turns into an untimed first call and the timed loop. The last benchmark
// bypasses the table: it reads localisation and decisions beforehand, so that its loop holds only
// the evaluation.
const core::CommandTable& rows() {
    // Built on first use and then kept. That first use is measure_row's untimed call, so
    // registration never counts in a result.
    static const core::CommandTable table = [] {
        core::CommandTable t;
        gamefiles::register_gamefiles_commands(t, content::loc_report_readers());
        content::register_content_commands(t);
        return t;
    }();
    return table;
}

// Runs the row once outside the timing (filling the caches), then per
// iteration; `cold` clears every cache before each timed call.
void measure_row(benchmark::State& state, const char* name, Json args, bool cold) {
    const auto root = rk::bench::required_bench_install(state);
    if (!root) return;
    // `args` is this call's own copy, and `run` below captures it by reference, so both paths must
    // be set before the first run.
    args["installPath"] = (*root / "game").string();
    args["modPath"] = (*root / "mod").string();
    auto run = [&] { return core::test::run_row(rows(), name, args); };
    auto first = run();
    // A command that fails here ends the benchmark with its error before anything is timed.
    if (!first) {
        state.SkipWithError(first.error().c_str());
        return;
    }
    // Only an answer held as a JSON array gives a row count; an object, or an answer already
    // written as text, leaves the counter out.
    if (const Json* answer = std::get_if<Json>(&*first); answer && answer->is_array()) {
        state.counters["rows"] = static_cast<double>(answer->size());
    }
    for (auto _ : state) {
        if (cold) {
            // Clearing is kept off the clock, but refilling the caches falls inside the timed
            // call, and that is the cost the cold figure shows.
            state.PauseTiming();
            gamefiles::clear_all_caches();
            state.ResumeTiming();
        }
        auto answer = run();
        benchmark::DoNotOptimize(answer);
    }
}

void BM_get_decisions(benchmark::State& state) { measure_row(state, "get_decisions", Json::object(), false); }
void BM_get_decisions_cold(benchmark::State& state) { measure_row(state, "get_decisions", Json::object(), true); }
void BM_get_mission_series(benchmark::State& state) { measure_row(state, "get_mission_series", Json::object(), false); }
void BM_get_mission_series_cold(benchmark::State& state) {
    measure_row(state, "get_mission_series", Json::object(), true);
}
void BM_get_scripted_definitions(benchmark::State& state) {
    measure_row(state, "get_scripted_definitions", Json::object(), false);
}
void BM_get_scripted_definitions_cold(benchmark::State& state) {
    measure_row(state, "get_scripted_definitions", Json::object(), true);
}
void BM_missing_loc_report(benchmark::State& state) { measure_row(state, "missing_loc_report", Json::object(), false); }
void BM_missing_loc_report_cold(benchmark::State& state) {
    measure_row(state, "missing_loc_report", Json::object(), true);
}
void BM_series_potential_every_country_warm(benchmark::State& state) {
    // The inner pair is read as key and value, giving an object with one entry, date, to which
    // measure_row adds the paths.
    measure_row(state, "evaluate_series_potential", {{"date", "1444.11.11"}}, false);
}

void BM_every_decision_judged_warm(benchmark::State& state) {
    const auto context = rk::bench::bench_context(state);
    if (!context) return;
    const gamefiles::SharedLocMap loc = gamefiles::cached_localisation(*context);
    const std::vector<content::Decision> decisions = content::read_decisions(*context);
    const gamefiles::GameDate date{1444, 11, 11};
    // One pass over all decisions. The count restarts at zero on each pass, so the reported figure
    // belongs to a single pass and does not grow with the iterations.
    auto judge_all = [&] {
        std::size_t verdicts = 0;
        for (const content::Decision& d : decisions) {
            auto answer = content::evaluate_decision(*context, *loc, date, d.file,
                                                     d.has_potential ? d.potential_path() : edits::BlockPath{},
                                                     d.has_allow ? d.allow_path() : edits::BlockPath{});
            // A decision that can't be evaluated adds nothing and the pass goes on, so the total
            // covers the successful ones only.
            if (answer) verdicts += answer->verdicts.size();
        }
        return verdicts;
    };
    // An untimed pass first, so that whatever the evaluation caches is filled before the clock
    // starts.
    std::size_t verdicts = judge_all();
    for (auto _ : state) {
        verdicts = judge_all();
        benchmark::DoNotOptimize(verdicts);
    }
    state.counters["decisions"] = static_cast<double>(decisions.size());
    state.counters["verdicts"] = static_cast<double>(verdicts);
}

}  // namespace

BENCHMARK(BM_get_decisions)->Unit(benchmark::kMillisecond);
// The cold runs have a fixed count of 3; otherwise the library would repeat them until enough
// timed work had built up, with a full cache refill every time.
BENCHMARK(BM_get_decisions_cold)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_get_mission_series)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_mission_series_cold)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_get_scripted_definitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_scripted_definitions_cold)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_missing_loc_report)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_missing_loc_report_cold)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_series_potential_every_country_warm)->Unit(benchmark::kMillisecond);
// Fixed at 3 as well, since one iteration already evaluates every decision of the tree.
BENCHMARK(BM_every_decision_judged_warm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
