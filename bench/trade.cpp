// The trade network's commands on the gen-install tree named by
// RK_BENCH_INSTALL (installation and mod), warm (the localisation and the
// province map cached) and cold (after every cache is cleared).
// Targets: load_trade_network under 30 ms with the localisation cached;
// compute_route_geometry and compute_route_path under 150 ms warm and 600 ms
// cold; load_trade_details under 200 ms warm and 1 s cold.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "bench_install.hpp"
#include "gamedata/src/bookmarks.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "trade/src/route_geometry.hpp"
#include "trade/src/trade_details.hpp"
#include "trade/src/trade_network.hpp"

namespace {

using namespace rk::gamefiles;
using namespace rk::trade;
using rk::bench::bench_context;

template <class T>
bool ok_or_skip(benchmark::State& state, const rk::Result<T>& result) {
    if (!result) state.SkipWithError(result.error().c_str());
    return result.ok();
}

// Warm: one call before the loop fills the caches. Cold: they are cleared
// before every call, outside the timing.
template <class Call>
void measure(benchmark::State& state, bool cold, Call call) {
    if (!cold && !ok_or_skip(state, call())) return;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            clear_all_caches();
            state.ResumeTiming();
        }
        auto answer = call();
        if (!ok_or_skip(state, answer)) return;
        benchmark::DoNotOptimize(answer);
    }
}

void BM_get_trade_network(benchmark::State& state, bool cold) {
    const auto context = bench_context(state);
    if (!context) return;
    std::size_t nodes = 0;
    measure(state, cold, [&] {
        auto network = load_trade_network(*context, *cached_localisation(*context));
        if (network) nodes = network->nodes.size();
        return network;
    });
    state.counters["nodes"] = static_cast<double>(nodes);
}

// Two nodes with locations from the two halves of the node list, and the
// route with the most control points; when no route has two, the straight
// route the editor proposes between the two nodes.
struct RouteSample {
    std::string from, to;
    std::vector<Point> control_file;
    std::string route_from, route_to;
};

std::optional<RouteSample> route_sample(benchmark::State& state, const GameContext& context) {
    const std::vector<TradeNode> nodes = parse_trade_nodes(context);
    std::vector<const TradeNode*> located;
    for (const TradeNode& node : nodes)
        if (node.location) located.push_back(&node);
    if (located.size() < 2) {
        state.SkipWithError("the tree has fewer than two located trade nodes");
        return std::nullopt;
    }
    RouteSample sample{located.front()->key, located[located.size() / 2]->key, {}, {}, {}};
    for (const TradeNode& node : nodes)
        for (const TradeRoute& route : node.outgoing)
            if (route.control_file.size() > sample.control_file.size())
                sample = {sample.from, sample.to, route.control_file, node.key, route.target};
    if (sample.control_file.size() >= 2) return sample;
    auto geometry = compute_route_geometry(context, sample.from, sample.to);
    if (!ok_or_skip(state, geometry)) return std::nullopt;
    sample.control_file = geometry->control_file;
    sample.route_from = sample.from;
    sample.route_to = sample.to;
    return sample;
}

void BM_derive_route_geometry(benchmark::State& state, bool cold) {
    const auto context = bench_context(state);
    if (!context) return;
    const auto sample = route_sample(state, *context);
    if (!sample) return;
    measure(state, cold, [&] { return compute_route_geometry(*context, sample->from, sample->to); });
}

void BM_derive_route_path(benchmark::State& state, bool cold) {
    const auto context = bench_context(state);
    if (!context) return;
    const auto sample = route_sample(state, *context);
    if (!sample) return;
    std::size_t provinces = 0;
    measure(state, cold, [&] {
        auto path = compute_route_path(*context, sample->control_file, sample->route_from, sample->route_to);
        if (path) provinces = path->size();
        return path;
    });
    state.counters["points"] = static_cast<double>(sample->control_file.size());
    state.counters["path"] = static_cast<double>(provinces);
}

void BM_get_trade_details(benchmark::State& state, bool cold) {
    const auto context = bench_context(state);
    if (!context) return;
    const auto date = rk::gamedata::resolve_view_date(*context, std::nullopt);
    if (!ok_or_skip(state, date)) return;
    std::size_t entries = 0;
    measure(state, cold, [&] {
        auto details = load_trade_details(*context, *cached_localisation(*context), *date);
        if (details) entries = details->size();
        return details;
    });
    state.counters["entries"] = static_cast<double>(entries);
}

BENCHMARK_CAPTURE(BM_get_trade_network, warm, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_get_trade_network, cold, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_derive_route_geometry, warm, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_derive_route_geometry, cold, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_derive_route_path, warm, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_derive_route_path, cold, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_get_trade_details, warm, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_get_trade_details, cold, true)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
