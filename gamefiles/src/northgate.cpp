// The game-script parser and the tree it builds. Nothing here recurses over
// the tree: mod files can nest braces deeply enough to exhaust a thread's
// stack, so building, copying, comparing and destroying a tree all keep
// their own stack.
#include "northgate.hpp"

#include "script_blank.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rk::gamefiles {

// ---- The tree's special members ------------------------------------------

[[gnu::flatten]] void ScriptValue::free_block() noexcept {
    // Ordinary trees are freed by the members' own destructors; below a
    // bounded depth the rest is taken apart with an explicit stack.
    thread_local int depth = 0;
    if (depth < 64) {
        ++depth;
        block.clear();
        --depth;
        return;
    }
    // Move every nested block out before its owner dies, so each entry is
    // destroyed with an empty block and nothing below it.
    std::vector<ScriptEntries> pending;
    pending.push_back(std::move(block));
    while (!pending.empty()) {
        ScriptEntries entries = std::move(pending.back());
        pending.pop_back();
        for (ScriptEntry& e : entries) {
            if (!e.value.block.empty()) pending.push_back(std::move(e.value.block));
        }
    }
}

ScriptValue::ScriptValue(const ScriptValue& other) : is_block(other.is_block), scalar(other.scalar) {
    if (other.block.empty()) return;
    struct Frame {
        const ScriptEntries* from;
        ScriptEntries* to;
        std::size_t next;
    };
    block.reserve(other.block.size());
    std::vector<Frame> stack{{&other.block, &block, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.from->size()) {
            stack.pop_back();
            continue;
        }
        const ScriptEntry& from = (*top.from)[top.next++];
        // `to` was reserved to its final size, so this never reallocates and
        // the frames below keep valid pointers.
        ScriptEntry& to = top.to->emplace_back();
        to.key = from.key;
        to.value.is_block = from.value.is_block;
        to.value.scalar = from.value.scalar;
        if (!from.value.block.empty()) {
            to.value.block.reserve(from.value.block.size());
            stack.push_back({&from.value.block, &to.value.block, 0});
        }
    }
}

