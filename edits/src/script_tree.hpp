// The script editor tree: one block of a script file as typed nodes (leaves
// for statements and blocks edited as text, groups for logical operators,
// control blocks, scopes and quantifiers), each carrying the block path that
// the edit records address it by. Entries, spans and occurrence numbers come
// from the span parser; nothing here scans script text itself.
//
// A node's path is the one the edit model resolves to exactly that node:
// its key, with "#N" when N earlier entries of the same body have an equal
// key (A-Z folded) and the same kind, blocks counted among blocks and
// scalars among scalars.
//
// Texts are decoded in the file's own encoding (UTF-8 when the bytes are
// UTF-8, else Windows-1252), the one the edit model writes the file back in,
// so a path or value taken from the tree matches the file's bytes again.
//
// Mod files can nest deeply enough to exhaust a thread's stack, so building,
// writing and destroying a tree keep their own stack. Every node repeats its
// ancestors' path and text, so a tree whose nodes would take more than
// 256 MB is not built (find_block_nodes says so; the others answer no nodes).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "script_file_ops.hpp"
#include "span_parser.hpp"
#include "typed_edit.hpp"

namespace rk::edits {

// kind: "string", "bool", "number", "scope", "tag" (classify_scalar) or
// "block" (a leaf holding a block, text its braces included).
struct NodeValue {
    std::string kind;
    std::string text;
    friend bool operator==(const NodeValue&, const NodeValue&) = default;
};

enum class NodeType { Leaf, Group };

struct ScriptNode {
    NodeType node_type = NodeType::Leaf;
    std::optional<std::string> key;  // as written, quotes kept; none for a keyless entry
    BlockPath path;
    std::string group_kind;          // empty for leaves
    std::optional<NodeValue> value;  // leaves only
    std::vector<ScriptNode> children;  // groups with a key only
    std::string raw;                 // the whole entry as written

    ScriptNode() = default;
    ScriptNode(ScriptNode&&) noexcept = default;
    ScriptNode& operator=(ScriptNode&&) noexcept = default;
    // A copy would recurse over the tree.
    ScriptNode(const ScriptNode&) = delete;
    ScriptNode& operator=(const ScriptNode&) = delete;
    ~ScriptNode();
};

struct ParsedBlock {
    std::vector<ScriptNode> nodes;
    std::string raw;  // from "{" to "}" inclusive; the whole file for the empty path
    Span span;        // of raw in the file's bytes
};

struct NamedNodeList {
    std::string name;  // the key of a top-level block
    std::vector<ScriptNode> nodes;
    // The block's tree was too large to build: nodes is empty, body is the
    // block's text between its braces.
    bool too_large = false;
    std::string_view body;
};

// The group kind of a key ("and", "or", "not", "nor", "nand", "control",
// "limit", "calc", "hidden", "tooltip", "scope", "quantifier"), or none.
std::optional<std::string_view> group_kind_of(std::string_view key);

// The value of a scalar's text (already decoded).
NodeValue classify_scalar(std::string_view value_text);

// The node of one entry of `text`, built in the given encoding or in the one
// detected for `text` (which reads all of it: a caller making many nodes of
// one text passes the encoding).
ScriptNode build_script_node(std::string_view text, const BlockPath& parent_path, const LocatedEntry& entry,
                             gamefiles::TextEncoding encoding);
ScriptNode build_script_node(std::string_view text, const BlockPath& parent_path, const LocatedEntry& entry);

// The nodes of the block at `path` (the empty path: the top level); empty
// when there is no such block.
std::vector<ScriptNode> parse_nodes(std::string_view text, const BlockPath& path);

// The nodes of the body of the block value [value_start, value_end), under
// `path`; their spans, and so everything below them, are offsets into that
// body. A span that is not a braced block falls back to parse_nodes.
std::vector<ScriptNode> parse_braced_nodes(std::string_view text, std::size_t value_start, std::size_t value_end,
                                           const BlockPath& path);

// One list for each keyed block of the top level, in text order, its nodes
// under the path of its key alone.
std::vector<NamedNodeList> parse_top_level_nodes(std::string_view text);

// "No block found at path [\"a\", \"b\"]", or a refusal of a tree too large
// to build. The text's encoding is detected, which reads all of it, and its
// top level is scanned for the path: a caller reading many blocks of one text
// passes its top-level index and its encoding, each found once.
Result<ParsedBlock> find_block_nodes(std::string_view text, const BlockPath& path);
Result<ParsedBlock> find_block_nodes(std::string_view text, const BlockPath& path, const TopLevelIndex& index,
                                     gamefiles::TextEncoding encoding);

// ["a", "b#1"]: each element quoted, with \" \\ and control characters escaped.
std::string block_path_text(const BlockPath& path);

// The JSON text of a block and of a node list, keys in the record order.
void write_parsed_block_json(const ParsedBlock& block, std::string& out);
void write_script_nodes_json(const std::vector<ScriptNode>& nodes, std::string& out);

}  // namespace rk::edits
