// Objects that share one key, each reached by its own "key#N": a 1, 2, 4
// and 8 MB event-modifier file of one key read as get_mechanics reads a
// file (every object's block text found by its path), and every "key#N" of
// the file looked up in its top-level index, as a save of many edits to
// such a file does. Target: time grows linearly with the file (the fitted
// complexity is N).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "edits/src/span_parser.hpp"
#include "mechanics/src/mechanic_families.hpp"
#include "mechanics/src/mechanics_loader.hpp"

namespace {

using namespace rk;

std::string one_key_file(std::size_t megabytes) {
    const std::string object = "m = { global_tax_modifier = 0.1 }\n";
    std::string text;
    text.reserve((megabytes << 20) + object.size());
    while (text.size() < (megabytes << 20)) text += object;
    return text;
}

void BM_read_objects_of_one_key(benchmark::State& state) {
    const std::string text = one_key_file(static_cast<std::size_t>(state.range(0)));
    const mechanics::MechanicFamilySpec& row = *mechanics::find_mechanic_family_spec("event_modifiers");
    std::size_t objects = 0;
    for (auto _ : state) {
        std::vector<mechanics::MechanicObject> read;
        mechanics::read_mechanics_file(row, text, "common/event_modifiers/a.txt", gamefiles::FileOrigin::Mod, {}, read);
        objects = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    state.SetComplexityN(static_cast<benchmark::IterationCount>(text.size()));
    state.counters["objects"] = static_cast<double>(objects);
}

void BM_find_every_occurrence(benchmark::State& state) {
    const std::string text = one_key_file(static_cast<std::size_t>(state.range(0)));
    const edits::TopLevelIndex index(text);
    const std::size_t count = index.entries().size();
    for (auto _ : state) {
        std::size_t found = 0;
        for (std::size_t n = 0; n < count; ++n) found += index.find_keyed(text, "m", n, true).has_value();
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(static_cast<benchmark::IterationCount>(text.size()));
    state.counters["objects"] = static_cast<double>(count);
}

}  // namespace

BENCHMARK(BM_read_objects_of_one_key)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Complexity();
BENCHMARK(BM_find_every_occurrence)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Complexity();
BENCHMARK_MAIN();
