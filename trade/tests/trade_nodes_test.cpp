// Tests of the trade node reader: which blocks are nodes, how each field
// reads, and the merge across files and layers.
#include "trade/src/trade_nodes.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::trade {
namespace {

using gamefiles::test::GameTree;

// Feeds script text to the trade node reader in two stages. The read_trade_node_entries tests
// parse a string in memory through nodes_of, under one made-up source path, and check how a single
// text turns into nodes, fields and routes. The parse_trade_nodes tests write whole files into a
// GameTree and check which files are read and which definition of a key survives. Most cases sit
// in tables that print their text or name on failure.
std::vector<TradeNode> nodes_of(std::string_view text) {
    return read_trade_node_entries(gamefiles::parse_script(text), "common/tradenodes/t.txt");
}

// Pairs each key with its source file, so a comparison shows the order of the nodes and also which
// file's definition won.
std::vector<std::string> keys_of(const std::vector<TradeNode>& nodes) {
    std::vector<std::string> keys;
    for (const TradeNode& node : nodes) keys.push_back(node.key + "@" + node.source_file);
    return keys;
}

// A location counts only as an unsigned 32-bit number with an optional plus sign: 4294967296 is
// one past the largest value and is refused. The first entry of a key decides alone, so "members =
// 5" is not rescued by a later members block, nor "location = x" by a later 4. Colour and routes
// do not make a node by themselves.
TEST(read_trade_node_entries, a_block_is_a_node_with_a_location_or_a_members_block) {
    const struct {
        const char* text;
        std::vector<std::string> keys;
    } cases[] = {
        {"a = { members = { } }", {"a"}},
        {"a = { location = abc }", {}},
        {"a = { location = +12 }", {"a"}},
        {"a = { location = -12 }", {}},
        {"a = { location = + }", {}},
        {"a = { location = 4294967296 }", {}},
        {"a = { location = { 5 } }", {}},
        {"a = { members = 5 }", {}},
        {"a = { members = 5 members = { 6 } }", {}},
        {"a = { location = x location = 4 }", {}},
        {"a = { color = { 1 2 3 } outgoing = { name = b } }", {}},
        {"a = 5\n{ location = 3 }\nb = { location = 3 }", {"b"}},
        {"a = { }\nb = { members = { 1 } }", {"b"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> keys;
        for (const TradeNode& node : nodes_of(c.text)) keys.push_back(node.key);
        EXPECT_EQ(keys, c.keys) << c.text;
    }
}

// A bad first entry is not replaced by a good second one: "color = red" leaves the colour unset.
// Within members, words, keyed entries, nested blocks and numbers over 32 bits are passed over one
// by one, and duplicates stay. A colour with decimals is scaled by 255, so 0.5 gives 127.5 and
// rounds to 128. Only lower-case yes is true, quoted or not.
TEST(read_trade_node_entries, fields_read_their_first_entry_only) {
    const struct {
        const char* text;
        std::optional<std::uint32_t> location;
        std::vector<std::uint32_t> members;
        bool inland;
        bool end;
        std::optional<gamefiles::Rgb> color;
    } cases[] = {
        {"n = { location = +12 }", 12, {}, false, false, std::nullopt},
        {"n = { location = 7 location = 8 members = { 1 } }", 7, {1}, false, false, std::nullopt},
        {"n = { members = { 1 2 x 3 4294967296 +5 k = 6 { 7 } } }", std::nullopt, {1, 2, 3, 5}, false, false,
         std::nullopt},
        {"n = { members = { 1 1 } members = { 2 } }", std::nullopt, {1, 1}, false, false, std::nullopt},
        {"n = { location = 1 inland = yes end = yes }", 1, {}, true, true, std::nullopt},
        {"n = { location = 1 inland = YES end = \"yes\" }", 1, {}, false, true, std::nullopt},
        {"n = { location = 1 inland = no inland = yes }", 1, {}, false, false, std::nullopt},
        {"n = { location = 1 inland = { yes } }", 1, {}, false, false, std::nullopt},
        {"n = { location = 1 color = { 10 20 30 } }", 1, {}, false, false, gamefiles::Rgb{10, 20, 30}},
        {"n = { location = 1 color = { 1.0 0.5 0 } }", 1, {}, false, false, gamefiles::Rgb{255, 128, 0}},
        {"n = { location = 1 color = red color = { 1 2 3 } }", 1, {}, false, false, std::nullopt},
        {"n = { location = 1 color = { 1 2 } }", 1, {}, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::vector<TradeNode> nodes = nodes_of(c.text);
        // Stops the test here when the count is wrong, because the checks below index nodes[0].
        ASSERT_EQ(nodes.size(), 1u) << c.text;
        EXPECT_EQ(nodes[0].location, c.location) << c.text;
        EXPECT_EQ(nodes[0].members, c.members) << c.text;
        EXPECT_EQ(nodes[0].inland, c.inland) << c.text;
        EXPECT_EQ(nodes[0].end, c.end) << c.text;
        EXPECT_EQ(nodes[0].color, c.color) << c.text;
    }
}

// "outgoing = c" is not a block and uses up no index, so the block after it is route 1. Control
// numbers pair up after non-numbers are dropped: "1.5 a 2" gives the point (1.5, 2), and a number
// left without a partner, such as the 30 in "10 20 30", is discarded. In the last route the first
// name is a block, so the later "name = d" is not used.
TEST(read_trade_node_entries, routes_are_the_outgoing_blocks_in_order) {
    const std::vector<TradeNode> nodes = nodes_of(
        "n = { location = 1\n"
        "  outgoing = { name = \"b\" path = { 4 +5 x } control = { 10 20 30 } }\n"
        "  outgoing = c\n"
        "  outgoing = { path = 9 control = { 1.5 a 2 -3e1 nan INF } }\n"
        "  outgoing = { name = { x } name = d control = 4 }\n"
        "}");
    ASSERT_EQ(nodes.size(), 1u);
    const std::vector<TradeRoute>& routes = nodes[0].outgoing;
    ASSERT_EQ(routes.size(), 3u);
    EXPECT_EQ(routes[0].index, 0u);
    EXPECT_EQ(routes[0].target, "b");
    EXPECT_EQ(routes[0].path, (std::vector<std::uint32_t>{4, 5}));
    EXPECT_EQ(routes[0].control_file, (std::vector<Point>{{10, 20}}));
    EXPECT_EQ(routes[1].index, 1u);
    EXPECT_EQ(routes[1].target, "");
    EXPECT_TRUE(routes[1].path.empty());
    ASSERT_EQ(routes[1].control_file.size(), 2u);
    EXPECT_EQ(routes[1].control_file[0], (Point{1.5, 2}));
    EXPECT_EQ(routes[1].control_file[1][0], -30);
    // NaN is unequal to itself, so this point is checked one coordinate at a time instead of with
    // Point equality.
    EXPECT_TRUE(std::isnan(routes[1].control_file[1][1]));
    EXPECT_EQ(routes[2].index, 2u);
    EXPECT_EQ(routes[2].target, "");
    EXPECT_TRUE(routes[2].control_file.empty());
    // The reader stores only the file's own coordinates; control needs the map height, which it
    // does not have.
    for (const TradeRoute& route : routes) EXPECT_TRUE(route.control.empty());
}

// A repeated key keeps its first place in the list, and the keyless 5 is not listed. Keys are
// case-sensitive, so "Location" is unmodelled while "location" is read. "name" is a field of a
// route but not of a node, so here it is listed too.
TEST(read_trade_node_entries, unmodelled_keys_are_listed_once_in_order) {
    const std::vector<TradeNode> nodes =
        nodes_of("n = { ai_will_propagate_through_trade = yes location = 1 name = x 5 ai_will_propagate_through_trade = no"
                 " Location = 2 outgoing = { } extra = { } }");
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].raw_extra,
              (std::vector<std::string>{"ai_will_propagate_through_trade", "name", "Location", "extra"}));
}

// In the first case x is redefined by the later file yet stays ahead of y, because only its
// content is replaced, not its position. A mod file hides the base file of the same name as a
// whole: x disappears in the third case although no mod file mentions it.
TEST(parse_trade_nodes, a_key_defined_again_replaces_the_node_at_its_first_place) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        bool with_mod;
        std::vector<std::string> nodes;
    } cases[] = {
        {"a later file wins in place",
         {{"game/common/tradenodes/00_a.txt", "x = { location = 1 }\ny = { location = 2 }"},
          {"game/common/tradenodes/01_b.txt", "z = { location = 3 }\nx = { location = 4 }"}},
         false,
         {"x@common/tradenodes/01_b.txt", "y@common/tradenodes/00_a.txt", "z@common/tradenodes/01_b.txt"}},
        {"twice in one file",
         {{"game/common/tradenodes/00_a.txt", "x = { location = 1 }\ny = { location = 2 }\nx = { location = 5 }"}},
         false,
         {"x@common/tradenodes/00_a.txt", "y@common/tradenodes/00_a.txt"}},
        {"a mod file hides the base file of its name",
         {{"game/common/tradenodes/00_tradenodes.txt", "x = { location = 1 }\ny = { location = 2 }"},
          {"mod/common/tradenodes/00_tradenodes.txt", "y = { location = 3 }"},
          {"mod/common/tradenodes/01_more.txt", "w = { members = { } }"}},
         true,
         {"y@common/tradenodes/00_tradenodes.txt", "w@common/tradenodes/01_more.txt"}},
        {"the extension in any case, other files passed over",
         {{"game/common/tradenodes/00_a.TXT", "x = { location = 1 }"},
          {"game/common/tradenodes/01_b.txt.bak", "y = { location = 2 }"},
          {"game/common/tradenodes/02_c.md", "z = { location = 3 }"},
          {"game/common/tradenodes/03_d.Txt", "v = { location = 4 }"}},
         false,
         {"x@common/tradenodes/00_a.TXT", "v@common/tradenodes/03_d.Txt"}},
    };
    for (const auto& c : cases) {
        // A new tree for each case keeps files of one case from being read by the next.
        GameTree t;
        for (const auto& [rel, text] : c.files) t.write(rel, text);
        EXPECT_EQ(keys_of(parse_trade_nodes(t.open(c.with_mod))), c.nodes) << c.name;
    }
}

