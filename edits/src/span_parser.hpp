// The reading half of the in-place script writer: a tokenizer that hands out
// byte positions instead of texts, the scan of one block level into entries,
// block paths ("key" / "key#N") and the queries built on them. Nothing is
// decoded: every position is a byte offset into exactly the bytes given, so a
// file in Windows-1252 or UTF-8 is read the same way.
//
// Everything works on byte offsets and tokenizes lazily, from where a query
// starts to where it finds its answer; blocks it passes over are skipped by
// scanning only for braces, quotes and comments. A save applies hundreds of
// edits to one large file, and each of them must not rescan the whole text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "typed_edit.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::edits {

// [start, end) in bytes.
struct Span {
    std::size_t start = 0;
    std::size_t end = 0;
    friend bool operator==(const Span&, const Span&) = default;
};

enum class SpanTokenKind : std::uint8_t { OpenBrace, CloseBrace, Equals, Word };

// A brace or "=" spans its one byte; a quoted word's span holds both quotes.
struct SpanToken {
    SpanTokenKind kind = SpanTokenKind::Word;
    Span span;
    friend bool operator==(const SpanToken&, const SpanToken&) = default;
};

// The next token at or after `pos`, which moves past it; none at the end.
std::optional<SpanToken> next_span_token(std::string_view text, std::size_t& pos);

// Every token of the text.
std::vector<SpanToken> tokenize_with_spans(std::string_view text);

// Where the block opened by the "{" at `open` ends: the "}" that brings the
// depth back to 0. A block never closed ends at the last token of the text;
// `closed` tells whether that token is a "}" (the entry then ends past it,
// else just past the "{").
struct BlockEnd {
    std::size_t close = 0;  // position of the closing token
    bool closed = false;    // the closing token is a "}"
    bool at_text_end = false;  // the depth never returned to 0
};
BlockEnd find_block_end(std::string_view text, std::size_t open);

// Whether `pos` stands directly in the body that starts at `from`: outside
// every nested block, quoted word and comment, and before the body's end.
// Text inserted there lands in that body and nowhere else.
bool lies_at_body_level(std::string_view text, std::size_t from, std::size_t pos);

// One entry of one block level.
struct SpanEntry {
    std::optional<Span> key;  // none for a keyless word
    bool is_block = false;
    Span value;  // scalar: its word; block: from "{" to the entry's end
    std::size_t open = 0;  // block: its "{"
    BlockEnd end;          // block: its closing token
    Span span;             // key (or word) start to the entry's end
};

// The entries of the tokens that start in [from, to), one at a time, in text
// order; nested blocks are not entered. A keyed block's closing brace is
// searched for over the whole text, not only up to `to`.
class SpanEntryScanner {
public:
    SpanEntryScanner(std::string_view text, std::size_t from, std::size_t to);
    // The entries of the block whose "{" is at `open`, up to the "}" that
    // closes it, found on the way: the block's end need not be known first.
    static SpanEntryScanner inside_block(std::string_view text, std::size_t open);

    std::optional<SpanEntry> next();
    // As next, but a keyed block comes back at its "{", with only key,
    // is_block and open set and the scan standing just inside it: a caller
    // can go on into the block without its end being looked for. end_block
    // then finds the end, fills in the entry and moves past it.
    std::optional<SpanEntry> next_head();
    void end_block(SpanEntry& entry);

private:
    const SpanToken* peek(std::size_t k);
    void drop(std::size_t n);
    void jump_to(std::size_t pos);

    std::string_view text_;
    std::size_t pos_;
    std::size_t to_;
    SpanToken ahead_[3];
    std::size_t ahead_count_ = 0;
    bool exhausted_ = false;
    bool ends_at_close_ = false;
};

std::vector<SpanEntry> parse_span_entries(std::string_view text, std::size_t from, std::size_t to);

// "a#b#2" -> ("a#b", 2); "key#" -> ("key#", none); "key#+1" -> ("key", 1).
std::pair<std::string_view, std::optional<std::uint64_t>> split_occurrence(std::string_view element);

// Same length, A-Z folded to a-z on both sides, every other byte exact.
bool keys_equal(std::string_view a, std::string_view b);

class TopLevelIndex;

// A resolved path: the whole text for the top level, else one block.
struct BlockLocation {
    bool top_level = true;
    std::size_t open = 0;   // the block's "{"
    std::size_t close = 0;  // the block's "}"
    Span body;              // between the braces; the whole text at the top level
};

// Each element picks, among the keyed blocks of the current body whose key
// equals it, the first (or with "#N" the one with N such blocks before it);
// scalars of the same key are not counted. A block that is never closed by a
// "}" makes the path not found. One pass over the text, however deep the
// path.
std::optional<BlockLocation> find_block_by_path(std::string_view text, const BlockPath& path,
                                               const TopLevelIndex* index = nullptr);

// The entries of a text's top level, kept in step with the text while
// operations splice it. A save applies hundreds of edits to one large file;
// without it each would rescan the top level up to the block it edits. After
// a splice only the entries around it are scanned again, up to the first one
// that starts where an old entry (moved by the splice) started: from there on
// the bytes and the scan are the same as before.
class TopLevelIndex {
public:
    explicit TopLevelIndex(std::string_view text);

