#include "script_records.hpp"

#include <cstdint>
#include <system_error>

#include "core/src/ascii_case.hpp"
#include "core/src/json_optional.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/root_links.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/whole_file.hpp"

namespace rk::content {

std::vector<ScriptFolderFile> list_script_files(const gamefiles::GameContext& context, std::string_view folder) {
    std::vector<ScriptFolderFile> files;
    for (gamefiles::LayeredDirEntry& entry : gamefiles::list_layered_dir(context, folder)) {
        if (!core::to_ascii_lower(entry.name).ends_with(".txt")) continue;
        ScriptFolderFile file;
        file.file = std::string(folder) + "/" + entry.name;
        if (context.mod_root && gamefiles::lies_inside(entry.path, *context.mod_root)) {
            file.origin = gamefiles::FileOrigin::Mod;
        }
        file.path = std::move(entry.path);
        files.push_back(std::move(file));
    }
    return files;
}

Result<std::string> read_script_file(const ScriptFolderFile& file) {
    std::error_code error;
    auto bytes = gamefiles::read_whole_file(file.path, error);
    if (!bytes) return gamefiles::read_failure(file.file, error);
    return std::move(*bytes);
}

bool is_yes(const gamefiles::ScriptEntries& entries, std::string_view key) {
    const std::optional<std::string> value = gamefiles::find_scalar(entries, key);
    return value && *value == "yes";
}

bool has_block(const gamefiles::ScriptEntries& entries, std::string_view key) {
    const gamefiles::ScriptEntry* entry = gamefiles::find_entry(entries, key);
    return entry && entry->value.is_block;
}

std::optional<std::string> loc_text(const gamefiles::LocMap& loc, std::string_view key) {
    const auto found = loc.find(key);
    if (found == loc.end()) return std::nullopt;
    return std::string(found->second);
}

std::string exact_block_element(const gamefiles::ScriptEntries& entries, std::string_view key) {
    std::uint64_t before = 0;
    for (const gamefiles::ScriptEntry& entry : entries) {
        if (!entry.key) continue;
        if (*entry.key == key) return entry.value.is_block ? edits::path_element(key, before) : std::string(key);
        if (entry.value.is_block && core::equals_ignore_ascii_case(*entry.key, key)) ++before;
    }
    return std::string(key);
}

TitleTexts title_texts(const gamefiles::LocMap& loc, std::string_view key) {
    TitleTexts t;
    t.title_key = std::string(key) + "_title";
    t.desc_key = std::string(key) + "_desc";
    t.title_loc = loc_text(loc, t.title_key);
    t.desc_loc = loc_text(loc, t.desc_key);
    t.title = t.title_loc ? *t.title_loc : gamefiles::humanize_key(key);
    return t;
}

void put_title_texts(Json& j, const TitleTexts& v) {
    j["title"] = v.title;
    j["titleKey"] = v.title_key;
    j["descKey"] = v.desc_key;
    put_optional(j, "titleLoc", v.title_loc);
    put_optional(j, "descLoc", v.desc_loc);
}

edits::BlockPath with_element(const edits::BlockPath& path, std::string_view element) {
    edits::BlockPath out = path;
    out.emplace_back(element);
    return out;
}

}  // namespace rk::content
