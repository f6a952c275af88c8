// Trigger evaluation on the gen-install tree named by RK_BENCH_INSTALL
// (installation and mod). Targets: build_eval_world cold (after every cache
// is cleared) under 1.5 s; load_scripted_triggers (it caches nothing) under
// 100 ms; with the world cached, a block of 20 typical conditions with
// scripted-trigger calls for every country under 50 ms, a cycle of two
// scripted triggers and a trigger calling itself three times per level for
// every country under 200 ms each, and evaluate_trigger through its command
// row under 80 ms; scan_dynasties under 300 ms on every call.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_install.hpp"
#include "content/src/commands.hpp"
#include "content/src/dynasties.hpp"
#include "content/src/eval_world.hpp"
#include "content/src/trigger_eval.hpp"
#include "core/src/command_table.hpp"
#include "edits/src/script_tree.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"

namespace {

using namespace rk;
using namespace rk::content;
using rk::bench::bench_context;

// One day serves the whole file: it is part of the cached world's key and the date given to the
// cold build. The command bench passes the same day as text, 1444.11.11.
constexpr gamefiles::GameDate kDate{1444, 11, 11};

// Adds the date to the install and mod paths of the context's key, because a world is built for a
// given day and two days must not share an entry.
gamefiles::DatedCacheKey dated_key(const gamefiles::GameContext& context) {
    const gamefiles::CacheKey key = gamefiles::cache_key(context);
    return {key.install_path, key.mod_path, kDate};
}

// Scripted triggers of the benches' own, beside the tree's: calls up to four
// deep, a cycle and a trigger calling itself three times.
constexpr const char* kTriggers = R"(
bench_is_western = { technology_group = western_tech }
bench_big = { num_of_cities = 10 bench_is_western = yes }
bench_christian = { OR = { religion_group = christian religion = catholic } }
bench_strong = { bench_big = yes total_development = 100 NOT = { is_subject = yes } }
bench_ping = { bench_pong = yes }
bench_pong = { OR = { bench_ping = yes is_at_war = yes } }
bench_self = { bench_self = yes bench_self = yes bench_self = yes }
)";

// Twenty conditions at the top level, a block such as OR or any_owned_province counting as one.
// The bench_ names are defined in kTriggers, so this text needs the world from bench_world;
// bench_strong goes deepest, reaching bench_is_western through bench_big.
constexpr const char* kTwentyConditions = R"(
is_year = 1400
exists = yes
NOT = { is_subject = yes }
OR = { religion = catholic religion_group = christian bench_christian = yes }
num_of_cities = 3
total_development = 30
bench_strong = yes
bench_is_western = no
capital_scope = { continent = europe }
culture_group = germanic
NOT = { has_country_flag = bench_flag }
is_at_war = no
any_owned_province = { religion = catholic }
government = monarchy
owns = 1
has_dlc = "Ethlo"
is_emperor = no
is_part_of_hre = yes
AND = { technology_group = western_tech dynasty = Habsburg }
map_setup = map_setup_historical
)";

// The cached world with the benches' triggers in place of the tree's.
std::optional<EvalWorld> bench_world(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return std::nullopt;
    const gamefiles::SharedLocMap loc = gamefiles::cached_localisation(*context);
    // Held by value, so replacing scripted_triggers below changes this object alone and the cached
    // world keeps the tree's table for other callers.
    EvalWorld world = *cached_eval_world(dated_key(*context), *context, *loc);
    ScriptedTriggerTable table;
    add_file_triggers(table, kTriggers);
    world.scripted_triggers = std::make_shared<const ScriptedTriggerTable>(std::move(table));
    return world;
}

