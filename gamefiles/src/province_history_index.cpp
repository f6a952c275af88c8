// Building and caching the province-history index.
#include "province_history_index.hpp"

#include <filesystem>
#include <vector>

#include "core/src/fan_out.hpp"
#include "layered_files.hpp"
#include "memo_cache.hpp"
#include "shared_loaders.hpp"
#include "text_case.hpp"

namespace rk::gamefiles {

// Turns the province-history folder into a list of parsed files, each tagged with the number its
// name starts with. One filtered lister serves both the full build and the single-province read,
// and the cached entry point wraps the full build. Names are filtered before anything is read, so
// a rejected file costs no disk access. Parsing then runs in parallel, with results kept in
// listing order.
std::optional<std::uint32_t> province_history_file_id(std::string_view name) {
    if (!to_unicode_lower(name).ends_with(".txt")) return std::nullopt;
    std::uint64_t id = 0;
    std::size_t digits = 0;
    for (; digits < name.size() && name[digits] >= '0' && name[digits] <= '9'; ++digits) {
        id = id * 10 + static_cast<std::uint64_t>(name[digits] - '0');
        // Checked after each digit, so the 64-bit sum stays far from overflow however long the
        // digit run is: "4294967295.txt" passes, "4294967296.txt" is refused at its last digit.
        if (id > 0xFFFFFFFFull) return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    return static_cast<std::uint32_t>(id);
}

namespace {

// The listed files whose id passes `wanted`, read and parsed on every core:
// the thousands of small files are most of a cold map's wait.
template <class Wanted>
ProvinceHistoryIndex index_files(const GameContext& context, Wanted&& wanted) {
    ProvinceHistoryIndex index;
    std::vector<std::filesystem::path> paths;
    for (LayeredDirEntry& file : list_layered_dir(context, "history/provinces")) {
        std::optional<std::uint32_t> id = province_history_file_id(file.name);
        if (!id || !wanted(*id)) continue;
        index.push_back(ProvinceHistoryFile{std::move(file.name), std::nullopt, *id});
        paths.push_back(std::move(file.path));
    }
    // Both vectors are complete by now and share positions, so no push_back can move an element
    // while a worker fills it. Each call writes just its own index[i].
    core::fan_out_items(index.size(), [&](std::size_t i) { index[i].entries = read_and_parse_file(paths[i]); });
    return index;
}

}  // namespace

ProvinceHistoryIndex build_province_history_index(const GameContext& context) {
    return index_files(context, [](std::uint32_t) { return true; });
}

ProvinceHistoryIndex read_province_history_files(const GameContext& context, std::uint32_t province_id) {
    return index_files(context, [&](std::uint32_t id) { return id == province_id; });
}

std::shared_ptr<const ProvinceHistoryIndex> cached_province_history_files(const CacheKey& key,
                                                                          const GameContext& context) {
    // The builder lambda captures the context, but lookup goes by key alone, so key must stand for
    // the same installation and mod as context.
    static MemoCache<CacheKey, ProvinceHistoryIndex> cache(CacheSlot::ProvinceHistoryFiles);
    return cache.get_or_compute(key, [&] { return build_province_history_index(context); });
}

}  // namespace rk::gamefiles
