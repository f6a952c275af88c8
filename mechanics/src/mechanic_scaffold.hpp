// The texts of a new object of a mechanics family: its block from the
// family's template, its name and description entries, and for the families
// whose icons come from a sprite file, the sprite's definition. Nothing is
// read or written here; the view queues the texts as edits.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "block_model.hpp"

namespace rk::mechanics {

struct MechanicScaffold {
    // The file is the family's project file; the text runs from the key to
    // the closing brace, no line break after it; the entries are the name,
    // then the description with a full stop.
    ObjectScaffold object;
    // As the caller gave it.
    std::optional<std::string> group;
    bool group_nested = false;
    // Both set only for a family with a sprite file.
    std::optional<std::string> gfx_file;
    std::optional<std::string> gfx_text;
};
// Keys "key", "file", "text", "locEntries", "group", "groupNested",
// "gfxFile", "gfxText"; absent texts as null.
void to_json(Json& j, const MechanicScaffold& v);

// Every "{}" and "{0}" of the template replaced by the key, in one pass, so
// that nothing of the key is read as a placeholder.
std::string fill_template(std::string_view template_text, std::string_view key);
// The same with several values: "{N}" stands for values[N] (one digit, within
// the values), "{}" for the first.
std::string fill_template(std::string_view template_text, std::span<const std::string_view> values);

// "Unknown mechanics family: {}" for a family no row has (any of the fifty
// rows serves, those the family list leaves out too), then check_script_word's
// refusal of the key and of the group. The group is carried for any family
// and used by none; the window inserts under it.
Result<MechanicScaffold> build_mechanic_scaffold(std::string_view family, std::string_view key,
                                                 const std::optional<std::string>& group);

}  // namespace rk::mechanics
