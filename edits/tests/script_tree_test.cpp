// The script editor tree: node shapes and group kinds, scalar classes, paths
// under the edit model's occurrence rule, texts in the file's encoding, the
// JSON form, deep nesting, and a round trip in which an edit built from each
// node's path changes that node and nothing else.
#include <gtest/gtest.h>

#include "core/src/json.hpp"
#include "edits/src/script_file_ops.hpp"
#include "edits/src/script_tree.hpp"

namespace rk::edits {
namespace {

using gamefiles::detect_text_encoding;
using gamefiles::TextEncoding;

// One line per node, depth first: path|type|key|groupKind|value.
std::string value_text(const ScriptNode& n) {
    // A node with no value prints as "-", while an empty string value prints as "string:", so the
    // expected lines keep the two cases apart.
    return n.value ? n.value->kind + ":" + n.value->text : "-";
}

// Elements are joined with "/" and keep their occurrence suffix, as in trigger/OR#2. An empty path
// gives an empty text, which is why the line of a keyless entry at the top level starts with "|".
std::string path_of(const ScriptNode& n) {
    std::string out;
    for (const std::string& e : n.path) out += (out.empty() ? "" : "/") + e;
    return out;
}

// A node's line is added before its children are visited, so the output is in the order of the
// text. "(none)" marks a missing key, which a plain empty string could not show.
void describe(const std::vector<ScriptNode>& nodes, std::vector<std::string>& out) {
    for (const ScriptNode& n : nodes) {
        out.push_back(path_of(n) + "|" + (n.node_type == NodeType::Group ? "group" : "leaf") + "|" +
                      n.key.value_or("(none)") + "|" + n.group_kind + "|" + value_text(n));
        describe(n.children, out);
    }
}

std::vector<std::string> describe(const std::vector<ScriptNode>& nodes) {
    std::vector<std::string> out;
    describe(nodes, out);
    return out;
}

using Lines = std::vector<std::string>;

// A block becomes a group, with its entries as children, only if its key has a group kind. A block
// under any other key stays a leaf whose value is the whole braced text, so nothing inside it
// appears as a node: list = { 1 2 } is one line, while OR = { 1 two } is three. A group's key
// keeps its spelling although the kind is found for LIMIT and Limit alike.
TEST(ScriptTree, entries_take_the_shape_of_their_key_and_value) {
    struct Case {
        const char* text;
        Lines nodes;
    } cases[] = {
        {"NOT = { has_country_flag = x }",
         {"NOT|group|NOT|not|-", "NOT/has_country_flag|leaf|has_country_flag||string:x"}},
        {"num_of_owned_provinces_with = { value = 10 }",
         {"num_of_owned_provinces_with|leaf|num_of_owned_provinces_with||block:{ value = 10 }"}},
        {"183 = { add_permanent_claim = FRA }", {"183|group|183|scope|-", "183/add_permanent_claim|leaf|add_permanent_claim||tag:FRA"}},
        {"limit = { }", {"limit|group|limit|limit|-"}},
        {"LIMIT = { }", {"LIMIT|group|LIMIT|limit|-"}},
        {"Limit = { }", {"Limit|group|Limit|limit|-"}},
        {"or = { } Or = { }", {"or|group|or|or|-", "Or#1|group|Or|or|-"}},
        {"AND = { } NAND = { } NOR = { }", {"AND|group|AND|and|-", "NAND|group|NAND|nand|-", "NOR|group|NOR|nor|-"}},
        {"if = { } else_if = { } ELSE = { } while = { }",
         {"if|group|if|control|-", "else_if|group|else_if|control|-", "ELSE|group|ELSE|control|-",
          "while|group|while|control|-"}},
        {"calc_true_if = { } hidden_trigger = { } custom_trigger_tooltip = { }",
         {"calc_true_if|group|calc_true_if|calc|-", "hidden_trigger|group|hidden_trigger|hidden|-",
          "custom_trigger_tooltip|group|custom_trigger_tooltip|tooltip|-"}},
        {"ROOT = { } prev_prev_prev = { } capital_scope = { } colonial_parent = { } emperor = { }",
         {"ROOT|group|ROOT|scope|-", "prev_prev_prev|group|prev_prev_prev|scope|-",
          "capital_scope|group|capital_scope|scope|-", "colonial_parent|group|colonial_parent|scope|-",
          "emperor|group|emperor|scope|-"}},
        {"any_owned_province = { } ALL_core_province = { } every_country = { } random_owned_province = { } any_ = { }",
         {"any_owned_province|group|any_owned_province|quantifier|-",
          "ALL_core_province|group|ALL_core_province|quantifier|-", "every_country|group|every_country|quantifier|-",
          "random_owned_province|group|random_owned_province|quantifier|-", "any_|group|any_|quantifier|-"}},
        {"151 = { } D01 = { } FRA = { }", {"151|group|151|scope|-", "D01|group|D01|scope|-", "FRA|group|FRA|scope|-"}},
        {"1444.11.11 = { } fra = { } FRAN = { } Fra = { }",
         {"1444.11.11|leaf|1444.11.11||block:{ }", "fra|leaf|fra||block:{ }", "FRAN|leaf|FRAN||block:{ }",
          // Counted with fra: keys are equal when their A-Z letters are folded.
          "Fra#1|leaf|Fra||block:{ }"}},
        // A quoted key keeps its quotes and so is no tag.
        {"\"FRA\" = { }", {"\"FRA\"|leaf|\"FRA\"||block:{ }"}},
        {"num_of_cities > 3", {"|leaf|(none)||string:num_of_cities", "|leaf|(none)||string:>", "|leaf|(none)||number:3"}},
        {"list = { 1 2 }", {"list|leaf|list||block:{ 1 2 }"}},
        {"OR = { 1 two }", {"OR|group|OR|or|-", "OR|leaf|(none)||number:1", "OR|leaf|(none)||string:two"}},
        // The block text is the value as written, not trimmed.
        {"x = {a=b\n}", {"x|leaf|x||block:{a=b\n}"}},
    };
    // The empty path reads the top level of the text. The case's text is added to the failure
    // message because all cases share this one line.
    for (const Case& c : cases) EXPECT_EQ(describe(parse_nodes(c.text, {})), c.nodes) << c.text;
}

// Blocks and scalars with the same key are counted apart, and the letter case of the key does not
// matter. Here the blocks OR, or, OR get the numbers 0, 1, 2, while the scalar OR = yes between
// them is number 0 of its own kind. The number is written only from 1 on, so trigger/OR names both
// a block and a scalar, and the node type tells which is meant.
TEST(ScriptTree, repeated_keys_count_among_their_own_kind) {
    const std::string text =
        "trigger = {\n"
        "\tOR = { a = 1 }\n"
        "\tadd_core = X\n"
        "\tor = { b = 2 }\n"
        "\tadd_core = Y\n"
        "\tOR = yes\n"
        "\tADD_CORE = { }\n"
        "\tOR = { c = 3 }\n"
        "}\n";
    EXPECT_EQ(describe(parse_nodes(text, {"trigger"})),
              (Lines{"trigger/OR|group|OR|or|-", "trigger/OR/a|leaf|a||number:1", "trigger/add_core|leaf|add_core||string:X",
                     "trigger/or#1|group|or|or|-", "trigger/or#1/b|leaf|b||number:2",
                     "trigger/add_core#1|leaf|add_core||string:Y", "trigger/OR|leaf|OR||bool:yes",
                     "trigger/ADD_CORE|leaf|ADD_CORE||block:{ }", "trigger/OR#2|group|OR|or|-",
                     "trigger/OR#2/c|leaf|c||number:3"}));
}

// Blanks around the value go first, including the no-break space and the em space, and quotes go
// after that, so "a b " in quotes keeps its last blank. Quoted text is a string whatever it
// spells, as the quoted yes shows. Bare yes and no match in either case, but tags and scope words
// need capitals: FRA is a tag and fra a string. A number needs a digit before its exponent, so e5
// and 1e are strings while .5 and 5. are numbers.
TEST(ScriptTree, scalars_are_classified_by_their_trimmed_text) {
    struct Case {
        const char* value;
        const char* kind;
        const char* text;
    } cases[] = {
        {"yes", "bool", "yes"},
        {"YES", "bool", "YES"},
        {"No", "bool", "No"},
        {"\"yes\"", "string", "yes"},
        {"\"\"", "string", ""},
        {"\"a b \"", "string", "a b "},
        {"\"\"x\"\"", "string", "x"},
        {"\"open", "string", "open"},
        {"FRA", "tag", "FRA"},
        {"D01", "tag", "D01"},
        {"fra", "string", "fra"},
        {"FRAN", "string", "FRAN"},
        {"ROOT", "scope", "ROOT"},
        {"root", "string", "root"},
        {"PREV_PREV", "scope", "PREV_PREV"},
        {"CONTROLLER", "scope", "CONTROLLER"},
        {"CAPITAL_SCOPE", "string", "CAPITAL_SCOPE"},
        {"PREV_PREV_PREV", "string", "PREV_PREV_PREV"},
        {"123", "number", "123"},
        {"-0.5", "number", "-0.5"},
        {"+2", "number", "+2"},
        {"1e3", "number", "1e3"},
        {"1E-3", "number", "1E-3"},
        {".5", "number", ".5"},
        {"5.", "number", "5."},
        {"1.e5", "number", "1.e5"},
        {"INF", "number", "INF"},
        {"-infinity", "number", "-infinity"},
        {"NaN", "number", "NaN"},
        {"1e", "string", "1e"},
        {".", "string", "."},
        {"e5", "string", "e5"},
        {"1.2.3", "string", "1.2.3"},
        {"0x10", "string", "0x10"},
        {"infinit", "string", "infinit"},
        {"", "string", ""},
        {" \t\xC2\xA0 FRA \xE2\x80\x83", "tag", "FRA"},
        {"\xC3\x89SP", "string", "\xC3\x89SP"},
    };
    for (const Case& c : cases) {
        const NodeValue v = classify_scalar(c.value);
        EXPECT_EQ(v.kind, c.kind) << c.value;
        EXPECT_EQ(v.text, c.text) << c.value;
    }
}

// Words such as and, else_if and prev_prev, and the any_ prefix, match in either case, but the
// three-character tag form does not: E00 is a scope and e00 is nothing. Digits alone form a scope
// at the lengths tried here, three and seven, and one letter among them ends that, as in 12a.
TEST(ScriptTree, group_kind_rules_apply_in_order) {
    struct Case {
        const char* key;
        const char* kind;  // "" for none
    } cases[] = {
        {"", ""},          {"and", "and"},       {"Else_If", "control"}, {"any_", "quantifier"},
        {"Any_x", "quantifier"}, {"anyx", ""},  {"E00", "scope"},       {"e00", ""},
        {"000", "scope"},  {"1234567", "scope"}, {"12a", ""},           {"A-B", ""},
        {"FR", ""},        {"prev_prev", "scope"}, {"controller", "scope"}, {"root_x", ""},
    };
    for (const Case& c : cases) {
        auto kind = group_kind_of(c.key);
        EXPECT_EQ(kind.value_or(""), c.kind) << c.key;
        // The comparison above reads a missing kind as an empty text, so this one checks that a
        // key without a kind gives no value at all and not an empty string.
        EXPECT_EQ(kind.has_value(), *c.kind != '\0') << c.key;
    }
}

TEST(ScriptTree, a_keyless_block_entry_is_an_anonymous_group_without_children) {
    // The span parser gives no entry for a keyless block, so the entry is
    // made by hand: the text is "{ a = 1 }".
    const std::string text = "{ a = 1 }";
    // The key is left unset, which is what makes this entry keyless. Value and entry cover the
    // same nine bytes because there is no key or equals sign before the brace.
    LocatedEntry entry;
    entry.is_block = true;
    entry.value_start = 0;
    entry.value_end = text.size();
    entry.entry_start = 0;
    entry.entry_end = text.size();
    // The second argument is the path of the parent. A keyed entry would add its own element to
    // it, while this one has none to add and keeps {"p"} unchanged.
    const ScriptNode node = build_script_node(text, {"p"}, entry);
    EXPECT_EQ(node.node_type, NodeType::Group);
    EXPECT_EQ(node.group_kind, "anonymous");
    EXPECT_FALSE(node.key);
    EXPECT_EQ(node.path, (BlockPath{"p"}));
    EXPECT_FALSE(node.value);
    EXPECT_TRUE(node.children.empty());
    EXPECT_EQ(node.raw, "{ a = 1 }");
    // And a keyless block in a file hides what is inside it.
    EXPECT_EQ(describe(parse_nodes("{ a = 1 } b = 2", {})), (Lines{"b|leaf|b||number:2"}));
}

TEST(ScriptTree, find_block_nodes_gives_raw_text_and_span) {
    const std::string text = "a = 1\r\nb = {\r\n\tc = { }\r\n}\r\nd = {}";
    auto whole = find_block_nodes(text, {});
    ASSERT_TRUE(whole) << whole.error();
    EXPECT_EQ(whole->raw, text);
    EXPECT_EQ(whole->span, (Span{0, text.size()}));
    EXPECT_EQ(whole->nodes.size(), 3u);
    // A node's raw text runs from the first byte of its key to its closing brace. Line ends inside
    // the block are kept as they are, and the one after the brace is not part of it.
    EXPECT_EQ(whole->nodes[1].raw, "b = {\r\n\tc = { }\r\n}");

    auto b = find_block_nodes(text, {"b"});
    ASSERT_TRUE(b) << b.error();
    EXPECT_EQ(b->raw, "{\r\n\tc = { }\r\n}");
    // The first line takes 7 bytes with its CR LF, and the brace of b stands 4 bytes further on,
    // at 11. The closing brace is at 24, and the end is exclusive, so it is 25. Unlike a node's
    // raw text, the span of a block leaves out the key.
    EXPECT_EQ(b->span, (Span{11, 25}));
    EXPECT_EQ(text.substr(b->span.start, b->span.end - b->span.start), b->raw);

    auto c = find_block_nodes(text, {"b", "c"});
    ASSERT_TRUE(c) << c.error();
    // An empty block is found and has no nodes, so success must be read from the result itself and
    // not from the number of nodes.
    EXPECT_TRUE(c->nodes.empty());
    EXPECT_EQ(c->raw, "{ }");

    auto d = find_block_nodes(text, {"d"});
    ASSERT_TRUE(d);
    EXPECT_EQ(d->raw, "{}");
}

// The message shows the path as a list of quoted strings in which quotes, backslashes and control
// characters are escaped, while é is printed as it is. The zero byte needs the string constructor
// with a length, since a plain literal would end before it.
TEST(ScriptTree, a_path_that_leads_nowhere_is_named_in_the_failure) {
    struct Case {
        BlockPath path;
        const char* message;
    } cases[] = {
        {{"missing"}, "No block found at path [\"missing\"]"},
        {{"a", "b#1"}, "No block found at path [\"a\", \"b#1\"]"},
        {{"a"}, "No block found at path [\"a\"]"},  // a is a scalar
        {{"q\"uo\\te", "tab\tnl\n", std::string("nul\0", 4), "\x1b"},
         "No block found at path [\"q\\\"uo\\\\te\", \"tab\\tnl\\n\", \"nul\\0\", \"\\u{1b}\"]"},
        {{"\xC3\xA9t\xC3\xA9"}, "No block found at path [\"\xC3\xA9t\xC3\xA9\"]"},
        {{"open"}, "No block found at path [\"open\"]"},  // never closed
    };
    for (const Case& c : cases) {
        // One text serves every case: a is a scalar and open lacks its closing brace, so even the
        // two keys that do occur in it lead to no block.
        auto found = find_block_nodes("a = 1\nopen = { x = 1", c.path);
        ASSERT_FALSE(found);
        EXPECT_EQ(found.error(), c.message);
    }
    // parse_nodes reports no error: a path that leads nowhere gives the same empty list as an
    // empty block. Callers that must tell these apart need find_block_nodes.
    EXPECT_TRUE(parse_nodes("a = 1", {"missing"}).empty());
}

TEST(ScriptTree, texts_are_decoded_in_the_files_own_encoding) {
    // Windows-1252: the bytes E9 and 80 are é and €, in keys, values and raw.
    const std::string cp1252 = "K\xF6ln = { name = \"Caf\xE9\" price = \x80 }";
    auto block = find_block_nodes(cp1252, {});
    ASSERT_TRUE(block);
    EXPECT_EQ(describe(block->nodes), (Lines{"K\xC3\xB6ln|leaf|K\xC3\xB6ln||block:{ name = \"Caf\xC3\xA9\" price = \xE2\x82\xAC }"}));
    EXPECT_EQ(block->raw, "K\xC3\xB6ln = { name = \"Caf\xC3\xA9\" price = \xE2\x82\xAC }");
    // Its path reaches the block again through the edit model.
    EXPECT_TRUE(find_block_nodes(cp1252, block->nodes[0].path));

    const std::string utf8 = "AND = { name = \"Caf\xC3\xA9\" }";
    EXPECT_EQ(describe(parse_nodes(utf8, {})), (Lines{"AND|group|AND|and|-", "AND/name|leaf|name||string:Caf\xC3\xA9"}));

    // A byte-order mark makes the file UTF-8; an invalid sequence then
    // shows as U+FFFD.
    const std::string marked = "\xEF\xBB\xBFx = \xE9";
    // The mark is not stripped. It stays in front of the first key and so is part of that node's
    // path as well.
    EXPECT_EQ(describe(parse_nodes(marked, {})), (Lines{"\xEF\xBB\xBFx|leaf|\xEF\xBB\xBFx||string:\xEF\xBF\xBD"}));
}

TEST(ScriptTree, braced_nodes_are_read_from_the_body_alone) {
    const std::string text = "pre = 1\nb = { x = { y = 2 } }";
    const std::size_t open = text.find('{');
    // The span starts at the brace and not at the key, and the given path is used only as the
    // prefix of the nodes' paths. That is why x comes out as b/x.
    auto nodes = parse_braced_nodes(text, open, text.size(), {"b"});
    EXPECT_EQ(describe(nodes), (Lines{"b/x|leaf|x||block:{ y = 2 }"}));
    // Not a braced span: the block is looked up by the path in the text.
    EXPECT_EQ(describe(parse_braced_nodes(text, 0, 3, {"b"})), describe(nodes));
    // One byte holds an opening brace without its closing one, so this is no braced span either,
    // and the path lookup that follows finds nothing.
    EXPECT_TRUE(parse_braced_nodes(text, open, open + 1, {"missing"}).empty());
    // Offsets past the end of the text must not be read. The lookup by the empty path takes over
    // and gives the two entries of the top level, pre and b.
    EXPECT_TRUE(parse_braced_nodes(text, text.size() + 5, text.size() + 9, {}).size() == 2);
}

TEST(ScriptTree, top_level_lists_name_every_keyed_block) {
    const std::string text = "s = 1\nmy_trigger = { OR = { a = 1 } }\nplain\nmy_trigger = { b = yes }\nother = { }";
    auto lists = parse_top_level_nodes(text);
    // Of the five entries only the three keyed blocks count: the scalar s and the bare word plain
    // give no list.
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].name, "my_trigger");
    EXPECT_EQ(describe(lists[0].nodes), (Lines{"my_trigger/OR|group|OR|or|-", "my_trigger/OR/a|leaf|a||number:1"}));
    // A repeated key keeps the key alone as the parent path.
    EXPECT_EQ(lists[1].name, "my_trigger");
    EXPECT_EQ(describe(lists[1].nodes), (Lines{"my_trigger/b|leaf|b||bool:yes"}));
    EXPECT_EQ(lists[2].name, "other");
    EXPECT_TRUE(lists[2].nodes.empty());
}

