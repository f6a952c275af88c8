// common/tradenodes/00_tradenodes.txt: the trade nodes, each a tile of the
// province grid with its members, its location, its colour and the links
// that carry trade to the next nodes downstream (east to west); one node in
// five has no colour.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "world.hpp"

namespace gen_install {

namespace {

constexpr int kNodeColumns = 12, kNodeRows = 10;

struct Node {
    int tile_x = 0, tile_y = 0;
    std::vector<std::uint32_t> members;
};

}  // namespace

void write_trade_nodes(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x54524144ull};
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
    std::map<std::pair<int, int>, std::string> key_of_tile;
    for (std::size_t n = 0; n < nodes.size(); ++n) key_of_tile[{nodes[n].tile_x, nodes[n].tile_y}] = keys[n];

    std::string t = "# Trade nodes, upstream to downstream\n";
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const Node& node = nodes[n];
        t += keys[n] + " = {\n\tlocation = " + std::to_string(node.members[node.members.size() / 2]) + "\n";
        // Trade flows west and, now and then, to the row above or below.
        int links = 0;
        for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{-1, 1}, std::pair{-1, -1}}) {
            auto next = key_of_tile.find({node.tile_x + dx, node.tile_y + dy});
            if (next == key_of_tile.end() || (dy != 0 && !random.chance(0.3))) continue;
            ++links;
            t += "\toutgoing = {\n\t\tname = \"" + next->second + "\"\n\t\tpath = {\n\t\t\t" +
                 std::to_string(node.members.front()) + " " + std::to_string(node.members.back()) +
                 "\n\t\t}\n\t\tcontrol = {\n\t\t\t" + std::to_string(random.below(5000)) + ".0 " +
                 std::to_string(random.below(2000)) + ".0\n\t\t}\n\t}\n";
        }
        if (links == 0) t += "\tend = yes\n";
        // Most nodes have their map colour; the rest take their key colour.
        if (random.chance(0.8)) t += color_line(random, "\t");
        if (random.chance(0.3)) t += "\tinland = yes\n";
        t += "\tmembers = {\n" + id_lines(node.members, "\t\t") + "\t}\n";
        t += "}\n\n";
    }
    game.write("common/tradenodes/00_tradenodes.txt", t);
}

}  // namespace gen_install
