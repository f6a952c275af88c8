// The registry category table and its one builder.
#include "registry.hpp"

#include <algorithm>
#include <utility>

#include "core/src/json_text_writer.hpp"
#include "core/src/text_decode.hpp"
#include "layered_files.hpp"
#include "script_json.hpp"
#include "text_case.hpp"
#include "whole_file.hpp"

namespace rk::gamefiles {

namespace {
using S = RegistrySource;
using K = RegistryKeyMode;
using L = RegistryLocMode;
}  // namespace

// Folder spellings follow the game ("advisortypes", "tradegoods"), not the
// category names.
const std::array<RegistryCategory, 16> REGISTRY_CATEGORIES = {{
    {S::FolderFiles, "common/governments", K::TopLevelBlocks, "", L::ByUpperKey, "", "governments", {"pre_dharma_mapping", ""}},
    {S::FolderFiles, "common/government_reforms", K::TopLevelBlocks, "", L::ByKey, "", "government_reforms", {}},
    {S::SingleFile, "common/technology.txt", K::BlocksInside, "groups", L::ByKey, "", "technology_groups", {}},
    {S::SingleFile, "common/graphicalculturetype.txt", K::KeylessValues, "", L::ByKey, "", "graphical_cultures", {}},
    {S::FolderFiles, "common/ruler_personalities", K::TopLevelBlocks, "", L::ByKey, "", "ruler_personalities", {}},
    {S::FolderFiles, "common/advisortypes", K::TopLevelBlocks, "", L::ByKey, "", "advisor_types", {}},
    {S::FolderFiles, "common/buildings", K::TopLevelBlocks, "", L::ByKey, "", "buildings", {}},
    {S::FolderFiles, "common/tradegoods", K::TopLevelBlocks, "", L::ByKey, "", "trade_goods", {}},
    {S::FolderFiles, "common/event_modifiers", K::TopLevelBlocks, "", L::ByKey, "", "event_modifiers", {}},
    {S::FolderFiles, "common/province_triggered_modifiers", K::TopLevelBlocks, "", L::ByKey, "", "province_triggered_modifiers", {}},
    {S::FolderFiles, "common/subject_types", K::TopLevelBlocks, "", L::ByKeyAndSuffix, "_title", "subject_types", {"default", "dummy"}},
    {S::SingleFile, "map/terrain.txt", K::BlocksInside, "categories", L::ByKey, "", "terrain_categories", {}},
    {S::FolderFiles, "common/cb_types", K::TopLevelBlocks, "", L::ByKey, "", "cb_types", {}},
    {S::FolderFiles, "common/wargoal_types", K::TopLevelBlocks, "", L::ByKey, "", "wargoal_types", {}},
    {S::FolderFiles, "common/peace_treaties", K::TopLevelBlocks, "", L::ByKey, "", "peace_treaties", {}},
    {S::FolderFiles, "common/rebel_types", K::TopLevelBlocks, "", L::ByKeyAndSuffix, "_title", "rebel_types", {}},
}};

namespace {

// Exact, case-sensitive match. Unused slots hold empty texts and are passed over, so an entry
// whose key is itself empty is not excluded by them.
bool is_excluded(const RegistryCategory& row, std::string_view key) {
    return std::any_of(row.excluded_keys.begin(), row.excluded_keys.end(),
                       [&](std::string_view excluded) { return !excluded.empty() && excluded == key; });
}

// Takes the keyed blocks of one level and moves their contents out, leaving the entries hollow.
// Bare values, bare blocks and `key = scalar` statements are skipped.
void collect_blocks(const RegistryCategory& row, ScriptEntries& entries, const std::string& source_file,
                    CategoryKeys& keys) {
    for (ScriptEntry& e : entries) {
        // The key test comes first because the exclusion check dereferences the optional key.
        if (!e.key || !e.value.is_block || is_excluded(row, *e.key)) continue;
        upsert_category_key(keys, std::move(*e.key), std::move(e.value), source_file);
    }
}

// Gives the text to look up in the localisation map, not the key that is reported. With ByUpperKey
// "monarchy" becomes "MONARCHY"; with ByKeyAndSuffix and "_title", "vassal" becomes
// "vassal_title".
std::string localisation_key(const RegistryCategory& row, const std::string& key) {
    switch (row.loc_mode) {
    case RegistryLocMode::ByUpperKey: return to_unicode_upper(key);
    case RegistryLocMode::ByKeyAndSuffix: return key + std::string(row.loc_suffix);
    case RegistryLocMode::ByKey: break;
    }
    return key;
}

bool has_txt_extension(const std::string& name) {
    std::string lower = to_unicode_lower(name);
    // The length test guards the unsigned subtraction: for a three-letter name, size() - 4 would
    // wrap round and compare would throw out_of_range.
    return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".txt") == 0;
}

// Owns its bytes so they can be decoded in place; decoding has to come first because the parser
// expects valid UTF-8.
ScriptEntries parse_file_bytes(std::string bytes) {
    core::decode_utf8_lossy_in_place(bytes);
    return parse_script(bytes);
}

}  // namespace