TEST(ScriptTree, json_keeps_the_record_order) {
    auto block = find_block_nodes("OR = { tag = FRA }\nx = 1", {});
    ASSERT_TRUE(block);
    std::string text;
    write_parsed_block_json(*block, text);
    // The output is compared as text because a comparison of parsed values would not show the
    // order of the fields. A group has a null value and a leaf an empty groupKind, so both shapes
    // have the same fields. The span ends at 24: 18 bytes for the OR block, one line end and 5
    // bytes for x = 1.
    EXPECT_EQ(text,
              R"({"nodes":[{"nodeType":"group","key":"OR","path":["OR"],"groupKind":"or","value":null,"children":[)"
              R"({"nodeType":"leaf","key":"tag","path":["OR","tag"],"groupKind":"","value":{"kind":"tag","text":"FRA"},"children":[],"raw":"tag = FRA"}],)"
              R"("raw":"OR = { tag = FRA }"},{"nodeType":"leaf","key":"x","path":["x"],"groupKind":"","value":{"kind":"number","text":"1"},"children":[],"raw":"x = 1"}],)"
              R"("raw":"OR = { tag = FRA }\nx = 1","span":[0,24]})");
    EXPECT_NO_THROW((void)Json::parse(text));
}

// nested(2) gives "AND = { AND = { x = 1 } } ". The key must be one with a group kind, since under
// any other key the outermost block would be a leaf and the tree would stop there.
std::string nested(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += "AND = { ";
    text += "x = 1 ";
    for (std::size_t i = 0; i < depth; ++i) text += "} ";
    return text;
}