// Parsing the block and getting the world happen before the loop, so the time is that of
// evaluation alone. An empty world means bench_context has already marked the benchmark skipped,
// and returning is enough.
void measure_block(benchmark::State& state, const char* block) {
    const auto world = bench_world(state);
    if (!world) return;
    const std::vector<edits::ScriptNode> nodes = edits::parse_nodes(block, {});
    std::size_t countries = 0;
    for (auto _ : state) {
        TriggerEvaluation result = evaluate_for_all_countries(nodes, *world);
        countries = result.verdicts.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["countries"] = static_cast<double>(countries);
}

// Times build_eval_world directly, not through the world cache. The world is destroyed at the end
// of each iteration with the clock running, so its teardown is part of the figure.
void BM_build_eval_world_cold(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    std::size_t countries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gamefiles::clear_all_caches();
        // Loaded after the clear and while the clock is stopped: the build needs the localisation,
        // but its loading must not count. Loaded before the clear, it would leave the build to run
        // with an emptied localisation cache.
        const gamefiles::SharedLocMap loc = gamefiles::cached_localisation(*context);
        state.ResumeTiming();
        EvalWorld world = build_eval_world(*context, *loc, kDate);
        countries = world.countries.size();
        benchmark::DoNotOptimize(world);
    }
    state.counters["countries"] = static_cast<double>(countries);
}

void BM_load_scripted_triggers(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    std::size_t triggers = 0;
    for (auto _ : state) {
        ScriptedTriggerTable table = load_scripted_triggers(*context);
        triggers = table.size();
        benchmark::DoNotOptimize(table);
    }
    state.counters["triggers"] = static_cast<double>(triggers);
}

void BM_twenty_conditions_warm(benchmark::State& state) { measure_block(state, kTwentyConditions); }
// bench_ping calls bench_pong, whose OR calls bench_ping again, so the text itself never ends the
// recursion; the evaluator has to.
void BM_trigger_cycle_warm(benchmark::State& state) { measure_block(state, "bench_ping = yes"); }
// Each level calls the trigger three times, so plain expansion would make 3, 9, 27 calls and 243
// at the fifth level. This shows whether the evaluator keeps that growth in check.
void BM_self_calling_trigger_warm(benchmark::State& state) { measure_block(state, "bench_self = yes"); }

// A command call carries an app handle for its events; this one discards them, so the row runs
// without an application behind it.
class NoEvents : public core::AppHandle {
public:
    void emit(const std::string&, const Json&) override {}
};

// Unlike the block benches, this goes through the registered command with JSON arguments, so
// argument handling and building the answer are timed too, and the triggers are the tree's own.
void BM_evaluate_trigger_command_warm(benchmark::State& state) {
    const auto root = rk::bench::required_bench_install(state);
    if (!root) return;
    core::CommandTable table;
    register_content_commands(table);
    const core::CommandRow* row = table.find("evaluate_trigger");
    NoEvents app;
    // The block to judge is named by its file, relative to the installation, and by the keys
    // leading to it: potential inside tribal.
    const core::CallArgs args = Json{{"installPath", (*root / "game").string()},
                                     {"modPath", (*root / "mod").string()},
                                     {"date", "1444.11.11"},
                                     {"file", "common/governments/00_governments.txt"},
                                     {"path", {"tribal", "potential"}}};
    auto run = [&] { return row->run(core::CommandCall{"evaluate_trigger", args, app}); };
    // The untimed first call fills the caches the loop relies on, and turns a failure into a skip
    // with its message instead of a timing of failed calls.
    if (auto first = run(); !first) {
        state.SkipWithError(first.error().c_str());
        return;
    }
    for (auto _ : state) {
        auto answer = run();
        benchmark::DoNotOptimize(answer);
    }
}

// No cache is cleared between iterations, so the figure is that of repeated calls in one process.
void BM_scan_dynasties(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    std::size_t dynasties = 0;
    for (auto _ : state) {
        std::vector<Dynasty> found = scan_dynasties(*context);
        dynasties = found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["dynasties"] = static_cast<double>(dynasties);
}

}  // namespace

// The count is fixed because the library otherwise picks it from the timed part alone, and the
// paused clearing and loading would lengthen the run unseen.
BENCHMARK(BM_build_eval_world_cold)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_load_scripted_triggers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_twenty_conditions_warm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_trigger_cycle_warm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_self_calling_trigger_warm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_evaluate_trigger_command_warm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_scan_dynasties)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
