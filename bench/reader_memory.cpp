// Peak memory and answer size of the readers that describe every object of
// a folder, each on a 16 MB file generated from the first file of its
// folder in the gen-install tree named by RK_BENCH_INSTALL: that file's
// top-level blocks repeated under fresh keys (the emperor timeline: one
// dated succession per line; the script-content lists: generated events,
// series and decisions) into a mod of its own. Each call runs in a
// child process through the command's row, so that the child's peak
// resident size is the call's. Target: peak under 20 times the file plus
// the fixed base (the same call on the tree without the file), the answer a
// small multiple of the file.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_install.hpp"
#include "content/src/commands.hpp"
#include "countries/src/commands.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "mechanics/src/commands.hpp"
#include "script_blocks.hpp"
#include "trade/src/commands.hpp"

namespace {

namespace fs = std::filesystem;
using namespace rk;

constexpr std::size_t kFileBytes = 16u << 20;

struct Reader {
    const char* command;
    // The folder whose first base file is grown; the file the grown copy is written to.
    const char* folder;
    const char* file;
    Json extra;
    // The text of `bytes` for the file, from the base folder.
    std::string (*grow)(const fs::path& folder, std::size_t bytes);
};

// Copies of the text's top-level keyed blocks, each under its key
// and a number, until `bytes` are written.
std::string grow_blocks(const std::string& text, std::size_t bytes) {
    const edits::TopLevelIndex index(text);
    std::vector<std::pair<std::string, std::string>> blocks;
    for (const edits::SpanEntry& entry : index.entries()) {
        if (!entry.key || !entry.is_block) continue;
        blocks.emplace_back(std::string(edits::span_text(text, *entry.key)), std::string(edits::span_text(text, entry.value)));
    }
    std::string out;
    for (std::size_t n = 0; out.size() < bytes && !blocks.empty(); ++n) {
        const auto& [key, body] = blocks[n % blocks.size()];
        out += key + "_" + std::to_string(n) + " = " + body + "\n";
    }
    return out;
}

// Successions on consecutive days.
std::string grow_successions(std::size_t bytes) {
    static const char* tags[] = {"AAA", "BBB", "CCC", "DDD"};
    std::string out;
    for (std::size_t day = 0; out.size() < bytes; ++day) {
        out += std::to_string(1000 + day / 336) + "." + std::to_string(day / 28 % 12 + 1) + "." +
               std::to_string(day % 28 + 1) + " = { emperor = " + tags[day % 4] + " }\n";
    }
    return out;
}

// The first ".txt" file of the folder, by name.
std::string first_file_text(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    if (files.empty()) return "";
    std::sort(files.begin(), files.end());
    return gamefiles::read_whole_file(files.front(), error).value_or("");
}

std::string from_blocks(const fs::path& folder, std::size_t bytes) { return grow_blocks(first_file_text(folder), bytes); }
std::string successions(const fs::path&, std::size_t bytes) { return grow_successions(bytes); }
std::string events(const fs::path&, std::size_t bytes) {
    return bench::sized_text("namespace = mem\n", bench::event_block, "", bytes);
}
std::string series(const fs::path&, std::size_t bytes) { return bench::sized_text("", bench::series_block, "", bytes); }
std::string decisions(const fs::path&, std::size_t bytes) {
    return bench::sized_text("country_decisions = {\n", bench::decision_block, "}\n", bytes);
}

struct Figures {
    long peak_kb = 0;
    std::size_t answer_bytes = 0;
    bool ok = false;
};

// The command run once in a child process: its peak resident size and the
// length of its answer's text.
Figures run_in_child(const Reader& reader, const Json& args) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        core::CommandTable table;
        mechanics::register_mechanics_commands(table, edits::game_file_writers());
        countries::register_countries_commands(table);
        trade::register_trade_commands(table);
        content::register_content_commands(table);
        bench::BenchRow row(table, reader.command);
        const Result<core::Answer> answer = row.run(args);
        std::size_t bytes = 0;
        if (answer) {
            if (const auto* text = std::get_if<core::JsonText>(&*answer)) bytes = text->text.size();
            else if (const auto* json = std::get_if<Json>(&*answer)) bytes = json->dump().size();
        }
        const bool ok = answer.ok();
        (void)!write(pipe_ends[1], &bytes, sizeof bytes);
        (void)!write(pipe_ends[1], &ok, sizeof ok);
        _exit(0);
    }
    close(pipe_ends[1]);
    Figures figures;
    (void)!read(pipe_ends[0], &figures.answer_bytes, sizeof figures.answer_bytes);
    (void)!read(pipe_ends[0], &figures.ok, sizeof figures.ok);
    close(pipe_ends[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return {};
    figures.peak_kb = usage.ru_maxrss;
    return figures;
}

void BM_reader_memory(benchmark::State& state, const Reader& reader) {
    const auto root = bench::required_bench_install(state);
    if (!root) return;
    const fs::path mod = fs::temp_directory_path() / ("rk-reader-memory-" + std::to_string(getpid()));
    fs::remove_all(mod);
    fs::create_directories((mod / reader.file).parent_path());
    std::string grown = reader.grow(*root / "game" / reader.folder, kFileBytes);
    if (grown.empty()) {
        state.SkipWithError("no block to grow the file from");
        return;
    }
    std::ofstream(mod / reader.file, std::ios::binary) << grown;
    const std::size_t file_bytes = grown.size();
    // The children start from this process's pages: hand back what the
    // generation took.
    std::string().swap(grown);
    malloc_trim(0);
    Json args = reader.extra;
    args["installPath"] = (*root / "game").string();
    args["modPath"] = nullptr;
    const Figures base = run_in_child(reader, args);
    args["modPath"] = mod.string();
    Figures grown_figures;
    for (auto _ : state) grown_figures = run_in_child(reader, args);
    fs::remove_all(mod);
    if (!grown_figures.ok) {
        state.SkipWithError("the command failed");
        return;
    }
    const double mb = 1024.0 * 1024.0;
    state.counters["file_MB"] = static_cast<double>(file_bytes) / mb;
    state.counters["base_peak_MB"] = static_cast<double>(base.peak_kb) / 1024.0;
    state.counters["peak_MB"] = static_cast<double>(grown_figures.peak_kb) / 1024.0;
    state.counters["peak_over_base_per_file_byte"] =
        static_cast<double>(grown_figures.peak_kb - base.peak_kb) * 1024.0 / static_cast<double>(file_bytes);
    state.counters["answer_MB"] = static_cast<double>(grown_figures.answer_bytes) / mb;
    state.counters["answer_per_file_byte"] =
        static_cast<double>(grown_figures.answer_bytes) / static_cast<double>(file_bytes);
}

const Reader kReaders[] = {
    {"get_estates", "common/estates", "common/estates/zz_grown.txt", Json::object(), from_blocks},
    {"get_rebels", "common/rebel_types", "common/rebel_types/zz_grown.txt", Json::object(), from_blocks},
    {"list_monuments", "common/great_projects", "common/great_projects/zz_grown.txt", Json::object(), from_blocks},
    {"get_emperor_timeline", "history/diplomacy", "history/diplomacy/hre.txt", Json{{"kind", "hre"}}, successions},
    {"get_colonial_data", "common/colonial_regions", "common/colonial_regions/zz_grown.txt",
     Json{{"kind", "colonial_regions"}}, from_blocks},
    {"get_colonial_data", "common/trade_companies", "common/trade_companies/zz_grown.txt",
     Json{{"kind", "trade_companies"}}, from_blocks},
    {"get_trade_network", "common/tradenodes", "common/tradenodes/zz_grown.txt", Json::object(), from_blocks},
    {"get_mechanics", "common/event_modifiers", "common/event_modifiers/zz_grown.txt",
     Json{{"family", "event_modifiers"}}, from_blocks},
    {"get_events", "events", "events/zz_grown.txt", Json::object(), events},
    {"get_mission_series", "missions", "missions/zz_grown.txt", Json::object(), series},
    {"get_decisions", "decisions", "decisions/zz_grown.txt", Json::object(), decisions},
};

}  // namespace

int main(int argc, char** argv) {
    for (const Reader& reader : kReaders) {
        std::string name = std::string("BM_reader_memory/") + reader.command;
        if (reader.extra.contains("kind")) name += "/" + reader.extra["kind"].get<std::string>();
        benchmark::RegisterBenchmark(name.c_str(), BM_reader_memory, reader)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
