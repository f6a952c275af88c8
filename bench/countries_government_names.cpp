// get_government_names and preview_government_name on the gen-install tree
// named by RK_BENCH_INSTALL (installation and mod), each answer written as
// JSON text. The preview judges the country whose walk goes furthest before
// its match, of the first hundred the country tags list. Targets, warm (files
// in the page cache, the localisation and the evaluation world cached):
// get_government_names under 100 ms, preview_government_name under 50 ms;
// cold (every cache cleared first, so the world is built) the preview under
// 2 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_install.hpp"
#include "content/src/eval_world.hpp"
#include "countries/src/government_name_preview.hpp"
#include "countries/src/government_names.hpp"
#include "gamedata/src/bookmarks.hpp"

namespace {

using namespace rk;

double smallest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

gamefiles::GameDate view_date(const gamefiles::GameContext& context) {
    const auto date = gamedata::resolve_view_date(context, std::nullopt);
    return date ? *date : gamefiles::GameDate{1444, 11, 11};
}

// Of the first hundred tags of the evaluation world, the one matched
// furthest down the list (or not at all).
std::string longest_walk_tag(const gamefiles::GameContext& context, const gamefiles::LocMap& loc) {
    const gamefiles::GameDate date = view_date(context);
    const countries::GovernmentNameList list = countries::read_government_name_schemes(context, loc);
    std::vector<std::string> tags;
    for (const auto& [tag, country] : content::build_eval_world(context, loc, date).countries) tags.push_back(tag);
    std::sort(tags.begin(), tags.end());
    if (tags.size() > 100) tags.resize(100);
    std::string best = "AAA";
    std::size_t best_depth = 0;
    for (const std::string& tag : tags) {
        const countries::GovernmentNamePreview p = countries::preview_government_title(context, loc, date, tag);
        std::size_t depth = list.schemes.size();
        for (std::size_t i = 0; p.matched_key && i < list.schemes.size(); ++i) {
            if (list.schemes[i].key == *p.matched_key && list.schemes[i].file == *p.matched_file) {
                depth = i;
                break;
            }
        }
        if (depth + p.skipped.size() > best_depth) {
            best_depth = depth + p.skipped.size();
            best = tag;
        }
    }
    return best;
}

void BM_get_government_names(benchmark::State& state) {
    const auto context = rk::bench::bench_context(state, true);
    if (!context) return;
    rk::bench::measure_json(state, *context, state.range(0) != 0,
                            [](const gamefiles::GameContext& c, const gamefiles::LocMap& loc) {
                                return Json(countries::read_government_name_schemes(c, loc));
                            });
}

void BM_preview_government_name(benchmark::State& state) {
    const auto context = rk::bench::bench_context(state, true);
    if (!context) return;
    const std::string tag = longest_walk_tag(*context, *gamefiles::cached_localisation(*context));
    rk::bench::measure_json(state, *context, state.range(0) != 0,
                            [&tag](const gamefiles::GameContext& c, const gamefiles::LocMap& loc) {
                                return Json(countries::preview_government_title(c, loc, view_date(c), tag));
                            });
    state.SetLabel(tag);
}

}  // namespace

// Argument 0: warm; 1: cold. One timed call per repetition, so that min and
// median are over single runs.
BENCHMARK(BM_get_government_names)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(9)->ComputeStatistics("min", smallest);
BENCHMARK(BM_preview_government_name)
    ->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(9)->ComputeStatistics("min", smallest);
BENCHMARK_MAIN();
