// The sprite index read from the .gfx files of the interface folder.
#include "sprite_index.hpp"

#include <unordered_map>

#include "core/src/ascii_case.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "gamefiles/src/text_case.hpp"

namespace rk::map {

namespace {

using gamefiles::ScriptEntries;
using gamefiles::ScriptEntry;

// Backslashes as "/", then each run of "/" as one; nothing else changes.
std::string texture_path(std::string_view written) {
    std::string out;
    out.reserve(written.size());
    for (char c : written) {
        // Converted before the test below, so a mixed run collapses too: a\/b becomes a/b.
        if (c == '\\') c = '/';
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    return out;
}

// Tries the all-lower-case key first, so it wins when a definition carries both spellings.
std::optional<std::string> texture_of(const ScriptEntries& definition) {
    if (auto lower = gamefiles::find_scalar(definition, "texturefile")) return lower;
    return gamefiles::find_scalar(definition, "textureFile");
}

// Collects the sprites of one read. position maps each name to its place in entries; the places
// stay right because entries is only appended to until the finished list is moved out.
struct IndexBuilder {
    std::vector<SpriteEntry> entries;
    std::unordered_map<std::string, std::size_t> position;

    void add(const ScriptEntries& definition) {
        std::optional<std::string> name = gamefiles::find_scalar(definition, "name");
        if (!name) return;
        std::optional<std::string> texture = texture_of(definition);
        // Leaving before the table is touched means a repeat without a texture can't clear the one
        // found earlier.
        if (!texture) return;
        // The size before the push is the place a new entry gets. The map copies the name as its
        // key, so the name can be moved out afterwards. Definitions A, B, A give A, B, with A
        // holding its second texture.
        auto [at, inserted] = position.try_emplace(*name, entries.size());
        if (inserted) entries.push_back({std::move(*name), {}});
        entries[at->second].texturefile = texture_path(*texture);
    }

    void add_sprite_types(const ScriptEntries& file) {
        for (const ScriptEntry& top : file) {
            // The key must match in case, and a file may hold several such blocks. Inside them the
            // definition's own key isn't looked at, so every kind of sprite block counts.
            if (!top.key || *top.key != "spriteTypes" || !top.value.is_block) continue;
            for (const ScriptEntry& definition : top.value.block)
                if (definition.key && definition.value.is_block && !definition.value.block.empty())
                    add(definition.value.block);
        }
    }
};

}  // namespace

void to_json(Json& j, const SpriteEntry& v) {
    j = Json::object();
    j["name"] = v.name;
    j["texturefile"] = v.texturefile;
}

std::vector<SpriteEntry> read_sprite_index(const gamefiles::GameContext& context) {
    IndexBuilder builder;
    for (const gamefiles::LayeredDirEntry& file : gamefiles::list_layered_dir(context, "interface")) {
        // Lower-cased for the test only, so a file ending in .GFX is read as well.
        if (!core::to_ascii_lower(file.name).ends_with(".gfx")) continue;
        if (std::optional<ScriptEntries> entries = gamefiles::read_and_parse_file(file.path))
            builder.add_sprite_types(*entries);
    }
    // A member isn't moved on return by itself; without the move the whole list would be copied.
    return std::move(builder.entries);
}

std::vector<SpriteEntry> list_sprites(const gamefiles::GameContext& context,
                                      const std::optional<std::string>& prefix_filter) {
    std::vector<SpriteEntry> all = read_sprite_index(context);
    if (!prefix_filter || prefix_filter->empty()) return all;
    const std::string prefix = gamefiles::to_unicode_lower(*prefix_filter);
    std::vector<SpriteEntry> kept;
    // Entries are moved out of the full list, which is local and not used again.
    for (SpriteEntry& entry : all)
        if (gamefiles::to_unicode_lower(entry.name).starts_with(prefix)) kept.push_back(std::move(entry));
    return kept;
}

}  // namespace rk::map
