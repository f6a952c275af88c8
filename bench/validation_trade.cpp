// The trade-node, units and colonial checks.
// Target: the trade-node check on a network of 10,000 nodes with cycles
// under 50 ms warm (its file in the page cache), the file's read and parse
// included. The same network is written by the bench itself into a
// temporary folder; the rows on the gen-install tree named by
// RK_BENCH_INSTALL (installation and mod) give each check's share of a
// validation run, warm and cold (after every cache is cleared).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench_install.hpp"
#include "validate_domain_bench.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "platform/src/allocator_setting.hpp"
#include "validation/src/trade_node_check.hpp"

namespace {

using namespace rk;

constexpr int kColumns = 100, kRows = 100;

std::string node_key(int column, int row) { return "node_" + std::to_string(column) + "_" + std::to_string(row); }

// A grid of nodes trading westwards into the first column's end nodes, each
// with a few members and routes of a few provinces, one route in ten with
// its control points; one node in fifty also trades back east, which closes
// cycles all over the network. About 2 MB.
std::string network_text() {
    std::mt19937 random(10000);
    std::string t;
    std::uint32_t province = 1;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            t += node_key(column, row) + " = {\n";
            const std::uint32_t first = province;
            const int members = 2 + static_cast<int>(random() % 3);
            province += static_cast<std::uint32_t>(members);
            t += "\tlocation = " + std::to_string(first + random() % members) + "\n";
            auto route = [&](int to_column, int to_row) {
                t += "\toutgoing = {\n\t\tname = \"" + node_key(to_column, to_row) + "\"\n\t\tpath = {";
                for (int p = 1 + static_cast<int>(random() % 3); p > 0; --p) t += " " + std::to_string(1 + random() % 30000);
                t += " }\n";
                if (random() % 10 == 0) t += "\t\tcontrol = { 1.0 2.0 3.0 4.0 }\n";
                t += "\t}\n";
            };
            if (column == 0) {
                t += "\tend = yes\n";
            } else {
                for (int d : {-1, 0, 1})
                    if (row + d >= 0 && row + d < kRows && (d == 0 || random() % 2)) route(column - 1, row + d);
                if (column + 1 < kColumns && random() % 50 == 0) route(column + 1, row);
            }
            t += "\tmembers = {";
            for (int m = 0; m < members; ++m) t += " " + std::to_string(first + static_cast<std::uint32_t>(m));
            t += " }\n}\n";
        }
    }
    return t;
}

struct NetworkTree {
    std::filesystem::path root;
    NetworkTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rk-bench-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "common/tradenodes");
        std::ofstream(root / "common/tradenodes/00_tradenodes.txt", std::ios::binary) << network_text();
    }
    ~NetworkTree() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void BM_trade_node_check_10000_nodes(benchmark::State& state) {
    static const NetworkTree tree;
    auto context = gamefiles::open_game_context(tree.root.string(), std::nullopt);
    if (!context) return state.SkipWithError(context.error().c_str());
    bench::measure_json(state, *context, state.range(0) != 0,
                        [](const gamefiles::GameContext& c, const gamefiles::LocMap& loc) {
                            return Json(validation::validate_trade_nodes(c, loc, {}));
                        });
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(tree.root / "common/tradenodes/00_tradenodes.txt")) / 1e6;
}

// The check's own share: the rules, the cycle search and reachability on
// nodes read beforehand.
void BM_trade_network_rules_10000_nodes(benchmark::State& state) {
    static const NetworkTree tree;
    auto context = gamefiles::open_game_context(tree.root.string(), std::nullopt);
    if (!context) return state.SkipWithError(context.error().c_str());
    const std::vector<gamedata::TradeNode> nodes = gamedata::parse_trade_nodes(*context);
    const gamefiles::LocMap loc;
    for (auto _ : state) {
        const std::vector<validation::Issue> found = validation::check_trade_network(nodes, loc);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["nodes"] = static_cast<double>(nodes.size());
}

void BM_validate(benchmark::State& state, const char* domain) {
    bench::measure_validate_domain(state, domain, true);
}

}  // namespace

// Argument 0: warm; 1: cold.
BENCHMARK(BM_trade_node_check_10000_nodes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_trade_network_rules_10000_nodes)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(BM_validate, trade_nodes, "trade_nodes")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(BM_validate, units, "units")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(BM_validate, colonial_regions, "colonial_regions")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(BM_validate, trade_companies, "trade_companies")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5);
// Under the program's heap setting, as the commands run.
int main(int argc, char** argv) {
    rk::platform::use_own_mappings_for_large_buffers();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
