// common/tradenodes: the trade nodes, each a tile of the province grid with
// its members, its location, its colour and the routes that carry trade to
// the nodes downstream (east to west). A route is drawn through four to
// eight control points from its node's location to its target's, half of
// them bending towards the sea, and its path lists the provinces under the
// line, the sea ones where it crosses the sea. One node in five has no
// colour. A later file of the game redraws one node, and the mod's own file
// carves two nodes out of another node's eastern provinces and redefines
// that node without them. A file of nodes drafted for a later patch, not
// yet wired into the network, holds one fault of each kind the trade-node
// check finds.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "planted_faults.hpp"
#include "gamefiles/src/localisation.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

constexpr int kNodeColumns = 12, kNodeRows = 10;

struct Node {
    int tile_x = 0, tile_y = 0;
    std::vector<std::uint32_t> members;
    std::string key;
    std::uint32_t location = 0;
};

// The land member nearest to the middle of the members, as the game puts a
// node's trade centre in its heart; a node of sea alone takes a sea province.
std::uint32_t central_member(const World& world, const std::vector<std::uint32_t>& members) {
    double mx = 0, my = 0;
    for (std::uint32_t id : members) mx += world.provinces[id - 1].seed_x, my += world.provinces[id - 1].seed_y;
    mx /= static_cast<double>(members.size()), my /= static_cast<double>(members.size());
    std::uint32_t best = 0;
    double best_d = 0;
    bool best_land = false;
    for (std::uint32_t id : members) {
        const Province& p = world.provinces[id - 1];
        const double dx = p.seed_x - mx, dy = p.seed_y - my, d = dx * dx + dy * dy;
        if (best == 0 || (!p.sea && !best_land) || (!p.sea == best_land && d < best_d))
            best = id, best_d = d, best_land = !p.sea;
    }
    return best;
}

// Where a node's routes may lead, in tiles, and how likely each one is:
// always to the next tile west and its two neighbours, often further.
struct Link {
    int dx, dy;
    double chance;
};
constexpr Link kLinks[] = {{-1, 0, 1.0},  {-1, -1, 1.0}, {-1, 1, 1.0},  {-2, 0, 0.8}, {-2, -1, 0.6},
                           {-2, 1, 0.6},  {-1, -2, 0.5}, {-1, 2, 0.5},  {-3, 0, 0.4}};

// A point on the map image, y from the top.
struct Point {
    double x, y;
};

class RouteMaker {
public:
    RouteMaker(const World& world, const ProvinceRaster& raster, std::uint64_t seed)
        : world_(world), raster_(raster), random_{seed} {
        for (const Province& p : world.provinces)
            if (p.sea) seas_.push_back(Point{p.seed_x, p.seed_y});
    }

    // Whether the node trades along the link; drawn here too, so that the
    // nodes' own draws do not hang on their routes.
    bool takes(const Link& link) { return random_.chance(link.chance); }

    // One outgoing block from the node to the target node.
    std::string route(const Node& from, const Node& to) {
        const std::vector<Point> points = control_points(province(from.location), province(to.location));
        const std::vector<std::uint32_t> path = provinces_under(points, from.location, to.location);
        // Most files quote the target; some hand-edited ones do not.
        const std::string name = random_.chance(0.8) ? "\"" + to.key + "\"" : to.key;
        std::string t = "\toutgoing = {\n\t\tname = " + name + "\n\t\tpath = {\n" + id_lines(path, "\t\t\t") +
                        "\t\t}\n\t\tcontrol = {\n\t\t\t";
        // The file counts y from the map's bottom edge.
        for (std::size_t i = 0; i < points.size(); ++i)
            t += (i ? " " : "") + std::to_string(points[i].x) + " " +
                 std::to_string(world_.scale.map_height - points[i].y);
        return t + "\n\t\t}\n\t}\n";
    }

private:
    const Province& province(std::uint32_t id) const { return world_.provinces[id - 1]; }