TEST(ScriptTree, deep_nesting_is_built_or_refused) {
    auto deep = find_block_nodes(nested(1000), {});
    ASSERT_TRUE(deep) << deep.error();
    std::string json;
    write_parsed_block_json(*deep, json);
    const Json parsed = Json::parse(json);
    // The walk goes down by pointer through the first child of each node and stops at the leaf x,
    // which has no children.
    const Json* node = &parsed["nodes"][0];
    std::size_t depth = 1;
    while (!(*node)["children"].empty() && (*node)["nodeType"] == "group") node = &(*node)["children"][0], ++depth;
    // The count starts at 1 for the outermost AND, so 1000 groups and the leaf below them make
    // 1001. The leaf's path has one element for each of them.
    EXPECT_EQ(depth, 1001u);
    EXPECT_EQ((*node)["path"].size(), 1001u);

    // Every node repeats its ancestors' path and text: far deeper nesting
    // would need memory in the square of the depth.
    auto too_deep = find_block_nodes(nested(100000), {});
    ASSERT_FALSE(too_deep);
    EXPECT_EQ(too_deep.error(), "The block at path [] is too large to show as a tree");
    // The refusal also reaches parse_nodes as an empty list.
    EXPECT_TRUE(parse_nodes(nested(100000), {}).empty());
}

