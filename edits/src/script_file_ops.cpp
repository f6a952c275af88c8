// The per-file operations. Each one finds its range through the span parser,
// checks and encodes everything it will write, and only then splices, so a
// failed operation never leaves a half-changed text.
#include "script_file_ops.hpp"

#include <algorithm>
#include <cstring>
#include <cstdio>

#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/text_encoding.hpp"
#include "gamefiles/src/text_lines.hpp"
#include "starting_ruler.hpp"

namespace rk::edits {

using gamefiles::file_line_ending;
using gamefiles::TextEncoding;

namespace {

// Texts that are compared with file bytes (keys, values, ids) are encoded
// like written text; one the encoding cannot hold is in no such file.
std::optional<std::string> compare_bytes(std::string_view text, TextEncoding encoding) {
    auto bytes = gamefiles::encode_text(text, encoding);
    if (!bytes) return std::nullopt;
    return std::move(bytes).value();
}

std::optional<BlockPath> compare_path(const BlockPath& path, TextEncoding encoding) {
    BlockPath out;
    out.reserve(path.size());
    for (const std::string& element : path) {
        auto bytes = compare_bytes(element, encoding);
        if (!bytes) return std::nullopt;
        out.push_back(std::move(*bytes));
    }
    return out;
}

std::optional<BlockLocation> resolve(std::string_view text, const BlockPath& path, TextEncoding encoding,
                                    const TopLevelIndex* index) {
    auto bytes = compare_path(path, encoding);
    if (!bytes) return std::nullopt;
    return find_block_by_path(text, *bytes, index);
}

// Every change to a text goes through here, so the top-level index (when the
// caller keeps one) follows it.
void splice(std::string& text, TopLevelIndex* index, std::size_t start, std::size_t end, std::string_view bytes) {
    text.replace(start, end - start, bytes);
    if (index) index->spliced(text, start, end, bytes.size());
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::size_t line_start(std::string_view text, std::size_t pos) {
    while (pos > 0 && text[pos - 1] != '\n') --pos;
    return pos;
}

// Why bytes put into a script would change the structure around them, or
// none. `followed_on_line`: script text follows on the same line.
std::optional<std::string> structure_fault(std::string_view bytes, bool followed_on_line) {
    std::size_t depth = 0;
    std::size_t p = 0;
    while (p < bytes.size()) {
        const char c = bytes[p];
        if (c == '"') {
            const std::size_t q = bytes.find('"', p + 1);
            if (q == std::string_view::npos) return "it leaves a double quote open";
            p = q + 1;
            continue;
        }
        if (c == '#') {
            const std::size_t nl = bytes.find('\n', p + 1);
            if (nl == std::string_view::npos) {
                if (followed_on_line) return "it ends in a comment, which would hide the text after it";
                return std::nullopt;
            }
            p = nl + 1;
            continue;
        }
        if (c == '{') ++depth;
        if (c == '}') {
            if (depth == 0) return "a \"}\" closes a block it did not open";
            --depth;
        }
        ++p;
    }
    if (depth > 0) return "a \"{\" is never closed";
    return std::nullopt;
}

Result<void> check_structure(std::string_view what, std::string_view text, std::string_view bytes,
                             bool followed_on_line) {
    if (auto fault = structure_fault(bytes, followed_on_line))
        return fail(std::string(what) + " `" + std::string(text) + "` would break the file's structure: " + *fault);
    return {};
}

// Exactly one word token and nothing else.
bool is_single_word(std::string_view bytes) {
    std::size_t pos = 0;
    auto token = next_span_token(bytes, pos);
    return token && token->kind == SpanTokenKind::Word && token->span == Span{0, bytes.size()};
}

// The text's lines (ended by LF or CRLF), each non-empty one indented,
// joined by line_ending; a CR not before an LF is text, and stays.
std::string lines_of(std::string_view encoded, std::string_view indentation, std::string_view line_ending) {
    std::string out;
    out.reserve(encoded.size() + 16);
    bool first = true;
    gamefiles::for_each_line(
        encoded,
        [&](const gamefiles::TextLine& line) {
            if (!first) out += line_ending;
            first = false;
            if (!line.bytes.empty()) {
                out += indentation;
                out += line.bytes;
            }
        },
        gamefiles::LastLine::KeptAsIs);
    return out;
}

void append_encoded(std::string& text, TopLevelIndex* index, std::string_view encoded) {
    const std::string_view eol = file_line_ending(text);
    std::string added;
    if (!text.empty() && text.back() != '\n') added += eol;
    added += lines_of(encoded, "", eol);
    if (!encoded.empty() && encoded.back() != '\n') added += eol;
    splice(text, index, text.size(), text.size(), added);
}

// The blanks before the first entry of the body that begins its own line
// after some; none when no entry does.
std::optional<std::string_view> entry_indentation(std::string_view whole, Span body) {
    SpanEntryScanner scanner(whole, body.start, body.end);
    while (auto e = scanner.next()) {
        const std::size_t ls = line_start(whole, e->span.start);
        const std::string_view prefix = whole.substr(ls, e->span.start - ls);
        bool blank = !prefix.empty();
        for (char c : prefix) blank = blank && is_blank(c);
        if (blank) return prefix;
    }
    return std::nullopt;
}

// The statement inserted into a resolved block, already checked and encoded.
void insert_encoded(std::string& text, TopLevelIndex* index, const BlockLocation& block, std::string_view encoded) {
    if (block.top_level) {
        append_encoded(text, index, encoded);
        return;
    }
    const std::string_view whole(text);
    const std::size_t open = block.open;
    const std::size_t close = block.close;
    const std::string_view eol = file_line_ending(whole);
    if (whole.substr(open, close - open).find('\n') == std::string_view::npos) {
        std::string inserted;
        if (!is_blank(whole[close - 1])) inserted.push_back(' ');
        inserted += lines_of(encoded, "", eol);
        inserted.push_back(' ');
        splice(text, index, close, close, inserted);
        return;
    }
    std::optional<std::string_view> indentation = entry_indentation(whole, block.body);
    const std::size_t close_line = line_start(whole, close);
    std::string fallback;
    if (!indentation) {
        std::size_t p = close_line;
        while (p < close && is_blank(whole[p])) ++p;
        fallback = std::string(whole.substr(close_line, p - close_line)) + "\t";
        indentation = fallback;
    }
    std::string lines = lines_of(encoded, *indentation, eol);
    if (lies_at_body_level(whole, open + 1, close_line)) {
        lines += eol;
        splice(text, index, close_line, close_line, lines);
    } else {
        // The "}" shares its line with the end of a nested block or of a
        // quoted text: the line's start lies inside that entry, so the
        // statement goes on a line of its own just before the "}".
        splice(text, index, close, close, std::string(eol) + lines + std::string(eol));
    }
}

// The entry a path names: its last part ("key" or "key:n", the n-th of the
// key) in the block the parts before it lead to; a block or a scalar as
// `block` says. `op` names the operation in the error of an empty path.
Result<SpanEntry> find_path_entry(std::string_view text, TopLevelIndex* index, const BlockPath& path, bool block,
                                  TextEncoding encoding, std::string_view op) {
    if (path.empty()) return fail(std::string(op) + " requires a non-empty path");
    const BlockPath parent(path.begin(), path.end() - 1);
    auto location = resolve(text, parent, encoding, index);
    if (!location) return fail("target block not found");
    const auto [key, n] = split_occurrence(path.back());
    auto key_bytes = compare_bytes(key, encoding);
    std::optional<SpanEntry> entry;
    if (key_bytes) entry = find_keyed_entry(text, location->body, *key_bytes, n.value_or(0), block, index);
    if (!entry) return fail(std::string(block ? "block" : "scalar") + " key not found: " + path.back());
    return *entry;
}

Result<void> set_scalar(std::string& text, TopLevelIndex* index, const file_op::SetScalar& op, TextEncoding encoding) {
    Result<SpanEntry> entry = find_path_entry(text, index, op.path, false, encoding, "set_scalar");
    if (!entry) return entry.failure();
    auto value = gamefiles::encode_text(op.value, encoding);
    if (!value) return value.failure();
    std::string word;
    if (op.quoted) {
        if (value->find('"') != std::string::npos) return fail("quoted value `" + op.value + "` holds a double quote");
        word = "\"" + lines_of(*value, "", file_line_ending(text)) + "\"";
    } else {
        if (!is_single_word(*value))
            return fail("value `" + op.value + "` is not a single word: it must be written quoted");
        word = std::move(value).value();
    }
    splice(text, index, entry->value.start, entry->value.end, word);
    return {};
}

// The lines of a block body as given: without the blank lines around them,
// without blanks at their ends and without the indentation that the lines
// after the first share (the first begins where the body was cut from its
// "{", its indentation already gone).
std::vector<std::string_view> body_lines(std::string_view encoded) {
    std::vector<std::string_view> lines;
    gamefiles::for_each_line(
        encoded,
        [&](const gamefiles::TextLine& line) {
            std::string_view bytes = line.bytes;
            while (!bytes.empty() && (is_blank(bytes.back()) || bytes.back() == '\r')) bytes.remove_suffix(1);
            lines.push_back(bytes);
        },
        gamefiles::LastLine::KeptAsIs);
    while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string_view::npos) lines.pop_back();
    std::size_t first = 0;
    while (first < lines.size() && lines[first].find_first_not_of(" \t") == std::string_view::npos) ++first;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
    if (lines.empty()) return lines;
    lines.front().remove_prefix(std::min(lines.front().find_first_not_of(" \t"), lines.front().size()));
    std::optional<std::string_view> shared;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::string_view lead = lines[i].substr(0, lines[i].find_first_not_of(" \t"));
        if (!shared) shared = lead;
        std::size_t n = 0;
        while (n < shared->size() && n < lead.size() && (*shared)[n] == lead[n]) ++n;
        shared = shared->substr(0, n);
    }
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty()) lines[i].remove_prefix(shared->size());
    return lines;
}