ScriptValue& ScriptValue::operator=(const ScriptValue& other) {
    if (this != &other) {
        ScriptValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ScriptValue script_scalar(std::string_view text) {
    ScriptValue v;
    v.scalar = text;
    return v;
}

ScriptValue script_block(ScriptEntries entries) {
    ScriptValue v;
    v.is_block = true;
    v.block = std::move(entries);
    return v;
}

bool operator==(const ScriptValue& a, const ScriptValue& b) {
    if (a.is_block != b.is_block || a.scalar != b.scalar || a.block.size() != b.block.size()) return false;
    std::vector<std::pair<const ScriptEntries*, const ScriptEntries*>> pending{{&a.block, &b.block}};
    while (!pending.empty()) {
        auto [x, y] = pending.back();
        pending.pop_back();
        for (std::size_t i = 0; i < x->size(); ++i) {
            const ScriptEntry& ex = (*x)[i];
            const ScriptEntry& ey = (*y)[i];
            if (ex.key != ey.key || ex.value.is_block != ey.value.is_block || ex.value.scalar != ey.value.scalar ||
                ex.value.block.size() != ey.value.block.size())
                return false;
            if (!ex.value.block.empty()) pending.push_back({&ex.value.block, &ey.value.block});
        }
    }
    return true;
}

bool operator==(const ScriptEntry& a, const ScriptEntry& b) { return a.key == b.key && a.value == b.value; }

// ---- Tokenizing -------------------------------------------------------------
//
// The text is read in two steps. The first classifies 64 bytes at a time
// into bit masks (white space, marks, quotes, comments) and writes down where
// each token starts and where each word ends; only quotes and "#" are walked
// one by one, and only in blocks that hold them. The grammar then reads the
// tokens from those lists. Scanning byte by byte from token to token made
// each token wait for the one before it and branched on every run of white
// space; this way the positions are found without either.

namespace {

// What comes next in the text, blanks and comments skipped.
enum class Next : std::uint8_t { End, Word, Open, Close, Equals };

constexpr std::array<Next, 256> make_token_kinds() {
    std::array<Next, 256> t{};
    for (auto& k : t) k = Next::Word;
    t['='] = Next::Equals;
    t['{'] = Next::Open;
    t['}'] = Next::Close;
    return t;
}

// The kind of the token starting with a byte (a quote starts a word).
constexpr std::array<Next, 256> kTokenKind = make_token_kinds();

// The blank bytes, as the one rule of script_blank.hpp has them.
constexpr std::size_t kBlankCount = [] {
    std::size_t n = 0;
    for (int b = 0; b < 256; ++b) n += is_script_blank(static_cast<char>(b)) ? 1 : 0;
    return n;
}();
constexpr std::array<char, kBlankCount> kBlankBytes = [] {
    std::array<char, kBlankCount> bytes{};
    std::size_t n = 0;
    for (int b = 0; b < 256; ++b) {
        if (is_script_blank(static_cast<char>(b))) bytes[n++] = static_cast<char>(b);
    }
    return bytes;
}();
// A comment ends at a line break, which is blank too; a text's last bytes
// are padded with spaces.
static_assert(is_script_blank('\n') && is_script_blank(' '));

// One 64-byte block's bytes of each kind, bit i for byte i.
struct BlockMasks {
    std::uint64_t space = 0;
    std::uint64_t mark = 0;  // "=", "{", "}"
    std::uint64_t quote = 0;
    std::uint64_t hash = 0;
    std::uint64_t newline = 0;
};

#if defined(__SSE2__)
// The bytes of v that are blank bytes First to Last - 1, compared as a tree
// of halves rather than one after the other. The line break's hits are
// already there.
template <std::size_t First, std::size_t Last>
[[gnu::always_inline]] inline __m128i blank_hits(__m128i v, __m128i newline) {
    if constexpr (Last - First == 1) {
        return kBlankBytes[First] == '\n' ? newline : _mm_cmpeq_epi8(v, _mm_set1_epi8(kBlankBytes[First]));
    } else {
        constexpr std::size_t middle = First + (Last - First) / 2;
        return _mm_or_si128(blank_hits<First, middle>(v, newline), blank_hits<middle, Last>(v, newline));
    }
}
#endif

[[gnu::always_inline]] inline BlockMasks classify_block(const char* p) {
    BlockMasks m;
#if defined(__SSE2__)
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const auto is = [&v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
        const auto bits = [k](__m128i hit) {
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hit))) << (16 * k);
        };
        const __m128i newline = is('\n');
        m.space |= bits(blank_hits<0, kBlankCount>(v, newline));
        m.newline |= bits(newline);
        m.mark |= bits(_mm_or_si128(_mm_or_si128(is('='), is('{')), is('}')));
        m.quote |= bits(is('"'));
        m.hash |= bits(is('#'));
    }
#else
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (is_script_blank(p[i])) m.space |= bit;
        switch (p[i]) {
        case '\n': m.newline |= bit; break;
        case '=': case '{': case '}': m.mark |= bit; break;
        case '"': m.quote |= bit; break;
        case '#': m.hash |= bit; break;
        default: break;
        }
    }
#endif
    return m;
}

// Bits from i up (none for i = 64).
inline std::uint64_t bits_from(unsigned i) { return i >= 64 ? 0 : ~std::uint64_t{0} << i; }
// Bits below i.
inline std::uint64_t bits_below(unsigned i) { return i >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << i) - 1; }

inline unsigned lowest_bit(std::uint64_t m) { return static_cast<unsigned>(__builtin_ctzll(m)); }

// Where the tokens of the text start and its words end, found one window of
// bytes at a time.
class TokenIndex {
public:
    static constexpr std::size_t kWindow = 1024;

    explicit TokenIndex(std::string_view text) : data_(text.data()), n_(text.size()) {}

    // Indexes the next window; false once the text is done. The lists hold
    // the new positions only: the grammar takes each word's end right after
    // its start, so nothing is left over when it asks for more.
    bool refill() {
        starts_end_ = starts_;
        ends_end_ = ends_;
        if (done_) return false;
        const std::size_t stop = std::min(n_, at_ + kWindow);
        while (at_ + 64 <= stop) {
            index_block(classify_block(data_ + at_), at_);
            at_ += 64;
        }
        if (at_ < stop) {
            // The last bytes, padded with white space, which ends a last word
            // there and changes nothing else.
            char tail[64];
            std::memset(tail, ' ', sizeof tail);
            std::memcpy(tail, data_ + at_, stop - at_);
            index_block(classify_block(tail), at_);
            at_ = stop;
        }
        if (at_ == n_) {
            done_ = true;
            // A word or quote still open at the end ends with the text.
            if (word_carry_ || in_quote_) *ends_end_++ = n_;
        }
        return true;
    }

