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

// The node a route leads to, or nothing when its target is no node key.
const std::size_t* route_target(const TradeNodeIndex& index, const TradeRoute& route) {
    auto found = index.find(route.target);
    return found == index.end() ? nullptr : &found->second;
}

Issue node_issue(Severity severity, std::string message, const TradeNode& node) {
    return {severity, std::move(message), node_jump(node.key)};
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

void node_rules(const TradeNode& node, const TradeNodeIndex& index, const gamefiles::LocMap& loc,
                std::vector<Issue>& out) {
    // Labels only for the nodes with a finding: most have none.
    std::string label;
    auto name = [&]() -> const std::string& {
        if (label.empty()) label = gamefiles::loc_or_humanized(loc, node.key);
        return label;
    };
    if (node.members.empty())
        out.push_back(node_issue(Severity::Warning, "Trade node " + quoted(name()) + " has no members", node));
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
    for (const TradeRoute& route : node.outgoing) {
        if (!route_target(index, route)) {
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
std::optional<Issue> first_cycle(const std::vector<TradeNode>& nodes, const TradeNodeIndex& index,
                                 const gamefiles::LocMap& loc) {
    enum class State : std::uint8_t { Unvisited, OnPath, Finished };
    std::vector<State> state(nodes.size(), State::Unvisited);
    std::vector<std::pair<std::size_t, std::size_t>> stack;
    for (std::size_t root = 0; root < nodes.size(); ++root) {
        if (state[root] != State::Unvisited) continue;
        state[root] = State::OnPath;
        stack.emplace_back(root, 0);
        while (!stack.empty()) {
            auto& [at, next] = stack.back();
            const std::vector<TradeRoute>& routes = nodes[at].outgoing;
            if (next == routes.size()) {
                state[at] = State::Finished;
                stack.pop_back();
                continue;
            }
            const TradeRoute& route = routes[next++];
            const std::size_t* target = route_target(index, route);
            if (!target) continue;
            if (state[*target] == State::OnPath) {
                // One cycle is enough to show: the rest of the network is
                // not searched further.
                return node_issue(Severity::Error,
                                  "Trade route cycle detected involving " +
                                      quoted(gamefiles::loc_or_humanized(loc, nodes[at].key)) + " \u2192 " +
                                      quoted(gamefiles::loc_or_humanized(loc, nodes[*target].key)),
                                  nodes[at]);
            }
            if (state[*target] == State::Unvisited) {
                state[*target] = State::OnPath;
                stack.emplace_back(*target, 0);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<bool> can_reach_end_node(const std::vector<TradeNode>& nodes, const TradeNodeIndex& index) {
    // Routes turned round: for each node, the nodes with a route into it.
    std::vector<std::size_t> first(nodes.size() + 1, 0);
    std::vector<std::size_t> from;
    for (const TradeNode& node : nodes)
        for (const TradeRoute& route : node.outgoing)
            if (const std::size_t* target = route_target(index, route)) ++first[*target + 1];
    for (std::size_t n = 0; n < nodes.size(); ++n) first[n + 1] += first[n];
    from.resize(first.back());
    std::vector<std::size_t> fill(first.begin(), first.end() - 1);
    for (std::size_t n = 0; n < nodes.size(); ++n)
        for (const TradeRoute& route : nodes[n].outgoing)
            if (const std::size_t* target = route_target(index, route)) from[fill[*target]++] = n;

    std::vector<bool> reaches(nodes.size(), false);
    std::vector<std::size_t> queue;
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (nodes[n].end) reaches[n] = true, queue.push_back(n);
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
    for (std::size_t n = 0; n < nodes.size(); ++n) index.emplace(nodes[n].key, n);

    std::vector<Issue> issues;
    for (const TradeNode& node : nodes) node_rules(node, index, loc, issues);
    if (std::optional<Issue> cycle = first_cycle(nodes, index, loc)) issues.push_back(std::move(*cycle));
    const std::vector<bool> reaches = can_reach_end_node(nodes, index);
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
