// Read afresh on every call: the folder is small and a cache would go stale.
#include "start_date.hpp"

#include <optional>

#include "layered_files.hpp"
#include "script_queries.hpp"
#include "shared_loaders.hpp"
#include "text_case.hpp"

namespace rk::gamefiles {

namespace {

constexpr GameDate kFallbackStartDate{1444, 11, 11};

}  // namespace

std::vector<BookmarkBlock> read_bookmark_blocks(const GameContext& context) {
    std::vector<BookmarkBlock> blocks;
    for (const LayeredDirEntry& file : list_layered_dir(context, kBookmarkFolder)) {
        if (!to_unicode_lower(file.name).ends_with(".txt")) continue;
        std::optional<ScriptEntries> entries = read_and_parse_file(file.path);
        if (!entries) continue;
        for (ScriptEntry& entry : *entries) {
            // Takes only blocks: a plain "bookmark = x" is passed over, as is a key in other
            // letter case.
            if (entry.key != "bookmark" || !entry.value.is_block) continue;
            blocks.push_back({file.name, std::move(entry.value.block)});
        }
    }
    return blocks;
}

// A block without the key yields an empty optional, which compares unequal to "yes", so it is not
// a default.
bool marked_default(const ScriptEntries& entries) { return find_scalar(entries, "default") == "yes"; }

GameDate resolve_start_date(const GameContext& context) {
    std::optional<GameDate> earliest;
    std::optional<GameDate> earliest_default;
    for (const BookmarkBlock& block : read_bookmark_blocks(context)) {
        const std::optional<std::string> text = find_scalar(block.entries, "date");
        const std::optional<GameDate> parsed = text ? parse_game_date(*text) : std::nullopt;
        // A block whose date is missing or does not parse drops out entirely, even when it is
        // marked default.
        if (!parsed) continue;
        if (!earliest || *parsed < *earliest) earliest = parsed;
        if (marked_default(block.entries) && (!earliest_default || *parsed < *earliest_default))
            earliest_default = parsed;
    }
    // A default wins over an earlier ordinary bookmark: with 1400.1.1 unmarked and 1444.11.11
    // marked default, the result is 1444.11.11. The constant is used only when no block gave a
    // date.
    return earliest_default.value_or(earliest.value_or(kFallbackStartDate));
}

}  // namespace rk::gamefiles
