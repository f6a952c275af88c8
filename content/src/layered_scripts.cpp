/*
 * Takes script files from a folder listing to parsed entries in separate steps: list, read to
 * bytes, decode and parse. The listing carries name, layer and disk path, so later steps never
 * search the folder again. A read failure travels as a Result up to the folder walk, which drops
 * it.
 */
#include "layered_scripts.hpp"

#include <system_error>
#include <utility>

#include "core/src/ascii_case.hpp"
#include "core/src/memory_budget.hpp"
#include "core/src/text_decode.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/root_links.hpp"
#include "gamefiles/src/whole_file.hpp"

namespace rk::content {

std::vector<ScriptFolderFile> list_script_files(const gamefiles::GameContext& context, std::string_view folder) {
    std::vector<ScriptFolderFile> files;
    for (gamefiles::LayeredDirEntry& entry : gamefiles::list_layered_dir(context, folder)) {
        // Only the comparison is lowercased: "A.TXT" in "events" passes and is still named
        // "events/A.TXT".
        if (!core::to_ascii_lower(entry.name).ends_with(".txt")) continue;
        ScriptFolderFile file;
        file.file = std::string(folder) + "/" + entry.name;
        // Without a mod root, or for a path outside it, the default origin Base stands. This test
        // needs entry.path, so it must come before the move below.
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
    core::require_memory_for_file(file.path.string(), bytes->size());
    return std::move(*bytes);
}

DecodedBytes::DecodedBytes(std::string bytes) : decoded_(std::move(bytes)) {
    if (core::is_valid_utf8(decoded_)) return;
    // The copy must be taken before decoding overwrites the bytes. Empty written_ means "same as
    // decoded", which cannot clash, since empty input is valid UTF-8 and has already returned.
    written_ = decoded_;
    core::decode_utf8_lossy_in_place(decoded_);
}

ScriptFile parse_script_file(const ScriptFolderFile& listed, std::string bytes) {
    core::decode_utf8_lossy_in_place(bytes);
    ScriptFile file;
    file.file = listed.file;
    file.origin = listed.origin;
    file.entries = gamefiles::parse_script(bytes);
    return file;
}

void for_each_script_file(const gamefiles::GameContext& context, std::string_view folder,
                          const std::function<void(const ScriptFile&)>& visit) {
    // Each ScriptFile is a temporary that ends when visit returns, so a visitor must copy whatever
    // it keeps.
    for (const ScriptFolderFile& listed : list_script_files(context, folder)) {
        Result<std::string> bytes = read_script_file(listed);
        if (bytes) visit(parse_script_file(listed, std::move(*bytes)));
    }
}

std::string first_block_element(const gamefiles::ScriptEntries& entries, std::string_view key) {
    std::uint64_t before = 0;
    for (const gamefiles::ScriptEntry& entry : entries) {
        if (!entry.key) continue;
        // The exact match is tested first, so the count below sees only other spellings. With
        // blocks "Trigger" then "trigger" and key "trigger", before is 1 when the match is
        // reached.
        if (*entry.key == key) return entry.value.is_block ? edits::path_element(key, before) : std::string(key);
        if (entry.value.is_block && core::equals_ignore_ascii_case(*entry.key, key)) ++before;
    }
    return std::string(key);
}

}  // namespace rk::content
