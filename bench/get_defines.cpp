// get_defines (the list and its JSON answer) on a defines.lua of real size (about 3,000 lines: namespace
// tables of numbers, booleans, quoted texts, comments and nested table
// values) with a small mod override file over it. gen-install writes no
// define files, so the tree is generated here, in a temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gamefiles/tests/in_context.hpp"
#include "gamefiles/src/defines.hpp"

namespace {

namespace fs = std::filesystem;
using namespace rk::gamefiles;

// Writes a base defines.lua and a mod override into a fresh temporary folder, then times
// load_defines over both together with the dump of its result to JSON text. The tree is a static
// of the benchmark function: it is built on the first call, before timing starts, reused by later
// calls and deleted at program exit. Its line count is reported beside the number of entries.
struct DefinesTree {
    fs::path root;
    std::size_t lines = 0;
    DefinesTree() {
        std::string pattern = (fs::temp_directory_path() / "rk-bench-defines-XXXXXX").string();
        // mkdtemp fills in the X's inside the buffer it is given, so the pattern must be a
        // writable string.
        root = mkdtemp(pattern.data());
        fs::create_directories(root / "game/common");
        fs::create_directories(root / "mod/common/defines");
        std::string text = "NDefines = {\n\n";
        // Counts what it appends; the opening "NDefines = {" and its blank line are added directly
        // and stay out of the count.
        auto line = [&](const std::string& l) {
            text += l + "\n";
            ++lines;
        };
        // A namespace takes 93 lines: 60 single-line items, ten tables of three lines, its header,
        // its close and a blank. 32 of them and the last brace make 2977.
        for (int n = 0; n < 32; ++n) {
            // The letter starts over after 26 (n = 26 gives NASpace26), so the number is what
            // keeps the names distinct.
            line("N" + std::string(1, static_cast<char>('A' + n % 26)) + "Space" + std::to_string(n) + " = {");
            for (int k = 0; k < 70; ++k) {
                const std::string key = "\tDEFINE_" + std::to_string(n) + "_" + std::to_string(k);
                switch (k % 7) {
                case 0: line(key + " = " + std::to_string(k * 13) + ",\t\t\t\t-- how many of them, tuned by hand"); break;
                case 1: line(key + " = 0." + std::to_string(k) + ","); break;
                case 2: line(key + " = \"" + std::to_string(1400 + k) + ".1.1\",\t-- a date"); break;
                // k steps by 7 here, so its parity flips each time: 3 gives true, 10 gives false.
                case 3: line(key + " = " + (k % 2 ? "true" : "false") + ","); break;
                // substr(1) drops the key's leading tab, which the line already has before the
                // dashes.
                case 4: line("\t-- " + key.substr(1) + " is no longer read by the game"); break;
                case 5:
                    line(key + " = {");
                    line("\t\t0.5, 1.0, 1.5,");
                    line("\t},");
                    break;
                default: line(key + " = -" + std::to_string(k) + ".25e-2,"); break;
                }
            }
            line("},");
            line("");
        }
        line("}");
        std::ofstream(root / "game/common/defines.lua", std::ios::binary) << text;
        // Both overrides hit existing keys: DEFINE_0_0 goes from 0 to 5, DEFINE_1_2 from
        // "1402.1.1" to "1500.1.1".
        std::ofstream(root / "mod/common/defines/zz_rktoolkit_defines.lua", std::ios::binary)
            << "-- RK Diverar defines override (additive; loads over the base defines).\n"
               "NDefines.NASpace0.DEFINE_0_0 = 5\nNDefines.NBSpace1.DEFINE_1_2 = \"1500.1.1\"\n";
    }
    ~DefinesTree() { fs::remove_all(root); }
};

void BM_get_defines(benchmark::State& state) {
    static const DefinesTree tree;
    const std::string game = (tree.root / "game").string();
    const std::string mod = (tree.root / "mod").string();
    std::size_t entries = 0;
    for (auto _ : state) {
        auto defines = rk::gamefiles::test::in_context(game, mod, load_defines);
        if (!defines) {
            state.SkipWithError(defines.error().c_str());
            return;
        }
        entries = defines->size();
        // The command answers the list as JSON.
        std::string answer = rk::Json(*defines).dump();
        benchmark::DoNotOptimize(answer);
    }
    state.counters["lines"] = static_cast<double>(tree.lines);
    state.counters["entries"] = static_cast<double>(entries);
}

BENCHMARK(BM_get_defines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
