// Building the script editor tree from the span parser's entries, with an
// explicit stack, and writing it as JSON text.
#include "script_tree.hpp"

#include <array>
#include <cstdio>

#include "core/src/ascii_case.hpp"
#include "core/src/json_text_writer.hpp"
#include "gamefiles/src/text_encoding.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::edits {

using gamefiles::TextEncoding;

namespace {

// A tree repeats its ancestors' paths and texts in every node, so a file
// nested thousands of levels deep would need memory in the square of its
// depth. Past this many bytes the tree is refused instead.
constexpr std::size_t kTreeByteBudget = std::size_t{256} << 20;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_capital_or_digit(char c) { return (c >= 'A' && c <= 'Z') || is_digit(c); }

// Accepts "FRA", "D01" and also "100"; lower case fails. Callers that must tell numbers or key
// words apart from such a name have to test for those first.
bool is_three_capitals_or_digits(std::string_view t) {
    return t.size() == 3 && is_capital_or_digit(t[0]) && is_capital_or_digit(t[1]) && is_capital_or_digit(t[2]);
}

struct GroupWord {
    std::string_view word;
    std::string_view kind;
};

// Matched against the key after it is put in capitals, so every word here must be in capitals or
// it can't match. The second column is the text that ends up in a node's group_kind.
constexpr std::array<GroupWord, 25> kGroupWords{{
    {"AND", "and"},
    {"OR", "or"},
    {"NOT", "not"},
    {"NOR", "nor"},
    {"NAND", "nand"},
    {"IF", "control"},
    {"ELSE", "control"},
    {"ELSE_IF", "control"},
    {"WHILE", "control"},
    {"LIMIT", "limit"},
    {"CALC_TRUE_IF", "calc"},
    {"HIDDEN_TRIGGER", "hidden"},
    {"CUSTOM_TRIGGER_TOOLTIP", "tooltip"},
    {"ROOT", "scope"},
    {"THIS", "scope"},
    {"FROM", "scope"},
    {"PREV", "scope"},
    {"OWNER", "scope"},
    {"EMPEROR", "scope"},
    {"PREV_PREV", "scope"},
    {"FROM_FROM", "scope"},
    {"PREV_PREV_PREV", "scope"},
    {"CONTROLLER", "scope"},
    {"CAPITAL_SCOPE", "scope"},
    {"COLONIAL_PARENT", "scope"},
}};

// Compared with the key in lower case, so these must stay in lower case, and the underscore is
// part of the match: "any_country" fits, "anything" doesn't.
constexpr std::array<std::string_view, 4> kQuantifierPrefixes{"any_", "all_", "every_", "random_"};

// Scope words as scalar values, letter case as written.
constexpr std::array<std::string_view, 9> kScopeValues{"ROOT",    "THIS",      "FROM",      "PREV",      "OWNER",
                                                       "EMPEROR", "PREV_PREV", "FROM_FROM", "CONTROLLER"};

// A 64-bit floating-point number in the standard decimal notation.
bool is_decimal_number(std::string_view t) {
    // A hand-written scan in which i only moves forward over an optional sign, digits, a point,
    // more digits and an exponent. The text counts as a number only if the scan uses all of it.
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::string_view rest = t.substr(i);
    // Tested after the sign is taken off, so "-inf" and "+Infinity" pass as well as "nan" in any
    // letter case.
    if (core::equals_ignore_ascii_case(rest, "inf") || core::equals_ignore_ascii_case(rest, "infinity") ||
        core::equals_ignore_ascii_case(rest, "nan"))
        return true;
    // One count covers the digits on both sides of the point, so "5." and ".5" pass while "." and
    // a lone sign fail.
    std::size_t digits = 0;
    while (i < t.size() && is_digit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && is_digit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < t.size() && is_digit(t[i])) ++i, ++exponent_digits;
        // An exponent mark needs at least one digit after it: "1e5" and "1e-5" pass, "1e" and
        // "1e+" don't.
        if (exponent_digits == 0) return false;
    }
    // Rejects trailing text. A date such as "1444.11.11" stops at its second point with characters
    // left over, so it isn't a number.
    return i == t.size();
}