    const std::size_t* starts() const { return starts_; }
    const std::size_t* starts_end() const { return starts_end_; }
    const std::size_t* ends() const { return ends_; }
    const std::size_t* ends_end() const { return ends_end_; }

private:
    void index_block(const BlockMasks& m, std::size_t base) {
        std::uint64_t hidden = 0;  // inside a quote or a comment
        std::uint64_t opens = 0;   // opening quotes
        std::uint64_t closes = 0;  // closing quotes
        if (in_quote_ || in_comment_ || ((m.quote | m.hash) != 0)) hide_quotes_and_comments(m, hidden, opens, closes);
        const std::uint64_t word = ~(m.space | m.mark | m.quote | m.hash | hidden);
        const std::uint64_t before = (word << 1) | word_carry_;
        word_carry_ = word >> 63;
        write_positions(word & ~before, m.mark & ~hidden, opens, base);
        write_ends((~word & before) | closes, base);
    }

    // Walks the quotes and "#" of a block in order: a quote opens a word up
    // to the next quote, "#" outside a quote a comment up to the line's end.
    void hide_quotes_and_comments(const BlockMasks& m, std::uint64_t& hidden, std::uint64_t& opens,
                                  std::uint64_t& closes) {
        unsigned from = 0;
        if (in_quote_) {
            if (m.quote == 0) {
                hidden = ~std::uint64_t{0};
                return;
            }
            const unsigned close = lowest_bit(m.quote);
            hidden = bits_below(close);
            closes = std::uint64_t{1} << close;
            in_quote_ = false;
            from = close + 1;
        } else if (in_comment_) {
            if (m.newline == 0) {
                hidden = ~std::uint64_t{0};
                return;
            }
            const unsigned line_end = lowest_bit(m.newline);
            hidden = bits_below(line_end);
            in_comment_ = false;
            from = line_end;
        }
        const std::uint64_t special = m.quote | m.hash;
        for (;;) {
            const std::uint64_t next = special & bits_from(from);
            if (next == 0) return;
            const unsigned p = lowest_bit(next);
            if ((m.quote >> p) & 1) {
                opens |= std::uint64_t{1} << p;
                const std::uint64_t after = m.quote & bits_from(p + 1);
                if (after == 0) {
                    hidden |= bits_from(p + 1);
                    in_quote_ = true;
                    return;
                }
                const unsigned close = lowest_bit(after);
                hidden |= bits_from(p + 1) & bits_below(close);
                closes |= std::uint64_t{1} << close;
                from = close + 1;
            } else {
                const std::uint64_t after = m.newline & bits_from(p + 1);
                if (after == 0) {
                    hidden |= bits_from(p);
                    in_comment_ = true;
                    return;
                }
                const unsigned line_end = lowest_bit(after);
                hidden |= bits_from(p) & bits_below(line_end);
                from = line_end;
            }
        }
    }

    void write_positions(std::uint64_t word_starts, std::uint64_t marks, std::uint64_t opens, std::size_t base) {
        starts_end_ = write_bits(starts_end_, word_starts | marks | opens, base);
    }
    void write_ends(std::uint64_t ends, std::size_t base) { ends_end_ = write_bits(ends_end_, ends, base); }

    // The positions of the set bits, four at a time whether or not there
    // are four left: the loop then ends on the count, not on every bit.
    [[gnu::always_inline]] static std::size_t* write_bits(std::size_t* out, std::uint64_t bits, std::size_t base) {
        const unsigned count = bit_count(bits);
        constexpr std::uint64_t kTop = std::uint64_t{1} << 63;  // keeps the lowest bit defined once all are taken
        for (unsigned i = 0; i < count; i += 4) {
            out[i] = base + lowest_bit(bits | kTop);
            bits &= bits - 1;
            out[i + 1] = base + lowest_bit(bits | kTop);
            bits &= bits - 1;
            out[i + 2] = base + lowest_bit(bits | kTop);
            bits &= bits - 1;
            out[i + 3] = base + lowest_bit(bits | kTop);
            bits &= bits - 1;
        }
        return out + count;
    }
    // Without assuming the processor counts bits itself.
    static unsigned bit_count(std::uint64_t x) {
        x = x - ((x >> 1) & 0x5555555555555555u);
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        return static_cast<unsigned>((x * 0x0101010101010101u) >> 56);
    }