    const std::vector<SpanEntry>& entries() const { return entries_; }

    // The N-th keyed block (`want_block`) or scalar with this key.
    std::optional<SpanEntry> find_keyed(std::string_view text, std::string_view key, std::uint64_t n,
                                        bool want_block) const;

    // The old text's bytes [start, end) were replaced by `length` bytes;
    // `text` is the new text.
    void spliced(std::string_view text, std::size_t start, std::size_t end, std::size_t length);

private:
    // The entries of one folded key and kind, in text order, so that "key#N"
    // is found without walking the N before it. `mixed` marks a bucket that
    // two different keys share (a hash collision): it is then searched.
    struct KeyBucket {
        std::vector<std::size_t> at;
        bool mixed = false;
    };
    void index_keys(std::string_view text);

    std::vector<SpanEntry> entries_;
    std::vector<std::uint64_t> key_hashes_;  // of the folded key; 0 for keyless entries
    std::unordered_map<std::uint64_t, KeyBucket> by_key_;
};

// The keyed blocks of one block's body, found in one scan, each by its key
// and occurrence as a path element names them ("key#N"): the text of every
// child of a block costs one pass, not one from the body's start for each.
class BodyBlockIndex {
public:
    // The body of the block whose "{" is at `open`.
    BodyBlockIndex(std::string_view text, std::size_t open);
    // The N-th keyed block of the key (A-Z folded), from its "{" through its
    // "}"; none when there is no such block or it is never closed.
    std::optional<Span> find(std::string_view key, std::uint64_t n) const;

private:
    std::unordered_map<std::string, std::vector<std::optional<Span>>> by_key_;
};

// Whether a body is the whole text, the top level (no block's body is).
inline bool is_top_level(std::string_view text, Span body) { return body.start == 0 && body.end == text.size(); }

// The first entry of a body for which `pick` answers true; the scan stops
// there, so a lookup reads only as far as its answer. `index`, when given,
// is the text's top-level index and answers for the top level.
template <class Pick>
std::optional<SpanEntry> find_entry(std::string_view text, Span body, Pick&& pick,
                                    const TopLevelIndex* index = nullptr) {
    if (index && is_top_level(text, body)) {
        for (const SpanEntry& entry : index->entries()) {
            if (pick(entry)) return entry;
        }
        return std::nullopt;
    }
    SpanEntryScanner scanner(text, body.start, body.end);
    while (auto entry = scanner.next()) {
        if (pick(*entry)) return entry;
    }
    return std::nullopt;
}

// The N-th keyed block (`want_block`) or keyed scalar with this key in a
// body, N counting only entries of that kind with an equal key.
std::optional<SpanEntry> find_keyed_entry(std::string_view text, Span body, std::string_view key, std::uint64_t n,
                                          bool want_block, const TopLevelIndex* index = nullptr);

// (0, size) for the empty path; a block from its "{" to one past its "}".
// `index`, when given, is the text's top-level index.
std::optional<Span> locate_block(std::string_view text, const BlockPath& path, const TopLevelIndex* index = nullptr);

// The text of the block at `path` in the file's bytes, from its "{" through
// its "}", decoded as UTF-8 (invalid sequences as U+FFFD); "" when the path
// reaches no block. `index`, when given, is the bytes' top-level index.
std::string raw_block_text(std::string_view bytes, const BlockPath& path, const TopLevelIndex* index = nullptr);

// One entry of a block as the script tree receives it.
struct LocatedEntry {
    std::optional<std::string> key;  // decoded as UTF-8 (invalid sequences as U+FFFD), quotes kept
    // Earlier entries of the same block with an equal key (A-Z folded, as in
    // paths) and the same kind (block or scalar); 0 for keyless entries. A
    // block's occurrence is the N of the path element that reaches it.
    std::uint64_t occurrence = 0;
    std::size_t value_start = 0;
    std::size_t value_end = 0;
    std::size_t entry_start = 0;
    std::size_t entry_end = 0;
    bool is_block = false;
    friend bool operator==(const LocatedEntry&, const LocatedEntry&) = default;
};

// The occurrence numbers of one block level's entries, met in order: for
// each, the count of earlier ones with an equal key (A-Z folded) and of the
// same kind, block or scalar. Paths and removals count the same way.
class OccurrenceCounter {
public:
    std::uint64_t next(std::string_view key, bool is_block);

private:
    // Folded key bytes, then one byte for the kind.
    std::unordered_map<std::string, std::uint64_t> counts_;
};

// A path element: the key, with "#N" when its occurrence N is not 0.
std::string path_element(std::string_view key, std::uint64_t occurrence);

// `index`, when given, is the text's top-level index.
std::optional<std::vector<LocatedEntry>> parse_block_entries(std::string_view text, const BlockPath& path,
                                                             const TopLevelIndex* index = nullptr);

// Whether an entry is the statement a removal names: its key equals `key`
// and, when a value is given, it is a scalar whose word (one pair of
// surrounding quotes removed) equals the value byte for byte.
bool statement_matches(std::string_view text, const SpanEntry& entry, std::string_view key,
                       const std::optional<std::string>& value);

// The bytes of a span.
inline std::string_view span_text(std::string_view text, Span span) {
    return text.substr(span.start, span.end - span.start);
}

}  // namespace rk::edits