// One step of indentation as the file has it: the blanks that begin its
// first indented line, a tab when none is.
std::string_view indentation_step(std::string_view whole) {
    for (std::size_t ls = 0; ls < whole.size();) {
        std::size_t p = ls;
        while (p < whole.size() && is_blank(whole[p])) ++p;
        if (p > ls && p < whole.size() && whole[p] != '\n' && whole[p] != '\r') {
            if (whole[ls] == '\t') return "\t";
            return whole.substr(ls, std::min<std::size_t>(p - ls, 8));
        }
        const std::size_t nl = whole.find('\n', p);
        if (nl == std::string_view::npos) break;
        ls = nl + 1;
    }
    return "\t";
}

// The block's new text from its "{" through its "}": one line when the body
// is one and the block was one line, else a line per body line, indented as
// the block's entries were (or one step deeper than its key), and the "}"
// under the key.
std::string laid_out_block(std::string_view whole, const SpanEntry& entry, std::string_view encoded) {
    const std::vector<std::string_view> lines = body_lines(encoded);
    if (lines.empty()) return "{ }";
    const bool spread = whole.substr(entry.open, entry.end.close - entry.open).find('\n') != std::string_view::npos;
    if (lines.size() == 1 && !spread) return "{ " + std::string(lines.front()) + " }";
    const std::size_t ls = line_start(whole, entry.span.start);
    std::size_t p = ls;
    while (p < entry.span.start && is_blank(whole[p])) ++p;
    const std::string outer(whole.substr(ls, p - ls));
    std::string inner;
    const std::optional<std::string_view> own = entry_indentation(whole, Span{entry.open + 1, entry.end.close});
    if (own && own->size() > outer.size() && own->starts_with(outer)) inner = std::string(*own);
    else inner = outer + std::string(indentation_step(whole));
    const std::string_view eol = file_line_ending(whole);
    std::string out = "{";
    for (const std::string_view line : lines) {
        out += eol;
        if (!line.empty()) out += inner + std::string(line);
    }
    out += eol;
    out += outer + "}";
    return out;
}