    const char* data_;
    std::size_t n_;
    std::size_t at_ = 0;
    bool done_ = false;
    bool in_quote_ = false;
    bool in_comment_ = false;
    std::uint64_t word_carry_ = 0;  // the last block ended inside a bare word
    // A window holds at most one start per byte and one end per byte, and
    // the text's last end; write_bits writes up to three past the last.
    std::size_t starts_[kWindow + 4];
    std::size_t ends_[kWindow + 1 + 4];
    std::size_t* starts_end_ = starts_;
    std::size_t* ends_end_ = ends_;
};

// The tokens of a text's bytes, read as the grammar asks for them: peek
// tells what comes next, the take calls move past it. Each kind of token is
// looked at in its own place in the grammar, whose branches the processor
// then learns apart (after a key comes "=", after "=" a word or "{").
class ByteTokens {
public:
    ByteTokens(std::string_view text, TokenIndex& index) : data_(text.data()), n_(text.size()), index_(&index) {}

    [[gnu::always_inline]] Next peek() {
        while (start_ == starts_end_) {
            if (!refill()) return Next::End;
        }
        return kTokenKind[static_cast<std::uint8_t>(data_[*start_])];
    }
    // After peek gave Open, Close or Equals.
    [[gnu::always_inline]] std::size_t take_mark() { return *start_++; }
    // After peek gave Word: a bare word, or the inside of a quoted one.
    [[gnu::always_inline]] ScriptToken take_word() {
        const std::size_t start = *start_++;
        std::size_t end = n_;
        while (end_ == ends_end_) {
            // Every word's end is listed, the text's end last; this only
            // keeps a fault there from reading past the lists.
            if (!refill()) break;
        }
        if (end_ != ends_end_) end = *end_++;
        const std::size_t quoted = data_[start] == '"' ? 1 : 0;
        return {ScriptTokenKind::Word, start + quoted, end - start - quoted};
    }

private:
    bool refill() {
        const bool more = index_->refill();
        start_ = index_->starts();
        starts_end_ = index_->starts_end();
        end_ = index_->ends();
        ends_end_ = index_->ends_end();
        return more;
    }

    const char* data_;
    std::size_t n_;
    TokenIndex* index_;
    const std::size_t* start_ = nullptr;
    const std::size_t* starts_end_ = nullptr;
    const std::size_t* end_ = nullptr;
    const std::size_t* ends_end_ = nullptr;
};

// The same reading of a token list made beforehand.
class ListedTokens {
public:
    explicit ListedTokens(const std::vector<ScriptToken>& tokens) : tokens_(tokens) {}
    Next peek() const {
        if (i_ == tokens_.size()) return Next::End;
        switch (tokens_[i_].kind) {
        case ScriptTokenKind::OpenBrace: return Next::Open;
        case ScriptTokenKind::CloseBrace: return Next::Close;
        case ScriptTokenKind::Equals: return Next::Equals;
        case ScriptTokenKind::Word: break;
        }
        return Next::Word;
    }
    std::size_t take_mark() { return tokens_[i_++].offset; }
    ScriptToken take_word() { return tokens_[i_++]; }

private:
    const std::vector<ScriptToken>& tokens_;
    std::size_t i_ = 0;
};

}  // namespace

std::vector<ScriptToken> tokenize_script(std::string_view text) {
    std::vector<ScriptToken> tokens;
    TokenIndex index(text);
    ByteTokens source(text, index);
    for (;;) {
        switch (source.peek()) {
        case Next::End: return tokens;
        case Next::Word: tokens.push_back(source.take_word()); break;
        case Next::Open: tokens.push_back({ScriptTokenKind::OpenBrace, source.take_mark(), 1}); break;
        case Next::Close: tokens.push_back({ScriptTokenKind::CloseBrace, source.take_mark(), 1}); break;
        case Next::Equals: tokens.push_back({ScriptTokenKind::Equals, source.take_mark(), 1}); break;
        }
    }
}

