// Peak memory of the script-content lists on one generated 16 MB file each
// (events, mission series, decisions), in a small installation of its own
// that the bench writes to a temporary folder. Each row is called cold
// (every cache cleared) and its answer written out as the bridge writes it;
// the figure is the growth of the process's peak resident memory over its
// resident memory before the call, beside the file's size and the answer's.
// Target: the growth under 20x the bytes read, the answer within a small
// multiple of the file. Beside them, evaluate_series_potential cold on one
// missions file of 1, 2, 4 and 8 MB of series with potential blocks: the
// time grows with the bytes (a search from the file's start for each series
// made it quadratic).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "bench_install.hpp"
#include "content/src/commands.hpp"
#include "core/src/command_table.hpp"
#include "gamefiles/src/memo_cache.hpp"

namespace {

using namespace rk;
namespace fs = std::filesystem;

constexpr std::size_t kFileBytes = 16u << 20;

std::string event_block(std::size_t n) {
    const std::string id = "mem." + std::to_string(n);
    return "country_event = {\n\tid = " + id + "\n\ttitle = " + id + ".t\n\tdesc = " + id +
           ".d\n\tpicture = ECONOMY_eventPicture\n\tis_triggered_only = yes\n"
           "\ttrigger = { tag = SWE NOT = { has_country_flag = flag_" + std::to_string(n) + " } }\n"
           "\tmean_time_to_happen = { months = 12 modifier = { factor = 0.5 tag = SWE } }\n"
           "\toption = { name = " + id + ".a add_prestige = 5 }\n\toption = { name = " + id +
           ".b add_stability = 1 }\n}\n";
}

std::string series_block(std::size_t n) {
    const std::string key = "mem_series_" + std::to_string(n);
    std::string text = key + " = {\n\tslot = " + std::to_string(n % 5 + 1) +
                       "\n\tgeneric = no\n\tai = yes\n\tpotential = { tag = SWE }\n";
    for (int m = 0; m < 8; ++m) {
        const std::string mission = key + "_m" + std::to_string(m);
        text += "\t" + mission + " = {\n\t\ticon = mission_build_up_to_force_limit\n\t\tposition = " +
                std::to_string(m + 1) + "\n\t\trequired_missions = { " + (m ? key + "_m" + std::to_string(m - 1) : "") +
                " }\n\t\ttrigger = { num_of_cities = 5 }\n\t\teffect = { add_prestige = 10 }\n\t}\n";
    }
    return text + "}\n";
}

std::string decision_block(std::size_t n) {
    return "\tmem_decision_" + std::to_string(n) +
           " = {\n\t\tmajor = yes\n\t\tpotential = { tag = SWE }\n\t\tallow = { stability = 1 }\n"
           "\t\teffect = { add_prestige = 5 }\n\t\tai_will_do = { factor = 1 }\n\t}\n";
}

// Blocks from `block` until the text holds `bytes`.
template <class Block>
std::string sized_text(const char* before, Block&& block, const char* after, std::size_t bytes = kFileBytes) {
    std::string text = before;
    for (std::size_t n = 0; text.size() < bytes; ++n) text += block(n);
    return text + after;
}

// The installation with the three files, written at the first use and
// removed when the run ends.
std::optional<fs::path> g_tree;

const fs::path& memory_tree() {
    if (g_tree) return *g_tree;
    std::string pattern = (fs::temp_directory_path() / "rk-content-memory-XXXXXX").string();
    const fs::path made = mkdtemp(pattern.data());
    const auto write = [&](const char* rel, const std::string& text) {
        fs::create_directories((made / rel).parent_path());
        std::ofstream(made / rel, std::ios::binary) << text;
    };
    write("game/events/mem_events.txt", sized_text("namespace = mem\n", event_block, ""));
    write("game/missions/mem_missions.txt", sized_text("", series_block, ""));
    write("game/decisions/mem_decisions.txt", sized_text("country_decisions = {\n", decision_block, "}\n"));
    for (int mb : {1, 2, 4, 8}) {
        const std::string game = "series_" + std::to_string(mb) + "/missions/big.txt";
        write(game.c_str(), sized_text("", series_block, "", static_cast<std::size_t>(mb) << 20));
    }
    return g_tree.emplace(made);
}

// Peak resident memory starts again from the current resident memory.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void measure_memory(benchmark::State& state, const char* command, const char* file) {
    const fs::path& root = memory_tree();
    core::CommandTable table;
    content::register_content_commands(table);
    rk::bench::BenchRow row(table, command);
    const core::CallArgs args = Json{{"installPath", (root / "game").string()}};
    double growth = 0;
    std::size_t answer_bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gamefiles::clear_all_caches();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the clear frees on a helper
        malloc_trim(0);
        const double before = rk::bench::status_mib("VmRSS");
        reset_peak();
        state.ResumeTiming();
        auto answer = row.run(args);
        if (!answer) {
            state.SkipWithError(answer.error().c_str());
            return;
        }
        const auto* written = std::get_if<core::JsonText>(&*answer);
        const std::string text = written ? written->text : std::get<Json>(*answer).dump();
        answer_bytes = text.size();
        state.PauseTiming();
        growth = rk::bench::status_mib("VmHWM") - before;
        state.ResumeTiming();
    }
    const double file_mib = static_cast<double>(fs::file_size(root / "game" / file)) / (1 << 20);
    state.counters["file_MiB"] = file_mib;
    state.counters["peak_growth_MiB"] = growth;
    state.counters["peak_per_byte"] = growth / file_mib;
    state.counters["answer_MiB"] = static_cast<double>(answer_bytes) / (1 << 20);
}

void BM_series_potential_one_file_cold(benchmark::State& state) {
    const fs::path& root = memory_tree();
    core::CommandTable table;
    content::register_content_commands(table);
    rk::bench::BenchRow row(table, "evaluate_series_potential");
    const fs::path game = root / ("series_" + std::to_string(state.range(0)));
    const core::CallArgs args = Json{{"installPath", game.string()}, {"date", "1444.11.11"}};
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gamefiles::clear_all_caches();
        state.ResumeTiming();
        auto answer = row.run(args);
        if (!answer) {
            state.SkipWithError(answer.error().c_str());
            return;
        }
        rows = std::get<Json>(*answer).size();
    }
    state.counters["series"] = static_cast<double>(rows);
    state.counters["file_MiB"] = static_cast<double>(fs::file_size(game / "missions/big.txt")) / (1 << 20);
}

void BM_get_events_memory(benchmark::State& s) { measure_memory(s, "get_events", "events/mem_events.txt"); }
void BM_get_mission_series_memory(benchmark::State& s) {
    measure_memory(s, "get_mission_series", "missions/mem_missions.txt");
}
void BM_get_decisions_memory(benchmark::State& s) { measure_memory(s, "get_decisions", "decisions/mem_decisions.txt"); }

}  // namespace

BENCHMARK(BM_get_events_memory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_get_mission_series_memory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_get_decisions_memory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_series_potential_one_file_cold)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(3);
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    if (g_tree) fs::remove_all(*g_tree, ignored);
    return 0;
}
