// Byte-position tokenizer, level scan and block paths of the in-place writer.
#include "span_parser.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "core/src/ascii_case.hpp"
#include "core/src/text_decode.hpp"
#include "gamefiles/src/byte_scan.hpp"
#include "gamefiles/src/script_blank.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::edits {

namespace {

constexpr std::array<bool, 256> make_word_end_table() {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const auto b = static_cast<unsigned char>(c);
        t[c] = gamefiles::is_script_blank(static_cast<char>(b)) || b == '"' || b == '#' || b == '=' || b == '{' ||
               b == '}';
    }
    return t;
}
constexpr std::array<bool, 256> kEndsBareWord = make_word_end_table();

// The next "{", "}", '"' or "#" at or after p, or size. These four bytes are
// all that decides where a block ends: words and white space never change
// the depth, a quote hides braces up to the next quote, and "#" hides them up
// to the end of its line.
std::size_t next_structural(std::string_view text, std::size_t p) {
    return gamefiles::find_first_of_bytes<'{', '}', '"', '#'>(text.data(), p, text.size());
}

std::optional<std::uint64_t> parse_occurrence_number(std::string_view digits) {
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    std::uint64_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto d = static_cast<std::uint64_t>(c - '0');
        if (n > (UINT64_MAX - d) / 10) return std::nullopt;
        n = n * 10 + d;
    }
    return n;
}

}  // namespace

std::optional<SpanToken> next_span_token(std::string_view text, std::size_t& pos) {
    const std::size_t n = text.size();
    while (pos < n) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (gamefiles::is_script_blank(text[pos])) {
            ++pos;
            continue;
        }
        if (c == '#') {
            const std::size_t nl = gamefiles::find_byte(text, pos, '\n');
            pos = nl < n ? nl + 1 : n;
            continue;
        }
        const std::size_t start = pos;
        if (c == '{' || c == '}' || c == '=') {
            ++pos;
            const auto kind = c == '{' ? SpanTokenKind::OpenBrace
                              : c == '}' ? SpanTokenKind::CloseBrace
                                         : SpanTokenKind::Equals;
            return SpanToken{kind, {start, pos}};
        }
        if (c == '"') {
            const std::size_t q = gamefiles::find_byte(text, pos + 1, '"');
            pos = q < n ? q + 1 : n;
            return SpanToken{SpanTokenKind::Word, {start, pos}};
        }
        ++pos;
        while (pos < n && !kEndsBareWord[static_cast<unsigned char>(text[pos])]) ++pos;
        return SpanToken{SpanTokenKind::Word, {start, pos}};
    }
    return std::nullopt;
}

std::vector<SpanToken> tokenize_with_spans(std::string_view text) {
    std::vector<SpanToken> tokens;
    std::size_t pos = 0;
    while (auto token = next_span_token(text, pos)) tokens.push_back(*token);
    return tokens;
}

namespace {

// Where the block opened by the "{" at `open` ends, the scan starting at
// `from` in its body (at the body's own level: right after the "{", or right
// after a nested block's "}").
BlockEnd block_end_from(std::string_view text, std::size_t open, std::size_t from) {
    const std::size_t n = text.size();
    std::size_t depth = 1;
    std::size_t p = from;
    while (true) {
        p = next_structural(text, p);
        if (p >= n) break;
        switch (text[p]) {
            case '{':
                ++depth;
                ++p;
                break;
            case '}':
                if (--depth == 0) return BlockEnd{p, true, false};
                ++p;
                break;
            case '"': {
                const std::size_t q = gamefiles::find_byte(text, p + 1, '"');
                p = q < n ? q + 1 : n;
                break;
            }
            default: {  // '#'
                const std::size_t nl = gamefiles::find_byte(text, p + 1, '\n');
                p = nl < n ? nl + 1 : n;
                break;
            }
        }
    }
    // Never closed: the block runs to the last token of the text. Only
    // malformed text comes here, so finding that token by a plain scan is fine.
    std::size_t pos = open;
    SpanToken last{SpanTokenKind::OpenBrace, {open, open + 1}};
    while (auto token = next_span_token(text, pos)) last = *token;
    return BlockEnd{last.span.start, last.kind == SpanTokenKind::CloseBrace, true};
}

}  // namespace

BlockEnd find_block_end(std::string_view text, std::size_t open) { return block_end_from(text, open, open + 1); }

