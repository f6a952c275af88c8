// Reading the region or company blocks of one folder.
#include "colonial_membership.hpp"

#include <optional>

#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "key_color.hpp"
#include "province_ids.hpp"

namespace rk::gamedata {

namespace {

// Turns the keyed blocks of a folder's scripts into records of key, colour and provinces. The
// folder loop hands each block to the single-block reader, which starts from a colour derived from
// the key and replaces it only when the block's own colour parses. The province ids come from the
// helper here, where a missing or scalar provinces entry gives an empty list.
std::vector<std::uint32_t> block_provinces(const gamefiles::ScriptEntries& block) {
    const gamefiles::ScriptEntry* provinces = gamefiles::find_entry(block, "provinces");
    if (!provinces || !provinces->value.is_block) return {};
    return listed_province_ids(provinces->value.block);
}

}  // namespace

ColonialMembership read_colonial_block(const std::string& key, const gamefiles::ScriptEntries& block) {
    ColonialMembership member{key, unpack_rgb(key_color(key)), false, block_provinces(block)};
    const gamefiles::ScriptEntry* color = gamefiles::find_entry(block, "color");
    // A scalar color, or a block that does not parse as a triple, keeps the key's colour and
    // leaves has_color false.
    if (color && color->value.is_block) {
        if (std::optional<gamefiles::Rgb> own = gamefiles::parse_color_triple(color->value.block)) {
            member.color = *own;
            member.has_color = true;
        }
    }
    return member;
}

std::vector<ColonialMembership> colonial_membership(const gamefiles::GameContext& context, std::string_view folder) {
    std::vector<ColonialMembership> members;
    for (const gamefiles::ScriptEntry& entry : gamefiles::load_layered_folder_scripts(context, folder)) {
        // Keyless values and scalar statements at top level are skipped, so the dereference of the
        // key below always has a value.
        if (!entry.key || !entry.value.is_block) continue;
        members.push_back(read_colonial_block(*entry.key, entry.value.block));
    }
    return members;
}

}  // namespace rk::gamedata
