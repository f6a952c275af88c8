// Finding a block by its key path in raw bytes, and reading its words.
#include "raw_blocks.hpp"

#include "gamefiles/src/script_blank.hpp"
#include "gamefiles/src/shared_loaders.hpp"

namespace rk::gamedata {
namespace {

// Both scanning loops below rely on this set: find_level and read_raw_name_list give each of these
// characters a branch of its own before the word branch, so a word there has at least one byte. A
// character added here without such a branch would leave the word empty and the loop standing
// still.
bool ends_word(char c) {
    return gamefiles::is_script_blank(c) || c == '"' || c == '#' || c == '=' || c == '{' || c == '}';
}

// Past blanks and "#" comments, up to limit.
std::size_t skip_blanks_and_comments(std::string_view text, std::size_t i, std::size_t limit) {
    while (i < limit) {
        if (gamefiles::is_script_blank(text[i])) {
            ++i;
        } else if (text[i] == '#') {
            // Cutting with substr(0, limit) rather than from i keeps the found position an offset
            // into the whole text, while a newline beyond limit still cannot be found.
            const std::size_t eol = text.substr(0, limit).find('\n', i);
            i = eol == std::string_view::npos ? limit : eol + 1;
        } else {
            break;
        }
    }
    return i;
}

struct Level {
    ByteSpan span;
    // The body: just after "{" up to the block's end.
    std::size_t body = 0;
};

// The first "key = {" block of the key within [from, limit).
std::optional<Level> find_level(std::string_view text, std::string_view key, std::size_t from, std::size_t limit) {
    std::size_t i = from;
    while (i < limit) {
        const char c = text[i];
        // A "}" met here closes nothing this scan opened. It is usually the enclosing block's own
        // closing brace, since the window given for a nested level runs to just after it.
        if (gamefiles::is_script_blank(c) || c == '=' || c == '}') {
            ++i;
        } else if (c == '"') {
            const std::size_t close = text.substr(0, limit).find('"', i + 1);
            // With the quote unclosed, the rest of the window belongs to the string, so no key can
            // follow.
            if (close == std::string_view::npos) return std::nullopt;
            i = close + 1;
        } else if (c == '#') {
            const std::size_t eol = text.substr(0, limit).find('\n', i);
            i = eol == std::string_view::npos ? limit : eol + 1;
        } else if (c == '{') {
            // A brace reached here follows no bare key, as in a list of keyless blocks or after a
            // quoted key. The block is jumped whole so that keys inside it cannot match at this
            // level.
            i = gamefiles::skip_balanced_block(text, i + 1, limit);
        } else {
            const std::size_t word_start = i;
            while (i < limit && !ends_word(text[i])) ++i;
            const std::string_view word = text.substr(word_start, i - word_start);
            std::size_t next = skip_blanks_and_comments(text, i, limit);
            // Scanning resumes at i, just after the word, not at next. In "x = 5 x = { 1 }" the
            // first x is followed by 5 instead of a brace, so the scan goes on through "=" and 5
            // and still finds the second x.
            if (next >= limit || text[next] != '=') continue;
            next = skip_blanks_and_comments(text, next + 1, limit);
            if (next >= limit || text[next] != '{') continue;
            const std::size_t end = gamefiles::skip_balanced_block(text, next + 1, limit);
            // In "a = { b }" the key a gives the span 0 to 9 and the body offset 5, just after the
            // brace.
            if (word == key) return Level{{word_start, end}, next + 1};
            // Another key's block is passed in one step, so a key of the same name nested in it is
            // not taken for one of this level.
            i = end;
        }
    }
    return std::nullopt;
}

}  // namespace

// Each key narrows the window to the body of the block found for it, and the next key is searched
// only there. The first match at a level is final: when it lacks the next key, a later block of
// the same name is not tried. An empty path gives no span.
std::optional<ByteSpan> find_block_span(std::string_view bytes, const std::vector<std::string>& path) {
    std::optional<ByteSpan> span;
    std::size_t from = 0;
    std::size_t limit = bytes.size();
    for (const std::string& key : path) {
        const std::optional<Level> level = find_level(bytes, key, from, limit);
        if (!level) return std::nullopt;
        span = level->span;
        from = level->body;
        limit = level->span.end;
    }
    return span;
}

std::vector<std::string> read_raw_name_list(std::string_view bytes, const std::vector<std::string>& path,
                                            gamefiles::TextEncoding encoding) {
    std::vector<std::string> words;
    const std::optional<ByteSpan> span = find_block_span(bytes, path);
    if (!span) return words;
    const std::size_t open = bytes.substr(0, span->end).find('{', span->start);
    if (open == std::string_view::npos) return words;
    // The closing brace is left out; an unclosed block's body runs to the end.
    const std::size_t limit = span->end > open + 1 && bytes[span->end - 1] == '}' ? span->end - 1 : span->end;
    // Words are cut on the raw bytes and decoded one by one afterwards, so the offsets stay valid
    // for the file whatever the encoding does to the length.
    const auto word_of = [&](std::size_t start, std::size_t stop) {
        words.push_back(gamefiles::decode_text(bytes.substr(start, stop - start), encoding));
    };
    std::size_t i = open + 1;
    while (i < limit) {
        const char c = bytes[i];
        // Braces and "=" only separate words here, which flattens nesting: a body of "a = { b } c"
        // gives a, b and c.
        if (gamefiles::is_script_blank(c) || c == '=' || c == '{' || c == '}') {
            ++i;
        } else if (c == '"') {
            const std::size_t close = bytes.substr(0, limit).find('"', i + 1);
            // A quoted name keeps its blanks and "#" as one word. Without a closing quote the rest
            // of the body becomes the word, and stop + 1 then lies past limit and ends the loop.
            const std::size_t stop = close == std::string_view::npos ? limit : close;
            word_of(i + 1, stop);
            i = stop + 1;
        } else if (c == '#') {
            const std::size_t eol = bytes.substr(0, limit).find('\n', i);
            i = eol == std::string_view::npos ? limit : eol + 1;
        } else {
            const std::size_t start = i;
            while (i < limit && !ends_word(bytes[i])) ++i;
            word_of(start, i);
        }
    }
    return words;
}

// The span must come from these same bytes: substr throws when the start lies past their end.
std::string span_text(std::string_view bytes, ByteSpan span, gamefiles::TextEncoding encoding) {
    return gamefiles::decode_text(bytes.substr(span.start, span.end - span.start), encoding);
}

}  // namespace rk::gamedata