bool lies_at_body_level(std::string_view text, std::size_t from, std::size_t pos) {
    std::size_t depth = 0;
    std::size_t p = from;
    while (true) {
        p = next_structural(text, p);
        if (p >= pos) return depth == 0;
        switch (text[p]) {
            case '{':
                ++depth;
                ++p;
                break;
            case '}':
                if (depth == 0) return false;
                --depth;
                ++p;
                break;
            case '"': {
                const std::size_t q = gamefiles::find_byte(text, p + 1, '"');
                if (q >= pos) return false;
                p = q + 1;
                break;
            }
            default: {  // '#'
                const std::size_t nl = gamefiles::find_byte(text, p + 1, '\n');
                if (nl >= pos) return false;
                p = nl + 1;
                break;
            }
        }
    }
}

SpanEntryScanner::SpanEntryScanner(std::string_view text, std::size_t from, std::size_t to)
    : text_(text), pos_(from), to_(to) {}

const SpanToken* SpanEntryScanner::peek(std::size_t k) {
    while (ahead_count_ <= k && !exhausted_) {
        auto token = next_span_token(text_, pos_);
        if (!token) exhausted_ = true;
        else ahead_[ahead_count_++] = *token;
    }
    return k < ahead_count_ ? &ahead_[k] : nullptr;
}

void SpanEntryScanner::drop(std::size_t n) {
    for (std::size_t i = n; i < ahead_count_; ++i) ahead_[i - n] = ahead_[i];
    ahead_count_ -= n;
}

void SpanEntryScanner::jump_to(std::size_t pos) {
    pos_ = pos;
    ahead_count_ = 0;
    exhausted_ = pos >= text_.size();
}

SpanEntryScanner SpanEntryScanner::inside_block(std::string_view text, std::size_t open) {
    SpanEntryScanner scanner(text, open + 1, text.size());
    scanner.ends_at_close_ = true;
    return scanner;
}

std::optional<SpanEntry> SpanEntryScanner::next() {
    auto entry = next_head();
    if (entry && entry->is_block) end_block(*entry);
    return entry;
}

void SpanEntryScanner::end_block(SpanEntry& entry) {
    entry.end = find_block_end(text_, entry.open);
    const std::size_t end = entry.end.closed ? entry.end.close + 1 : entry.open + 1;
    entry.value = {entry.open, end};
    entry.span = {entry.key->start, end};
    jump_to(entry.end.at_text_end ? text_.size() : entry.end.close + 1);
}

std::optional<SpanEntry> SpanEntryScanner::next_head() {
    while (true) {
        const SpanToken* t0 = peek(0);
        if (!t0 || t0->span.start >= to_) return std::nullopt;
        if (t0->kind == SpanTokenKind::Word) {
            const SpanToken* t1 = peek(1);
            if (t1 && t1->span.start < to_ && t1->kind == SpanTokenKind::Equals) {
                const SpanToken* t2 = peek(2);
                if (t2 && t2->span.start < to_ && t2->kind == SpanTokenKind::Word) {
                    SpanEntry entry;
                    entry.key = t0->span;
                    entry.value = t2->span;
                    entry.span = {t0->span.start, t2->span.end};
                    drop(3);
                    return entry;
                }
                if (t2 && t2->span.start < to_ && t2->kind == SpanTokenKind::OpenBrace) {
                    SpanEntry entry;
                    entry.key = t0->span;
                    entry.is_block = true;
                    entry.open = t2->span.start;
                    drop(3);
                    return entry;
                }
                // A key without a value: dropped with its "=".
                drop(2);
                continue;
            }
            SpanEntry entry;
            entry.value = t0->span;
            entry.span = t0->span;
            drop(1);
            return entry;
        }
        if (t0->kind == SpanTokenKind::OpenBrace) {
            // A block without a key: nothing inside it is visible here.
            const BlockEnd end = find_block_end(text_, t0->span.start);
            jump_to(end.at_text_end ? text_.size() : end.close + 1);
            continue;
        }
        // The "}" that closes the block being read ends it; the scan
        // answers as if its end had been given from the start.
        if (t0->kind == SpanTokenKind::CloseBrace && ends_at_close_) {
            to_ = t0->span.start;
            return std::nullopt;
        }
        drop(1);
    }
}

std::vector<SpanEntry> parse_span_entries(std::string_view text, std::size_t from, std::size_t to) {
    std::vector<SpanEntry> entries;
    SpanEntryScanner scanner(text, from, to);
    while (auto entry = scanner.next()) entries.push_back(*entry);
    return entries;
}

