// bench_map: every map benchmark in one program, so that one run measures
// them all against one tree.
#include <benchmark/benchmark.h>

#include "bench/map/fixture.hpp"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    rk::bench::register_render_mode_benchmarks();
    rk::bench::register_mode_data_benchmarks();
    rk::bench::register_peak_memory_benchmark();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
