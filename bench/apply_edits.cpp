// Applying pending edits: a save of 1,000 edits spread over 300 province
// history files, and 200 edits on one 2 MB script file (previewed in memory
// and saved). The history files come from the installation named by
// RK_BENCH_INSTALL (tools/gen-install) when it is set, else from files of the
// same shape written into a temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_install.hpp"
#include "edits/src/apply_edits.hpp"

namespace {

namespace fs = std::filesystem;
using namespace rk::edits;

// Times two saves and one in-memory preview on inputs that are built once and shared. The first
// benchmark to call workspace() builds them before its timed loop starts. The constructor first
// settles where the history files come from, writes them if no installation is named, then lists
// them, and last writes the big file and prepares its edits. Fixed seeds keep the generated
// content and the choice of edited blocks the same from run to run. A call that fails ends its
// benchmark with the error text.
struct Workspace {
    fs::path temp;
    // Either the named installation's game folder or temp/game. Only temp is deleted at the end,
    // and the big file is written there in both cases.
    fs::path install;
    fs::path project;
    std::vector<std::string> history_files;  // relative paths
    std::string big_file = "common/big.txt";
    std::vector<TypedEdit> big_edits;

    Workspace() {
        std::random_device rd;
        temp = fs::temp_directory_path() / ("rk-bench-edits-" + std::to_string(rd()));
        fs::create_directories(temp);
        project = temp / "project";
        const auto generated = rk::bench::bench_install();
        install = generated ? *generated / "game" : temp / "game";
        // The files must exist before collect_history_files runs, because listing a missing folder
        // throws.
        if (!generated) write_history_files();
        collect_history_files();
        write_big_file();
    }
    ~Workspace() {
        // With an error code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(temp, ec);
    }