// A path as the UI sends it is UTF-8; the keys it names are compared with
// the file's bytes in the file's encoding, as the edit model compares them.
// None when an element cannot be written in that encoding.
std::optional<BlockPath> encoded_path(const BlockPath& path, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) return path;
    BlockPath out;
    out.reserve(path.size());
    for (const std::string& element : path) {
        auto bytes = gamefiles::encode_text(element, encoding);
        // One element that can't be encoded makes the whole path unusable, since no key in the
        // file could hold those bytes.
        if (!bytes) return std::nullopt;
        out.push_back(std::move(bytes).value());
    }
    return out;
}

// None covers both a path that can't be written in the file's encoding and one the span parser
// gives no entries for; callers don't tell the two apart.
std::optional<std::vector<LocatedEntry>> entries_at(std::string_view text, const BlockPath& path,
                                                    TextEncoding encoding) {
    auto bytes = encoded_path(path, encoding);
    if (!bytes) return std::nullopt;
    return parse_block_entries(text, *bytes);
}

// Builds node lists depth first, from a stack of the groups whose children
// are still to be made.
class TreeBuilder {
public:
    // One builder serves one tree: the budget is used up across all its nodes and isn't refilled,
    // so a second tree needs a new builder.
    explicit TreeBuilder(TextEncoding encoding) : encoding_(encoding) {}

    bool exceeded() const { return exceeded_; }

    // Makes one node without children. It returns a complete node even when the charge doesn't fit
    // and only raises exceeded_, so loops must check that flag themselves; build_script_node
    // relies on this for its fallback.
    ScriptNode shallow_node(std::string_view text, const BlockPath& parent, const LocatedEntry& entry) {
        // Charged before the texts are made, so a tree over the budget stops
        // before it takes the memory.
        std::size_t cost = sizeof(ScriptNode) + 2 * (entry.entry_end - entry.entry_start);
        // Each node holds its own copy of the parent path, so deep nesting costs more per node
        // even when the entries are short. The entry's bytes are counted twice because raw and the
        // value text can each hold them.
        for (const std::string& element : parent) cost += sizeof(std::string) + element.size();
        if (cost > budget_) exceeded_ = true;
        else budget_ -= cost;
        ScriptNode node;
        node.raw = piece(text, entry.entry_start, entry.entry_end);
        auto value_text = [&] { return piece(text, entry.value_start, entry.value_end); };
        // An entry without a key has no path element of its own and carries its parent's path. A
        // keyless block becomes an "anonymous" group, and fill doesn't queue it, so its contents
        // show only in raw.
        if (!entry.key) {
            node.path = parent;
            if (entry.is_block) {
                node.node_type = NodeType::Group;
                node.group_kind = "anonymous";
            } else {
                node.value = classify_scalar(value_text());
            }
        } else {
            node.key = key_text(text, entry);
            node.path = parent;
            node.path.push_back(path_element(*node.key, entry.occurrence));
            std::optional<std::string_view> kind;
            // Only blocks are asked for a group kind: "FRA = { ... }" becomes a scope group, while
            // "FRA = yes" stays a leaf with a bool value.
            if (entry.is_block) kind = group_kind_of(*node.key);
            if (kind) {
                node.node_type = NodeType::Group;
                node.group_kind = std::string(*kind);
            } else if (entry.is_block) {
                // A block whose key isn't a group word stays a leaf holding its whole text, and
                // its inside isn't parsed here.
                node.value = NodeValue{"block", value_text()};
            } else {
                node.value = classify_scalar(value_text());
            }
        }
        return node;
    }

    // The nodes of `entries` (of `text`, under `parent`) into `out`, then
    // the children of every keyed group below them.
    void build(std::vector<ScriptNode>& out, std::string_view text, const std::vector<LocatedEntry>& entries,
               const BlockPath& parent) {
        fill(out, text, entries, parent);
        while (!pending_.empty() && !exceeded_) {
            // Copied rather than referenced, because the entry is popped at once and fill may push
            // to the same vector and move its storage.
            const Pending p = pending_.back();
            pending_.pop_back();
            std::string_view source = p.text;
            std::optional<std::vector<LocatedEntry>> children;
            if (is_braced(p.text, p.value_start, p.value_end)) {
                // Cuts off both braces. In "NOT = { a = b }" the value spans 6 to 15, so the body
                // starts at 7 and is 15 - 6 - 2 = 7 bytes long. Positions of the children then
                // count from the body, which is why source is handed to fill with them.
                source = p.text.substr(p.value_start + 1, p.value_end - p.value_start - 2);
                children = parse_block_entries(source, {});
            } else {
                children = entries_at(p.text, p.node->path, encoding_);
            }
            // A group whose contents can't be parsed stays in the tree with no children; its raw
            // text is still there.
            if (children) fill(p.node->children, source, *children, p.node->path);
        }
        // After an early stop the stack still holds pointers into the node lists, which the caller
        // is free to move or drop, so they're let go here.
        pending_.clear();
    }

