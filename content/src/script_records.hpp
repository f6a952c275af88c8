// What the readers of script content share: the script files of one layered
// folder, the ".txt" files (extension in any letter case) in listing order,
// each named by its folder and file name and marked with the layer it comes
// from; and the field rules of their records. Reading is apart from
// listing, so that a reader can skip a file it cannot read while a command
// that needs every file answers the read error.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::content {

struct ScriptFolderFile {
    // "{folder}/{file name as listed}".
    std::string file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    std::filesystem::path path;
};

// Never fails: a missing folder lists nothing.
std::vector<ScriptFolderFile> list_script_files(const gamefiles::GameContext& context, std::string_view folder);

// The whole file, undecoded; "Failed to read {file}: {}" when it cannot be read.
Result<std::string> read_script_file(const ScriptFolderFile& file);

// The first entry keyed exactly `key` is the scalar "yes".
bool is_yes(const gamefiles::ScriptEntries& entries, std::string_view key);
// The first entry keyed exactly `key` holds a block.
bool has_block(const gamefiles::ScriptEntries& entries, std::string_view key);
// The localisation of an object named by its key: "{key}_title" and
// "{key}_desc", their texts (absent when the map lacks them), and the title
// to show, the key made readable when there is no text.
struct TitleTexts {
    std::string title;
    std::string title_key;
    std::string desc_key;
    std::optional<std::string> title_loc;
    std::optional<std::string> desc_loc;
};
TitleTexts title_texts(const gamefiles::LocMap& loc, std::string_view key);
// Its five fields as title, titleKey, descKey, titleLoc, descLoc.
void put_title_texts(Json& j, const TitleTexts& v);

// The map's text of the key, absent when the map lacks it.
std::optional<std::string> loc_text(const gamefiles::LocMap& loc, std::string_view key);
// The element that reaches the first entry keyed exactly `key` when it is a
// block: the key, "#N" behind it for the N keyed blocks before it whose keys
// differ only in ASCII letter case. The bare key otherwise, where a new
// block would be put.
std::string exact_block_element(const gamefiles::ScriptEntries& entries, std::string_view key);
// The path with one more element.
edits::BlockPath with_element(const edits::BlockPath& path, std::string_view element);

}  // namespace rk::content