bool is_blank_or_cr(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Whether the line that begins at `ls` holds nothing but blanks; the end of
// the text counts as such a line.
bool blank_line_at(std::string_view whole, std::size_t ls) {
    while (ls < whole.size() && is_blank_or_cr(whole[ls])) ++ls;
    return ls == whole.size() || whole[ls] == '\n';
}

// The range a whole-entry removal takes: the entry's line when nothing but
// blanks shares it, else the entry and the blanks after it. A line that goes
// from between two blank lines (or a blank line and an end of the text)
// takes one of them along, so that no blank lines are left doubled.
Span removal_range(std::string_view whole, const SpanEntry& entry) {
    const std::size_t s = entry.span.start;
    const std::size_t t = entry.span.end;
    const std::size_t ls = line_start(whole, s);
    bool alone = true;
    for (std::size_t p = ls; p < s; ++p) alone = alone && is_blank_or_cr(whole[p]);
    std::size_t after = t;
    while (after < whole.size() && is_blank_or_cr(whole[after])) ++after;
    alone = alone && (after == whole.size() || whole[after] == '\n');
    if (!alone) {
        std::size_t end = t;
        while (end < whole.size() && is_blank(whole[end])) ++end;
        return {s, end};
    }
    const std::size_t next = after == whole.size() ? after : after + 1;
    const bool blank_before = ls == 0 || blank_line_at(whole, line_start(whole, ls - 1));
    if (!blank_before || !blank_line_at(whole, next)) return {ls, next};
    if (next < whole.size()) {
        const std::size_t nl = whole.find('\n', next);
        return {ls, nl == std::string_view::npos ? whole.size() : nl + 1};
    }
    // The last line of the text goes: the blank line before it goes too.
    if (ls > 0) return {line_start(whole, ls - 1), next};
    return {ls, next};
}

// Flat bodies (keyed scalars only) on several lines change entry
// by entry: a kept key's value is replaced where it stands, a key the value
// drops goes with its line and a new one goes last, indented as the others;
// the comments and the layout of the rest stay. Answers false, changing
// nothing, when the body or the value is not such a body, or the value
// keeps the body's entries in another order.
bool merge_flat_body(std::string& text, TopLevelIndex* index, const SpanEntry& block, std::string_view encoded) {
    const std::string_view whole(text);
    const Span body{block.open + 1, block.end.close};
    if (whole.substr(body.start, body.end - body.start).find('\n') == std::string_view::npos) return false;
    const std::vector<SpanEntry> old_entries = parse_span_entries(whole, body.start, body.end);
    const std::vector<SpanEntry> new_entries = parse_span_entries(encoded, 0, encoded.size());
    auto flat = [](const std::vector<SpanEntry>& entries) {
        return std::none_of(entries.begin(), entries.end(), [](const SpanEntry& e) { return e.is_block; });
    };
    if (old_entries.empty() || !flat(old_entries) || !flat(new_entries)) return false;
    // Words of a list keep their order and positions; only keyed rows are matched.
    auto keyed = [](const std::vector<SpanEntry>& entries) {
        return std::all_of(entries.begin(), entries.end(), [](const SpanEntry& e) { return e.key.has_value(); });
    };
    if (!keyed(old_entries) || !keyed(new_entries)) return false;
    auto same_entry = [&](const SpanEntry& o, const SpanEntry& n) {
        return span_text(whole, *o.key) == span_text(encoded, *n.key);
    };
    struct Splice {
        Span range;
        std::string bytes;
    };
    std::vector<Splice> splices;
    std::vector<bool> kept(old_entries.size(), false);
    std::vector<std::string_view> added;
    std::size_t last_kept = 0;
    bool any_kept = false;
    for (const SpanEntry& n : new_entries) {
        std::size_t i = 0;
        while (i < old_entries.size() && (kept[i] || !same_entry(old_entries[i], n))) ++i;
        if (i == old_entries.size()) {
            added.push_back(span_text(encoded, n.span));
            continue;
        }
        if (any_kept && i < last_kept) return false;
        kept[i] = true;
        last_kept = i;
        any_kept = true;
        const SpanEntry& o = old_entries[i];
        if (span_text(whole, o.span) == span_text(encoded, n.span)) continue;
        const auto between = [](std::string_view t, const SpanEntry& e) {
            std::string_view b = t.substr(e.key->end, e.value.start - e.key->end);
            while (!b.empty() && is_blank(b.front())) b.remove_prefix(1);
            while (!b.empty() && is_blank(b.back())) b.remove_suffix(1);
            return b;
        };
        if (between(whole, o) == between(encoded, n))
            splices.push_back({o.value, std::string(span_text(encoded, n.value))});
        else
            splices.push_back({o.span, std::string(span_text(encoded, n.span))});
    }
    for (std::size_t i = 0; i < old_entries.size(); ++i)
        if (!kept[i]) splices.push_back({removal_range(whole, old_entries[i]), ""});
    std::sort(splices.begin(), splices.end(),
              [](const Splice& a, const Splice& b) { return a.range.start > b.range.start; });
    // New entries go before the "}", after everything else: splice them first.
    if (!added.empty()) {
        std::string statements;
        for (const std::string_view entry : added) {
            if (!statements.empty()) statements += "\n";
            statements += entry;
        }
        BlockLocation location{false, block.open, block.end.close, body};
        insert_encoded(text, index, location, statements);
    }
    for (const Splice& change : splices)
        splice(text, index, change.range.start, change.range.end, change.bytes);
    return true;
}

Result<void> set_block(std::string& text, TopLevelIndex* index, const file_op::SetBlock& op, TextEncoding encoding) {
    Result<SpanEntry> entry = find_path_entry(text, index, op.path, true, encoding, "set_block_value");
    if (!entry) return entry.failure();
    // A keyed block always opens with "{"; only its end can be missing.
    if (!entry->end.closed) return fail("expected close brace");
    auto value = gamefiles::encode_text(op.value, encoding);
    if (!value) return value.failure();
    const bool one_line = body_lines(*value).size() <= 1;
    if (auto r = check_structure("block value", op.value, *value, one_line); !r) return r;
    if (merge_flat_body(text, index, *entry, *value)) return {};
    splice(text, index, entry->open, entry->end.close + 1, laid_out_block(text, *entry, *value));
    return {};
}

Result<void> insert_statement(std::string& text, TopLevelIndex* index, const BlockPath& block_path,
                              std::string_view statement, TextEncoding encoding) {
    auto block = resolve(text, block_path, encoding, index);
    if (!block) return fail("target block not found");
    auto encoded = gamefiles::encode_text(statement, encoding);
    if (!encoded) return encoded.failure();
    const bool one_line =
        !block->top_level && std::string_view(text).substr(block->open, block->close - block->open).find('\n') ==
                                 std::string_view::npos;
    if (auto r = check_structure("statement", statement, *encoded, one_line); !r) return r;
    insert_encoded(text, index, *block, *encoded);
    return {};
}

// The last closed top-level block whose key is the date, however written
// (57.1.1 and 57.01.01 alike).
std::optional<SpanEntry> last_block_of_date(std::string_view whole, const gamefiles::GameDate& date,
                                            const TopLevelIndex* index) {
    std::optional<SpanEntry> last;
    find_entry(
        whole, Span{0, whole.size()},
        [&](const SpanEntry& e) {
            if (e.key && e.is_block && e.end.closed && gamefiles::parse_game_date(span_text(whole, *e.key)) == date)
                last = e;
            return false;
        },
        index);
    return last;
}

// History keys that add to or take from a list, so that a block may hold
// several of them; any other key set twice in one block is set once.
bool is_list_history_key(std::string_view key) {
    static constexpr std::string_view kListKeys[] = {"discovered_by", "historical_rival", "historical_friend"};
    if (key.starts_with("add_") || key.starts_with("remove_") || key.starts_with("set_")) return true;
    return std::find(std::begin(kListKeys), std::end(kListKeys), key) != std::end(kListKeys);
}

// The statements of a new dated block written into the file's block of the
// same date: a statement already there is not written again, a value of a
// key that is set once replaces the block's, the rest go last in the block.
// False, changing nothing, when the statement is no single dated block.
bool merge_into_dated_block(std::string& text, TopLevelIndex* index, const gamefiles::GameDate& date,
                            std::string_view encoded) {
    const std::vector<SpanEntry> given = parse_span_entries(encoded, 0, encoded.size());
    if (given.size() != 1 || !given[0].key || !given[0].is_block || !given[0].end.closed ||
        gamefiles::parse_game_date(span_text(encoded, *given[0].key)) != date)
        return false;
    if (!last_block_of_date(text, date, index)) return false;
    for (const SpanEntry& statement : parse_span_entries(encoded, given[0].open + 1, given[0].end.close)) {
        const std::string_view whole(text);
        const SpanEntry block = *last_block_of_date(whole, date, index);
        const Span body{block.open + 1, block.end.close};
        const std::string_view wanted = span_text(encoded, statement.span);
        std::optional<SpanEntry> same_key;
        bool present = false;
        SpanEntryScanner scanner(whole, body.start, body.end);
        while (auto e = scanner.next()) {
            present = present || span_text(whole, e->span) == wanted;
            if (statement.key && e->key && !e->is_block && !statement.is_block &&
                span_text(whole, *e->key) == span_text(encoded, *statement.key))
                same_key = e;
        }
        if (present) continue;
        if (same_key && !is_list_history_key(span_text(encoded, *statement.key))) {
            splice(text, index, same_key->value.start, same_key->value.end, span_text(encoded, statement.value));
            continue;
        }
        insert_encoded(text, index, BlockLocation{false, block.open, block.end.close, body}, wanted);
    }
    return true;
}

Result<void> insert_dated_block(std::string& text, TopLevelIndex* index, const file_op::InsertDatedBlock& op, TextEncoding encoding) {
    auto date = gamefiles::parse_game_date(op.date);
    if (!date) return fail("Invalid date for dated block: " + op.date);
    auto encoded = gamefiles::encode_text(op.statement, encoding);
    if (!encoded) return encoded.failure();
    if (auto r = check_structure("dated block", op.statement, *encoded, false); !r) return r;
    // A file has one block per date: the game applies two alike, and a
    // second would only hide what the first still says.
    if (merge_into_dated_block(text, index, *date, *encoded)) return {};
    const std::string_view whole(text);
    std::size_t previous_end = 0;
    auto later = find_entry(
        whole, Span{0, whole.size()},
        [&](const SpanEntry& e) {
            auto key_date = e.key && e.is_block ? gamefiles::parse_game_date(span_text(whole, *e.key)) : std::nullopt;
            if (key_date && *key_date > *date) return true;
            previous_end = e.span.end;
            return false;
        },
        index);
    if (!later) {
        append_encoded(text, index, *encoded);
        return {};
    }
    const std::string_view eol = file_line_ending(whole);
    std::string lines = lines_of(*encoded, "", eol);
    lines += eol;
    const std::size_t key_line = line_start(whole, later->key->start);
    // The line may begin inside an earlier entry (a quoted text or a block
    // ending on it); then the block goes in just before the later key.
    const bool at_top = key_line >= previous_end && lies_at_body_level(whole, previous_end, key_line);
    const std::size_t at = at_top ? key_line : later->key->start;
    splice(text, index, at, at, lines);
    return {};
}

Result<void> remove_statement(std::string& text, TopLevelIndex* index, const file_op::RemoveStatement& op, TextEncoding encoding) {
    auto block = resolve(text, op.block_path, encoding, index);
    if (!block) return fail("target block not found");
    const auto [name, n] = split_occurrence(op.key);
    auto name_bytes = compare_bytes(name, encoding);
    std::optional<std::string> value_bytes;
    if (op.value) value_bytes = compare_bytes(*op.value, encoding);
    std::optional<SpanEntry> entry;
    if (name_bytes && (!op.value || value_bytes)) {
        if (op.value && n) {
            // key#N names the N-th scalar of that key; its value must match.
            entry = find_keyed_entry(text, block->body, *name_bytes, *n, false, index);
            if (entry && !statement_matches(text, *entry, *name_bytes, value_bytes)) entry.reset();
        } else if (op.value) {
            entry = find_entry(
                text, block->body,
                [&](const SpanEntry& e) { return statement_matches(text, e, *name_bytes, value_bytes); }, index);
        } else {
            // Without a value the removal names a block when the body has
            // the N-th block of that key, else the N-th scalar: a removal
            // addressed to a block never takes a scalar in its place.
            entry = find_keyed_entry(text, block->body, *name_bytes, n.value_or(0), true, index);
            if (!entry) entry = find_keyed_entry(text, block->body, *name_bytes, n.value_or(0), false, index);
        }
    }
    if (!entry) return fail("statement not found: " + op.key);
    const Span range = removal_range(text, *entry);
    splice(text, index, range.start, range.end, "");
    return {};
}

Result<void> add_id(std::string& text, TopLevelIndex* index, const file_op::AddId& op, TextEncoding encoding) {
    auto block = resolve(text, op.list_path, encoding, index);
    if (!block) return fail("target block not found");
    auto id = gamefiles::encode_text(op.id, encoding);
    if (!id) return id.failure();
    if (!is_single_word(*id)) return fail("id `" + op.id + "` is not a single word");
    insert_encoded(text, index, *block, *id);
    return {};
}

Result<void> remove_id(std::string& text, TopLevelIndex* index, const file_op::RemoveId& op, TextEncoding encoding) {
    auto block = resolve(text, op.list_path, encoding, index);
    if (!block) return fail("target list not found");
    auto id = compare_bytes(op.id, encoding);
    std::optional<SpanEntry> entry;
    auto word_is = [&](std::string_view word) {
        return find_entry(
            text, block->body,
            [&](const SpanEntry& e) { return !e.key && !e.is_block && span_text(text, e.value) == word; }, index);
    };
    if (id) entry = word_is(*id);
    // Province lists are read with an optional "+" before a number, so the
    // id a reader answered for "+3" must remove that word too.
    const bool decimal = id && !id->empty() && std::all_of(id->begin(), id->end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!entry && decimal) entry = word_is("+" + *id);
    if (!entry) return fail("id not found in list: " + op.id);
    const std::string_view whole(text);
    const std::size_t ws = entry->value.start;
    const std::size_t we = entry->value.end;
    std::size_t b = ws;
    while (b > 0 && is_blank(whole[b - 1])) --b;
    const bool line_begins = b == 0 || whole[b - 1] == '\n' || whole[b - 1] == '\r';
    std::size_t a = we;
    while (a < whole.size() && is_blank(whole[a])) ++a;
    std::size_t from = b;
    std::size_t to = we;
    if (a < whole.size() && whole[a] == '\n') {
        if (line_begins) to = a + 1;
    } else if (a < whole.size() && whole[a] == '\r') {
        if (line_begins) to = (a + 1 < whole.size() && whole[a + 1] == '\n') ? a + 2 : a + 1;
    } else if (a == whole.size()) {
        if (line_begins) to = a;
    } else {
        from = ws;
        to = a;
    }
    splice(text, index, from, to, "");
    return {};
}

// The renaming of rename_starting_ruler, as a splice.
Result<void> rename_ruler(std::string& text, TopLevelIndex* index, std::string_view name,
                          const gamefiles::GameDate& start, TextEncoding encoding) {
    const std::string_view whole(text);
    const Result<Span> best = starting_ruler_name_span(whole, start);
    if (!best) return best.failure();
    if (name.find('"') != std::string_view::npos) return fail("ruler name `" + std::string(name) + "` holds a double quote");
    // Characters the file's encoding cannot hold become "?": a ruler's name
    // is shown, never looked up, so a lossy name is better than no rename.
    splice(text, index, best->start, best->end,
           "\"" + lines_of(gamefiles::encode_text_lossy(name, encoding, '?'), "", file_line_ending(whole)) + "\"");
    return {};
}

// A whole new content: the index is built again.
void replace_all(std::string& text, TopLevelIndex* index, std::string bytes) {
    text = std::move(bytes);
    if (index) *index = TopLevelIndex(text);
}

struct OpVisitor {
    std::string& text;
    TopLevelIndex* index;
    TextEncoding encoding;
    Result<void> operator()(const file_op::SetScalar& op) { return set_scalar(text, index, op, encoding); }
    Result<void> operator()(const file_op::InsertStatement& op) {
        return insert_statement(text, index, op.block_path, op.statement, encoding);
    }
    Result<void> operator()(const file_op::InsertDatedBlock& op) { return insert_dated_block(text, index, op, encoding); }
    Result<void> operator()(const file_op::RemoveStatement& op) { return remove_statement(text, index, op, encoding); }
    Result<void> operator()(const file_op::SetBlock& op) { return set_block(text, index, op, encoding); }
    Result<void> operator()(const file_op::AddId& op) { return add_id(text, index, op, encoding); }
    Result<void> operator()(const file_op::RemoveId& op) { return remove_id(text, index, op, encoding); }
    Result<void> operator()(const file_op::AppendText& op) {
        auto encoded = gamefiles::encode_text(op.text, encoding);
        if (!encoded) return encoded.failure();
        append_encoded(text, index, *encoded);
        return {};
    }
    Result<void> operator()(const file_op::CreateFile& op) {
        auto encoded = gamefiles::encode_latin1(op.text);
        if (!encoded) return encoded.failure();
        replace_all(text, index, std::move(encoded).value());
        return {};
    }
    Result<void> operator()(const file_op::RenameRuler& op) { return rename_ruler(text, index, op.name, op.start, encoding); }
    Result<void> operator()(const file_op::BinaryAsset& op) {
        replace_all(text, index, std::string(op.bytes.begin(), op.bytes.end()));
        return {};
    }
    Result<void> operator()(const file_op::CsvRewrite&) { return fail("csvRewrite needs the adjacency table rewriter"); }
    Result<void> operator()(const file_op::ProvinceBmp&) { return fail("provinceBmp needs the province bitmap rewriter"); }
};

}  // namespace

