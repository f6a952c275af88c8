/*
 * Reports what is inconsistent in a trade network: findings on single nodes first, then at most
 * one route cycle, then the nodes from which no end node can be reached. Route targets are turned
 * from keys into list positions once by resolve_routes, and the later passes work on those
 * positions. The node list, its key index and the resolved routes must therefore describe the same
 * nodes in the same order. The searches keep their own stack or queue instead of recursing, so a
 * long chain of routes does not deepen the call stack.
 */
#include "trade_node_check.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace rk::validation {

namespace {

using gamedata::TradeNode;
using gamedata::TradeRoute;

// Local short name for the marker of a route whose target key is not in the index. It is the
// largest size_t, so it must be tested for before a target is used as a subscript.
constexpr std::size_t kNoNode = ResolvedRoutes::kNoNode;

// Takes the message by value and moves it on. The jump is made from the node's key, not from the
// displayed name, which localisation can change.
Issue node_issue(Severity severity, std::string message, const TradeNode& node) {
    return {severity, std::move(message), node_jump(node.key)};
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// `targets` holds the node's resolved routes.
void node_rules(const TradeNode& node, const std::size_t* targets, const gamefiles::LocMap& loc,
                std::vector<Issue>& out) {
    // Labels only for the nodes with a finding: most have none.
    std::optional<std::string> label;
    // The first call fills the label and later calls return the same string, so a node with
    // several findings is looked up once.
    auto name = [&]() -> const std::string& {
        if (!label) label = gamefiles::loc_or_humanized(loc, node.key);
        return *label;
    };
    // The rules below are independent of each other: a node without members that still has a
    // location gets both this warning and the error that follows.
    if (node.members.empty())
        out.push_back(node_issue(Severity::Warning, "Trade node " + quoted(name()) + " has no members", node));
    // A node without a location is passed over; only a location that is set can contradict the
    // member list.
    if (node.location && std::find(node.members.begin(), node.members.end(), *node.location) == node.members.end())
        out.push_back(node_issue(Severity::Error,
                                 "Trade node " + quoted(name()) + " collection province " +
                                     std::to_string(*node.location) + " is not one of its members",
                                 node));
    if (node.end && !node.outgoing.empty())
        out.push_back(node_issue(Severity::Warning,
                                 "End trade node " + quoted(name()) + " has " + std::to_string(node.outgoing.size()) +
                                     " outgoing route(s)",
                                 node));
    if (!node.end && node.outgoing.empty())
        out.push_back(node_issue(Severity::Error,
                                 "Trade node " + quoted(name()) + " is not an end node but has no outgoing routes",
                                 node));
    // The subscript r serves both lists, because resolve_routes writes one target per outgoing
    // route in the same order, unknown ones included.
    for (std::size_t r = 0; r < node.outgoing.size(); ++r) {
        const TradeRoute& route = node.outgoing[r];
        // An unknown target hides the empty path finding for the same route, so a route yields at
        // most one of the two.
        if (targets[r] == kNoNode) {
            out.push_back(node_issue(Severity::Error,
                                     "Trade node " + quoted(name()) + " has a route to unknown node " +
                                         quoted(route.target),
                                     node));
        } else if (route.path.empty()) {
            out.push_back(node_issue(Severity::Warning,
                                     "Route " + quoted(name()) + " \u2192 " +
                                         quoted(gamefiles::loc_or_humanized(loc, route.target)) + " has an empty path",
                                     node));
        }
    }
}

// Depth first from each unvisited node in list order, routes in file
// order, on a stack of its own; the first route that leads back onto the
// current path is the one reported.
std::optional<Issue> first_cycle(const std::vector<TradeNode>& nodes, const ResolvedRoutes& routes,
                                 const gamefiles::LocMap& loc) {
    // OnPath marks the nodes now on the stack. Finished nodes have had their routes searched
    // without meeting a cycle, so meeting one again by another way is no cycle: with A to B, A to
    // C and B to C, the second arrival at C is ignored.
    enum class State : std::uint8_t { Unvisited, OnPath, Finished };
    std::vector<State> state(nodes.size(), State::Unvisited);
    // Each entry is a node and the count of its routes already taken, which lets the search resume
    // where it left off after a deeper node is popped.
    std::vector<std::pair<std::size_t, std::size_t>> stack;
    for (std::size_t root = 0; root < nodes.size(); ++root) {
        if (state[root] != State::Unvisited) continue;
        state[root] = State::OnPath;
        stack.emplace_back(root, 0);
        while (!stack.empty()) {
            auto& [at, next] = stack.back();
            // The node's slice is used up. With first = {0, 2, 2}, node 0 finishes after two
            // routes and node 1, which has none, finishes at once.
            if (routes.first[at] + next == routes.first[at + 1]) {
                state[at] = State::Finished;
                stack.pop_back();
                continue;
            }
            // The count goes up before anything is pushed. emplace_back below can move the stack's
            // storage and leave at and next dangling, so neither may be used after it in this
            // round.
            const std::size_t target = routes.target[routes.first[at] + next++];
            if (target == kNoNode) continue;
            // A route from a node to itself also lands here, since the node is on the path while
            // its own routes are read.
            if (state[target] == State::OnPath) {
                // One cycle is enough to show: the rest of the network is
                // not searched further.
                return node_issue(Severity::Error,
                                  "Trade route cycle detected involving " +
                                      quoted(gamefiles::loc_or_humanized(loc, nodes[at].key)) + " \u2192 " +
                                      quoted(gamefiles::loc_or_humanized(loc, nodes[target].key)),
                                  nodes[at]);
            }
            if (state[target] == State::Unvisited) {
                state[target] = State::OnPath;
                stack.emplace_back(target, 0);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

ResolvedRoutes resolve_routes(const std::vector<TradeNode>& nodes, const TradeNodeIndex& index) {
    ResolvedRoutes routes;
    routes.first.reserve(nodes.size() + 1);
    for (const TradeNode& node : nodes) {
        // Where this node's targets start. A node without routes gets the same start as the node
        // after it, which makes its slice empty.
        routes.first.push_back(routes.target.size());
        for (const TradeRoute& route : node.outgoing) {
            auto found = index.find(route.target);
            routes.target.push_back(found == index.end() ? kNoNode : found->second);
        }
    }
    // The closing entry gives the last node an end, so that first[n + 1] is valid for every node;
    // an empty node list yields first = {0}.
    routes.first.push_back(routes.target.size());
    return routes;
}

std::vector<bool> can_reach_end_node(const std::vector<TradeNode>& nodes, const ResolvedRoutes& routes) {
    // Routes turned round: for each node, the nodes with a route into it.
    std::vector<std::size_t> first(nodes.size() + 1, 0);
    // Counts go one place to the right so that the running sum below turns them into starts. For
    // three nodes with routes 0 to 1 and 2 to 1, first becomes {0, 0, 2, 0} and then {0, 0, 2, 2}:
    // node 1 owns from[0] and from[1].
    for (std::size_t target : routes.target)
        if (target != kNoNode) ++first[target + 1];
    for (std::size_t n = 0; n < nodes.size(); ++n) first[n + 1] += first[n];
    std::vector<std::size_t> from(first.back());
    // A moving write position per node, kept apart because first is still needed as the slice
    // bounds in the search below.
    std::vector<std::size_t> fill(first.begin(), first.end() - 1);
    for (std::size_t n = 0; n < nodes.size(); ++n)
        for (std::size_t k = routes.first[n]; k < routes.first[n + 1]; ++k)
            if (routes.target[k] != kNoNode) from[fill[routes.target[k]]++] = n;

    std::vector<bool> reaches(nodes.size(), false);
    std::vector<std::size_t> queue;
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (nodes[n].end) reaches[n] = true, queue.push_back(n);
    // The queue grows while it is walked, so the loop goes by subscript and copies the node out. A
    // node is marked when it is queued, which keeps it from being queued twice and ends the walk
    // on cycles.
    for (std::size_t at = 0; at < queue.size(); ++at) {
        const std::size_t node = queue[at];
        for (std::size_t k = first[node]; k < first[node + 1]; ++k)
            if (!reaches[from[k]]) reaches[from[k]] = true, queue.push_back(from[k]);
    }
    return reaches;
}

std::vector<Issue> check_trade_network(const std::vector<TradeNode>& nodes, const gamefiles::LocMap& loc) {
    TradeNodeIndex index;
    index.reserve(nodes.size());
    // emplace keeps the first node of a repeated key, so routes to that key lead to the earlier
    // one. The index holds views of the keys, and nodes must outlive it.
    for (std::size_t n = 0; n < nodes.size(); ++n) index.emplace(nodes[n].key, n);

    const ResolvedRoutes routes = resolve_routes(nodes, index);

    std::vector<Issue> issues;
    // For a node without routes the pointer may stand one past the last target; node_rules reads
    // none then.
    for (std::size_t n = 0; n < nodes.size(); ++n) node_rules(nodes[n], routes.target.data() + routes.first[n], loc, issues);
    if (std::optional<Issue> cycle = first_cycle(nodes, routes, loc)) issues.push_back(std::move(*cycle));
    const std::vector<bool> reaches = can_reach_end_node(nodes, routes);
    // A node that is no end node and has no routes is reported here as well as by node_rules.
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        if (nodes[n].end || reaches[n]) continue;
        issues.push_back(node_issue(Severity::Error,
                                    "Trade node " + quoted(gamefiles::loc_or_humanized(loc, nodes[n].key)) +
                                        " cannot reach any end node",
                                    nodes[n]));
    }
    return issues;
}

std::vector<Issue> validate_trade_nodes(const gamefiles::GameContext& context, const gamefiles::LocMap& loc,
                                        const gamefiles::GameDate&) {
    return check_trade_network(gamedata::parse_trade_nodes(context), loc);
}

}  // namespace rk::validation
