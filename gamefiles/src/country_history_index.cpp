// Building and caching the country-history index.
#include "country_history_index.hpp"

#include <cstdint>
#include <system_error>
#include <utility>

#include "core/src/ascii_case.hpp"
#include "layered_files.hpp"
#include "memo_cache.hpp"
#include "text_case.hpp"
#include "whole_file.hpp"

namespace rk::gamefiles {

// Maps country tags to their history files and reads the file of one tag. The name check here
// decides which listed files enter the index; the index is built from the layered folder, kept in
// a memo cache per key, and used by the lookup to open a file. Tags are raised to ASCII upper case
// both when stored and when looked up, so the two must stay alike. "swe - Sweden.txt" gives SWE,
// whereas "SWED.txt" gives nothing because its fourth byte is a letter.
std::optional<std::string> country_history_tag(std::string_view name) {
    if (name.size() < 4) return std::nullopt;
    const auto fourth = static_cast<std::uint8_t>(name[3]);
    const bool continuation = (fourth & 0xC0) == 0x80;
    if (continuation || core::is_ascii_alnum(static_cast<char>(fourth))) return std::nullopt;
    if (!to_unicode_lower(name).ends_with(".txt")) return std::nullopt;
    return core::to_ascii_upper(name.substr(0, 3));
}

CountryHistoryIndex build_country_history_index(const GameContext& context) {
    CountryHistoryIndex index;
    for (const LayeredDirEntry& file : list_layered_dir(context, "history/countries")) {
        // try_emplace leaves an existing tag alone, which makes the first listed file win; an
        // assignment would let the last one win.
        if (std::optional<std::string> tag = country_history_tag(file.name))
            index.try_emplace(std::move(*tag), CountryHistoryEntry{file.name, file.path});
    }
    return index;
}

std::shared_ptr<const CountryHistoryIndex> cached_country_history_files(const CacheKey& key,
                                                                        const GameContext& context) {
    // A function-local static, so all callers share one cache. The slot names it among the caches.
    static MemoCache<CacheKey, CountryHistoryIndex> cache(CacheSlot::CountryHistoryFiles);
    return cache.get_or_compute(key, [&] { return build_country_history_index(context); });
}

std::optional<CountryHistoryFile> find_country_history_file(const GameContext& context, std::string_view tag) {
    const std::shared_ptr<const CountryHistoryIndex> index = cached_country_history_files(cache_key(context), context);
    // The index stores raised tags, so "swe" has to become SWE before the search.
    const auto found = index->find(core::to_ascii_upper(tag));
    if (found == index->end()) return std::nullopt;
    std::error_code error;
    // Only names and paths are cached; the contents are read again on each call. A failed read
    // ends the lookup without trying another file of the same tag.
    std::optional<std::string> bytes = read_whole_file(found->second.path, error);
    if (!bytes) return std::nullopt;
    return CountryHistoryFile{found->second.file_name, std::move(*bytes)};
}

}  // namespace rk::gamefiles
