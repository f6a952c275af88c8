// The game data readers on the gen-install tree named by RK_BENCH_INSTALL
// (installation and mod), with warm caches unless the name says cold.
// Targets: build_province_details under 20 ms, load_country_details under
// 50 ms, province_state_at_date under
// 15 ms (cold, after every cache is cleared, under 1 s), province_start_states
// under 10 ms, list_provinces under 20 ms, resolve_view_date without a date
// under 10 ms, load_culture_list and load_religion_list under 20 ms each,
// load_country_list under 20 ms with the colours cached, load_country_colors
// under 300 ms, load_idea_group_list under 50 ms with the groups cached,
// load_geo_options under 30 ms, load_unit_names under 5 ms, load_wars under
// 100 ms, load_diplomatic_relations under 50 ms, colonial_membership under
// 20 ms, build_culture_group_scaffold and build_religion_group_scaffold under
// 50 ms each, load_culture_details and load_religion_details under 100 ms
// each.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench_install.hpp"
#include "gamedata/src/bookmarks.hpp"
#include "gamedata/src/colonial_membership.hpp"
#include "gamedata/src/country_colors.hpp"
#include "gamedata/src/country_details.hpp"
#include "gamedata/src/country_list.hpp"
#include "gamedata/src/culture_details.hpp"
#include "gamedata/src/definitions.hpp"
#include "gamedata/src/diplomatic_relations.hpp"
#include "gamedata/src/geo_options.hpp"
#include "gamedata/src/group_lists.hpp"
#include "gamedata/src/group_scaffold.hpp"
#include "gamedata/src/idea_groups.hpp"
#include "gamedata/src/province_details.hpp"
#include "gamedata/src/province_state.hpp"
#include "gamedata/src/religion_details.hpp"
#include "gamedata/src/unit_names.hpp"
#include "gamedata/src/wars.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"

