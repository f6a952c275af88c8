// The adjacency table on the gen-install tree named by RK_BENCH_INSTALL.
// Targets: get_adjacencies (rows and their JSON) and validate_adjacencies
// (rows read from JSON, coastal set warm) of the 1,000-row table under 20 ms
// each, apply_csv_rewrite of it under 5 ms.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "bench/map/fixture.hpp"
#include "core/src/arg_decode.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "map/src/adjacency_checks.hpp"
#include "map/src/adjacency_rewrite.hpp"
#include "map/src/adjacency_table.hpp"
#include "map/src/coastal_provinces.hpp"

namespace {

using namespace rk::bench;
using namespace rk::gamefiles;
using namespace rk::map;

// The read, the conversion to JSON and the dump are all timed. The row count is copied out of the
// loop because each pass destroys its own list.
void BM_get_adjacencies(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    std::size_t rows = 0;
    for (auto _ : state) {
        auto list = read_adjacency_list(bench->context);
        if (!ok_or_skip(state, list)) return;
        rows = list->rows.size();
        benchmark::DoNotOptimize(rk::Json(*list).dump());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_validate_adjacencies(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    auto list = read_adjacency_list(bench->context);
    // The coastal set is computed here, before timing starts, so its first computation is not
    // charged to the loop. The || chain skips that work when the list itself could not be read.
    if (!ok_or_skip(state, list) || !ok_or_skip(state, cached_coastal_provinces(cache_key(bench->context), bench->context)))
        return;
    // Built once outside the loop, so each pass times decoding the rows from JSON but not encoding
    // them.
    const rk::Json sent = list->rows;
    std::size_t issues = 0;
    for (auto _ : state) {
        auto rows = rk::core::decode_arg<std::vector<AdjRow>>(sent);
        if (!ok_or_skip(state, rows)) return;
        auto found = run_adjacency_checks(bench->context, *rows);
        if (!ok_or_skip(state, found)) return;
        issues = found->size();
        // Turning the found issues into JSON text is part of the measured time.
        benchmark::DoNotOptimize(rk::Json(*found).dump());
    }
    state.counters["rows"] = static_cast<double>(list->rows.size());
    state.counters["issues"] = static_cast<double>(issues);
}

// The mod's CRLF table with every row kept but one changed and one added.
void BM_apply_csv_rewrite(benchmark::State& state) {
    const auto bench = map_bench(state);
    if (!bench) return;
    auto text = read_layered_file(bench->context, "map/adjacencies.csv");
    if (!ok_or_skip(state, text)) return;
    std::vector<rk::edits::RowInput> rows;
    // The second field is the row's index in the loaded table: the size is taken before the push,
    // giving 0, 1, 2 and so on.
    for (const AdjRow& r : load_adjacencies(*text)) rows.push_back({r, rows.size()});
    // With no rows, the index 0 / 2 = 0 used below would be out of range.
    if (rows.empty()) {
        state.SkipWithError("map/adjacencies.csv has no rows");
        return;
    }
    // Only the comment differs; the row keeps its index. In a table of 1,000 rows this is index
    // 500.
    rows[rows.size() / 2].comment = "changed";
    // The added row has no counterpart in the loaded table, hence no index.
    rows.push_back({AdjRow{1, 2, "land", -1, -1, -1, -1, -1, "new"}, std::nullopt});
    for (auto _ : state) benchmark::DoNotOptimize(apply_csv_rewrite(*text, rows));
    // Includes the added row, so a table of 1,000 rows reports 1,001; the bytes are those of the
    // input text.
    state.counters["rows"] = static_cast<double>(rows.size());
    state.counters["bytes"] = static_cast<double>(text->size());
}

BENCHMARK(BM_get_adjacencies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_validate_adjacencies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_apply_csv_rewrite)->Unit(benchmark::kMillisecond);

}  // namespace
