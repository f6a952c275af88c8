// Tests of saving "provinceBmp" edits through save_project: the rewriter the
// map's command registration installs writes the painted bitmap, several
// edits of one file give the bytes of one rewrite after another, and a
// failing operation writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "map/src/bmp_writer.hpp"
#include "map/src/province_bitmap_ops.hpp"
#include "map_save_fixture.hpp"

namespace rk::map {
namespace {

namespace fs = std::filesystem;

// Sends JSON edit lists through the save of the fixture and compares the saved bitmap byte for
// byte with one worked out beside it. Each test first lays out a game installation with make_game,
// then wraps operations in edits with bmp_edit, then saves. The expected bytes come from
// encode_bmp24 or from apply_bmp_ops called directly, so a fault in how the save groups or orders
// edits shows up against the plain rewriter.
const Json kRed = {200, 0, 0};
const Json kBlue = {0, 0, 200};

class ProvinceBitmapSave : public test::MapSaveTest {
protected:
    // An installation whose 4 × 2 bitmap is red, with blue at (3, 1).
    std::vector<std::uint8_t> make_game() {
        // Top row first, three bytes per pixel; the blue pixel at (3, 1) is index 1 * 4 + 3 = 7.
        // The returned copy lets a test change the same pixels and encode what it expects.
        std::vector<std::uint8_t> rgb = red_with_blue_corner();
        make_installation("game");
        // Stored as 32-bit, so a save that only copied the file would not match the 24-bit bytes
        // expected later.
        write_file("game/map/provinces.bmp", test::bmp_rgb(4, 2, rgb, 32));
        return rgb;
    }

    std::string saved_bitmap() { return saved("map/provinces.bmp"); }
};

// `ops` must be a JSON array even for a single operation, since it is decoded as a list.
Json bmp_edit(Json ops) { return {{"kind", "provinceBmp"}, {"file", "map/provinces.bmp"}, {"ops", std::move(ops)}}; }

TEST_F(ProvinceBitmapSave, a_painted_bitmap_is_saved_as_a_24_bit_bmp) {
    std::vector<std::uint8_t> rgb = make_game();
    // The bitmap has 8 pixels, so 99 lies outside it; the save still succeeds and only pixels 0
    // and 5 change.
    const Json paint = {{"op", "paint"}, {"pixels", {0, 5, 99}}, {"color", kBlue}};
    auto saved = save(Json::array({bmp_edit(Json::array({paint}))}));
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(*saved, Json::array({"map/provinces.bmp"}));
    // From red (200, 0, 0) to blue (0, 0, 200) only the first and third byte differ, as green is 0
    // in both.
    for (std::size_t p : {0, 5}) rgb[p * 3] = 0, rgb[p * 3 + 2] = 200;
    EXPECT_EQ(saved_bitmap(), encode_bmp24(rgb.data(), 4, 2));
}

TEST_F(ProvinceBitmapSave, edits_of_one_file_give_the_bytes_of_one_rewrite_after_another) {
    make_game();
    const Json paint = {{"op", "paint"}, {"pixels", {1, 2}}, {"color", {0, 90, 0}}};
    // Green exists as a province colour only because the paint before it put it on pixels 1 and 2,
    // so the result depends on the order of the edits.
    const Json dissolve = {{"op", "dissolve"}, {"from", kRed}, {"into", {kBlue, {0, 90, 0}}}};
    const Json repaint = {{"op", "paint"}, {"pixels", Json::array({6})}, {"color", kRed}};
    const Json create = {{"kind", "createFile"}, {"file", "common/other.txt"}, {"text", "x"}};
    // The createFile edit splits the bitmap edits into a run of two and a single one, so the last
    // must build on the result of the first two and not on the game's file.
    const Json list = Json::array({bmp_edit(Json::array({paint})), bmp_edit(Json::array({dissolve})), create,
                                   bmp_edit(Json::array({repaint}))});
    auto saved = save(list);
    ASSERT_TRUE(saved) << saved.error();

    // The reference run starts from the installation's own bitmap, the same bytes the save began
    // with.
    std::ifstream in(root() / "game" / "map" / "provinces.bmp", std::ios::binary);
    Result<std::string> bytes = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const Json& op : {paint, dissolve, repaint}) {
        // One call per operation, each fed with the output of the one before.
        bytes = apply_bmp_ops(*bytes, core::decode_arg<std::vector<edits::BmpOp>>(Json::array({op})).value());
        ASSERT_TRUE(bytes) << bytes.error();
    }
    EXPECT_EQ(saved_bitmap(), *bytes);
}

TEST_F(ProvinceBitmapSave, a_failing_operation_writes_nothing) {
    make_game();
    const Json create = {{"kind", "createFile"}, {"file", "common/other.txt"}, {"text", "x"}};
    const Json paint = {{"op", "paint"}, {"pixels", Json::array({0})}, {"color", kBlue}};
    const Json dissolve = {{"op", "dissolve"}, {"from", kRed}, {"into", Json::array()}};
    // The two valid edits stand before the failing one, so writing as the list is walked would
    // leave files behind.
    const Json list = Json::array({create, bmp_edit(Json::array({paint})), bmp_edit(Json::array({dissolve}))});
    auto saved = save(list);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "map/provinces.bmp: dissolve needs at least one target province");
    // The project folder itself must not appear, which covers both the new text file and the
    // bitmap.
    EXPECT_FALSE(fs::exists(root() / "proj"));
}

}  // namespace
}  // namespace rk::map
