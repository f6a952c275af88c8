// The shared loaders and raw-text scanners.
#include "shared_loaders.hpp"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "core/src/memory_budget.hpp"
#include "core/src/text_decode.hpp"
#include "layered_files.hpp"
#include "script_blank.hpp"
#include "text_case.hpp"
#include "whole_file.hpp"

namespace rk::gamefiles {

namespace {

// Overwrites the caller's buffer with the decoded text, so the original bytes are gone afterwards.
ScriptEntries decode_and_parse(std::string& bytes) {
    core::decode_utf8_lossy_in_place(bytes);
    return parse_script(bytes);
}

}  // namespace

std::optional<ScriptEntries> load_layered_script(const GameContext& context, std::string_view rel) {
    Result<std::string> bytes = read_layered_file(context, rel);
    if (!bytes) return std::nullopt;
    // Comes before decoding and parsing, and takes the size as read, since decoding can change the
    // length.
    core::require_memory_for_file(rel, bytes->size());
    return decode_and_parse(*bytes);
}

std::optional<ScriptEntries> read_and_parse_file(const std::filesystem::path& path) {
    std::error_code error;
    std::optional<std::string> bytes = read_whole_file(path, error);
    // The error code is dropped here; callers learn only that there are no entries.
    if (!bytes) return std::nullopt;
    core::require_memory_for_file(path.string(), bytes->size());
    return decode_and_parse(*bytes);
}

ScriptEntries load_layered_folder_scripts(const GameContext& context, std::string_view rel) {
    ScriptEntries all;
    for (const LayeredDirEntry& file : list_layered_dir(context, rel)) {
        if (!to_unicode_lower(file.name).ends_with(".txt")) continue;
        std::optional<ScriptEntries> entries = read_and_parse_file(file.path);
        if (!entries) continue;
        // Moves the statements instead of copying them and appends at the end, which keeps the
        // listing order of the files.
        all.insert(all.end(), std::make_move_iterator(entries->begin()), std::make_move_iterator(entries->end()));
    }
    return all;
}

std::vector<std::string> tokenize_block_body(std::string_view text, std::size_t start) {
    std::vector<std::string> tokens;
    std::size_t i = start;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (is_script_blank(c)) {
            ++i;
        } else if (c == '#') {
            const std::size_t eol = text.find('\n', i);
            // Stops on the line break itself, leaving it to the next turn; a comment on the last
            // line ends the scan.
            i = eol == std::string_view::npos ? n : eol;
        } else if (c == '"') {
            const std::size_t close = text.find('"', i + 1);
            // An unclosed quote takes the rest of the text as one token, with its opening quote
            // only.
            const std::size_t end = close == std::string_view::npos ? n : close + 1;
            tokens.emplace_back(text.substr(i, end - i));
            i = end;
        } else if (c == '=' || c == '{') {
            tokens.emplace_back(1, c);
            ++i;
        } else if (c == '}') {
            // The first closing brace ends the scan at whatever depth: "a = { b } c }" gives a, =,
            // {, b.
            break;
        } else {
            // Starting one past i guarantees progress. strchr also matches the terminator of its
            // list, so a NUL byte ends a bare word too.
            std::size_t end = i + 1;
            while (end < n && !is_script_blank(text[end]) && std::strchr("\"#={}", text[end]) == nullptr) ++end;
            tokens.emplace_back(text.substr(i, end - i));
            i = end;
        }
    }
    return tokens;
}

std::size_t skip_balanced_block(std::string_view text, std::size_t start, std::size_t limit) {
    if (start >= limit) return start;
    // From here on, an unclosed block returns this clamped limit, which may be smaller than the
    // one passed in.
    limit = std::min(limit, text.size());
    if (start >= limit) return limit;
    // Starts at 1 because the opening brace lies before start.
    int depth = 1;
    for (std::size_t i = start; i < limit; ++i) {
        switch (text[i]) {
        case '"': {
            // Cutting only the tail bounds the search at limit while offsets still count from the
            // start of text.
            const std::size_t close = text.substr(0, limit).find('"', i + 1);
            if (close == std::string_view::npos) return limit;
            i = close;
            break;
        }
        case '#': {
            const std::size_t eol = text.substr(0, limit).find('\n', i + 1);
            if (eol == std::string_view::npos) return limit;
            i = eol;
            break;
        }
        case '{': ++depth; break;
        case '}':
            // For "a={b}} c" from 0, depth is 2 at offset 2, 1 at offset 4 and 0 at offset 5, so
            // the result is 6.
            if (--depth == 0) return i + 1;
            break;
        default: break;
        }
    }
    return limit;
}

}  // namespace rk::gamefiles