// ---- Building ---------------------------------------------------------------

// Every entry is made once, in its final place. The grammar lists the
// statements of each top-level statement in text order, counting each
// block's entries; the statements are then built into blocks reserved to
// exactly their counts, so no block is regrown and no entry is moved. Only
// the top level grows as usual, which keeps the statement list as short as
// the longest top-level statement, not the file. The nested blocks come
// from the parse's arena, in text order; the top level, which grows, from
// the heap.

namespace {

template <class Offset>
class TreeBuilder {
public:
    enum Kind : std::uint8_t { Bare, Pair, KeyedBlock, BareBlock };

    // The lists are the thread's, kept from one parse to the next: most
    // files are a few hundred bytes, and a statement list allocated anew for
    // each made the heap merge its free small blocks on every file. A parse
    // begun while another builds on the same thread (none does) finds them
    // taken and makes its own.
    explicit TreeBuilder(std::string_view text) : text_(text.data()), text_end_(text.data() + text.size()) {
        Scratch& kept = scratch();
        statements_.swap(kept.statements);
        open_.swap(kept.open);
        stack_.swap(kept.stack);
        if (statements_.size() < kBatch + 64) statements_.resize(kBatch + 64);
    }
    ~TreeBuilder() {
        // Lists a large or deeply nested file grew are given back, not kept
        // by the thread for good: what stays is a few ordinary files' worth.
        Scratch& kept = scratch();
        if (statements_.size() <= kKeptStatements) kept.statements.swap(statements_);
        if (open_.capacity() <= kKeptDepth) {
            open_.clear();
            kept.open.swap(open_);
        }
        if (stack_.capacity() <= kKeptDepth) {
            stack_.clear();
            kept.stack.swap(stack_);
        }
    }
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    [[gnu::always_inline]] void add(Kind kind, const ScriptToken* key, const ScriptToken* value) {
        if (used_ == statements_.size()) [[unlikely]] grow_statements();
        Statement& s = statements_[used_++];
        s.kind = kind;
        s.key_offset = key ? static_cast<Offset>(key->offset) : 0;
        s.key_length = key ? static_cast<Offset>(key->length) : 0;
        s.value_offset = value ? static_cast<Offset>(value->offset) : 0;
        s.value_length = value ? static_cast<Offset>(value->length) : 0;
        ++count_;
        if (open_.empty() && used_ >= kBatch) build_statements();
    }

    void open_block(Kind kind, const ScriptToken* key) {
        // Open before adding, so the list is not built with this block in it.
        open_.push_back({used_, count_ + 1});
        add(kind, key, nullptr);
        count_ = 0;
    }

    bool at_top() const { return open_.empty(); }

    void close_block() {
        statements_[open_.back().statement].value_length = static_cast<Offset>(count_);
        count_ = open_.back().parent_count;
        open_.pop_back();
        if (open_.empty() && used_ >= kBatch) build_statements();
    }

    // Blocks never closed take the rest of the file.
    ScriptEntries finish() {
        while (!open_.empty()) close_block();
        build_statements();
        return std::move(top_);
    }

private:
    // One statement; the spans are offsets into the text. For a block,
    // value_length is its number of entries.
    struct Statement {
        Kind kind;
        Offset key_offset;
        Offset key_length;
        Offset value_offset;
        Offset value_length;
    };
    struct Open {
        std::size_t statement;
        std::size_t parent_count;
    };
    // Each frame is a block being filled and how many entries it still takes.
    // Blocks are reserved to their final size, so a frame's pointer into its
    // parent's entries stays valid; the top level grows only between
    // top-level statements, when no frame points into it.
    struct Frame {
        ScriptEntries* entries;
        std::size_t left;
    };
    static constexpr std::size_t kBatch = 256;
    static constexpr std::size_t kKeptStatements = 4 * (kBatch + 64);
    static constexpr std::size_t kKeptDepth = 256;
    struct Scratch {
        std::vector<Statement> statements;
        std::vector<Open> open;
        std::vector<Frame> stack;
    };
    static Scratch& scratch() {
        thread_local Scratch kept;
        return kept;
    }

