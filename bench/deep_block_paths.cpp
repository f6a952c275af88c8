// Locating a block by a deep path, and inserting a statement into it, in a
// 6 MB script whose blocks nest 1,000, 5,000 or 100,000 deep. Each level
// holds an earlier block of the same key (so the path reads "level#1") and
// its share of the filler after the block the path goes on into, so every
// block on the path encloses most of the file. The text is built in memory.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <string>

#include "edits/src/script_file_ops.hpp"
#include "edits/src/span_parser.hpp"

namespace {

using namespace rk::edits;

constexpr std::size_t kFillerBytes = 6'000'000;

struct DeepText {
    std::string text;
    BlockPath path;
};

DeepText build_deep_text(std::size_t depth) {
    const std::string chunk = "entry = { a = 1 b = \"two words\" } # note\n";
    const std::size_t per_level = kFillerBytes / depth;
    std::string filler;
    while (filler.size() + chunk.size() <= per_level) filler += chunk;
    filler.append(per_level - filler.size(), ' ');

    DeepText deep;
    deep.text.reserve(kFillerBytes + depth * 40);
    for (std::size_t level = 0; level < depth; ++level) {
        deep.text += level % 2 ? "Level = { a = 1 }\nLEVEL = {\n" : "LEVEL = { a = 1 }\nLevel = {\n";
        deep.path.push_back("level#1");
    }
    deep.text += "target = yes\n";
    for (std::size_t level = 0; level < depth; ++level) {
        deep.text += filler;
        deep.text += "}\n";
    }
    return deep;
}

// Built once per depth: the 100,000-deep text takes a moment to build.
const DeepText& deep_text(std::size_t depth) {
    static std::map<std::size_t, DeepText> built;
    auto it = built.find(depth);
    if (it == built.end()) it = built.emplace(depth, build_deep_text(depth)).first;
    return it->second;
}

void BM_locate_deep_block(benchmark::State& state) {
    const DeepText& deep = deep_text(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto span = locate_block(deep.text, deep.path);
        if (!span) {
            state.SkipWithError("the deep block was not found");
            break;
        }
        benchmark::DoNotOptimize(span);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(deep.text.size()));
}

void BM_insert_into_deep_block(benchmark::State& state) {
    const DeepText& deep = deep_text(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto inserted = insert_into_block(deep.text, deep.path, "added = yes", rk::gamefiles::TextEncoding::Windows1252);
        if (!inserted) {
            state.SkipWithError(inserted.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(inserted);
    }
}

BENCHMARK(BM_locate_deep_block)->Arg(1'000)->Arg(5'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_insert_into_deep_block)->Arg(1'000)->Arg(5'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
