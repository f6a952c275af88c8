// The script-content views' opening answers on the gen-install tree named by
// RK_BENCH_INSTALL (installation and mod), each beside its floor in the same
// run: listing, reading and parsing the same files on one thread. Warm: the
// memo caches filled by an earlier call; cold: the first call after every
// cache is cleared. Targets: get_events and get_mission_series within 2x of
// their floors warm and cold, every opening answer under 300 ms cold;
// evaluate_series_potential for every country growing with the bytes, within
// 2x of its floor (the missions and the world's sources read and parsed);
// the first trigger evaluation after a project opened (the open's caches
// filled, the world not yet built) under 120 ms. Each figure is reported as
// min and median over its repetitions, with the answer's JSON bytes; the
// localisation's cold load stands beside them, which the cold lists of
// localised titles overlap with their files but cannot go below.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_install.hpp"
#include "content/src/commands.hpp"
#include "content/src/layered_scripts.hpp"
#include "core/src/command_table.hpp"
#include "gamedata/src/country_colors.hpp"
#include "gamefiles/src/country_history_index.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/src/province_history_index.hpp"
#include "map/src/province_map.hpp"

namespace {

using namespace rk;

const core::CommandTable& rows() {
    static const core::CommandTable table = [] {
        core::CommandTable t;
        content::register_content_commands(t);
        return t;
    }();
    return table;
}

std::optional<Json> tree_args(benchmark::State& state, Json extra = Json::object()) {
    const auto root = rk::bench::required_bench_install(state);
    if (!root) return std::nullopt;
    extra["installPath"] = (*root / "game").string();
    extra["modPath"] = (*root / "mod").string();
    return extra;
}

std::size_t answer_bytes(const core::Answer& answer) {
    if (const Json* json = std::get_if<Json>(&answer)) return json->dump().size();
    if (const core::JsonText* text = std::get_if<core::JsonText>(&answer)) return text->text.size();
    return 0;
}

// What the editor has cached once a project is open and its first map shown.
void fill_open_caches(const gamefiles::GameContext& context) {
    const gamefiles::CacheKey key = gamefiles::cache_key(context);
    (void)gamefiles::cached_localisation(context);
    (void)gamefiles::cached_province_history_files(key, context);
    (void)gamefiles::cached_country_history_files(key, context);
    (void)gamedata::cached_country_tags(key, context);
    (void)map::cached_province_map(key, context);
}

// One call of the row per iteration, its answer serialised as the bridge
// does; `cold` clears every cache first, and `after_open` then fills what an
// open project has cached.
void measure_row(benchmark::State& state, const char* name, Json extra, bool cold, bool after_open = false) {
    const auto args = tree_args(state, std::move(extra));
    const auto context = rk::bench::bench_context(state);
    if (!args || !context) return;
    rk::bench::BenchRow row(rows(), name);
    const core::CallArgs call_args = *args;
    auto first = row.run(call_args);
    if (!first) {
        state.SkipWithError(first.error().c_str());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            gamefiles::clear_all_caches();
            if (after_open) fill_open_caches(*context);
            state.ResumeTiming();
        }
        auto answer = row.run(call_args);
        if (answer) bytes = answer_bytes(*answer);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
}

// The floor: every listed file of the folders read and parsed on this thread.
void measure_floor(benchmark::State& state, std::vector<std::string_view> folders) {
    const auto context = rk::bench::bench_context(state);
    if (!context) return;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (std::string_view folder : folders) {
            for (const content::ScriptFolderFile& listed : content::list_script_files(*context, folder)) {
                Result<std::string> text = content::read_script_file(listed);
                if (!text) continue;
                bytes += text->size();
                content::ScriptFile parsed = content::parse_script_file(listed, std::move(*text));
                benchmark::DoNotOptimize(parsed.entries.data());
            }
        }
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

// What every cold call of a list with localised titles waits for at least:
// the localisation loaded after a clear.
void BM_localisation_cold(benchmark::State& state) {
    const auto context = rk::bench::bench_context(state);
    if (!context) return;
    for (auto _ : state) {
        state.PauseTiming();
        gamefiles::clear_all_caches();
        state.ResumeTiming();
        benchmark::DoNotOptimize(gamefiles::cached_localisation(*context));
    }
}

void BM_events_floor(benchmark::State& s) { measure_floor(s, {"events"}); }
void BM_get_events_warm(benchmark::State& s) { measure_row(s, "get_events", Json::object(), false); }
void BM_get_events_cold(benchmark::State& s) { measure_row(s, "get_events", Json::object(), true); }

void BM_missions_floor(benchmark::State& s) { measure_floor(s, {"missions"}); }
void BM_get_mission_series_warm(benchmark::State& s) { measure_row(s, "get_mission_series", Json::object(), false); }
void BM_get_mission_series_cold(benchmark::State& s) { measure_row(s, "get_mission_series", Json::object(), true); }

void BM_decisions_floor(benchmark::State& s) { measure_floor(s, {"decisions"}); }
void BM_get_decisions_warm(benchmark::State& s) { measure_row(s, "get_decisions", Json::object(), false); }
void BM_get_decisions_cold(benchmark::State& s) { measure_row(s, "get_decisions", Json::object(), true); }

void BM_on_actions_floor(benchmark::State& s) { measure_floor(s, {"common/on_actions"}); }
void BM_get_on_actions_warm(benchmark::State& s) { measure_row(s, "get_on_actions", Json::object(), false); }
void BM_get_on_actions_cold(benchmark::State& s) { measure_row(s, "get_on_actions", Json::object(), true); }

void BM_scripted_floor(benchmark::State& s) { measure_floor(s, {"common/scripted_triggers", "common/scripted_effects"}); }
void BM_get_scripted_definitions_warm(benchmark::State& s) {
    measure_row(s, "get_scripted_definitions", Json::object(), false);
}
void BM_get_scripted_definitions_cold(benchmark::State& s) {
    measure_row(s, "get_scripted_definitions", Json::object(), true);
}

// The files the world is built from besides the maps: the missions, the
// country and province histories, the diplomacy and wars.
void BM_series_potential_floor(benchmark::State& s) {
    measure_floor(s, {"missions", "history/countries", "history/provinces", "history/diplomacy", "history/wars"});
}
void BM_series_potential_every_country_warm(benchmark::State& s) {
    measure_row(s, "evaluate_series_potential", {{"date", "1444.11.11"}}, false);
}
void BM_series_potential_every_country_cold(benchmark::State& s) {
    measure_row(s, "evaluate_series_potential", {{"date", "1444.11.11"}}, true);
}

void BM_first_trigger_after_open(benchmark::State& s) {
    measure_row(s, "evaluate_trigger",
                {{"date", "1444.11.11"}, {"file", "common/governments/00_governments.txt"}, {"path", {"tribal", "potential"}}},
                true, true);
}

}  // namespace

RK_REPEATED_BENCH(BM_localisation_cold, 7);
RK_REPEATED_BENCH(BM_events_floor, 7);
RK_REPEATED_BENCH(BM_get_events_warm, 7);
RK_REPEATED_BENCH(BM_get_events_cold, 7);
RK_REPEATED_BENCH(BM_missions_floor, 7);
RK_REPEATED_BENCH(BM_get_mission_series_warm, 7);
RK_REPEATED_BENCH(BM_get_mission_series_cold, 7);
RK_REPEATED_BENCH(BM_decisions_floor, 7);
RK_REPEATED_BENCH(BM_get_decisions_warm, 7);
RK_REPEATED_BENCH(BM_get_decisions_cold, 7);
RK_REPEATED_BENCH(BM_on_actions_floor, 7);
RK_REPEATED_BENCH(BM_get_on_actions_warm, 7);
RK_REPEATED_BENCH(BM_get_on_actions_cold, 7);
RK_REPEATED_BENCH(BM_scripted_floor, 7);
RK_REPEATED_BENCH(BM_get_scripted_definitions_warm, 7);
RK_REPEATED_BENCH(BM_get_scripted_definitions_cold, 7);
RK_REPEATED_BENCH(BM_series_potential_floor, 5);
RK_REPEATED_BENCH(BM_series_potential_every_country_warm, 5);
RK_REPEATED_BENCH(BM_series_potential_every_country_cold, 5);
RK_REPEATED_BENCH(BM_first_trigger_after_open, 5);
BENCHMARK_MAIN();