    void put(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    // The shape gen-install writes: plain statements, then dated blocks.
    void write_history_files() {
        std::mt19937 random(5);
        for (int id = 1; id <= 300; ++id) {
            std::string t = "# " + std::to_string(id) + " - Province\nowner = SWE\ncontroller = SWE\nadd_core = SWE\n";
            t += "culture = swedish\nreligion = catholic\ncapital = \"Town\"\ntrade_goods = grain\nhre = no\n";
            t += "base_tax = 3\nbase_production = 2\nbase_manpower = 1\nis_city = yes\n";
            for (int i = 0; i < 3; ++i) t += "discovered_by = western\n";
            t += "\n";
            int year = 1450;
            for (int b = 0; b < 5; ++b) {
                // Each step adds 1 to 60 years, so the dates in a file rise strictly and none
                // comes before 1451.
                year += 1 + static_cast<int>(random() % 60);
                t += std::to_string(year) + ".1.1 = {\n\towner = DAN\n\tcontroller = DAN\n\tadd_core = DAN\n}\n";
            }
            put(install / "history/provinces" / (std::to_string(id) + " - Province.txt"), t);
        }
    }

    // The searched texts begin with a newline, so a key counts only at the start of a line and not
    // when indented inside a block.
    void collect_history_files() {
        for (const auto& e : fs::directory_iterator(install / "history/provinces")) {
            std::ifstream in(e.path(), std::ios::binary);
            const std::string text(std::istreambuf_iterator<char>(in), {});
            // Only files with every key the edits touch (gen-install leaves
            // owner out of unowned provinces; these edits do not need it).
            if (text.find("\nbase_tax = ") == std::string::npos || text.find("\ndiscovered_by = ") == std::string::npos)
                continue;
            history_files.push_back("history/provinces/" + e.path().filename().string());
        }
        // Directory order is unspecified, so sorting before the cut makes the same 300 files be
        // chosen each time. The order is by text: 10 comes before 2.
        std::sort(history_files.begin(), history_files.end());
        if (history_files.size() > 300) history_files.resize(300);
    }

    std::vector<TypedEdit> history_edits() const {
        std::vector<TypedEdit> edits;
        // The edits go round the files, and the kind changes after each full round. With 300
        // files, edits 0 to 299 set base_tax, 300 to 599 remove discovered_by, 600 to 899 add the
        // dated block and the last 100 set capital. With 100 files there are ten rounds, and
        // rounds 1, 5 and 9 remove a discovered_by from each file, which is why the generated
        // files carry three. history_files must not be empty, as its size is the divisor.
        for (int i = 0; i < 1000; ++i) {
            const std::string& file = history_files[static_cast<std::size_t>(i) % history_files.size()];
            switch (i / static_cast<int>(history_files.size()) % 4) {
                case 0: edits.push_back({SetScalar{file, {"base_tax"}, std::to_string(i % 9 + 1), false}}); break;
                case 1: edits.push_back({RemoveStatement{file, {}, "discovered_by", std::nullopt}}); break;
                case 2:
                    edits.push_back({InsertDatedBlock{file, "1444.11.11", "1444.11.11 = {\n\towner = SWE\n}"}});
                    break;
                default: edits.push_back({SetScalar{file, {"capital"}, "New Town", true}}); break;
            }
        }
        return edits;
    }

    // About 2 MB of top-level blocks, and 200 edits on blocks all over it.
    void write_big_file() {
        std::string t;
        int count = 0;
        // The size is checked before each block is added, so the text ends less than one block
        // past 2,097,152 bytes.
        while (t.size() < 2 * 1024 * 1024) {
            t += "object_" + std::to_string(count++) +
                 " = {\n\tvalue = 1\n\tname = \"Some name\" # a comment { }\n\tlist = {\n\t\t1 2 3\n\t}\n"
                 "\tflag = a\n\tflag = b\n\tnested = { inner = { x = 1 } }\n}\n";
        }
        put(temp / "game" / big_file, t);
        std::mt19937 random(9);
        std::vector<int> objects(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) objects[static_cast<std::size_t>(i)] = i;
        // Taking the first 200 of the shuffled numbers gives 200 different blocks spread over the
        // file, so no two edits touch the same block. The file holds far more blocks than that.
        std::shuffle(objects.begin(), objects.end(), random);
        for (int i = 0; i < 200; ++i) {
            const std::string key = "object_" + std::to_string(objects[static_cast<std::size_t>(i)]);
            // The six kinds take turns: the first two get 34 edits each and the other four 33.
            switch (i % 6) {
                case 0: big_edits.push_back({SetScalar{big_file, {key, "value"}, "7", false}}); break;
                case 1: big_edits.push_back({InsertStatement{big_file, {key}, "added = yes"}}); break;
                case 2: big_edits.push_back({RemoveStatement{big_file, {key}, "flag#1", std::nullopt}}); break;
                case 3: big_edits.push_back({AddId{big_file, {key, "list"}, "4"}}); break;
                case 4: big_edits.push_back({RemoveId{big_file, {key, "list"}, "2"}}); break;
                default: big_edits.push_back({SetBlock{big_file, {key, "nested"}, "inner = { x = 2 }"}}); break;
            }
        }
    }

    rk::gamefiles::GameContext history_context() const { return {install, std::nullopt, {}}; }
    // Points at temp/game even when an installation is named, because write_big_file puts the file
    // there.
    rk::gamefiles::GameContext big_context() const { return {temp / "game", std::nullopt, {}}; }
};

// Built on the first call and destroyed at normal program exit, which deletes the temporary
// folder.
Workspace& workspace() {
    static Workspace w;
    return w;
}

void BM_SaveThousandEditsOverThreeHundredFiles(benchmark::State& state) {
    Workspace& w = workspace();
    // Built before the loop, so making the edits is not timed. Every iteration saves into the same
    // folder, so from the second on the earlier save's files are already there.
    const std::vector<TypedEdit> edits = w.history_edits();
    for (auto _ : state) {
        auto saved = apply_edits_to_project(w.history_context(), w.project / "history", edits, game_file_writers());
        if (!saved) {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError(saved.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(saved->size());
    }
    // An installation may give fewer than 300 usable files, so the real number is reported beside
    // the time.
    state.counters["files"] = static_cast<double>(w.history_files.size());
    state.counters["edits"] = static_cast<double>(edits.size());
}
BENCHMARK(BM_SaveThousandEditsOverThreeHundredFiles)->Unit(benchmark::kMillisecond);

// Uses the same edits as the save benchmark below, so the gap between the two times shows what
// saving to disk adds.
void BM_PreviewTwoHundredEditsOnTwoMegabytes(benchmark::State& state) {
    Workspace& w = workspace();
    for (auto _ : state) {
        auto bytes = apply_edits_in_memory(w.big_context(), w.big_file, w.big_edits, game_file_writers());
        if (!bytes) {
            state.SkipWithError(bytes.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(bytes->size());
    }
}
BENCHMARK(BM_PreviewTwoHundredEditsOnTwoMegabytes)->Unit(benchmark::kMillisecond);

void BM_SaveTwoHundredEditsOnTwoMegabytes(benchmark::State& state) {
    Workspace& w = workspace();
    for (auto _ : state) {
        // A folder of its own keeps this save apart from the history files of the first benchmark.
        auto saved = apply_edits_to_project(w.big_context(), w.project / "big", w.big_edits, game_file_writers());
        if (!saved) {
            state.SkipWithError(saved.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(saved->size());
    }
}
BENCHMARK(BM_SaveTwoHundredEditsOnTwoMegabytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
