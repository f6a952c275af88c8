/*
 * Copies an existing great project under a new key and province. scaffold_great_project checks the
 * new key, finds the source with find_source, checks the province, then gathers the source's
 * blocks verbatim and its scalars trimmed, with defaults for what is absent. These pieces fill the
 * object template, while a second template gives a sprite definition that reuses the source's
 * texture. Every refusal comes before the record is filled, so a caller gets either a complete
 * scaffold or a failure.
 */
#include "great_project_scaffold.hpp"

#include <array>
#include <utility>

#include "content/src/layered_scripts.hpp"
#include "core/src/json_optional.hpp"
#include "core/src/text_decode.hpp"
#include "gamedata/src/definitions.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/script_word.hpp"
#include "gamefiles/src/start_date.hpp"
#include "gamefiles/src/white_space.hpp"
#include "great_projects.hpp"
#include "mechanic_scaffold.hpp"

namespace rk::mechanics {

using gamefiles::ScriptEntries;

// Together with the suffix this adds 16 + 4 = 20 characters to the key in the sprite's file name,
// the length handed to check_file_name_word.
constexpr std::string_view kGfxFilePrefix = "zz_rktoolkit_gp_";
constexpr std::string_view kGfxFileSuffix = ".gfx";
using gamefiles::ScriptEntry;

namespace {

// {0} key, {1} province, {2} time text, {3} build cost, {4} movability,
// {5} starting tier, {6} the tier lines, {7} the game's start date.
constexpr std::string_view kObjectTemplate =
    "{0} = {\n"
    "\tstart = {1}\n"
    "\tdate = {7}\n"
    "\ttime = {2}\n"
    "\tbuild_cost = {3}\n"
    "\tcan_be_moved = {4}\n"
    "\tstarting_tier = {5}\n"
    "\ttype = monument\n"
    "\tbuild_trigger = {\n\t}\n"
    "\ton_built = {\n\t}\n"
    "\ton_destroyed = {\n\t}\n"
    "\tcan_use_modifiers_trigger = {\n\t}\n"
    "\tcan_upgrade_trigger = {\n\t}\n"
    "\tkeep_trigger = {\n\t}\n"
    "{6}"
    "}";

// Begins at the opening brace and ends at the closing one, as a copied block does, so either fits
// behind "time = " in the object template. The tabs suit a block one level deep.
constexpr std::string_view kDefaultTime = "{\n\t\tmonths = 0\n\t}";

// {0} months, {1} factor.
constexpr std::string_view kDefaultTier =
    "{\n"
    "\t\tupgrade_time = { months = {0} }\n"
    "\t\tcost_to_upgrade = { factor = {1} }\n"
    "\t\tprovince_modifiers = {\n\t\t}\n"
    "\t\tarea_modifier = {\n\t\t}\n"
    "\t\tcountry_modifiers = {\n\t\t}\n"
    "\t\ton_upgraded = {\n\t\t}\n"
    "\t}";

// {0} sprite name, {1} texture file.
constexpr std::string_view kSpriteTemplate =
    "spriteTypes = {\n"
    "\tspriteType = {\n"
    "\t\tname = \"{0}\"\n"
    "\t\ttexturefile = \"{1}\"\n"
    "\t}\n"
    "}\n";

// One parsed file and the project found in it. The entry points into top, so a Source must not be
// copied: the copy's entry would still point into the original. Moving it relies on top keeping
// its elements in place, as a std::vector does.
struct Source {
    std::string text;
    ScriptEntries top;
    const ScriptEntry* entry = nullptr;
};

// The first file, in listing order, whose first entry keyed `key` is a block.
std::optional<Source> find_source(const gamefiles::GameContext& context, std::string_view key) {
    for (const content::ScriptFolderFile& listed : content::list_script_files(context, kGreatProjectsDir)) {
        Result<std::string> bytes = content::read_script_file(listed);
        // An unreadable file does not end the search; a later one may still hold the key.
        if (!bytes) continue;
        Source source;
        source.text = std::move(*bytes);
        core::decode_utf8_lossy_in_place(source.text);
        source.top = gamefiles::parse_script(source.text);
        const ScriptEntry* entry = gamefiles::find_entry(source.top, key);
        // Only the first entry of the key counts within a file. If that is a plain value the
        // search goes on with the next file, not with a later entry of this one.
        if (!entry || !entry->value.is_block) continue;
        source.entry = entry;
        return source;
    }
    return std::nullopt;
}

// The fallback stands in for a missing scalar only. A value that is present but blank is trimmed
// to empty and returned, and it is then up to the caller's word check.
std::string scalar_or(const ScriptEntries& entries, std::string_view key, std::string_view fallback) {
    const std::optional<std::string> value = gamefiles::find_scalar(entries, key);
    return std::string(value ? gamefiles::trim_unicode_space(*value) : fallback);
}

// The text of the source's child block `inner`, verbatim, when its first
// entry of that key is a block. The path reaches the source's own block and
// that child even when a block before it has the same key in another letter
// case.
std::optional<std::string> source_block_text(const Source& source, std::string_view key, std::string_view inner) {
    const ScriptEntries& children = source.entry->value.block;
    const ScriptEntry* child = gamefiles::find_entry(children, inner);
    if (!child || !child->value.is_block) return std::nullopt;
    const edits::BlockPath path = {content::first_block_element(source.top, key),
                                   content::first_block_element(children, inner)};
    std::string text = raw_block_text(source.text, path);
    // Empty text is reported like a missing block, so the caller writes its default rather than a
    // key with nothing after the equals sign.
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

void to_json(Json& j, const GreatProjectScaffold& v) {
    j = Json::object();
    j["key"] = v.key;
    j["file"] = v.file;
    j["text"] = v.text;
    j["gfxFile"] = v.gfx_file;
    j["gfxText"] = v.gfx_text;
    put_optional(j, "sourceSprite", v.source_sprite);
    j["locEntries"] = v.loc_entries;
}

// The key is checked first because that needs no file read. The source is found before the
// province is checked, so with both wrong the caller hears about the source.
Result<GreatProjectScaffold> scaffold_great_project(const gamefiles::GameContext& context,
                                                    std::string_view source_key, std::string_view new_key,
                                                    std::uint32_t province_id) {
    // The key names the new sprite file.
    if (Result<void> checked =
            gamefiles::check_file_name_word(new_key, "key", kGfxFilePrefix.size() + kGfxFileSuffix.size());
        !checked)
        return checked.failure();
    // Must live to the end of the function: entries below is a reference into its parsed tree.
    const std::optional<Source> source = find_source(context, source_key);
    if (!source) return fail("Source monument not found: " + std::string(source_key));
    if (Result<void> on_map = gamedata::check_province_on_map(context, province_id); !on_map) return on_map.failure();
    const ScriptEntries& entries = source->entry->value.block;

    // A source without a time block gets one of zero months.
    const std::string time = source_block_text(*source, source_key, "time").value_or(std::string(kDefaultTime));
    std::string tiers;
    // Writes all four tiers in order, whatever the source has. With only tier_0 and tier_1 in the
    // source, those two are copied and tier_2 and tier_3 each get 120 months and a cost factor of
    // 1000. A missing tier_0 gets 0 for both.
    for (int n = 0; n < 4; ++n) {
        const std::string name = "tier_" + std::to_string(n);
        std::optional<std::string> tier = source_block_text(*source, source_key, name);
        if (!tier) {
            const std::array<std::string_view, 2> amounts =
                n == 0 ? std::array<std::string_view, 2>{"0", "0"} : std::array<std::string_view, 2>{"120", "1000"};
            tier = fill_template(kDefaultTier, amounts);
        }
        // Only the first line is indented here; the tier's further lines bring their own tabs. The
        // closing line break lets the object's final brace follow slot {6} directly.
        tiers += "\t" + name + " = " + *tier + "\n";
    }
    const std::string province = std::to_string(province_id);
    // These three go into the text without quotes, so each is checked as a single script word
    // below, defaults included. The check's label names the source monument, since that is where a
    // refused value comes from.
    const std::string build_cost = scalar_or(entries, "build_cost", "1000");
    const std::string movable = scalar_or(entries, "can_be_moved", "no");
    const std::string starting_tier = scalar_or(entries, "starting_tier", "0");
    // Copied from a mod's file into the new block, bare.
    for (const auto& [name, value] : {std::pair{"build_cost", &build_cost}, std::pair{"can_be_moved", &movable},
                                      std::pair{"starting_tier", &starting_tier}})
        if (Result<void> checked =
                gamefiles::check_script_word(*value, std::string(name) + " of monument " + std::string(source_key));
            !checked)
            return checked.failure();
    // Standing from the game's start, whatever calendar the project has.
    const std::string start = gamefiles::to_string(gamefiles::resolve_start_date(context));
    // Positions match slots {0} to {7} of the object template, so a new slot needs its value at
    // the same place here. The views point at the local strings above, which must stay unchanged
    // until the template is filled.
    const std::array<std::string_view, 8> values = {new_key, province, time, build_cost, movable, starting_tier, tiers, start};

    GreatProjectScaffold scaffold;
    scaffold.key = std::string(new_key);
    scaffold.file = std::string(kGreatProjectFile);
    scaffold.text = fill_template(kObjectTemplate, values);

    // Looked up by the source's key, not the new one. The result is a copy, so the temporary
    // sprite list may go at the end of the line.
    scaffold.source_sprite = read_great_project_sprites(context).find(source_key);
    const std::string sprite_name = std::string(kGreatProjectSpritePrefix) + scaffold.key;
    // The new sprite has its own name but shares the source's texture file; no image is copied.
    // The second view may point into scaffold.source_sprite, which therefore has to stay as it is
    // until gfx_text is made.
    const std::array<std::string_view, 2> sprite = {
        sprite_name, scaffold.source_sprite ? std::string_view(*scaffold.source_sprite) : kGreatProjectPlaceholderTexture};
    // The key "my_tower" gives "interface/zz_rktoolkit_gp_my_tower.gfx".
    scaffold.gfx_file = "interface/" + std::string(kGfxFilePrefix) + scaffold.key + std::string(kGfxFileSuffix);
    scaffold.gfx_text = fill_template(kSpriteTemplate, sprite);

    const std::string name = gamefiles::humanize_key(new_key);
    scaffold.loc_entries = {{scaffold.key, name}, {scaffold.key + "_desc", name + " monument."}};
    return scaffold;
}

}  // namespace rk::mechanics
