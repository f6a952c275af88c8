// The field rules that the records of mission series and decisions share:
// switches, block presence, localisation texts and paths.
#pragma once

#include <cstdint>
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

// A list view's rows written as JSON text field by field, without building
// a Json value for each row: a list of a large mod runs to tens of
// thousands of rows. Fields come out in the order they are written.
class RowsText {
public:
    RowsText() { out_.push_back('['); }
    void begin_row();
    void end_row() { out_.push_back('}'); }
    void field(std::string_view name, std::string_view text);
    void field(std::string_view name, const char* text) { field(name, std::string_view(text)); }
    void field(std::string_view name, bool value);
    void field(std::string_view name, std::optional<std::uint64_t> number);
    void field(std::string_view name, const std::vector<std::string>& texts);
    // A list of texts written one by one.
    void begin_list(std::string_view name);
    void list_item(std::string_view text);
    void end_list() { out_.push_back(']'); }
    // The text of the array; the writer is spent.
    std::string finish() &&;

private:
    void name(std::string_view name);
    std::string out_;
    bool first_row_ = true;
    bool first_field_ = true;
    bool first_item_ = true;
};

}  // namespace rk::content
