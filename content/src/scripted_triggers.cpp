#include "scripted_triggers.hpp"

#include "core/src/ascii_case.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/src/whole_file.hpp"

namespace rk::content {

ScriptedTriggerTable load_scripted_triggers(const gamefiles::GameContext& context) {
    ScriptedTriggerTable table;
    for (const gamefiles::LayeredDirEntry& file : gamefiles::list_layered_dir(context, "common/scripted_triggers")) {
        if (!core::to_ascii_lower(file.name).ends_with(".txt")) continue;
        std::error_code error;
        auto bytes = gamefiles::read_whole_file(file.path, error);
        if (!bytes) continue;
        add_file_triggers(table, *bytes);
    }
    return table;
}

std::shared_ptr<const ScriptedTriggerTable> cached_scripted_triggers(const gamefiles::CacheKey& key,
                                                                     const gamefiles::GameContext& context) {
    static gamefiles::MemoCache<gamefiles::CacheKey, ScriptedTriggerTable> cache(
        gamefiles::CacheSlot::ScriptedTriggers);
    return cache.get_or_compute(key, [&] { return load_scripted_triggers(context); });
}

}  // namespace rk::content
