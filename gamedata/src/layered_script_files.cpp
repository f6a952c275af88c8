// Listing, reading and parsing the files of one layered folder.
#include "layered_script_files.hpp"

#include <optional>
#include <system_error>
#include <utility>

#include "core/src/memory_budget.hpp"
#include "core/src/text_decode.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/text_case.hpp"
#include "gamefiles/src/whole_file.hpp"

namespace rk::gamedata {

std::vector<NamedScriptFile> load_layered_script_files(const gamefiles::GameContext& context, std::string_view rel,
                                                       KeepText keep) {
    std::vector<NamedScriptFile> files;
    // Each file arrives as an rvalue and is moved into the list, so its entries and text are not
    // copied.
    for_each_layered_script_file(context, rel, keep, [&files](NamedScriptFile&& file) { files.push_back(std::move(file)); });
    return files;
}

void for_each_layered_script_file(const gamefiles::GameContext& context, std::string_view rel, KeepText keep,
                                  const std::function<void(NamedScriptFile&&)>& visit) {
    for (gamefiles::LayeredDirEntry& file : gamefiles::list_layered_dir(context, rel)) {
        // Only a lowered copy is tested; the record keeps the name as listed.
        if (!gamefiles::to_unicode_lower(file.name).ends_with(".txt")) continue;
        std::error_code error;
        std::optional<std::string> text = gamefiles::read_whole_file(file.path, error);
        if (!text) continue;
        // The check needs the size, so it follows the read, but it comes before decoding and
        // parsing build more from the bytes.
        core::require_memory_for_file(file.path.string(), text->size());
        core::decode_utf8_lossy_in_place(*text);
        gamefiles::ScriptEntries entries = gamefiles::parse_script(*text);
        // The text may be moved out only now that parse_script is done with it. The record is a
        // temporary, so whatever the visitor does not move out is freed when it returns.
        visit({std::move(file.name), std::move(entries), keep == KeepText::Yes ? std::move(*text) : std::string{}});
    }
}

}  // namespace rk::gamedata