    // From one province's centre to the other's, bowed to one side, the
    // inner points jittered and, on a sea route, moved onto a nearby sea
    // province's centre. Whole or half pixels, inside the map.
    std::vector<Point> control_points(const Province& from, const Province& to) {
        const Point a{from.seed_x, from.seed_y}, b{to.seed_x, to.seed_y};
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double cell_w = static_cast<double>(world_.scale.map_width) / world_.scale.grid_columns;
        const double length = std::sqrt(ex * ex + ey * ey);
        // Longer routes take more points; the inner ones stray less than a
        // step between them.
        const int n = std::clamp(static_cast<int>(length / 250) + random_.between(3, 5), 4, 8);
        const double step = length / (n - 1);
        const double bow = (random_.unit() - 0.5) * 0.4;
        const bool by_sea = random_.chance(0.5);
        std::vector<Point> points;
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / (n - 1);
            const double side = bow * 4 * t * (1 - t);
            Point p{a.x + ex * t - ey * side, a.y + ey * t + ex * side};
            if (i > 0 && i + 1 < n) {
                const double jitter = std::min(cell_w, step) * 0.5;
                p.x += (random_.unit() - 0.5) * jitter;
                p.y += (random_.unit() - 0.5) * jitter;
                if (by_sea) p = nearest_sea(p, std::min(2 * cell_w, step), points.back());
            }
            p.x = std::clamp(std::round(p.x * 2) / 2, 0.0, world_.scale.map_width - 1.0);
            p.y = std::clamp(std::round(p.y * 2) / 2, 0.0, world_.scale.map_height - 1.0);
            points.push_back(p);
        }
        return points;
    }

    // The centre of the sea province nearest to p when one lies within the
    // radius and is not where the route already stands; else p.
    Point nearest_sea(Point p, double radius, Point previous) const {
        Point best = p;
        double best_d = radius * radius;
        for (const Point& sea : seas_) {
            const double dx = sea.x - p.x, dy = sea.y - p.y;
            const double d = dx * dx + dy * dy;
            if (d < best_d && (sea.x != previous.x || sea.y != previous.y)) best_d = d, best = sea;
        }
        return best;
    }

    // The provinces under the straight lines between the points, each once
    // in the order first met, without the two nodes' locations.
    std::vector<std::uint32_t> provinces_under(const std::vector<Point>& points, std::uint32_t from,
                                               std::uint32_t to) const {
        const int w = world_.scale.map_width, h = world_.scale.map_height;
        std::vector<std::uint32_t> path;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Point a = points[i], b = points[i + 1];
            const double ex = b.x - a.x, ey = b.y - a.y;
            const int steps = std::max(1, static_cast<int>(std::ceil(std::sqrt(ex * ex + ey * ey))));
            for (int s = 0; s <= steps; ++s) {
                const double f = static_cast<double>(s) / steps;
                const int x = std::clamp(static_cast<int>(a.x + ex * f), 0, w - 1);
                const int y = std::clamp(static_cast<int>(a.y + ey * f), 0, h - 1);
                const std::uint32_t id = raster_[static_cast<std::size_t>(y) * w + x] + 1;
                if (id != from && id != to && std::find(path.begin(), path.end(), id) == path.end())
                    path.push_back(id);
            }
        }
        return path;
    }

    const World& world_;
    const ProvinceRaster& raster_;
    Random random_;
    std::vector<Point> seas_;
};

std::string node_text(const Node& node, const std::string& routes, Random& random) {
    std::string t = node.key + " = {\n\tlocation = " + std::to_string(node.location) + "\n" + routes;
    if (routes.empty()) t += "\tend = yes\n";
    // Most nodes have their map colour; the rest take their key colour.
    if (random.chance(0.8)) t += color_line(random, "\t");
    if (random.chance(0.3)) t += "\tinland = yes\n";
    return t + "\tmembers = {\n" + id_lines(node.members, "\t\t") + "\t}\n}\n\n";
}

// The drafted nodes, none with members yet: a harbour whose collection
// province lies outside it, an end node that still trades on, two nodes
// trading into each other, an inland node with no route at all and a strait
// with a route to a node never written and one without a path.
void write_draft_nodes(std::uint32_t province, const OutputTree& game, PlantedFaults& faults) {
    const std::string id = std::to_string(province);
    game.write("common/tradenodes/02_tradenodes_drafts.txt",
               "# Nodes drafted for the next patch, not yet wired in\n"
               "draft_harbour = {\n\tlocation = " + id + "\n\tend = yes\n\tmembers = {\n\t}\n}\n\n"
               "draft_lagoon = {\n\tend = yes\n\toutgoing = {\n\t\tname = \"draft_harbour\"\n\t\tpath = { " + id +
                   " }\n\t}\n\tmembers = {\n\t}\n}\n\n"
               "draft_ring_east = {\n\toutgoing = {\n\t\tname = \"draft_ring_west\"\n\t\tpath = { " + id +
                   " }\n\t}\n\tmembers = {\n\t}\n}\n\n"
               "draft_ring_west = {\n\toutgoing = {\n\t\tname = \"draft_ring_east\"\n\t\tpath = { " + id +
                   " }\n\t}\n\tmembers = {\n\t}\n}\n\n"
               "draft_inland = {\n\tmembers = {\n\t}\n}\n\n"
               "draft_strait = {\n\toutgoing = {\n\t\tname = \"draft_open_sea\"\n\t\tpath = { " + id +
                   " }\n\t}\n\toutgoing = {\n\t\tname = \"draft_harbour\"\n\t\tpath = {\n\t\t}\n\t}\n"
                   "\tmembers = {\n\t}\n}\n");
    auto fault = [&](const char* severity, const std::string& message) {
        faults.add("both", "trade_nodes", severity, message);
    };
    for (const char* key : {"draft_harbour", "draft_lagoon", "draft_ring_east", "draft_ring_west", "draft_inland",
                            "draft_strait"})
        fault("warning", "Trade node \"" + rk::gamefiles::humanize_key(key) + "\" has no members");
    fault("error", "Trade node \"Draft Harbour\" collection province " + id + " is not one of its members");
    fault("warning", "End trade node \"Draft Lagoon\" has 1 outgoing route(s)");
    fault("error", "Trade node \"Draft Inland\" is not an end node but has no outgoing routes");
    fault("error", "Trade node \"Draft Strait\" has a route to unknown node \"draft_open_sea\"");
    fault("warning", "Route \"Draft Strait\" \u2192 \"Draft Harbour\" has an empty path");
    // The rest of the network has no cycle, so the search closes this one
    // first, from the node met first.
    fault("error", "Trade route cycle detected involving \"Draft Ring West\" \u2192 \"Draft Ring East\"");
    for (const char* key : {"draft_ring_east", "draft_ring_west", "draft_inland"})
        fault("error", "Trade node \"" + rk::gamefiles::humanize_key(key) + "\" cannot reach any end node");
}

}  // namespace