    static bool is_braced(std::string_view text, std::size_t value_start, std::size_t value_end) {
        // At least two bytes are required, so a lone "{" can't serve as both braces and the
        // callers' "minus 2" can't wrap below zero. "{}" passes and gives an empty body.
        return value_start < text.size() && value_start + 1 < value_end && text[value_start] == '{' &&
               value_end - 1 < text.size() && text[value_end - 1] == '}';
    }

private:
    // A group whose children are still to be made. The offsets count from this text, which may be
    // the body of an outer group rather than the whole file, so the three must stay together.
    struct Pending {
        ScriptNode* node;
        std::string_view text;
        std::size_t value_start;
        std::size_t value_end;
    };

    std::string piece(std::string_view text, std::size_t start, std::size_t end) const {
        return gamefiles::decode_text(text.substr(start, end - start), encoding_);
    }

    // Needs an entry that has a key. Only a plain word is read again from the bytes; for other
    // kinds of first token the located key is used as it is.
    std::string key_text(std::string_view text, const LocatedEntry& entry) const {
        // The located key is decoded as UTF-8; a Windows-1252 file needs its
        // own bytes, which the entry's first token spans.
        std::size_t pos = entry.entry_start;
        auto token = next_span_token(text, pos);
        if (token && token->kind == SpanTokenKind::Word) return piece(text, token->span.start, token->span.end);
        return *entry.key;
    }

    // Expects `out` to be empty: the second loop pairs out[i] with entries[i]. Filling a node's
    // children later grows only that child list, so pointers to nodes in this one stay good.
    void fill(std::vector<ScriptNode>& out, std::string_view text, const std::vector<LocatedEntry>& entries,
              const BlockPath& parent) {
        // Reserved up front: the pending groups point into `out`, which must
        // not move once they are taken.
        out.reserve(entries.size());
        for (const LocatedEntry& entry : entries) {
            // Leaves before the groups are queued, since the caller drops a tree that is over the
            // budget.
            if (exceeded_) return;
            out.push_back(shallow_node(text, parent, entry));
        }
        // Runs only once every node is in place, as it takes their addresses. The stack is worked
        // from its end, but that changes only when a child list is filled, not the order of nodes
        // in any list.
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (out[i].node_type == NodeType::Group && out[i].key)
                pending_.push_back({&out[i], text, entries[i].value_start, entries[i].value_end});
        }
    }

    TextEncoding encoding_;
    std::size_t budget_ = kTreeByteBudget;
    bool exceeded_ = false;
    std::vector<Pending> pending_;
};

// The nodes of the entries, or none when the tree is too large.
std::optional<std::vector<ScriptNode>> build_nodes(std::string_view text, const std::vector<LocatedEntry>& entries,
                                                   const BlockPath& parent, TextEncoding encoding) {
    TreeBuilder builder(encoding);
    std::vector<ScriptNode> out;
    builder.build(out, text, entries, parent);
    // A partly built tree is thrown away, so none means "too large" here and an empty list means
    // there were no entries.
    if (builder.exceeded()) return std::nullopt;
    return out;
}

std::vector<ScriptNode> nodes_or_empty(std::optional<std::vector<ScriptNode>> nodes) {
    if (!nodes) return {};
    return std::move(*nodes);
}