// ---- The path round trip ---------------------------------------------------

struct Flat {
    std::string line;
    std::size_t subtree = 1;  // the node and all below it
    // Borrowed from the list given to flatten, which must outlive this record and must not be
    // changed meanwhile.
    const ScriptNode* node = nullptr;
};

// The line leaves out the raw text on purpose: an edit inside a group changes the raw text of
// every group around it, and those lines have to stay equal.
void flatten(const std::vector<ScriptNode>& nodes, std::vector<Flat>& out) {
    for (const ScriptNode& n : nodes) {
        // The position is kept instead of a reference, because the recursive call adds to the same
        // vector and may move its elements.
        const std::size_t at = out.size();
        out.push_back({path_of(n) + "|" + n.key.value_or("(none)") + "|" + n.group_kind + "|" + value_text(n), 1, &n});
        flatten(n.children, out);
        // Whatever was added since the node's own record lies below it. For OR = { tag = FRA tag =
        // ENG } at position 0 the size is now 3, so the subtree is 3.
        out[at].subtree = out.size() - at;
    }
}

std::vector<std::string> lines_without(const std::vector<Flat>& flat, std::size_t at) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < flat.size(); ++i) {
        if (i == at) {
            // With a subtree of 3 at position 2, i becomes 4 and the loop's own step makes it 5,
            // so positions 2 to 4 are left out.
            i += flat[at].subtree - 1;
            continue;
        }
        out.push_back(flat[i].line);
    }
    return out;
}

