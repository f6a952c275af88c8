// The country panel's commands on the gen-install tree named by
// RK_BENCH_INSTALL (installation and mod), called through the command table
// as the UI calls them, so every figure includes opening the game context.
// A command the game data model does not register yet is reported skipped.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <variant>

#include "bench_install.hpp"
#include "core/src/command_table.hpp"
#include "gamedata/src/commands.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"

namespace {

using rk::Json;

struct NoEvents : rk::core::AppHandle {
    void emit(const std::string&, const Json&) override {}
};

const rk::core::CommandTable& gamedata_table() {
    static const rk::core::CommandTable table = [] {
        rk::core::CommandTable t;
        rk::gamedata::register_gamedata_commands(t);
        return t;
    }();
    return table;
}

// The command's row and its arguments on the tree, or nothing with the
// benchmark skipped.
struct BenchCall {
    const rk::core::CommandRow* row;
    rk::core::CallArgs args;
};

std::optional<BenchCall> bench_call(benchmark::State& state, const char* name, Json extra = Json::object()) {
    const auto root = rk::bench::required_bench_install(state);
    if (!root) return std::nullopt;
    const rk::core::CommandRow* row = gamedata_table().find(name);
    if (!row) {
        state.SkipWithError((std::string("Command ") + name + " not found").c_str());
        return std::nullopt;
    }
    extra["installPath"] = ((*root) / "game").string();
    extra["modPath"] = ((*root) / "mod").string();
    return BenchCall{row, rk::core::CallArgs{extra}};
}

// Runs the call once; false with the benchmark skipped when it fails.
// `size` is the number of elements of a JSON array answer (1 otherwise).
bool run_once(benchmark::State& state, const BenchCall& call, std::size_t& size) {
    NoEvents app;
    auto answer = call.row->run(rk::core::CommandCall{call.row->name, call.args, app});
    if (!answer) {
        state.SkipWithError(answer.error().c_str());
        return false;
    }
    const Json* json = std::get_if<Json>(&*answer);
    size = json && json->is_array() ? json->size() : 1;
    benchmark::DoNotOptimize(answer);
    return true;
}

// One call before the loop warms the caches; the counter is the size of
// the last answer.
void measure_warm(benchmark::State& state, const char* name, const char* counter, Json extra = Json::object()) {
    const auto call = bench_call(state, name, std::move(extra));
    if (!call) return;
    std::size_t size = 0;
    if (!run_once(state, *call, size)) return;
    for (auto _ : state)
        if (!run_once(state, *call, size)) return;
    state.counters[counter] = static_cast<double>(size);
}

void BM_get_country_details(benchmark::State& state) {
    // A tag from the middle of the country list: one the tree declares.
    const auto list = bench_call(state, "list_countries");
    if (!list) return;
    NoEvents app;
    auto countries = list->row->run(rk::core::CommandCall{list->row->name, list->args, app});
    if (!countries) {
        state.SkipWithError(countries.error().c_str());
        return;
    }
    const Json& entries = std::get<Json>(*countries);
    if (entries.empty()) {
        state.SkipWithError("the tree declares no country");
        return;
    }
    measure_warm(state, "get_country_details", "answers", Json{{"tag", entries[entries.size() / 2]["tag"]}});
}

void BM_list_countries(benchmark::State& state) { measure_warm(state, "list_countries", "countries"); }

// The first list after a save: the colour map is built again (one country
// file read per tag), while the localisation, which the same clear drops,
// is loaded again outside the timing.
void BM_list_countries_cold_colors(benchmark::State& state) {
    const auto call = bench_call(state, "list_countries");
    if (!call) return;
    const auto& args = std::get<Json>(call->args);
    auto context = rk::gamefiles::open_game_context(args["installPath"].get<std::string>(),
                                                    args["modPath"].get<std::string>());
    if (!context) {
        state.SkipWithError(context.error().c_str());
        return;
    }
    std::size_t size = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rk::gamefiles::clear_all_caches();
        benchmark::DoNotOptimize(rk::gamefiles::cached_localisation(*context));
        state.ResumeTiming();
        if (!run_once(state, *call, size)) return;
    }
    state.counters["countries"] = static_cast<double>(size);
}

void BM_list_idea_groups(benchmark::State& state) { measure_warm(state, "list_idea_groups", "groups"); }
void BM_get_geo_options(benchmark::State& state) { measure_warm(state, "get_geo_options", "answers"); }
void BM_list_units(benchmark::State& state) { measure_warm(state, "list_units", "units"); }

BENCHMARK(BM_get_country_details)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_list_countries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_list_countries_cold_colors)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_list_idea_groups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_get_geo_options)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_list_units)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
