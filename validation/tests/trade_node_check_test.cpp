// The trade-node check: the node rules, the one cycle, and which nodes reach
// an end node, on small networks and on long and random ones.
#include "validation/src/trade_node_check.hpp"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "validation/tests/validation_rows.hpp"

namespace rk::validation {
namespace {

using gamedata::TradeNode;

// One finding as "severity|message|jump key", to compare whole lists.
std::vector<std::string> lines(const std::vector<Issue>& issues) {
    std::vector<std::string> out;
    for (const Issue& issue : issues) {
        // The severity goes through its JSON form, so the expected lines use the same lower-case
        // words as the command's answer.
        const std::string severity = Json(issue.severity).get<std::string>();
        // The jump id must hold a string here; std::get throws on another type, which fails the
        // test. A finding without a jump shows as "-".
        const std::string jump = issue.jump ? std::get<std::string>(issue.jump->id) : "-";
        out.push_back(severity + "|" + issue.message + "|" + jump);
    }
    return out;
}

// Writes the text as the game's trade-node file and runs the whole check, reading included. The
// lines are not sorted, so the tests fix the order of the findings too.
std::vector<std::string> check_file(const std::string& text, const gamefiles::LocMap& loc = {}) {
    gamefiles::test::InstallTree tree(gamefiles::test::TreeFiles{{"common/tradenodes/00_tradenodes.txt", text}});
    return lines(validate_trade_nodes(tree.open(false), loc, {}));
}

// The findings come in three runs: the node rules in file order, then at most one cycle, then the
// nodes that reach no end node. Without a localised name the label is made from the key, so
// a_b_node reads "A B Node", but a route target that is no node is printed as written. The last
// part of each line is the key of the node the finding belongs to, for a route or a cycle the node
// the route starts from.
TEST(TradeNodeCheck, node_rules_cycles_and_reachability) {
    // The cycle cases depend on the order of the search, which starts from the nodes in file order
    // and follows routes in their written order. With e, p, q, r it finishes e and p first, then
    // goes from q to r; the route from r to p meets a finished node and closes nothing, and the
    // route from r to q meets a node still on the path, so the finding names "R" → "Q" and jumps
    // to r. Moving a node or a route in a case can change which pair is named.
    const struct {
        const char* name;
        const char* text;
        // The full list in the order reported; an empty list means the network must give no
        // finding at all.
        std::vector<std::string> expected;
    } cases[] = {
        {"no members and a location: both findings, warning first",
         "n = { location = 7 members = { } end = yes }",
         {"warning|Trade node \"N\" has no members|n",
          "error|Trade node \"N\" collection province 7 is not one of its members|n"}},
        {"members without a location are fine", "n = { members = { 1 2 } end = yes }", {}},
        {"a location among the members is fine", "n = { location = 2 members = { 1 2 } end = yes }", {}},
        {"an end node with two routes",
         "e = { members = { 1 } end = yes outgoing = { name = f path = { 3 } } outgoing = { name = f path = { 4 } } }\n"
         "f = { members = { 2 } end = yes }",
         {"warning|End trade node \"E\" has 2 outgoing route(s)|e"}},
        {"a node without routes that is no end node: also unreachable, after the node rules",
         "a = { members = { 1 } }\nb = { members = { } end = yes }",
         {"error|Trade node \"A\" is not an end node but has no outgoing routes|a",
          "warning|Trade node \"B\" has no members|b", "error|Trade node \"A\" cannot reach any end node|a"}},
        {"an unknown target is printed as written, its path unlooked-at, and leads nowhere",
         "a = { members = { 1 } outgoing = { name = Lost_Port } outgoing = { name = e path = { 5 } } }\n"
         "b = { members = { 2 } outgoing = { name = ghost path = { 6 } } }\n"
         "e = { members = { 3 } end = yes }",
         {"error|Trade node \"A\" has a route to unknown node \"Lost_Port\"|a",
          "error|Trade node \"B\" has a route to unknown node \"ghost\"|b",
          "error|Trade node \"B\" cannot reach any end node|b"}},
        {"an empty path names both nodes",
         "a_b_node = { members = { 1 } outgoing = { name = \"e\" path = { } } }\ne = { members = { 3 } end = yes }",
         {"warning|Route \"A B Node\" \u2192 \"E\" has an empty path|a_b_node"}},
        {"a route without a path block has an empty path too",
         "a = { members = { 1 } outgoing = { name = e } }\ne = { members = { 3 } end = yes }",
         {"warning|Route \"A\" \u2192 \"E\" has an empty path|a"}},
        {"A to B and to E, B back to A: one cycle closed by B, both reach E",
         "a = { members = { 1 } outgoing = { name = b path = { 9 } } outgoing = { name = e path = { 9 } } }\n"
         "b = { members = { 2 } outgoing = { name = a path = { 9 } } }\n"
         "e = { members = { 3 } end = yes }",
         {"error|Trade route cycle detected involving \"B\" \u2192 \"A\"|b"}},
        {"two separate cycles: only the first the search closes",
         "e = { members = { 3 } end = yes }\n"
         "c = { members = { 1 } outgoing = { name = d path = { 9 } } outgoing = { name = e path = { 9 } } }\n"
         "d = { members = { 1 } outgoing = { name = c path = { 9 } } }\n"
         "x = { members = { 1 } outgoing = { name = y path = { 9 } } outgoing = { name = e path = { 9 } } }\n"
         "y = { members = { 1 } outgoing = { name = x path = { 9 } } }",
         {"error|Trade route cycle detected involving \"D\" \u2192 \"C\"|d"}},
        {"a later root closes the cycle when the first roots lie downstream of it",
         "e = { members = { 3 } end = yes }\n"
         "p = { members = { 1 } outgoing = { name = e path = { 9 } } }\n"
         "q = { members = { 1 } outgoing = { name = r path = { 9 } } }\n"
         "r = { members = { 1 } outgoing = { name = p path = { 9 } } outgoing = { name = q path = { 9 } } }",
         {"error|Trade route cycle detected involving \"R\" \u2192 \"Q\"|r"}},
        {"a node whose only route leads to itself",
         "s = { members = { 1 } outgoing = { name = s path = { 9 } } }\ne = { members = { 3 } end = yes }",
         {"error|Trade route cycle detected involving \"S\" \u2192 \"S\"|s",
          "error|Trade node \"S\" cannot reach any end node|s"}},
        {"a chain whose last node loops back never reaches an end",
         "a = { members = { 1 } outgoing = { name = b path = { 9 } } }\n"
         "b = { members = { 1 } outgoing = { name = c path = { 9 } } }\n"
         "c = { members = { 1 } outgoing = { name = b path = { 9 } } }\n"
         "e = { members = { 3 } end = yes }",
         {"error|Trade route cycle detected involving \"C\" \u2192 \"B\"|c",
          "error|Trade node \"A\" cannot reach any end node|a", "error|Trade node \"B\" cannot reach any end node|b",
          "error|Trade node \"C\" cannot reach any end node|c"}},
        {"a redefinition replaces the node at its first place",
         "a = { members = { 1 } }\ne = { members = { 3 } end = yes }\na = { members = { 1 } outgoing = { name = e path = { 9 } } }",
         {}},
        {"no nodes", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(check_file(c.text), c.expected) << c.name;
}

// An empty localised name is used as it is, giving "" and not a label made from the key. Since
// venice_lagoon is no node, its raw key is printed. The route to it still counts as a route, so
// empty_name is not reported as having none, only as reaching no end node.
TEST(TradeNodeCheck, labels_come_from_the_localisation_and_jumps_keep_the_key) {
    const gamefiles::LocMap loc{{"venice", "Venice"}, {"empty_name", ""}};
    const std::vector<std::string> expected = {
        "error|Trade node \"Venice\" is not an end node but has no outgoing routes|venice",
        "error|Trade node \"\" has a route to unknown node \"venice_lagoon\"|empty_name",
        "error|Trade node \"Venice\" cannot reach any end node|venice",
        "error|Trade node \"\" cannot reach any end node|empty_name",
    };
    EXPECT_EQ(check_file("venice = { members = { 1 } }\n"
                         "empty_name = { members = { 1 } outgoing = { name = venice_lagoon path = { 2 } } }",
                         loc),
              expected);
}

TEST(TradeNodeCheck, the_command_reads_the_mod_over_the_game) {
    gamefiles::test::InstallTree tree(gamefiles::test::TreeFiles{{"common/tradenodes/00_tradenodes.txt", "a = { members = { 1 } }"}});
    // The mod's file has the same relative path as the game's, so it takes its place when the mod
    // is given.
    tree.write("mod/common/tradenodes/00_tradenodes.txt", "a = { members = { 1 } end = yes }");
    const std::string game = tree.path("game");
    // The answer is compared as text, so the order of the fields and the lack of blanks matter as
    // well as the values.
    EXPECT_EQ(test::call("validate", {{"installPath", game}, {"domain", "trade_nodes"}}),
              R"([{"severity":"error","message":"Trade node \"A\" is not an end node but has no outgoing routes","jump":{"kind":"node","id":"a"}},)"
              R"({"severity":"error","message":"Trade node \"A\" cannot reach any end node","jump":{"kind":"node","id":"a"}}])");
    // The mod's version of the node has end = yes, which removes both findings of the game alone:
    // an end node needs no routes and reaches itself.
    EXPECT_EQ(test::call("validate", {{"installPath", game}, {"modPath", tree.path("mod")}, {"domain", "trade_nodes"}}),
              "[]");
}