std::pair<std::string_view, std::optional<std::uint64_t>> split_occurrence(std::string_view element) {
    const std::size_t hash = element.rfind('#');
    if (hash == std::string_view::npos) return {element, std::nullopt};
    auto n = parse_occurrence_number(element.substr(hash + 1));
    if (!n) return {element, std::nullopt};
    return {element.substr(0, hash), n};
}

bool keys_equal(std::string_view a, std::string_view b) { return core::equals_ignore_ascii_case(a, b); }

namespace {

std::uint64_t key_hash(std::string_view key) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : key) h = (h ^ static_cast<unsigned char>(core::ascii_lower(c))) * 1099511628211ull;
    return h | 1;  // never 0, the mark of a keyless entry
}

void shift(SpanEntry& e, std::ptrdiff_t delta) {
    auto move = [delta](std::size_t& p) { p = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(p) + delta); };
    if (e.key) {
        move(e.key->start);
        move(e.key->end);
    }
    move(e.value.start);
    move(e.value.end);
    move(e.open);
    move(e.end.close);
    move(e.span.start);
    move(e.span.end);
}

// The bucket of a folded key's hash and an entry kind.
std::uint64_t bucket_slot(std::uint64_t hash, bool is_block) { return is_block ? hash : ~hash; }

}  // namespace

TopLevelIndex::TopLevelIndex(std::string_view text) {
    SpanEntryScanner scanner(text, 0, text.size());
    while (auto e = scanner.next()) {
        key_hashes_.push_back(e->key ? key_hash(span_text(text, *e->key)) : 0);
        entries_.push_back(*e);
    }
    index_keys(text);
}

void TopLevelIndex::index_keys(std::string_view text) {
    by_key_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (key_hashes_[i] == 0) continue;
        KeyBucket& bucket = by_key_[bucket_slot(key_hashes_[i], entries_[i].is_block)];
        if (!bucket.at.empty() && !bucket.mixed &&
            !keys_equal(span_text(text, *entries_[bucket.at.front()].key), span_text(text, *entries_[i].key))) {
            bucket.mixed = true;
        }
        bucket.at.push_back(i);
    }
}

std::optional<SpanEntry> TopLevelIndex::find_keyed(std::string_view text, std::string_view key, std::uint64_t n,
                                                   bool want_block) const {
    const auto found = by_key_.find(bucket_slot(key_hash(key), want_block));
    if (found == by_key_.end()) return std::nullopt;
    const KeyBucket& bucket = found->second;
    if (!bucket.mixed) {
        if (n >= bucket.at.size()) return std::nullopt;
        const SpanEntry& e = entries_[bucket.at[n]];
        if (!keys_equal(span_text(text, *e.key), key)) return std::nullopt;
        return e;
    }
    std::uint64_t seen = 0;
    for (std::size_t i : bucket.at) {
        const SpanEntry& e = entries_[i];
        if (!keys_equal(span_text(text, *e.key), key)) continue;
        if (seen++ == n) return e;
    }
    return std::nullopt;
}

