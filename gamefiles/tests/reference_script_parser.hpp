// A plain byte-at-a-time script parser kept only as the oracle the real one
// is checked against: one token list, one entry stack, nothing clever, so
// that a tree it builds is easy to trust.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/src/northgate.hpp"

namespace rk::gamefiles::reference {

// Only these five bytes separate words; a vertical tab or a UTF-8 no-break space stays part of the
// word.
inline bool is_space_byte(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

inline bool ends_bare_word(char c) {
    return is_space_byte(c) || c == '#' || c == '"' || c == '=' || c == '{' || c == '}';
}

inline std::vector<ScriptToken> tokenize(std::string_view text) {
    std::vector<ScriptToken> tokens;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (is_space_byte(c)) {
            ++i;
        } else if (c == '#') {
            while (i < n && text[i] != '\n') ++i;
        } else if (c == '"') {
            // The word starts after the opening quote and runs to the next quote or the end of the
            // text; a backslash has no special effect. Thus `"abc` gives offset 1 and length 3.
            std::size_t start = ++i;
            while (i < n && text[i] != '"') ++i;
            tokens.push_back({ScriptTokenKind::Word, start, i - start});
            // Steps over the closing quote, which is absent when the text ended first.
            if (i < n) ++i;
        } else if (c == '=' || c == '{' || c == '}') {
            const ScriptTokenKind kind = c == '=' ? ScriptTokenKind::Equals
                                         : c == '{' ? ScriptTokenKind::OpenBrace
                                                    : ScriptTokenKind::CloseBrace;
            // Braced initialisers are evaluated left to right, so the token gets the old i as its
            // offset before the increment.
            tokens.push_back({kind, i++, 1});
        } else {
            // The branches above have ruled out every delimiter, so the first byte is taken
            // untested and a bare word is never empty.
            std::size_t start = i++;
            while (i < n && !ends_bare_word(text[i])) ++i;
            tokens.push_back({ScriptTokenKind::Word, start, i - start});
        }
    }
    return tokens;
}

inline ScriptEntries parse(std::string_view text) {
    const std::vector<ScriptToken> tokens = tokenize(text);
    // An open block: start is the index in open_entries of its first entry, and key is empty for a
    // bare block.
    struct Level {
        std::size_t start;
        std::optional<std::string> key;
    };
    ScriptEntries top;
    // All open blocks share this one stack, the innermost block's entries being the tail from its
    // start.
    ScriptEntries open_entries;
    std::vector<Level> levels;
    auto current = [&]() -> ScriptEntries& { return levels.empty() ? top : open_entries; };
    auto word = [&](const ScriptToken& t) { return std::string(text.substr(t.offset, t.length)); };
    // Past the last token this gives nullopt, which differs from every kind, so a final word
    // counts as bare.
    auto kind_at = [&](std::size_t k) -> std::optional<ScriptTokenKind> {
        if (k < tokens.size()) return tokens[k].kind;
        return std::nullopt;
    };
    // The level is popped and its entries cut off before current() is asked, so the finished block
    // lands in its parent. For `a={b c={d}}`, closing c moves d out from index 1 and leaves b and
    // c on the stack; closing a then moves both into top.
    auto close_level = [&] {
        Level done = std::move(levels.back());
        levels.pop_back();
        ScriptEntries block(std::make_move_iterator(open_entries.begin() + static_cast<std::ptrdiff_t>(done.start)),
                            std::make_move_iterator(open_entries.end()));
        open_entries.resize(done.start);
        ScriptEntry& e = current().emplace_back();
        e.key = std::move(done.key);
        e.value.is_block = true;
        e.value.block = std::move(block);
    };
    std::size_t i = 0;
    while (i < tokens.size()) {
        const ScriptToken& t = tokens[i];
        if (t.kind == ScriptTokenKind::OpenBrace) {
            levels.push_back({open_entries.size(), std::nullopt});
            ++i;
        } else if (t.kind == ScriptTokenKind::CloseBrace) {
            // A close brace with nothing open ends the parse, and the rest of the text is ignored.
            if (levels.empty()) return top;
            close_level();
            ++i;
        } else if (t.kind == ScriptTokenKind::Equals) {
            ++i;
        } else if (kind_at(i + 1) != ScriptTokenKind::Equals) {
            current().emplace_back().value.scalar = word(t);
            ++i;
        } else if (!kind_at(i + 2)) {
            // A key and equals sign at the end of the text are dropped; blocks still open are
            // closed below.
            break;
        } else if (kind_at(i + 2) == ScriptTokenKind::OpenBrace) {
            levels.push_back({open_entries.size(), word(t)});
            i += 3;
        } else if (kind_at(i + 2) == ScriptTokenKind::Word) {
            ScriptEntry& e = current().emplace_back();
            e.key = word(t);
            e.value.scalar = word(tokens[i + 2]);
            i += 3;
        } else {
            // Drops the key and its equals sign but leaves the third token for the next round: in
            // `a = }` the brace still closes its block, and in `a = = b` the b becomes a bare
            // scalar.
            i += 2;
        }
    }
    while (!levels.empty()) close_level();
    return top;
}

}  // namespace rk::gamefiles::reference
