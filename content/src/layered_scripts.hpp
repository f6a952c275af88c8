// The script files of one game folder as the readers of script content walk
// them: mod over installation by file name, ".txt" in any letter case, each
// file decoded as UTF-8 (invalid sequences as U+FFFD) and parsed whole. A
// file that cannot be read is passed over.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::content {

struct ScriptFile {
    // "{folder}/{file name as listed}".
    std::string file;
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    gamefiles::ScriptEntries entries;
};

// Calls `visit` once per readable file, in listing order.
void for_each_script_file(const gamefiles::GameContext& context, std::string_view folder,
                          const std::function<void(const ScriptFile&)>& visit);

// The path element of the first entry keyed exactly `key` when that entry is
// a block: the key, with "#N" for the N keyed blocks before it whose keys
// differ from it only in ASCII letter case, so that the element reaches this
// block. The bare key when the first such entry is a scalar or there is none.
std::string first_block_element(const gamefiles::ScriptEntries& entries, std::string_view key);

}  // namespace rk::content