void TopLevelIndex::spliced(std::string_view text, std::size_t start, std::size_t end, std::size_t length) {
    const std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(length) - static_cast<std::ptrdiff_t>(end - start);
    const std::size_t n = entries_.size();
    // The first entry the splice may touch: it ends at or after the splice,
    // or it is a block never closed (it runs to the end of the text).
    std::size_t first = static_cast<std::size_t>(
        std::lower_bound(entries_.begin(), entries_.end(), start,
                         [](const SpanEntry& e, std::size_t pos) { return e.span.end < pos; }) -
        entries_.begin());
    if (first == n && n > 0 && entries_.back().is_block && entries_.back().end.at_text_end) first = n - 1;
    // One entry further back: whether it is keyed or a bare word was decided
    // by the token after it, which the splice may have changed. The scan
    // before that entry looked at nothing the splice touched.
    // Before the first entry the scan starts at the text's start.
    std::size_t from = 0;
    if (first > 0) from = entries_[--first].span.start;
    // Old entries that start in the unchanged tail: where the new scan may
    // meet the old one again.
    std::size_t old = first;
    while (old < n && entries_[old].span.start < end) ++old;

    std::vector<SpanEntry> fresh;
    bool met = false;
    SpanEntryScanner scanner(text, from, text.size());
    while (auto e = scanner.next()) {
        const auto at = static_cast<std::ptrdiff_t>(e->span.start);
        while (old < n && static_cast<std::ptrdiff_t>(entries_[old].span.start) + delta < at) ++old;
        if (old < n && static_cast<std::ptrdiff_t>(entries_[old].span.start) + delta == at) {
            met = true;
            break;
        }
        fresh.push_back(*e);
    }
    const std::size_t tail = met ? old : n;
    for (std::size_t i = tail; i < n; ++i) shift(entries_[i], delta);
    std::vector<std::uint64_t> fresh_hashes;
    fresh_hashes.reserve(fresh.size());
    for (const SpanEntry& e : fresh) fresh_hashes.push_back(e.key ? key_hash(span_text(text, *e.key)) : 0);
    const std::size_t replaced = tail - first;
    if (fresh.size() == replaced) {
        // The usual edit inside one block keeps every key's hash and kind
        // where it was, and with them the buckets; a key that now differs
        // from its bucket's under the same hash marks the bucket mixed.
        bool same_keys = true;
        for (std::size_t i = 0; i < replaced && same_keys; ++i) {
            same_keys = fresh_hashes[i] == key_hashes_[first + i] && fresh[i].is_block == entries_[first + i].is_block;
        }
        std::copy(fresh.begin(), fresh.end(), entries_.begin() + static_cast<std::ptrdiff_t>(first));
        std::copy(fresh_hashes.begin(), fresh_hashes.end(), key_hashes_.begin() + static_cast<std::ptrdiff_t>(first));
        if (!same_keys) {
            index_keys(text);
            return;
        }
        for (std::size_t i = first; i < tail; ++i) {
            if (key_hashes_[i] == 0) continue;
            KeyBucket& bucket = by_key_[bucket_slot(key_hashes_[i], entries_[i].is_block)];
            // The other members of an unmixed bucket share one key: either
            // end, when it is not this entry, stands for them all.
            for (std::size_t member : {bucket.at.front(), bucket.at.back()}) {
                if (member != i &&
                    !keys_equal(span_text(text, *entries_[member].key), span_text(text, *entries_[i].key))) {
                    bucket.mixed = true;
                }
            }
        }
        return;
    }
    const auto at_entries = entries_.begin() + static_cast<std::ptrdiff_t>(first);
    entries_.erase(at_entries, at_entries + static_cast<std::ptrdiff_t>(replaced));
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(first), fresh.begin(), fresh.end());
    const auto at_hashes = key_hashes_.begin() + static_cast<std::ptrdiff_t>(first);
    key_hashes_.erase(at_hashes, at_hashes + static_cast<std::ptrdiff_t>(replaced));
    key_hashes_.insert(key_hashes_.begin() + static_cast<std::ptrdiff_t>(first), fresh_hashes.begin(),
                       fresh_hashes.end());
    index_keys(text);
}

namespace {

// Picks, entry by entry in text order, the N-th keyed block (`want_block`)
// or keyed scalar whose key equals `key`; reads no block's end.
struct KeyedPick {
    std::string_view text;
    std::string_view key;
    std::uint64_t n = 0;
    bool want_block = true;
    std::uint64_t seen = 0;
    bool operator()(const SpanEntry& e) {
        if (!e.key || e.is_block != want_block || !keys_equal(span_text(text, *e.key), key)) return false;
        return seen++ == n;
    }
};

// A block the path goes through; its end is known once found.
struct PathBlock {
    std::size_t open = 0;
    std::optional<BlockEnd> end;
};

}  // namespace

std::optional<SpanEntry> find_keyed_entry(std::string_view text, Span body, std::string_view key, std::uint64_t n,
                                          bool want_block, const TopLevelIndex* index) {
    if (index && is_top_level(text, body)) return index->find_keyed(text, key, n, want_block);
    return find_entry(text, body, KeyedPick{text, key, n, want_block});
}