Result<void> apply_file_op_in_place(std::string& text, const FileOp& op, TextEncoding encoding,
                                    TopLevelIndex* index) {
    return std::visit(OpVisitor{text, index, encoding}, op);
}

Result<std::string> apply_file_op(std::string text, const FileOp& op, TextEncoding encoding) {
    auto applied = apply_file_op_in_place(text, op, encoding, nullptr);
    if (!applied) return applied.failure();
    return text;
}

Result<std::string> apply_file_op(std::string text, const FileOp& op) {
    const TextEncoding encoding = gamefiles::detect_text_encoding(text);
    return apply_file_op(std::move(text), op, encoding);
}

Result<std::string> insert_into_block(std::string text, const BlockPath& block_path, std::string_view statement,
                                      TextEncoding encoding) {
    auto applied = insert_statement(text, nullptr, block_path, statement, encoding);
    if (!applied) return applied.failure();
    return text;
}

Result<std::string> append_statement(std::string text, std::string_view statement, TextEncoding encoding) {
    auto encoded = gamefiles::encode_text(statement, encoding);
    if (!encoded) return encoded.failure();
    append_encoded(text, nullptr, *encoded);
    return text;
}

Result<std::string> encode_statement_lines(std::string_view statement, std::string_view indentation,
                                           std::string_view line_ending, TextEncoding encoding) {
    auto encoded = gamefiles::encode_text(statement, encoding);
    if (!encoded) return encoded.failure();
    return lines_of(*encoded, indentation, line_ending);
}

Result<std::string> rename_starting_ruler(std::string text, std::string_view name, const gamefiles::GameDate& start,
                                          TextEncoding encoding) {
    auto renamed = rename_ruler(text, nullptr, name, start, encoding);
    if (!renamed) return renamed.failure();
    return text;
}

}  // namespace rk::edits
