// Tests of the trade network: names, image coordinates and incoming routes,
// the bitmap header's size, and the JSON.
#include "trade/src/trade_network.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/province_map.hpp"
#include "map/tests/test_bitmaps.hpp"

namespace rk::trade {
namespace {

using gamefiles::test::GameTree;

// Checks the trade network from the inside out: nodes built in memory go through
// assemble_trade_network or trade_network_json, then the bitmap header that supplies the map size
// is read, and last load_trade_network joins both from disk. The node helpers leave derived fields
// such as name, control and incoming for the assembly to fill. Disk tests write their files into a
// GameTree and open it as a game context.
TradeNode node(std::string key, std::vector<TradeRoute> routes) {
    TradeNode n;
    n.key = std::move(key);
    n.outgoing = std::move(routes);
    return n;
}

// Leaves control empty; the tests keep the index equal to the route's position in its node.
TradeRoute route(std::uint64_t index, std::string target, std::vector<Point> control_file = {}) {
    TradeRoute r;
    r.index = index;
    r.target = std::move(target);
    r.control_file = std::move(control_file);
    return r;
}

// Joins source and route index, as in "a#2", so one vector comparison checks both fields and the
// order.
std::vector<std::string> incoming_of(const TradeNode& n) {
    std::vector<std::string> out;
    for (const IncomingRoute& r : n.incoming) out.push_back(r.from + "#" + std::to_string(r.outgoing_index));
    return out;
}

// Node a has two routes to b, so b lists a twice, before c: sources come in node order, then in
// route order. A route back to its own node counts, which gives a#1 on a. The target "nowhere"
// matches no node, so its route appears in no incoming list.
TEST(assemble_trade_network, incoming_routes_follow_node_and_route_order) {
    std::vector<TradeNode> nodes;
    nodes.push_back(node("a", {route(0, "b"), route(1, "a"), route(2, "b"), route(3, "nowhere"), route(4, "")}));
    nodes.push_back(node("b", {route(0, "a")}));
    nodes.push_back(node("c", {route(0, "b")}));
    nodes.push_back(node("", {}));
    const TradeNetwork network = assemble_trade_network(std::move(nodes), {}, 10, 20);
    EXPECT_EQ(incoming_of(network.nodes[0]), (std::vector<std::string>{"a#1", "b#0"}));
    EXPECT_EQ(incoming_of(network.nodes[1]), (std::vector<std::string>{"a#0", "a#2", "c#0"}));
    EXPECT_TRUE(network.nodes[2].incoming.empty());
    EXPECT_TRUE(network.nodes[3].incoming.empty());
}

// y becomes map height minus y: 2048 - 500 = 1548, 2048 - 2047.75 = 0.25 and 2048 - 3000 = -952,
// so points off the map are not clamped. The fractions are exact in binary, which is why plain
// equality works here.
TEST(assemble_trade_network, control_points_flip_y_unrounded_and_names_fall_back_to_the_key) {
    std::vector<TradeNode> nodes;
    nodes.push_back(node("north_sea", {route(0, "x", {{3000, 500}, {1.25, 2047.75}, {-4, 3000}})}));
    gamefiles::LocMap loc;
    const TradeNetwork network = assemble_trade_network(std::move(nodes), loc, 5632, 2048);
    EXPECT_EQ(network.nodes[0].name, "North Sea");
    EXPECT_EQ(network.nodes[0].outgoing[0].control, (std::vector<Point>{{3000, 1548}, {1.25, 0.25}, {-4, -952}}));
    EXPECT_EQ(network.nodes[0].outgoing[0].control_file,
              (std::vector<Point>{{3000, 500}, {1.25, 2047.75}, {-4, 3000}}));
}

// JSON has no NaN or infinity, hence the nulls. The bare node shows that an unset colour or
// location is written as null and an empty list as [], with no key left out.
TEST(trade_network_json, keys_come_in_record_order_and_a_non_finite_number_is_null) {
    TradeNode n = node("a", {route(0, "b", {{NAN, INFINITY}})});
    n.name = "A";
    n.color = gamefiles::Rgb{1, 2, 3};
    n.location = 7;
    n.members = {7, 8};
    n.source_file = "common/tradenodes/00_a.txt";
    n.outgoing[0].path = {3};
    n.outgoing[0].control = {{NAN, -1.5}};
    n.incoming = {{"b", 2}};
    n.raw_extra = {"k"};
    TradeNode bare = node("b", {});
    const TradeNetwork network{5632, 2048, {n, bare}};
    EXPECT_EQ(trade_network_json(network).text,
              R"({"map_width":5632,"map_height":2048,"nodes":[)"
              R"({"key":"a","name":"A","color":[1,2,3],"location":7,"inland":false,"end":false,"members":[7,8],)"
              R"("source_file":"common/tradenodes/00_a.txt","outgoing":[{"index":0,"target":"b","path":[3],)"
              R"("control":[[null,-1.5]],"control_file":[[null,null]]}],"incoming":[{"from":"b","outgoing_index":2}],)"
              R"("raw_extra":["k"]},)"
              R"({"key":"b","name":"","color":null,"location":null,"inland":false,"end":false,"members":[],)"
              R"("source_file":"","outgoing":[],"incoming":[],"raw_extra":[]}]})");
}

// A 1-bit BMP of the size with every pixel 0: a whole file the BMP reader
// takes, at the least bytes.
std::string blank_bmp(std::int32_t width, std::int32_t height) {
    // Widening to 64 bits before negating keeps even the least 32-bit height from overflowing. For
    // 4x4, each one-bit row pads to 4 bytes, so 16 bytes of pixels follow 62 bytes of headers, 78
    // in all.
    const std::size_t rows = map::test::bmp_stride(static_cast<std::uint32_t>(width), 1) *
                             static_cast<std::size_t>(height < 0 ? -std::int64_t{height} : height);
    std::string bytes = map::test::bmp_headers(width, height, 1, 2, rows);
    bytes.resize(bytes.size() + rows, '\0');
    return bytes;
}

// Takes the bytes by value, so each case patches its own copy. In a BMP, offset 10 holds the pixel
// offset and offset 22 the height.
std::string with_le32(std::string bytes, std::size_t at, std::uint32_t value) {
    map::test::put_le(bytes, at, value, 4);
    return bytes;
}

// A negative height means rows stored top-down, so -2048 must answer 2048. The cut at 62 bytes
// keeps the headers whole and drops the pixels: the file's length is checked although only the
// size is wanted. 0x80000000 reads as -2147483648, which has no positive counterpart in 32 signed
// bits and must be refused.
TEST(read_province_bitmap_header, gives_the_size_from_the_header_checked_as_the_map_checks_it) {
    const std::string failed = "Failed to load map/provinces.bmp: ";
    const struct {
        const char* name;
        // nullopt writes no file at all, which must answer differently from a file without bytes.
        std::optional<std::string> bitmap;
        std::string answer;
    } cases[] = {
        {"bottom-up", blank_bmp(64, 2048), "64x2048"},
        {"top-down", blank_bmp(64, -2048), "64x2048"},
        {"header and no pixels", blank_bmp(4, 4).substr(0, 62),
         failed + "BMP pixel data is truncated: 4 rows of 4 bytes from offset 62 need 78 bytes, the file has 62"},
        {"missing", std::nullopt, "File not found: map/provinces.bmp"},
        {"empty", std::string(), failed + "not a BMP file"},
        {"10 bytes", blank_bmp(4, 4).substr(0, 10), failed + "the BMP file header is truncated (10 bytes)"},
        {"a PNG", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, '\0'), failed + "not a BMP file"},
        {"lower-case magic", "bm" + blank_bmp(4, 4).substr(2), failed + "not a BMP file"},
        {"the least height", with_le32(blank_bmp(4, 4), 22, 0x80000000u),
         failed + "the BMP size 4x-2147483648 has no pixels"},
        {"pixels at offset 0", with_le32(blank_bmp(4, 4), 10, 0),
         failed + "the BMP pixel offset 0 lies inside the headers, which end at 54"},
    };
    for (const auto& c : cases) {
        GameTree t;
        if (c.bitmap) t.write("game/map/provinces.bmp", *c.bitmap);
        const Result<map::BmpHeader> size = map::read_province_bitmap_header(t.open(false));
        const std::string answer =
            size ? std::to_string(size->width) + "x" + std::to_string(size->height) : size.error();
        EXPECT_EQ(answer, c.answer) << c.name;
    }
}

// The two layers differ in size, and the mod's width differs from its height, so a wrong layer or
// swapped sides would show. An unreadable mod bitmap gives its own error and does not fall back to
// the base game's.
TEST(read_province_bitmap_header, the_mod_bitmap_comes_first_and_an_unopenable_one_says_why) {
    GameTree t;
    t.write("game/map/provinces.bmp", blank_bmp(10, 10));
    t.write("mod/map/provinces.bmp", blank_bmp(20, 30));
    const Result<map::BmpHeader> size = map::read_province_bitmap_header(t.open(true));
    ASSERT_TRUE(size.ok()) << size.error();
    EXPECT_EQ(size->width, 20u);
    EXPECT_EQ(size->height, 30u);
    t.unreadable("mod/map/provinces.bmp");
    const Result<map::BmpHeader> refused = map::read_province_bitmap_header(t.open(true));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "Failed to read map/provinces.bmp: Permission denied");
}

// The context is opened before the bitmap exists and used again afterwards, so the second call
// must look at the disk anew instead of repeating the first failure. x = 3000 passes unchanged
// although the map is only 8 wide.
TEST(load_trade_network, answers_the_network_or_the_header_error) {
    GameTree t;
    t.write("game/common/tradenodes/00_a.txt",
            "a = { location = 1 outgoing = { name = b control = { 3000 500 } } }\nb = { location = 2 }");
    const gamefiles::GameContext context = t.open(false);
    const Result<TradeNetwork> missing = load_trade_network(context, {});
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "File not found: map/provinces.bmp");
    t.write("game/map/provinces.bmp", blank_bmp(8, 2048));
    const Result<TradeNetwork> network = load_trade_network(context, {});
    ASSERT_TRUE(network.ok()) << network.error();
    EXPECT_EQ(network->map_width, 8u);
    EXPECT_EQ(network->map_height, 2048u);
    ASSERT_EQ(network->nodes.size(), 2u);
    EXPECT_EQ(network->nodes[0].outgoing[0].control, (std::vector<Point>{{3000, 1548}}));
    EXPECT_EQ(incoming_of(network->nodes[1]), (std::vector<std::string>{"a#0"}));
}

}  // namespace
}  // namespace rk::trade