void write_trade_nodes(const World& world, const ProvinceRaster& raster, const OutputTree& game,
                       const OutputTree& mod, PlantedFaults& faults) {
    Random random{world.seed ^ 0x54524144ull};
    RouteMaker routes{world, raster, world.seed ^ 0x524F5554ull};
    std::map<std::pair<int, int>, Node> by_tile;
    for (const Province& p : world.provinces) {
        const std::pair tile{column_of(world, p) / kNodeColumns, row_of(world, p) / kNodeRows};
        Node& node = by_tile[tile];
        node.tile_x = tile.first;
        node.tile_y = tile.second;
        node.members.push_back(p.id);
    }
    std::vector<Node> nodes;
    for (auto& [tile, node] : by_tile) nodes.push_back(std::move(node));
    const std::vector<std::string> keys = make_keys(random, static_cast<int>(nodes.size()), "");
    std::map<std::pair<int, int>, std::size_t> node_of_tile;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        nodes[n].key = keys[n];
        nodes[n].location = central_member(world, nodes[n].members);
        node_of_tile[{nodes[n].tile_x, nodes[n].tile_y}] = n;
    }

    std::vector<std::string> outgoing(nodes.size());
    std::string t = "# Trade nodes, upstream to downstream\n";
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        for (const Link& link : kLinks) {
            auto next = node_of_tile.find({nodes[n].tile_x + link.dx, nodes[n].tile_y + link.dy});
            if (next == node_of_tile.end() || !routes.takes(link)) continue;
            outgoing[n] += routes.route(nodes[n], nodes[next->second]);
        }
        t += node_text(nodes[n], outgoing[n], random);
    }
    game.write("common/tradenodes/00_tradenodes.txt", t);

    // A later file redraws one node: its colour drawn again and one route,
    // drawn anew, to the first node it led to; the rest of the first
    // definition is gone.
    const Node& redrawn = nodes[nodes.size() / 3];
    std::string first_route;
    for (const Link& link : kLinks) {
        auto next = node_of_tile.find({redrawn.tile_x + link.dx, redrawn.tile_y + link.dy});
        if (next == node_of_tile.end()) continue;
        first_route = routes.route(redrawn, nodes[next->second]);
        break;
    }
    game.write("common/tradenodes/01_tradenodes_revised.txt",
               "# " + redrawn.key + " redrawn after the harbour moved\n" + node_text(redrawn, first_route, random));
    write_draft_nodes(nodes.front().location, game, faults);

    // The mod: the two eastern column pairs of one node's tile become nodes
    // of their own, each trading into what is left of it.
    const std::size_t donor_at = nodes.size() / 2;
    Node donor = nodes[donor_at];
    Node carved[2];
    const std::vector<std::string> mod_keys = make_keys(random, 2, "_staple");
    donor.members.clear();
    for (std::uint32_t id : nodes[donor_at].members) {
        const int column = column_of(world, world.provinces[id - 1]) % kNodeColumns;
        (column >= 10 ? carved[1] : column >= 8 ? carved[0] : donor).members.push_back(id);
    }
    if (!donor.members.empty() && std::find(donor.members.begin(), donor.members.end(), donor.location) == donor.members.end())
        donor.location = central_member(world, donor.members);
    std::string m = "# Two staple markets carved out of " + donor.key + "\n" + node_text(donor, outgoing[donor_at], random);
    for (int c = 0; c < 2; ++c) {
        if (carved[c].members.empty() || donor.members.empty()) continue;
        carved[c].key = mod_keys[c];
        carved[c].location = central_member(world, carved[c].members);
        m += node_text(carved[c], routes.route(carved[c], donor), random);
    }
    mod.write("common/tradenodes/zz_mod_tradenodes.txt", m);
}

}  // namespace gen_install
