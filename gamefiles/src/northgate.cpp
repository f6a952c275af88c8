// The game-script parser and the tree it builds. Nothing here recurses over
// the tree: mod files can nest braces deeply enough to exhaust a thread's
// stack, so building, copying, comparing and destroying a tree all keep
// their own stack.
#include "northgate.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "byte_scan.hpp"

namespace rk::gamefiles {

// ---- The tree's special members ------------------------------------------

ScriptValue::~ScriptValue() {
    if (block.empty()) return;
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

ScriptValue script_scalar(std::string text) {
    ScriptValue v;
    v.scalar = std::move(text);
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

namespace {

enum ByteClass : std::uint8_t { kWordByte, kSpace, kComment, kQuote, kEquals, kOpen, kClose };

constexpr std::array<std::uint8_t, 256> make_byte_classes() {
    std::array<std::uint8_t, 256> t{};
    for (auto& c : t) c = kWordByte;
    // Only these five bytes are white space: a vertical tab, a no-break space
    // or a byte-order mark is part of a word.
    t['\t'] = kSpace;
    t['\n'] = kSpace;
    t['\f'] = kSpace;
    t['\r'] = kSpace;
    t[' '] = kSpace;
    t['#'] = kComment;
    t['"'] = kQuote;
    t['='] = kEquals;
    t['{'] = kOpen;
    t['}'] = kClose;
    return t;
}

constexpr std::array<std::uint8_t, 256> kByteClass = make_byte_classes();

std::uint8_t byte_class(char c) { return kByteClass[static_cast<std::uint8_t>(c)]; }

// The first byte at or after p that ends a bare word, or n.
[[gnu::always_inline]] inline std::size_t bare_word_end(const char* s, std::size_t p, std::size_t n) {
    return find_first_of_bytes<'\t', '\n', '\f', '\r', ' ', '#', '"', '=', '{', '}'>(s, p, n);
}

// Reads one token at a time, so parsing needs no token list of the size of
// the file.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : data_(text.data()), n_(text.size()) {}

    // The next token; false at the end of the text. Inlined into its one
    // caller, the grammar's loop, where most of the parse's time is spent.
    [[gnu::always_inline]] bool next(ScriptToken& token) {
        while (i_ < n_) {
            switch (byte_class(data_[i_])) {
            case kSpace:
                ++i_;
                while (i_ < n_ && byte_class(data_[i_]) == kSpace) ++i_;
                continue;
            case kComment:
                i_ = find_byte({data_, n_}, i_, '\n');
                continue;
            case kQuote: {
                const std::size_t start = i_ + 1;
                const std::size_t end = find_byte({data_, n_}, start, '"');
                token = {ScriptTokenKind::Word, start, end - start};
                i_ = end < n_ ? end + 1 : n_;
                return true;
            }
            case kEquals:
                token = {ScriptTokenKind::Equals, i_++, 1};
                return true;
            case kOpen:
                token = {ScriptTokenKind::OpenBrace, i_++, 1};
                return true;
            case kClose:
                token = {ScriptTokenKind::CloseBrace, i_++, 1};
                return true;
            default: {
                const std::size_t start = i_;
                i_ = bare_word_end(data_, i_ + 1, n_);
                token = {ScriptTokenKind::Word, start, i_ - start};
                return true;
            }
            }
        }
        return false;
    }

private:
    const char* data_;
    std::size_t n_;
    std::size_t i_ = 0;
};

class ListedTokens {
public:
    explicit ListedTokens(const std::vector<ScriptToken>& tokens) : tokens_(tokens) {}
    bool next(ScriptToken& token) {
        if (i_ == tokens_.size()) return false;
        token = tokens_[i_++];
        return true;
    }

private:
    const std::vector<ScriptToken>& tokens_;
    std::size_t i_ = 0;
};

}  // namespace

std::vector<ScriptToken> tokenize_script(std::string_view text) {
    std::vector<ScriptToken> tokens;
    Tokenizer tokenizer(text);
    ScriptToken token;
    while (tokenizer.next(token)) tokens.push_back(token);
    return tokens;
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

    explicit TreeBuilder(std::string_view text) : text_(text.data()) {
        statements_.reserve(kBatch + 64);
        open_.reserve(16);
        stack_.reserve(16);
    }

    [[gnu::always_inline]] void add(Kind kind, const ScriptToken* key, const ScriptToken* value) {
        Statement& s = statements_.emplace_back();
        s.kind = kind;
        s.key_offset = key ? static_cast<Offset>(key->offset) : 0;
        s.key_length = key ? static_cast<Offset>(key->length) : 0;
        s.value_offset = value ? static_cast<Offset>(value->offset) : 0;
        s.value_length = value ? static_cast<Offset>(value->length) : 0;
        ++count_;
        if (open_.empty() && statements_.size() >= kBatch) build_statements();
    }

    void open_block(Kind kind, const ScriptToken* key) {
        // Open before adding, so the list is not built with this block in it.
        open_.push_back({statements_.size(), count_ + 1});
        add(kind, key, nullptr);
        count_ = 0;
    }

    bool at_top() const { return open_.empty(); }

    void close_block() {
        statements_[open_.back().statement].value_length = static_cast<Offset>(count_);
        count_ = open_.back().parent_count;
        open_.pop_back();
        if (open_.empty() && statements_.size() >= kBatch) build_statements();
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

    // Builds the listed statements, all of them complete top-level ones.
    void build_statements() {
        // count_ is the number of top-level entries once these are built.
        if (top_.capacity() < count_) {
            ScriptArenaScope::Pause from_heap;
            top_.reserve(std::max(count_, 2 * top_.capacity()));
        }
        stack_.push_back({&top_, statements_.size()});
        for (const Statement& statement : statements_) {
            Frame& frame = stack_.back();
            ScriptEntry& e = frame.entries->emplace_back();
            --frame.left;
            switch (statement.kind) {
            case Pair:
                e.key.emplace(text_ + statement.key_offset, statement.key_length);
                [[fallthrough]];
            case Bare:
                e.value.scalar.assign(text_ + statement.value_offset, statement.value_length);
                break;
            case KeyedBlock:
                e.key.emplace(text_ + statement.key_offset, statement.key_length);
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
        statements_.clear();
    }

    const char* text_;
    ScriptEntries top_;
    std::vector<Statement> statements_;
    std::vector<Open> open_;
    std::vector<Frame> stack_;
    // Entries so far in the innermost open block, or at the top level.
    std::size_t count_ = 0;
};

// The grammar, with the recovery rules for stray braces and dangling "=".
template <class Offset, class Tokens>
ScriptEntries build_entries(std::string_view text, Tokens& tokens) {
    using Builder = TreeBuilder<Offset>;
    ScriptArenaScope arena(text.size());
    Builder builder(text);
    // What the last tokens leave pending: a word that may be a key, or a
    // key and its "=". One place reads tokens, so the reader is inlined here.
    enum class Pending { Nothing, Word, KeyEquals };
    Pending pending = Pending::Nothing;
    ScriptToken word, t;
    while (tokens.next(t)) {
        if (pending == Pending::Word) {
            if (t.kind == ScriptTokenKind::Equals) {
                pending = Pending::KeyEquals;
                continue;
            }
            builder.add(Builder::Bare, nullptr, &word);
        } else if (pending == Pending::KeyEquals) {
            if (t.kind == ScriptTokenKind::OpenBrace) {
                pending = Pending::Nothing;
                builder.open_block(Builder::KeyedBlock, &word);
                continue;
            }
            if (t.kind == ScriptTokenKind::Word) {
                pending = Pending::Nothing;
                builder.add(Builder::Pair, &word, &t);
                continue;
            }
            // "key = }" and "key = =": drop the key, read that token as usual.
        }
        pending = Pending::Nothing;
        switch (t.kind) {
        case ScriptTokenKind::OpenBrace: builder.open_block(Builder::BareBlock, nullptr); break;
        case ScriptTokenKind::CloseBrace:
            // An unmatched "}" ends the top level: the rest is ignored.
            if (builder.at_top()) return builder.finish();
            builder.close_block();
            break;
        case ScriptTokenKind::Equals: break;
        case ScriptTokenKind::Word:
            word = t;
            pending = Pending::Word;
            break;
        }
    }
    // A last word is a bare value; "key =" at the end is dropped.
    if (pending == Pending::Word) builder.add(Builder::Bare, nullptr, &word);
    return builder.finish();
}

// Offsets are 32 bits unless the text is larger, to halve the statement list.
template <class Tokens>
ScriptEntries build_entries(std::string_view text, Tokens& tokens) {
    if (text.size() <= UINT32_MAX) return build_entries<std::uint32_t>(text, tokens);
    return build_entries<std::size_t>(text, tokens);
}

}  // namespace

ScriptEntries build_script_entries(std::string_view text, const std::vector<ScriptToken>& tokens) {
    ListedTokens source(tokens);
    return build_entries(text, source);
}

ScriptEntries parse_script(std::string_view text) {
    Tokenizer source(text);
    return build_entries(text, source);
}

}  // namespace rk::gamefiles