// Every node of the tree of the block at `at`.
void check_round_trip(const std::string& text, const BlockPath& at, std::size_t& edited) {
    const std::vector<ScriptNode> before = parse_nodes(text, at);
    std::vector<Flat> old_flat;
    flatten(before, old_flat);
    // Each edit starts from the unchanged text, so a failure points at one node and cannot come
    // from an earlier edit.
    for (std::size_t k = 0; k < old_flat.size(); ++k) {
        const ScriptNode& node = *old_flat[k].node;
        SCOPED_TRACE(old_flat[k].line);
        if (!node.key) {
            // A keyless entry has no path of its own: it carries its parent's.
            const BlockPath parent(node.path);
            EXPECT_TRUE(find_block_nodes(text, parent)) << "parent path of a keyless entry";
            continue;
        }
        // The group test must come first: a group has no value, and reading its kind would
        // dereference an empty optional. A leaf that holds a block is edited as a block too,
        // because a scalar edit at its path would look among the scalars.
        const bool block = node.node_type == NodeType::Group || node.value->kind == "block";
        FileOp op = block ? FileOp{file_op::SetBlock{node.path, "zz_mark = yes"}}
                          : FileOp{file_op::SetScalar{node.path, "zz_marked", false}};
        auto changed = apply_file_op(text, op);
        ASSERT_TRUE(changed) << changed.error();
        const std::vector<ScriptNode> after = parse_nodes(*changed, at);
        std::vector<Flat> new_flat;
        flatten(after, new_flat);
        // The edit leaves everything before the node alone, so the node is still number k in
        // depth-first order. This has to stop the test on failure, since new_flat[k] is read
        // below.
        ASSERT_LT(k, new_flat.size());
        // Everything outside the node is as it was, in the same places.
        EXPECT_EQ(lines_without(new_flat, k), lines_without(old_flat, k));
        // The node itself holds the new content.
        const ScriptNode& now = *new_flat[k].node;
        // An unchanged path means that the edit did not alter how the entry is counted among its
        // namesakes, and an unchanged key means that its spelling survived.
        EXPECT_EQ(now.path, node.path);
        EXPECT_EQ(now.key, node.key);
        if (!block) {
            EXPECT_EQ(value_text(now), "string:zz_marked");
        } else if (node.node_type == NodeType::Group) {
            // The new body replaces the old one and is not added to it, so just the one entry is
            // left.
            ASSERT_EQ(now.children.size(), 1u);
            EXPECT_EQ(now.children[0].key, "zz_mark");
            BlockPath inner = node.path;
            inner.push_back("zz_mark");
            EXPECT_EQ(now.children[0].path, inner);
        } else {
            // One line, or spread over lines as the block was.
            std::string shown;
            // Each run of blanks becomes one space, so a block spread over three lines compares
            // equal to the same block on one line.
            for (const char c : value_text(now)) {
                const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
                if (!blank) shown.push_back(c);
                else if (shown.empty() || shown.back() != ' ') shown.push_back(' ');
            }
            EXPECT_EQ(shown, "block:{ zz_mark = yes }");
        }
        ++edited;
    }
}

