// The loaders every reader of game data uses (a layered file, a file by its
// full path, or a whole layered folder, each decoded and parsed the same
// way, a missing or unreadable file being absent without an error) and two
// scanners over raw script text for readers that need positions. The readers
// of game data, map, trade, script content and mechanics build on them; the
// history indexes of this layer already do.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game_context.hpp"
#include "northgate.hpp"

namespace rk::gamefiles {

// The parsed file rel of the layered view; absent when read_layered_file
// fails for any reason.
std::optional<ScriptEntries> load_layered_script(const GameContext& context, std::string_view rel);

// The parsed file at path; absent when it cannot be read.
std::optional<ScriptEntries> read_and_parse_file(const std::filesystem::path& path);

// The statements of every ".txt" file (extension in any letter case) of the
// layered folder, file after file in name order. Unreadable files are left
// out; never fails.
ScriptEntries load_layered_folder_scripts(const GameContext& context, std::string_view rel);

// The tokens of one block's body from start (just after its "{") up to the
// first "}" (no nesting): quoted strings keep their quotes, "=" and "{" are
// tokens of their own, "#" comments are skipped.
std::vector<std::string> tokenize_block_body(std::string_view text, std::size_t start);

// The offset just after the "}" that closes a block whose body begins at
// start, counting braces outside quotes and comments; limit when the block
// or a quote or comment in it does not end before limit.
std::size_t skip_balanced_block(std::string_view text, std::size_t start, std::size_t limit);

}  // namespace rk::gamefiles
