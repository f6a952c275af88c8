// Building and caching the country colour map.
#include "country_colors.hpp"

#include <optional>

#include "country_tags.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"

namespace rk::gamedata {

namespace {

// Only the first "color" entry counts, even when it is no usable block.
std::optional<gamefiles::Rgb> country_file_color(const gamefiles::ScriptEntries& entries) {
    const gamefiles::ScriptEntry* color = gamefiles::find_entry(entries, "color");
    if (!color || !color->value.is_block) return std::nullopt;
    return gamefiles::parse_color_triple(color->value.block);
}

}  // namespace

CountryColorMap load_country_colors(const gamefiles::GameContext& context) {
    CountryColorMap colors;
    for (const CountryTagEntry& entry : collect_country_tag_entries(context)) {
        // The value comes from a mod: one with a ".." part reads nothing, as
        // the layered files refuse paths that leave their roots, and an
        // absolute one stays below common/.
        std::optional<gamefiles::ScriptEntries> file = gamefiles::load_layered_script(context, "common/" + entry.file);
        if (!file) continue;
        if (std::optional<gamefiles::Rgb> color = country_file_color(*file)) colors[entry.tag] = *color;
    }
    return colors;
}

std::shared_ptr<const CountryColorMap> cached_country_tags(const gamefiles::CacheKey& key,
                                                           const gamefiles::GameContext& context) {
    static gamefiles::MemoCache<gamefiles::CacheKey, CountryColorMap> cache(gamefiles::CacheSlot::CountryTags);
    return cache.get_or_compute(key, [&] { return load_country_colors(context); });
}

}  // namespace rk::gamedata
