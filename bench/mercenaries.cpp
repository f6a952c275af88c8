// The province panel's mercenary list on the gen-install tree named by
// RK_BENCH_INSTALL (installation and mod): get_province_mercenaries through
// its command row for the province homing the most companies, sent a queue
// of 200 pending edits as the UI sends it after every change (a fifth of them
// on the company files, the rest on province histories and localisation).
// Targets: under 30 ms with the localisation cached and the files in the
// page cache; under 900 ms cold, the first call after every cache is cleared
// (the localisation's load included).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bench_install.hpp"
#include "edits/src/apply_edits.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "mechanics/src/commands.hpp"
#include "mechanics/src/edited_folder_files.hpp"
#include "mechanics/src/mercenary_companies.hpp"

namespace {

using namespace rk;

struct Workload {
    std::uint32_t province = 0;
    std::size_t homed = 0;
    std::vector<edits::TypedEdit> edits;
};

// The province homing the most companies, and edits spread over every
// company file, so that each file has edits to apply.
Workload plan(const gamefiles::GameContext& context) {
    Workload w;
    std::vector<mechanics::MercenaryCompany> all;
    for (const mechanics::EditedFolderFile& file :
         mechanics::read_edited_folder_files(context, mechanics::kMercenaryCompaniesDir,
                                             mechanics::kMercenaryProjectFile, {}, edits::game_file_writers())) {
        mechanics::read_mercenary_file(file.text, file.file, file.origin, {}, all);
    }
    std::map<std::uint32_t, std::size_t> homes;
    for (const auto& company : all) {
        if (++homes[company.home_province] > w.homed && company.home_province != 0) {
            w.homed = homes[company.home_province];
            w.province = company.home_province;
        }
    }
    const std::string id = std::to_string(w.province);
    w.edits.push_back({edits::AppendText{std::string(mechanics::kMercenaryProjectFile),
                                         "\nmerc_bench_new = {\n\thome_province = " + id + "\n}"}});
    for (int i = 1; i < 199; ++i) {
        if (i % 5 == 0 && !all.empty()) {
            const auto& company = all[static_cast<std::size_t>(i) * 7 % all.size()];
            w.edits.push_back(
                {edits::SetScalar{company.file, {company.key, "regiments_per_development"}, "0.0" + std::to_string(i % 9 + 1)}});
        } else if (i % 3 == 0) {
            w.edits.push_back({edits::LocOverride{"merc_bench_" + std::to_string(i), "Bench Company"}});
        } else {
            const std::string history = "history/provinces/" + std::to_string(i) + " - Province.txt";
            w.edits.push_back({edits::SetScalar{history, {"owner"}, "SWE", false}});
        }
    }
    w.edits.push_back({edits::SetScalar{std::string(mechanics::kMercenaryProjectFile),
                                        {"merc_bench_new", "cavalry_cap"}, "6"}});
    return w;
}

// Argument 0: caches filled by a first call; 1: cold.
void BM_get_province_mercenaries(benchmark::State& state) {
    const auto root = rk::bench::required_bench_install(state);
    const auto context = rk::bench::bench_context(state);
    if (!root || !context) return;
    const Workload w = plan(*context);
    if (w.province == 0) {
        state.SkipWithError("no mercenary company is homed in a province");
        return;
    }
    core::CommandTable table;
    mechanics::register_mechanics_commands(table, edits::game_file_writers());
    rk::bench::BenchRow row(table, "get_province_mercenaries");
    Json args = Json::object();
    args["installPath"] = ((*root) / "game").string();
    args["modPath"] = ((*root) / "mod").string();
    args["id"] = w.province;
    args["edits"] = w.edits;
    const core::CallArgs call_args = args;
    const bool cold = state.range(0) != 0;
    std::size_t companies = 0;
    const auto call = [&]() -> bool {
        auto answer = row.run(call_args);
        if (!answer) {
            state.SkipWithError(answer.error().c_str());
            return false;
        }
        const Json& j = std::get<Json>(*answer);
        companies = j["companies"].size();
        benchmark::DoNotOptimize(j);
        return true;
    };
    if (!call()) return;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            gamefiles::clear_all_caches();
            state.ResumeTiming();
        }
        if (!call()) break;
    }
    state.SetLabel("province " + std::to_string(w.province));
    state.counters["companies"] = static_cast<double>(companies);
    state.counters["edits"] = static_cast<double>(w.edits.size());
}

double min_of(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

BENCHMARK(BM_get_province_mercenaries)
    ->Unit(benchmark::kMillisecond)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(15)
    ->ComputeStatistics("min", min_of)
    ->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
