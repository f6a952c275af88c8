// Parsing throughput of the game-script parser over every script file (.txt)
// of a gen-install tree (installation and mod), read into memory first so
// only tokenizing and building the tree is timed. Target: 350 MB/s on one
// core. It runs under the program's heap setting; RK_BENCH_DEFAULT_HEAP=1
// leaves the heap's defaults, to compare.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bench_install.hpp"
#include "core/src/text_decode.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "platform/src/allocator_setting.hpp"

namespace {

namespace fs = std::filesystem;
using namespace rk::gamefiles;

std::vector<std::string> read_script_files(const fs::path& root) {
    std::vector<std::string> texts;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".txt") continue;
        std::error_code read_error;
        if (auto bytes = read_whole_file(it->path(), read_error)) {
            rk::core::decode_utf8_lossy_in_place(*bytes);
            texts.push_back(std::move(*bytes));
        }
    }
    return texts;
}

void BM_parse_script_files(benchmark::State& state) {
    const auto root = rk::bench::required_bench_install(state);
    if (!root) return;
    std::vector<std::string> texts = read_script_files(*root);
    if (texts.empty()) {
        state.SkipWithError("no script files under RK_BENCH_INSTALL");
        return;
    }
    std::size_t bytes = 0;
    for (const std::string& t : texts) bytes += t.size();
    std::size_t entries = 0;
    for (auto _ : state) {
        entries = 0;
        for (const std::string& t : texts) {
            ScriptEntries parsed = parse_script(t);
            entries += parsed.size();
            benchmark::DoNotOptimize(parsed);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["files"] = static_cast<double>(texts.size());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["top_entries"] = static_cast<double>(entries);
}

BENCHMARK(BM_parse_script_files)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    const char* default_heap = std::getenv("RK_BENCH_DEFAULT_HEAP");
    if (!default_heap || std::string_view(default_heap) != "1") rk::platform::use_own_mappings_for_large_buffers();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