// `position` maps each key to its index in `keys`, and the two must grow together. Indexes are
// stored rather than pointers because they stay valid when the vector reallocates.
void upsert_category_key(CategoryKeys& keys, std::string key, ScriptValue raw, std::string source_file) {
    auto found = keys.position.find(key);
    if (found != keys.position.end()) {
        CategoryKeys::Key& known = keys.keys[found->second];
        // The old definition is replaced whole, never merged with the new one.
        known.raw = std::move(raw);
        known.source_file = std::move(source_file);
        return;
    }
    // The map copies the key before the next statement moves it away, and the size before the
    // append is the new element's index: with two keys known, the third is stored as 2.
    keys.position.emplace(key, keys.keys.size());
    keys.keys.push_back({std::move(key), std::move(raw), std::move(source_file)});
}

void collect_category_keys(const RegistryCategory& row, ScriptEntries entries, const std::string& source_file,
                           CategoryKeys& keys) {
    switch (row.key_mode) {
    case RegistryKeyMode::TopLevelBlocks:
        collect_blocks(row, entries, source_file, keys);
        return;
    case RegistryKeyMode::BlocksInside: {
        auto first = std::find_if(entries.begin(), entries.end(),
                                  [&](const ScriptEntry& e) { return e.key && *e.key == row.block_name; });
        // Only the first entry named block_name counts. If it is missing or a scalar, the file
        // adds no keys, even when a later entry of that name is a block.
        if (first == entries.end() || !first->value.is_block) return;
        collect_blocks(row, first->value.block, source_file, keys);
        return;
    }
    case RegistryKeyMode::KeylessValues:
        for (ScriptEntry& e : entries) {
            if (e.key || e.value.is_block || is_excluded(row, e.value.scalar)) continue;
            // A bare word has no definition of its own, so the word becomes the key and an empty
            // block stands in as its raw value.
            upsert_category_key(keys, std::move(e.value.scalar), script_block({}), source_file);
        }
        return;
    }
}

// Finds the row, gathers keys from its file or folder into one CategoryKeys, then gives each key a
// display name. Later files override earlier ones: if a.txt and then b.txt define the same key, it
// keeps the place a.txt gave it but carries the block and source_file of b.txt.
Result<std::vector<RegistryEntry>> build_registry(const GameContext& context, const LocMap& loc, std::string_view name) {
    auto row = std::find_if(REGISTRY_CATEGORIES.begin(), REGISTRY_CATEGORIES.end(),
                            [&](const RegistryCategory& r) { return r.name == name; });
    if (row == REGISTRY_CATEGORIES.end()) return fail("Unknown registry: " + std::string(name));

    CategoryKeys keys;
    if (row->source == RegistrySource::SingleFile) {
        Result<std::string> bytes = read_layered_file(context, row->path);
        // A category backed by one file has nothing to offer without it, so the read error goes to
        // the caller; the folder branch below skips an unreadable file and carries on.
        if (!bytes) return bytes.failure();
        collect_category_keys(*row, parse_file_bytes(std::move(bytes).value()), std::string(row->path), keys);
    } else {
        // Listing order matters here, since it decides both the order of the keys and which
        // definition wins.
        for (const LayeredDirEntry& file : list_layered_dir(context, row->path)) {
            if (!has_txt_extension(file.name)) continue;
            std::error_code error;
            std::optional<std::string> bytes = read_whole_file(file.path, error);
            if (!bytes) continue;
            collect_category_keys(*row, parse_file_bytes(std::move(*bytes)), std::string(row->path) + "/" + file.name,
                                  keys);
        }
    }

    std::vector<RegistryEntry> out;
    out.reserve(keys.keys.size());
    for (CategoryKeys::Key& k : keys.keys) {
        auto text = loc.find(localisation_key(*row, k.key));
        // The fallback is made from the plain key, not from the upper-cased or suffixed lookup
        // text.
        std::string display = text != loc.end() ? std::string(text->second) : humanize_key(k.key);
        // Moving the key must wait until the lookup and the fallback name above have read it. The
        // position map is not consulted again, so emptying the collected keys is harmless.
        out.push_back({std::move(k.key), std::move(display), std::move(k.source_file), std::move(k.raw)});
    }
    return out;
}

void to_json(Json& j, const RegistryEntry& entry) {
    j = Json::object();
    j["key"] = entry.key;
    j["name"] = entry.name;
    j["source_file"] = entry.source_file;
    // j["raw"] creates the member and the call fills it in place, so no finished block is copied
    // into the object.
    to_json(j["raw"], entry.raw);
}

// Writes the same four fields as to_json, straight to text; a field added to one needs adding to
// the other for the two forms to agree.
std::string registry_json_text(const std::vector<RegistryEntry>& entries) {
    core::RowsText rows;
    for (const RegistryEntry& e : entries) {
        rows.begin_row();
        rows.field("key", e.key);
        rows.field("name", e.name);
        rows.field("source_file", e.source_file);
        // The raw block is appended directly to the output by its own writer, so no Json tree is
        // built for it.
        rows.written_field("raw", [&e](std::string& out) { write_script_value_json(e.raw, out); });
        rows.end_row();
    }
    return std::move(rows).finish();
}

}  // namespace rk::gamefiles