// Leaves the "children" array and the node's object open. write_script_nodes_json writes the
// children, closes the array and adds "raw" and the closing brace, so the two must be changed
// together.
void write_node_head(const ScriptNode& node, std::string& out) {
    out += node.node_type == NodeType::Group ? R"({"nodeType":"group","key":)" : R"({"nodeType":"leaf","key":)";
    if (node.key) core::write_json_string(*node.key, out);
    else out += "null";
    out += R"(,"path":[)";
    for (std::size_t i = 0; i < node.path.size(); ++i) {
        if (i > 0) out.push_back(',');
        core::write_json_string(node.path[i], out);
    }
    out += R"(],"groupKind":)";
    core::write_json_string(node.group_kind, out);
    out += R"(,"value":)";
    if (node.value) {
        out += R"({"kind":)";
        core::write_json_string(node.value->kind, out);
        out += R"(,"text":)";
        core::write_json_string(node.value->text, out);
        out.push_back('}');
    } else {
        out += "null";
    }
    out += R"(,"children":[)";
}

}  // namespace

ScriptNode::~ScriptNode() {
    if (children.empty()) return;
    // Ordinary trees are freed by the members' own destructors; below a
    // bounded depth the rest is taken apart with an explicit stack.
    thread_local int depth = 0;
    // clear() runs this destructor again for each child, one level deeper. The counter is shared
    // by all nested calls on the thread, so at most 64 levels recurse before the explicit stack
    // takes over.
    if (depth < 64) {
        ++depth;
        children.clear();
        --depth;
        return;
    }
    std::vector<std::vector<ScriptNode>> pending;
    pending.push_back(std::move(children));
    while (!pending.empty()) {
        // Taken out before the pop, because the pushes below may move the stack's storage.
        std::vector<ScriptNode> nodes = std::move(pending.back());
        pending.pop_back();
        for (ScriptNode& node : nodes) {
            // Once its children are moved away, a node is destroyed through the early return
            // above, so freeing `nodes` doesn't recurse however deep the tree was.
            if (!node.children.empty()) pending.push_back(std::move(node.children));
        }
    }
}

// The order matters: "AND", "NOT" and "NOR" are also three capitals and would come out as "scope"
// if the table weren't tried first. The table and the prefixes ignore letter case, but the
// three-character test doesn't: "FRA" is a scope and "fra" is no group.
std::optional<std::string_view> group_kind_of(std::string_view key) {
    if (key.empty()) return std::nullopt;
    const std::string upper = core::to_ascii_upper(key);
    for (const GroupWord& row : kGroupWords) {
        if (upper == row.word) return row.kind;
    }
    const std::string lower = core::to_ascii_lower(key);
    for (std::string_view prefix : kQuantifierPrefixes) {
        if (lower.starts_with(prefix)) return "quantifier";
    }
    if (is_three_capitals_or_digits(key)) return "scope";
    bool digits = true;
    // Keys made only of digits, such as "1234", are scopes. An empty key would pass this loop
    // untouched, which is one reason it is turned away at the top.
    for (char c : key) digits = digits && is_digit(c);
    if (digits) return "scope";
    return std::nullopt;
}

// The first fitting test wins. Quotes come first, so "yes" in quotes is a string and not a bool;
// numbers come before tags, so 100 is a number though it has the shape of a tag.
NodeValue classify_scalar(std::string_view value_text) {
    const std::string_view t = gamefiles::trim_unicode_space(value_text);
    if (t.starts_with('"')) {
        // Strips every quote at either end. A value that is only quotes ends as an empty string,
        // as the second loop stops on empty text.
        std::string_view inner = t;
        while (inner.starts_with('"')) inner.remove_prefix(1);
        while (inner.ends_with('"')) inner.remove_suffix(1);
        return {"string", std::string(inner)};
    }
    const std::string text(t);
    if (core::equals_ignore_ascii_case(t, "yes") || core::equals_ignore_ascii_case(t, "no")) return {"bool", text};
    if (is_decimal_number(t)) return {"number", text};
    for (std::string_view word : kScopeValues) {
        // Unlike the key test in group_kind_of this is exact: ROOT is a scope value and root falls
        // through to a string.
        if (t == word) return {"scope", text};
    }
    if (is_three_capitals_or_digits(t)) return {"tag", text};
    return {"string", text};
}

ScriptNode build_script_node(std::string_view text, const BlockPath& parent_path, const LocatedEntry& entry,
                             TextEncoding encoding) {
    TreeBuilder builder(encoding);
    std::vector<ScriptNode> out;
    builder.build(out, text, {entry}, parent_path);
    // Too large a tree keeps only the node itself.
    if (builder.exceeded() || out.empty()) return TreeBuilder(encoding).shallow_node(text, parent_path, entry);
    return std::move(out.front());
}

