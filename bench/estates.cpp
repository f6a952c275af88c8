// The estate commands on the gen-install tree named by RK_BENCH_INSTALL
// (installation and mod), each answer written as JSON text.
// Targets: get_estates and get_country_estates under 40 ms with the
// localisation cached and the files in the page cache, under 900 ms cold
// (the first call after every cache is cleared, the localisation's load
// and the country-history index included); get_privilege_holders over every
// country history under 100 ms with the page cache warm.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench_install.hpp"
#include "gamefiles/src/country_history_index.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "mechanics/src/country_estates.hpp"
#include "mechanics/src/estate_catalog.hpp"

namespace {

using namespace rk;

// Runs `answer` once per iteration, after clearing every cache when the
// benchmark's argument is 1, and counts the answer's JSON bytes.
template <class Answer>
void measure(benchmark::State& state, Answer&& answer) {
    const auto context = rk::bench::bench_context(state);
    if (!context) return;
    const bool cold = state.range(0) != 0;
    std::size_t bytes = 0;
    // The warm runs find the localisation and the index loaded.
    answer(*context, *gamefiles::cached_localisation(*context));
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            gamefiles::clear_all_caches();
            state.ResumeTiming();
        }
        const gamefiles::SharedLocMap loc = gamefiles::cached_localisation(*context);
        const std::string text = rk::bench::answer_text(answer(*context, *loc));
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
}

// The tag of the first country history, so that the bench needs no tag of
// its own.
std::string first_tag(const gamefiles::GameContext& context) {
    std::string best;
    for (const auto& [tag, entry] : *gamefiles::cached_country_history_files(gamefiles::cache_key(context), context)) {
        if (best.empty() || tag < best) best = tag;
    }
    return best;
}

void BM_get_estates(benchmark::State& state) {
    measure(state, [](const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
        return mechanics::write_estate_catalog(context, loc);
    });
}

void BM_get_country_estates(benchmark::State& state) {
    const auto context = rk::bench::bench_context(state);
    if (!context) return;
    const std::string tag = first_tag(*context);
    measure(state, [&](const gamefiles::GameContext& ctx, const gamefiles::LocMap& loc) {
        auto answer = mechanics::load_country_estates(ctx, loc, {1600, 1, 1}, tag);
        if (!answer) state.SkipWithError(answer.error().c_str());
        return answer ? Json(*answer) : Json();
    });
}

// The first privilege of the catalog that some country history grants, so
// that the bench measures a search with holders to report.
std::string granted_privilege(const gamefiles::GameContext& context) {
    const gamefiles::SharedLocMap loc = gamefiles::cached_localisation(context);
    for (const auto& privilege : mechanics::build_estate_catalog(context, *loc).privileges) {
        if (!mechanics::find_privilege_holders(context, *loc, privilege.key).empty()) return privilege.key;
    }
    return "";
}

// Over every country history: a granted privilege (an empty key names the
// tree's first granted one), and a word every history holds, so that each
// file is parsed as well as read.
void BM_get_privilege_holders(benchmark::State& state, const char* key) {
    const auto context = rk::bench::bench_context(state);
    if (!context) return;
    const std::string privilege = *key != '\0' ? std::string(key) : granted_privilege(*context);
    if (privilege.empty()) {
        state.SkipWithError("no country history grants a privilege of the catalog");
        return;
    }
    state.SetLabel(privilege);
    measure(state, [&privilege](const gamefiles::GameContext& ctx, const gamefiles::LocMap& loc) {
        return Json(mechanics::find_privilege_holders(ctx, loc, privilege));
    });
}

}  // namespace

// Argument 0: caches warm; 1: cold.
BENCHMARK(BM_get_estates)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(10);
BENCHMARK(BM_get_country_estates)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(10);
BENCHMARK_CAPTURE(BM_get_privilege_holders, granted, "")
    ->Unit(benchmark::kMillisecond)->Arg(0)->Iterations(10);
BENCHMARK_CAPTURE(BM_get_privilege_holders, every_file_parsed, "monarchy_reform")
    ->Unit(benchmark::kMillisecond)->Arg(0)->Iterations(10);
BENCHMARK_MAIN();
