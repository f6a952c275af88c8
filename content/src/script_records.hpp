// The field rules that the records of mission series and decisions share:
// switches, block presence, localisation texts and paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "edits/src/script_tree.hpp"
#include "edits/src/typed_edit.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::content {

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
// The title field of title_texts alone.
std::string object_title(const gamefiles::LocMap& loc, std::string_view key);
// Its five fields as title, titleKey, descKey, titleLoc, descLoc.
void put_title_texts(Json& j, const TitleTexts& v);

// The map's text of the key, absent when the map lacks it.
std::optional<std::string> loc_text(const gamefiles::LocMap& loc, std::string_view key);
// The path with one more element.
edits::BlockPath with_element(const edits::BlockPath& path, std::string_view element);

// The record of that file whose path is `path` (both compared exactly), as
// a view asks for the object a row of its list opened: "{what} not found:
// {path} in {file}" when there is none.
template <class Record>
Result<Record> find_record(const std::vector<Record>& records, std::string_view file, const edits::BlockPath& path,
                           std::string_view what) {
    for (const Record& record : records) {
        if (record.file == file && record.path == path) return record;
    }
    return fail(std::string(what) + " not found: " + edits::block_path_text(path) + " in " + std::string(file));
}

}  // namespace rk::content