ScriptNode build_script_node(std::string_view text, const BlockPath& parent_path, const LocatedEntry& entry) {
    return build_script_node(text, parent_path, entry, gamefiles::detect_text_encoding(text));
}

// An unknown path, an empty block and a tree over the budget all give an empty list. Callers that
// must tell them apart can use find_block_nodes, which fails with a message for the first and the
// last.
std::vector<ScriptNode> parse_nodes(std::string_view text, const BlockPath& path) {
    const TextEncoding encoding = gamefiles::detect_text_encoding(text);
    auto entries = entries_at(text, path, encoding);
    if (!entries) return {};
    return nodes_or_empty(build_nodes(text, *entries, path, encoding));
}

// The path isn't looked up when the range is braced; it only becomes the prefix of the nodes' own
// paths. Otherwise the range is ignored and the path alone finds the block.
std::vector<ScriptNode> parse_braced_nodes(std::string_view text, std::size_t value_start, std::size_t value_end,
                                           const BlockPath& path) {
    if (!TreeBuilder::is_braced(text, value_start, value_end)) return parse_nodes(text, path);
    const std::string_view body = text.substr(value_start + 1, value_end - value_start - 2);
    auto entries = parse_block_entries(body, {});
    if (!entries) return {};
    // The encoding is judged from the whole text and not from the body, so one block is decoded
    // the same way as the rest of its file.
    return nodes_or_empty(build_nodes(body, *entries, path, gamefiles::detect_text_encoding(text)));
}

std::vector<NamedNodeList> parse_top_level_nodes(std::string_view text) {
    auto entries = parse_block_entries(text, {});
    if (!entries) return {};
    const TextEncoding encoding = gamefiles::detect_text_encoding(text);
    std::vector<NamedNodeList> out;
    for (const LocatedEntry& entry : *entries) {
        // Top-level scalars and keyless entries get no list, so the result can be shorter than the
        // file's list of entries.
        if (!entry.key || !entry.is_block) continue;
        NamedNodeList list;
        std::size_t pos = entry.entry_start;
        auto token = next_span_token(text, pos);
        list.name = token ? gamefiles::decode_text(span_text(text, token->span), encoding) : *entry.key;
        const BlockPath path{list.name};
        // Stays none only when build_nodes refuses the tree. A body that can't be parsed is set to
        // an empty list instead, so that it isn't reported as too large.
        std::optional<std::vector<ScriptNode>> nodes;
        if (TreeBuilder::is_braced(text, entry.value_start, entry.value_end)) {
            list.body = text.substr(entry.value_start + 1, entry.value_end - entry.value_start - 2);
            if (auto inner = parse_block_entries(list.body, {})) nodes = build_nodes(list.body, *inner, path, encoding);
            else nodes.emplace();
        } else {
            list.body = text.substr(entry.value_start, entry.value_end - entry.value_start);
            if (auto inner = entries_at(text, path, encoding)) nodes = build_nodes(text, *inner, path, encoding);
            else nodes.emplace();
        }
        // nodes_or_empty turns a refused tree into an empty list, so this flag is all that tells
        // it from an empty block.
        list.too_large = !nodes;
        list.nodes = nodes_or_empty(std::move(nodes));
        out.push_back(std::move(list));
    }
    return out;
}

// Writes a path for error messages as a list of quoted, escaped elements: the elements a and b"c
// give ["a", "b\"c"]. An empty path gives [].
std::string block_path_text(const BlockPath& path) {
    std::string out = "[";
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) out += ", ";
        out.push_back('"');
        const std::string& element = path[i];
        for (std::size_t k = 0; k < element.size(); ++k) {
            // Taken as unsigned because plain char may be signed, and bytes from 0x80 up would
            // then be negative and pass the "below 0x20" test.
            const auto c = static_cast<unsigned char>(element[k]);
            switch (c) {
                // Each `continue` goes on to the next byte of the element, past the escape code
                // below the switch, so the byte isn't written twice.
                case '"': out += "\\\""; continue;
                case '\\': out += "\\\\"; continue;
                case '\n': out += "\\n"; continue;
                case '\r': out += "\\r"; continue;
                case '\t': out += "\\t"; continue;
                case '\0': out += "\\0"; continue;
                default: break;
            }
            char escaped[16];
            if (c < 0x20 || c == 0x7F) {
                std::snprintf(escaped, sizeof escaped, "\\u{%x}", c);
                out += escaped;
            } else if (c == 0xC2 && k + 1 < element.size() && static_cast<unsigned char>(element[k + 1]) >= 0x80 &&
                       static_cast<unsigned char>(element[k + 1]) <= 0x9F) {
                // The C1 controls U+0080 to U+009F.
                std::snprintf(escaped, sizeof escaped, "\\u{%x}", static_cast<unsigned char>(element[k + 1]));
                out += escaped;
                ++k;
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
        out.push_back('"');
    }
    out.push_back(']');
    return out;
}