// Builds a node with one member, no location and a non-empty path on each route, so that none of
// those rules adds findings. What is left to report comes from the end flag and the routes alone.
TradeNode node(std::string key, std::vector<std::string> targets, bool end = false) {
    TradeNode n;
    n.key = std::move(key);
    n.end = end;
    n.members = {1};
    for (std::string& target : targets) {
        gamedata::TradeRoute route;
        route.target = std::move(target);
        route.path = {1};
        n.outgoing.push_back(std::move(route));
    }
    return n;
}

// A chain far longer than any call stack would take: n0 → n1 → … and then
// either an end node or a route back to n0.
TEST(TradeNodeCheck, a_hundred_thousand_node_chain_is_searched_without_recursion) {
    // The number of routes in the open chain, not of nodes: the loop makes n0 to n99999 and one
    // more node, n100000, is added after it, 100001 in all.
    constexpr int kLength = 100000;
    for (bool closed : {false, true}) {
        std::vector<TradeNode> nodes;
        // Each node names the next one, which is not in the list yet; targets are plain keys here
        // and are only looked up once the check runs.
        for (int i = 0; i < kLength; ++i) nodes.push_back(node("n" + std::to_string(i), {"n" + std::to_string(i + 1)}));
        nodes.push_back(closed ? node("n" + std::to_string(kLength), {"n0"}) : node("n" + std::to_string(kLength), {}, true));
        const std::vector<Issue> issues = check_trade_network(nodes, {});
        if (!closed) {
            // The last node is an end node, so each node before it reaches one, and no route leads
            // back.
            EXPECT_TRUE(issues.empty());
            continue;
        }
        // One cycle and one unreachable node for each of the 100001 nodes make 100002, which is
        // kLength + 2. This has to be an ASSERT because the lines below index into the list.
        ASSERT_EQ(issues.size(), static_cast<std::size_t>(kLength + 2));
        // The search runs from n0 down to n100000, whose route meets n0 while it is still on the
        // path, so that last route is the one named.
        EXPECT_EQ(issues[0].message, "Trade route cycle detected involving \"N100000\" \u2192 \"N0\"");
        EXPECT_EQ(issues[1].message, "Trade node \"N0\" cannot reach any end node");
        EXPECT_EQ(issues.back().message, "Trade node \"N100000\" cannot reach any end node");
    }
}

