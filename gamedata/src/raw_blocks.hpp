// Blocks found in a script file's raw bytes by their key path, and the words
// of such a block: for text that must be shown or copied as the modder wrote
// it (comments, line breaks, names in the file's own encoding), which the
// parsed tree no longer holds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/src/text_encoding.hpp"

namespace rk::gamedata {

struct ByteSpan {
    std::size_t start = 0;
    // Just after the block's closing brace, or the end of the text when the
    // block is not closed.
    std::size_t end = 0;
};

// The block of the last key of `path` (not empty), from the first byte of
// its key: at each level the first "key = {" statement of that key, keys in
// quoted strings, comments and other blocks never matching.
std::optional<ByteSpan> find_block_span(std::string_view bytes, const std::vector<std::string>& path);

// The words of that block's body, nested blocks' words included, each
// decoded in `encoding`; empty when there is no such block.
std::vector<std::string> read_raw_name_list(std::string_view bytes, const std::vector<std::string>& path,
                                            gamefiles::TextEncoding encoding);

// The span's bytes decoded in `encoding`.
std::string span_text(std::string_view bytes, ByteSpan span, gamefiles::TextEncoding encoding);

}  // namespace rk::gamedata