void check_round_trip(const std::string& text) {
    std::size_t edited = 0;
    // The whole file, then blocks whose keys are no group kinds and so are
    // leaves of the file's tree.
    for (const BlockPath& at : {BlockPath{}, BlockPath{"trigger"}, BlockPath{"country_event"},
                                BlockPath{"country_event#1"}, BlockPath{"country_event#1", "trigger"}}) {
        SCOPED_TRACE(block_path_text(at));
        // A path that found nothing would make the loop over the nodes pass without checking
        // anything.
        ASSERT_FALSE(parse_nodes(text, at).empty());
        check_round_trip(text, at, edited);
    }
    // Keyless entries are not counted, so this makes sure that a good number of real edits took
    // place.
    EXPECT_GT(edited, 30u);
}

// The four OR blocks in trigger, one of them spelled or, get the paths OR, or#1, OR#2 and OR#3,
// and add_core occurs both as a scalar and as a block. The braces in the comment line must not be
// taken for a block. The bare numbers in the last OR are keyless entries.
constexpr const char* kRoundTripFixture =
    "namespace = test\n"
    "# comment = { not = a block }\n"
    "trigger = {\n"
    "\tOR = { tag = FRA tag = ENG }\n"
    "\tor = { has_country_flag = a }\n"
    "\tOR = { NOT = { religion = catholic } NOT = { religion = protestant } }\n"
    "\tadd_core = 151\n"
    "\tADD_CORE = 152\n"
    "\tadd_core = { }\n"
    "\tany_owned_province = { limit = { is_capital = yes } add_base_tax = 1 }\n"
    "\t1444.11.11 = { owner = FRA }\n"
    "\t1444.11.11 = { owner = ENG }\n"
    "\t151 = { add_permanent_claim = FRA }\n"
    "\tnum_of_owned_provinces_with = { value = 10 }\n"
    "\tlist = { 1 2 3 }\n"
    "\tOR = { 1 2 }\n"
    "\tname = \"Two words\"\n"
    "}\n"
    "country_event = { id = x.1 trigger = { AND = { a = 1 } AND = { a = 2 } } }\n"
    "country_event = { id = x.2 trigger = { AND = { a = 3 } } }\n";

TEST(ScriptTree, every_path_addresses_exactly_its_node) {
    check_round_trip(kRoundTripFixture);
}

TEST(ScriptTree, every_path_addresses_exactly_its_node_in_windows1252_and_crlf) {
    std::string text;
    // CR LF adds a byte to every line, so a writer that counts on a single line feed would shift
    // the text around the node.
    for (const char* p = kRoundTripFixture; *p; ++p) {
        if (*p == '\n') text += "\r\n";
        else text.push_back(*p);
    }
    text += "OR = { K\xF6ln = { x = 1 } \xE9t\xE9 = oui \xC9T\xC9 = non AND = { caf\xE9 = 1 } }\r\n";
    // If the added bytes did not decide the encoding, this test would repeat the one above with
    // other line ends only.
    ASSERT_EQ(detect_text_encoding(text), TextEncoding::Windows1252);
    check_round_trip(text);
}

}  // namespace
}  // namespace rk::edits