// Forward breadth-first search from one node: the plain definition.
bool reaches_by_search(const std::vector<TradeNode>& nodes, const TradeNodeIndex& index, std::size_t start) {
    // Indexed by position in nodes, like the values of the index. The start is marked and queued
    // first, so an end node counts as reaching itself without following a route.
    std::vector<bool> seen(nodes.size(), false);
    std::vector<std::size_t> queue = {start};
    seen[start] = true;
    // The queue grows while it is walked, so the loop goes by position and reads the size anew
    // each time; an iterator could be invalidated by push_back.
    for (std::size_t at = 0; at < queue.size(); ++at) {
        if (nodes[queue[at]].end) return true;
        for (const gamedata::TradeRoute& route : nodes[queue[at]].outgoing) {
            auto target = index.find(route.target);
            // A target missing from the index is skipped, so an unknown node leads nowhere.
            // Marking a node when it is queued, not when it is taken, lets each enter once at
            // most, which ends the search on cycles too.
            if (target != index.end() && !seen[target->second]) seen[target->second] = true, queue.push_back(target->second);
        }
    }
    return false;
}

// Compares the check's answer for a whole network with a separate search from each node. The seed
// is fixed and the numbers are taken with % from the generator itself, whose sequence the standard
// defines, so the same 300 networks come up on each run and a failing round can be repeated.
TEST(TradeNodeCheck, reachability_equals_a_forward_search_on_random_networks) {
    std::mt19937 random(47);
    for (int round = 0; round < 300; ++round) {
        // From 1 to 40 nodes, so that there is always a k0 and the % size below never divides by
        // zero.
        const int size = 1 + static_cast<int>(random() % 40);
        // The most routes a node may have in this round, 0 to 3. Each node then draws its own
        // count from 0 up to it, so some rounds have no routes at all.
        const int routes = static_cast<int>(random() % 4);
        std::vector<TradeNode> nodes;
        for (int i = 0; i < size; ++i) {
            std::vector<std::string> targets;
            for (int r = static_cast<int>(random() % (routes + 1)); r > 0; --r)
                // Now and then a target that is no node.
                targets.push_back(random() % 10 == 0 ? "ghost" : "k" + std::to_string(random() % size));
            // About one node in eight is an end node, and it may have routes as well. Targets can
            // repeat or name the node itself, so double routes and self-loops occur too.
            nodes.push_back(node("k" + std::to_string(i), targets, random() % 8 == 0));
        }
        TradeNodeIndex index;
        // Maps each key to its position. The keys k0, k1 and so on are distinct; with a repeated
        // key emplace would keep the first position.
        for (std::size_t n = 0; n < nodes.size(); ++n) index.emplace(nodes[n].key, n);
        // The routes are first resolved from keys to positions with the same index the plain
        // search uses, so both sides agree on which targets exist.
        const std::vector<bool> reaches = can_reach_end_node(nodes, resolve_routes(nodes, index));
        for (std::size_t n = 0; n < nodes.size(); ++n)
            ASSERT_EQ(reaches[n], reaches_by_search(nodes, index, n)) << "round " << round << " node " << n;
    }
}

}  // namespace
}  // namespace rk::validation
