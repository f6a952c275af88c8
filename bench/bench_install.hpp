// The generated installation the benches read: RK_BENCH_INSTALL names a
// tools/gen-install folder, the one holding game/ and mod/.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/command_table.hpp"
#include "gamedata/src/bookmarks.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"

namespace rk::bench {

// The "min" statistic of the repetitions: a cold figure's median hides how
// fast a call can be.
inline double smallest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// One call per repetition, in milliseconds, reported as its min and median:
// for figures whose every call is a first one.
#define RK_REPEATED_BENCH(fn, reps)                                                                          \
    BENCHMARK(fn)                                                                                            \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Iterations(1)                                                                                      \
        ->Repetitions(reps)                                                                                  \
        ->ComputeStatistics("min", rk::bench::smallest)                                                      \
        ->ReportAggregatesOnly(true)

// A field of /proc/self/status in MiB ("VmHWM", "VmRSS"); 0 when absent.
inline double status_mib(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) != 0 || line.size() <= field.size() || line[field.size()] != ':') continue;
        return std::stod(line.substr(field.size() + 1)) / 1024.0;  // the kernel writes kB
    }
    return 0;
}

// The date a view opens at: the bookmarks' default, else the game's start.
inline gamefiles::GameDate bench_view_date(const gamefiles::GameContext& context) {
    const auto date = gamedata::resolve_view_date(context, std::nullopt);
    return date ? *date : gamefiles::GameDate{1444, 11, 11};
}

// The folder, or nothing when the variable is not set.
inline std::optional<std::filesystem::path> bench_install() {
    const char* given = std::getenv("RK_BENCH_INSTALL");
    if (!given || !*given) return std::nullopt;
    return std::filesystem::path(given);
}

// The folder, or nothing with the benchmark marked skipped.
inline std::optional<std::filesystem::path> required_bench_install(benchmark::State& state) {
    auto root = bench_install();
    if (!root) state.SkipWithError("RK_BENCH_INSTALL must name a gen-install folder");
    return root;
}

// The tree's context (the base game alone with `with_mod` false), or nothing
// with the benchmark skipped.
inline std::optional<gamefiles::GameContext> bench_context(benchmark::State& state, bool with_mod = true) {
    const auto root = required_bench_install(state);
    if (!root) return std::nullopt;
    const std::optional<std::string> mod = with_mod ? std::optional(((*root) / "mod").string()) : std::nullopt;
    auto context = gamefiles::open_game_context(((*root) / "game").string(), mod);
    if (!context) {
        state.SkipWithError(context.error().c_str());
        return std::nullopt;
    }
    return *context;
}

// One command row called as the dispatcher calls it, its events dropped.
class BenchRow {
public:
    BenchRow(const core::CommandTable& table, const char* name) : name_(name), row_(table.find(name)) {}
    Result<core::Answer> run(const core::CallArgs& args) {
        if (!row_) return fail(std::string("no command ") + name_);
        return row_->run(core::CommandCall{name_, args, app_});
    }

private:
    struct NoEvents : core::AppHandle {
        void emit(const std::string&, const Json&) override {}
    };
    const char* name_;
    const core::CommandRow* row_;
    NoEvents app_;
};

// An answer's JSON text, whether built as a tree or written as text.
inline std::string answer_text(const Json& answer) { return answer.dump(); }
inline std::string answer_text(const core::JsonText& answer) { return answer.text; }

// Calls answer(context, loc) once per iteration, and once before so that the
// warm runs find the localisation and the memo caches filled; with `cold`
// every cache is cleared before each call. Counts the last answer's JSON
// bytes.
template <class Answer>
void measure_json(benchmark::State& state, const gamefiles::GameContext& context, bool cold, Answer&& answer) {
    auto run = [&] { return answer_text(answer(context, *gamefiles::cached_localisation(context))); };
    run();
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            gamefiles::clear_all_caches();
            state.ResumeTiming();
        }
        const std::string text = run();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
}

}  // namespace rk::bench
