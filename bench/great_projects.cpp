// The great projects on the gen-install tree named by RK_BENCH_INSTALL
// (installation and mod), each through its command row with its answer
// written as JSON text. Targets: get_province_monuments for one province with
// 200 pending edits under 80 ms with the localisation cached and under 900 ms
// cold (the first call after every cache is cleared), the sprite index read
// in both; list_monuments and scaffold_great_project_cmd under 100 ms warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench_install.hpp"
#include "content/src/layered_scripts.hpp"
#include "core/src/command_table.hpp"
#include "edits/src/apply_edits.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "mechanics/src/commands.hpp"
#include "mechanics/src/great_projects.hpp"

namespace {

using namespace rk;

struct Project {
    std::string file;
    std::string key;
    std::uint32_t start;
};

// Every project of the tree's great-project files, in folder order.
std::vector<Project> tree_projects(const gamefiles::GameContext& context) {
    std::vector<Project> projects;
    content::for_each_script_file(context, mechanics::kGreatProjectsDir, [&](const content::ScriptFile& file) {
        for (const gamefiles::ScriptEntry& entry : file.entries) {
            if (!gamefiles::is_keyed_block(entry)) continue;
            projects.push_back({file.file, *entry.key, mechanics::great_project_start(entry.value.block)});
        }
    });
    return projects;
}

// The province that anchors the most projects.
std::uint32_t busiest_province(const std::vector<Project>& projects) {
    std::map<std::uint32_t, int> counts;
    for (const Project& p : projects) ++counts[p.start];
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// A queue as the views leave it: values typed into projects all over the
// folder, then a copied monument in the project file and more appended to
// it, a few of them in the province.
Json pending_edits(const std::vector<Project>& projects, std::uint32_t province) {
    Json edits = Json::array();
    for (int i = 0; i < 150; ++i) {
        const Project& p = projects[static_cast<std::size_t>(i * 7) % projects.size()];
        edits.push_back({{"kind", "setScalar"},
                         {"file", p.file},
                         {"path", {p.key, i % 2 ? "build_cost" : "starting_tier"}},
                         {"value", std::to_string(i % 2 ? 1000 + i : i % 3)}});
    }
    const auto project_text = [](int n, std::uint32_t start) {
        return "bench_copy_" + std::to_string(n) + " = {\n\tstart = " + std::to_string(start) +
               "\n\ttime = { months = 12 }\n\ttype = monument\n\ttier_0 = { upgrade_time = { months = 0 } }\n}\n";
    };
    edits.push_back({{"kind", "createFile"}, {"file", mechanics::kGreatProjectFile}, {"text", project_text(0, province)}});
    for (int n = 1; n < 50; ++n) {
        edits.push_back({{"kind", "appendText"},
                         {"file", mechanics::kGreatProjectFile},
                         {"text", project_text(n, n % 5 == 0 ? province : province + 1)}});
    }
    return edits;
}

// First argument 0: the localisation cached by a first call; 1: cold.
void measure(benchmark::State& state, const char* command,
             const std::function<Json(const std::filesystem::path&, const std::vector<Project>&)>& make_args) {
    const auto root = bench::required_bench_install(state);
    const auto context = bench::bench_context(state);
    if (!root || !context) return;
    core::CommandTable table;
    mechanics::register_mechanics_commands(table, edits::game_file_writers());
    bench::BenchRow row(table, command);
    const Json args = make_args(*root, tree_projects(*context));
    const bool cold = state.range(0) != 0;
    std::size_t bytes = 0;
    std::size_t items = 0;
    const auto call = [&] {
        Result<core::Answer> answer = row.run(args);
        if (!answer) {
            state.SkipWithError(answer.error().c_str());
            return;
        }
        const Json& json = std::get<Json>(*answer);
        const std::string text = json.dump();
        benchmark::DoNotOptimize(text.data());
        bytes = text.size();
        items = json.is_object() && json.contains("monuments") ? json["monuments"].size() : json.size();
    };
    call();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            gamefiles::clear_all_caches();
            state.ResumeTiming();
        }
        call();
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["json_bytes"] = static_cast<double>(bytes);
}

Json context_args(const std::filesystem::path& root) {
    return {{"installPath", (root / "game").string()}, {"modPath", (root / "mod").string()}};
}

void BM_get_province_monuments(benchmark::State& state) {
    measure(state, "get_province_monuments", [](const std::filesystem::path& root, const std::vector<Project>& projects) {
        Json args = context_args(root);
        const std::uint32_t province = busiest_province(projects);
        args["id"] = province;
        args["edits"] = pending_edits(projects, province);
        return args;
    });
}

void BM_list_monuments(benchmark::State& state) {
    measure(state, "list_monuments",
            [](const std::filesystem::path& root, const std::vector<Project>&) { return context_args(root); });
}

void BM_scaffold_great_project_cmd(benchmark::State& state) {
    measure(state, "scaffold_great_project_cmd", [](const std::filesystem::path& root, const std::vector<Project>& projects) {
        Json args = context_args(root);
        // The last project of the folder: the search reads every file before it.
        args["sourceKey"] = projects.empty() ? "" : projects.back().key;
        args["newKey"] = "bench_copy";
        args["provinceId"] = 1;
        return args;
    });
}

double least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

// Five runs of five calls, reported as their median and their least.
void timed(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ComputeStatistics("min", least);
    b->ReportAggregatesOnly(true);
}

BENCHMARK(BM_get_province_monuments)->Apply(timed)->Arg(0)->Arg(1);
BENCHMARK(BM_list_monuments)->Apply(timed)->Arg(0);
BENCHMARK(BM_scaffold_great_project_cmd)->Apply(timed)->Arg(0);
BENCHMARK_MAIN();