std::optional<BlockLocation> find_block_by_path(std::string_view text, const BlockPath& path,
                                               const TopLevelIndex* index) {
    BlockLocation location;
    location.body = {0, text.size()};
    if (path.empty()) return location;
    // One pass forward: each block is entered at its "{" without looking for
    // its end, and only the last block's end is scanned for; the ends of the
    // blocks around it follow, each found by scanning on from the end of the
    // one inside it. Finding every end on the way down would read the inner
    // blocks once per level, quadratic in the depth.
    std::vector<PathBlock> blocks;
    blocks.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto [key, n] = split_occurrence(path[i]);
        std::optional<SpanEntry> block;
        if (i == 0 && index) {
            block = index->find_keyed(text, key, n.value_or(0), true);
            if (block) blocks.push_back({block->open, block->end});
        } else {
            SpanEntryScanner scanner = i == 0 ? SpanEntryScanner(text, 0, text.size())
                                              : SpanEntryScanner::inside_block(text, blocks.back().open);
            KeyedPick pick{text, key, n.value_or(0), true};
            while ((block = scanner.next_head()) && !pick(*block)) {
                if (block->is_block) scanner.end_block(*block);
            }
            if (block) {
                blocks.push_back({block->open, std::nullopt});
                if (i + 1 == path.size()) {
                    scanner.end_block(*block);
                    blocks.back().end = block->end;
                }
            }
        }
        if (!block) return std::nullopt;
        if (blocks.back().end && !blocks.back().end->closed) return std::nullopt;
    }
    // A block never closed runs to the text's last token, and so does every
    // block around it.
    for (std::size_t k = blocks.size() - 1; k-- > 0 && !blocks[k].end;) {
        const BlockEnd& inner = *blocks[k + 1].end;
        blocks[k].end = inner.at_text_end ? inner : block_end_from(text, blocks[k].open, inner.close + 1);
        if (!blocks[k].end->closed) return std::nullopt;
    }
    location.top_level = false;
    location.open = blocks.back().open;
    location.close = blocks.back().end->close;
    location.body = {location.open + 1, location.close};
    return location;
}

BodyBlockIndex::BodyBlockIndex(std::string_view text, std::size_t open) {
    SpanEntryScanner scanner = SpanEntryScanner::inside_block(text, open);
    while (auto entry = scanner.next()) {
        if (!entry->key || !entry->is_block) continue;
        std::optional<Span> span;
        if (entry->end.closed) span = Span{entry->open, entry->end.close + 1};
        by_key_[core::to_ascii_lower(span_text(text, *entry->key))].push_back(span);
    }
}

std::optional<Span> BodyBlockIndex::find(std::string_view key, std::uint64_t n) const {
    const auto found = by_key_.find(core::to_ascii_lower(key));
    if (found == by_key_.end() || n >= found->second.size()) return std::nullopt;
    return found->second[n];
}

std::optional<Span> locate_block(std::string_view text, const BlockPath& path, const TopLevelIndex* index) {
    auto location = find_block_by_path(text, path, index);
    if (!location) return std::nullopt;
    if (location->top_level) return Span{0, text.size()};
    return Span{location->open, location->close + 1};
}

std::string raw_block_text(std::string_view bytes, const BlockPath& path, const TopLevelIndex* index) {
    const std::optional<Span> span = locate_block(bytes, path, index);
    if (!span) return "";
    return core::decode_utf8_lossy(span_text(bytes, *span));
}

std::uint64_t OccurrenceCounter::next(std::string_view key, bool is_block) {
    std::string folded = core::to_ascii_lower(key);
    folded.push_back(is_block ? 'b' : 's');
    return counts_[folded]++;
}

std::string path_element(std::string_view key, std::uint64_t occurrence) {
    std::string element(key);
    if (occurrence != 0) {
        element.push_back('#');
        element += std::to_string(occurrence);
    }
    return element;
}

std::optional<std::vector<LocatedEntry>> parse_block_entries(std::string_view text, const BlockPath& path,
                                                             const TopLevelIndex* index) {
    auto location = find_block_by_path(text, path, index);
    if (!location) return std::nullopt;
    std::vector<LocatedEntry> out;
    OccurrenceCounter counter;
    SpanEntryScanner scanner(text, location->body.start, location->body.end);
    while (auto e = scanner.next()) {
        LocatedEntry located;
        if (e->key) {
            const std::string_view key = span_text(text, *e->key);
            located.key = core::decode_utf8_lossy(key);
            located.occurrence = counter.next(key, e->is_block);
        }
        located.value_start = e->value.start;
        located.value_end = e->value.end;
        located.entry_start = e->span.start;
        located.entry_end = e->span.end;
        located.is_block = e->is_block;
        out.push_back(std::move(located));
    }
    return out;
}

bool statement_matches(std::string_view text, const SpanEntry& entry, std::string_view key,
                       const std::optional<std::string>& value) {
    if (!entry.key || !keys_equal(span_text(text, *entry.key), key)) return false;
    if (!value) return true;
    if (entry.is_block) return false;
    std::string_view word = span_text(text, entry.value);
    if (word.size() > 1 && word.front() == '"' && word.back() == '"') word = word.substr(1, word.size() - 2);
    return word == *value;
}

}  // namespace rk::edits