// The second x has only members, so anything left from the first definition would show up as a
// field that is still set.
TEST(parse_trade_nodes, the_replacing_node_brings_every_field) {
    GameTree t;
    t.write("game/common/tradenodes/00_a.txt",
            "x = { location = 1 color = { 1 2 3 } inland = yes members = { 1 2 } outgoing = { name = y } extra = 1 }");
    t.write("game/common/tradenodes/01_b.txt", "x = { members = { 9 } }");
    const std::vector<TradeNode> nodes = parse_trade_nodes(t.open(false));
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].location, std::nullopt);
    EXPECT_EQ(nodes[0].color, std::nullopt);
    EXPECT_FALSE(nodes[0].inland);
    EXPECT_EQ(nodes[0].members, (std::vector<std::uint32_t>{9}));
    EXPECT_TRUE(nodes[0].outgoing.empty());
    EXPECT_TRUE(nodes[0].raw_extra.empty());
}

// The byte E9 followed by a space is not valid UTF-8; it becomes U+FFFD, whose UTF-8 bytes are EF
// BF BD, and the node is kept. The unreadable file costs only its own nodes, not the whole load.
TEST(parse_trade_nodes, an_unreadable_file_is_skipped_and_invalid_utf8_is_replaced) {
    GameTree t;
    t.unreadable("game/common/tradenodes/00_broken.txt");
    t.write("game/common/tradenodes/01_ok.txt", "caf\xE9 = { location = 1 }");
    const std::vector<TradeNode> nodes = parse_trade_nodes(t.open(false));
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].key, "caf\xEF\xBF\xBD");
}

}  // namespace
}  // namespace rk::trade