    // Builds the listed statements, all of them complete top-level ones.
    [[gnu::flatten]] void build_statements() {
        // count_ is the number of top-level entries once these are built.
        if (top_.capacity() < count_) {
            ScriptArenaScope::Pause from_heap;
            top_.reserve(std::max(count_, 2 * top_.capacity()));
        }
        stack_.push_back({&top_, used_});
        for (const Statement& statement : std::span(statements_.data(), used_)) {
            Frame& frame = stack_.back();
            ScriptEntry& e = frame.entries->emplace_back();
            --frame.left;
            switch (statement.kind) {
            case Pair:
                set_text(e.key, text_ + statement.key_offset, statement.key_length);
                [[fallthrough]];
            case Bare:
                set_text(e.value.scalar, text_ + statement.value_offset, statement.value_length);
                break;
            case KeyedBlock:
                set_text(e.key, text_ + statement.key_offset, statement.key_length);
                [[fallthrough]];
            case BareBlock:
                e.value.is_block = true;
                if (statement.value_length > 0) {
                    e.value.block.reserve(statement.value_length);
                    stack_.push_back({&e.value.block, statement.value_length});
                    continue;
                }
                break;
            }
            while (stack_.size() > 1 && stack_.back().left == 0) stack_.pop_back();
        }
        stack_.clear();
        used_ = 0;
    }

    // A word's text into a key still absent or a scalar still empty.
    template <class Text>
    [[gnu::always_inline]] void set_text(Text& s, const char* p, std::size_t n) const {
        s.fill_fresh(p, n, static_cast<std::size_t>(text_end_ - p));
    }

    [[gnu::noinline]] void grow_statements() { statements_.resize(2 * statements_.size()); }

    const char* text_;
    const char* text_end_;
    ScriptEntries top_;
    // The statements listed are the first used_; the list only grows, in
    // a call of its own, so the hot path is a compare and a store.
    std::vector<Statement> statements_;
    std::size_t used_ = 0;
    std::vector<Open> open_;
    std::vector<Frame> stack_;
    // Entries so far in the innermost open block, or at the top level.
    std::size_t count_ = 0;
};

// The grammar, with the recovery rules for stray braces and dangling "=".
// The reader is taken by value, so its position stays in a register.
template <class Offset, class Tokens>
ScriptEntries build_entries(std::string_view text, Tokens tokens) {
    using Builder = TreeBuilder<Offset>;
    ScriptArenaScope arena(text.size());
    Builder builder(text);
    // Tested most frequent first: a word (a key, mostly), then the marks.
    for (;;) {
        const Next next = tokens.peek();
        if (next == Next::Word) {
            const ScriptToken word = tokens.take_word();
            if (tokens.peek() != Next::Equals) {
                builder.add(Builder::Bare, nullptr, &word);
                continue;
            }
            tokens.take_mark();
            const Next after = tokens.peek();
            if (after == Next::Word) {
                const ScriptToken value = tokens.take_word();
                builder.add(Builder::Pair, &word, &value);
            } else if (after == Next::Open) {
                tokens.take_mark();
                builder.open_block(Builder::KeyedBlock, &word);
            }
            // "key = }", "key = =" and "key =" at the end drop the key; the
            // token after "=" is read as usual.
        } else if (next == Next::Close) {
            tokens.take_mark();
            // An unmatched "}" ends the top level: the rest is ignored.
            if (builder.at_top()) return builder.finish();
            builder.close_block();
        } else if (next == Next::Open) {
            tokens.take_mark();
            builder.open_block(Builder::BareBlock, nullptr);
        } else if (next == Next::Equals) {
            tokens.take_mark();
        } else {
            return builder.finish();
        }
    }
}

// Offsets are 32 bits unless the text is larger, to halve the statement list.
template <class Tokens>
ScriptEntries build_entries(std::string_view text, Tokens tokens) {
    if (text.size() <= UINT32_MAX) return build_entries<std::uint32_t>(text, tokens);
    return build_entries<std::size_t>(text, tokens);
}

}  // namespace

ScriptEntries build_script_entries(std::string_view text, const std::vector<ScriptToken>& tokens) {
    return build_entries(text, ListedTokens(tokens));
}

ScriptEntries parse_script(std::string_view text) {
    TokenIndex index(text);
    return build_entries(text, ByteTokens(text, index));
}

}  // namespace rk::gamefiles