namespace {

using namespace rk::gamefiles;
using namespace rk::gamedata;
using rk::bench::bench_context;

// A date late enough that most dated blocks apply.
constexpr GameDate kLateDate{1600, 1, 1};

void BM_build_province_details(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    const SharedLocMap loc = cached_localisation(*context);
    const auto view_date = resolve_view_date(*context, std::nullopt);
    if (!view_date) {
        state.SkipWithError(view_date.error().c_str());
        return;
    }
    // A province with two history files, one the mod shadows, and plain ones.
    const std::uint32_t ids[] = {123, 11, 2500, 4999};
    std::size_t n = 0;
    for (auto _ : state) {
        ProvinceDetails details = build_province_details(*context, *loc, ids[n++ % 4], *view_date);
        benchmark::DoNotOptimize(details);
    }
}

// One call before the loop warms the caches; the counter is the size of the
// last answer.
template <class Call>
void measure_warm(benchmark::State& state, const char* counter, Call call) {
    std::size_t size = call().size();
    for (auto _ : state) {
        auto answer = call();
        size = answer.size();
        benchmark::DoNotOptimize(answer);
    }
    state.counters[counter] = static_cast<double>(size);
}

void BM_load_country_details(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    const SharedLocMap loc = cached_localisation(*context);
    // Tags from across the country list: every one the tree declares.
    const std::vector<CountryListEntry> countries = load_country_list(*context, *loc);
    if (countries.empty()) {
        state.SkipWithError("the tree declares no country");
        return;
    }
    std::size_t n = 0;
    for (auto _ : state) {
        auto details = load_country_details(*context, *loc, countries[(n++ * 97) % countries.size()].tag, kLateDate);
        benchmark::DoNotOptimize(details);
    }
}

void BM_province_state_at_date(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    measure_warm(state, "provinces", [&] { return province_state_at_date(*context, kLateDate); });
}

void BM_province_state_at_date_cold(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    std::size_t provinces = 0;
    for (auto _ : state) {
        clear_all_caches();
        ProvinceStates states = province_state_at_date(*context, kLateDate);
        provinces = states.size();
        benchmark::DoNotOptimize(states);
    }
    state.counters["provinces"] = static_cast<double>(provinces);
}

void BM_province_start_states(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    measure_warm(state, "provinces", [&] { return province_start_states(*context); });
}

void BM_list_provinces(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    measure_warm(state, "rows", [&] { return list_provinces(*context, *cached_localisation(*context)); });
}

void BM_resolve_view_date_without_date(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    for (auto _ : state) {
        auto date = resolve_view_date(*context, std::nullopt);
        benchmark::DoNotOptimize(date);
    }
}

template <auto load>
void BM_group_member_list(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    const SharedLocMap loc = cached_localisation(*context);
    measure_warm(state, "members", [&] { return load(*context, *loc); });
}

void BM_load_country_colors(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    measure_warm(state, "colors", [&] { return load_country_colors(*context); });
}

void BM_load_unit_names(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    measure_warm(state, "units", [&] { return load_unit_names(*context); });
}

void BM_load_geo_options(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    const SharedLocMap loc = cached_localisation(*context);
    measure_warm(state, "areas", [&] { return load_geo_options(*context, *loc).areas; });
}

// These loaders keep nothing between calls, so every run reads the files anew.
void BM_load_wars(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    measure_warm(state, "wars", [&] { return load_wars(*context, kLateDate); });
}

// The mod replaces history/diplomacy with nothing, so the base game's files are read.
void BM_load_diplomatic_relations(benchmark::State& state) {
    const auto context = bench_context(state, false);
    if (!context) return;
    measure_warm(state, "relations", [&] { return load_diplomatic_relations(*context, kLateDate); });
}

void BM_colonial_membership(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    measure_warm(state, "regions", [&] { return colonial_membership(*context, "common/colonial_regions"); });
}

// The sibling is the folder's last group, so every file is read to find it.
template <auto list_groups, auto build>
void BM_group_scaffold(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    const std::vector<KeyName> groups = list_groups(*context, *cached_localisation(*context));
    if (groups.empty()) {
        state.SkipWithError("the tree has no groups");
        return;
    }
    std::size_t size = 0;
    for (auto _ : state) {
        auto scaffold = build(*context, groups.back().key, "Nova Gothic");
        if (!scaffold) {
            state.SkipWithError(scaffold.error().c_str());
            return;
        }
        size = scaffold->block.size();
        benchmark::DoNotOptimize(scaffold);
    }
    state.counters["block_bytes"] = static_cast<double>(size);
}

rk::Result<GroupScaffold> culture_scaffold(const GameContext& context, const std::string& key, const char* name) {
    return build_culture_group_scaffold(context, key, name, "westerngfx", {"nova_gothic"});
}

rk::Result<GroupScaffold> religion_scaffold(const GameContext& context, const std::string& key, const char* name) {
    return build_religion_group_scaffold(context, key, name, {"nova_gothic"});
}

// Members from across the list, each read whole: the search, the raw text
// and the scan of every country history file.
template <auto list, auto load>
void BM_group_member_details(benchmark::State& state) {
    const auto context = bench_context(state);
    if (!context) return;
    const SharedLocMap loc = cached_localisation(*context);
    const std::vector<GroupMemberEntry> members = list(*context, *loc);
    if (members.empty()) {
        state.SkipWithError("the tree declares no member");
        return;
    }
    // The province history index is shared through its cache: warm it.
    benchmark::DoNotOptimize(load(*context, *loc, members.front().key));
    std::size_t n = 0;
    for (auto _ : state) {
        auto details = load(*context, *loc, members[(n++ * 37) % members.size()].key);
        if (!details) {
            state.SkipWithError(details.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(details);
    }
}

BENCHMARK(BM_build_province_details)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_country_details)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_province_state_at_date)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_province_state_at_date_cold)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_province_start_states)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_list_provinces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_resolve_view_date_without_date)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_group_member_list<load_culture_list>)->Name("BM_load_culture_list")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_group_member_list<load_religion_list>)->Name("BM_load_religion_list")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_group_member_list<load_country_list>)->Name("BM_load_country_list")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_group_member_list<load_idea_group_list>)->Name("BM_load_idea_group_list")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_country_colors)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_geo_options)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_unit_names)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_wars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load_diplomatic_relations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_colonial_membership)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_group_scaffold<load_culture_group_list, culture_scaffold>)
    ->Name("BM_culture_group_scaffold")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_group_scaffold<load_religion_group_list, religion_scaffold>)
    ->Name("BM_religion_group_scaffold")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_group_member_details<load_culture_list, load_culture_details>)
    ->Name("BM_load_culture_details")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_group_member_details<load_religion_list, load_religion_details>)
    ->Name("BM_load_religion_details")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