namespace {

// Works with two forms of the path: the encoded bytes find the block in the file, while the path
// as given goes into the nodes and the messages. A null index means there is no top-level index to
// use.
Result<ParsedBlock> block_nodes(std::string_view text, const BlockPath& path, const TopLevelIndex* index,
                                TextEncoding encoding) {
    const auto bytes = encoded_path(path, encoding);
    const auto span = bytes ? locate_block(text, *bytes, index) : std::nullopt;
    const auto entries = span ? parse_block_entries(text, *bytes, index) : std::nullopt;
    // One message covers a path that can't be encoded, a block that isn't there and entries that
    // can't be parsed.
    if (!span || !entries) return fail("No block found at path " + block_path_text(path));
    auto nodes = build_nodes(text, *entries, path, encoding);
    if (!nodes) return fail("The block at path " + block_path_text(path) + " is too large to show as a tree");
    ParsedBlock block;
    block.nodes = std::move(*nodes);
    block.raw = gamefiles::decode_text(span_text(text, *span), encoding);
    // Counts bytes of the file's text, not of raw. In a Windows-1252 file an accented letter is
    // one byte in the span but two in the decoded raw, so raw's length can't stand in for it.
    block.span = *span;
    return block;
}

}  // namespace

Result<ParsedBlock> find_block_nodes(std::string_view text, const BlockPath& path) {
    return block_nodes(text, path, nullptr, gamefiles::detect_text_encoding(text));
}

// For callers that already hold the index and encoding. The index must describe exactly this text,
// since positions are looked up through it.
Result<ParsedBlock> find_block_nodes(std::string_view text, const BlockPath& path, const TopLevelIndex& index,
                                     TextEncoding encoding) {
    return block_nodes(text, path, &index, encoding);
}

// Appends to `out` without recursion, so nesting depth costs heap and not call stack. A single
// node without children comes out as its head, "]", its raw text and "}", all inside the outer
// brackets.
void write_script_nodes_json(const std::vector<ScriptNode>& nodes, std::string& out) {
    // Each frame is an open "children" array (or the outer list) and the
    // node that owns it, whose "raw" follows the array.
    struct Frame {
        const std::vector<ScriptNode>* list;
        std::size_t next;
        const ScriptNode* owner;
    };
    std::vector<Frame> stack{{&nodes, 0, nullptr}};
    out.push_back('[');
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.list->size()) {
            // Read before the pop, which ends the life of the frame that `top` refers to.
            const ScriptNode* owner = top.owner;
            stack.pop_back();
            out.push_back(']');
            if (owner) {
                out += R"(,"raw":)";
                core::write_json_string(owner->raw, out);
                out.push_back('}');
            }
            continue;
        }
        const ScriptNode& node = (*top.list)[top.next];
        // The frame moves on to its next node before the push below, because that push may move
        // the stack and leave `top` dangling. A comma goes before every node but the first of its
        // list.
        if (top.next++ > 0) out.push_back(',');
        write_node_head(node, out);
        stack.push_back({&node.children, 0, &node});
    }
}

// The span is written as a two-number array of start and end, in bytes of the file's text as
// block_nodes stored it.
void write_parsed_block_json(const ParsedBlock& block, std::string& out) {
    out += R"({"nodes":)";
    write_script_nodes_json(block.nodes, out);
    out += R"(,"raw":)";
    core::write_json_string(block.raw, out);
    out += R"(,"span":[)";
    out += std::to_string(block.span.start);
    out.push_back(',');
    out += std::to_string(block.span.end);
    out += "]}";
}

}  // namespace rk::edits
