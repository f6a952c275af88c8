// A new great project copied from a monument of the files on disk: the text
// of the object anchored to a province, with the source's build time, cost,
// movability, starting tier and tier blocks, its sprite definition and its
// two localisation entries. Nothing is written: the view queues the texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "block_model.hpp"
#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::mechanics {

// Where a copied project's sprite points when its source has none.
inline constexpr std::string_view kGreatProjectPlaceholderTexture =
    "gfx/interface/great_projects/great_project_place_holder.dds";

struct GreatProjectScaffold {
    std::string key;
    std::string file;
    std::string text;
    // "interface/zz_rktoolkit_gp_{key}.gfx" and its sprite definition.
    std::string gfx_file;
    std::string gfx_text;
    // The texture of the source's sprite, when it has one.
    std::optional<std::string> source_sprite;
    std::vector<KeyValueRow> loc_entries;
};
// Keys "key", "file", "text", "gfxFile", "gfxText", "sourceSprite", "locEntries".
void to_json(Json& j, const GreatProjectScaffold& v);

// check_file_name_word's refusal of the new key (it names the sprite file);
// "Source monument not found: {}" when no file of the folder has a block
// keyed exactly `source_key` as its first entry of that key;
// check_province_on_map's refusal of the province; check_script_word's of
// the source's build_cost, can_be_moved and starting_tier, copied bare.
// Pending edits play no part.
Result<GreatProjectScaffold> scaffold_great_project(const gamefiles::GameContext& context,
                                                    std::string_view source_key, std::string_view new_key,
                                                    std::uint32_t province_id);

}  // namespace rk::mechanics
