// Tests of saving carved provinces through save_project: the edits of
// add_province_scaffold, two carvings kept apart by `reserved`, write the
// bitmap, the definition rows, max_provinces, the area, the history files and
// the localisation together, and a save with a failing step writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "map/src/bmp_writer.hpp"
#include "map_save_fixture.hpp"

namespace rk::map {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSaveDefinitions = "province;red;green;blue;x;x\n1;200;0;0;Red;x\n2;0;0;200;Blue;x\n";
constexpr std::string_view kAreas = "red_area = { 1 }\nblue_area = { 2 }\n";

class ProvinceScaffoldSave : public test::MapSaveTest {
protected:
    // The two provinces of red_with_blue_corner, 1 red in red_area with a
    // history and 2 blue in blue_area.
    std::vector<std::uint8_t> make_game() {
        std::vector<std::uint8_t> rgb = red_with_blue_corner();
        make_installation("game");
        write_file("game/map/provinces.bmp", test::bmp_rgb(4, 2, rgb, 24));
        write_file("game/map/definition.csv", std::string(kSaveDefinitions));
        write_file("game/map/area.txt", std::string(kAreas));
        write_file("game/map/default.map", "max_provinces = 3\n");
        write_file("game/history/provinces/1 - Red.txt", "culture = swedish\nreligion = catholic\n");
        return rgb;
    }

    Json carve(const Json& pixels, const char* name, const Json& reserved) {
        Json args = {{"installPath", (root() / "game").string()}, {"pixels", pixels}, {"name", name},
                     {"sourceId", 1}};
        if (!reserved.is_null()) args["reserved"] = reserved;
        Result<Json> carved = call("add_province_scaffold", args);
        EXPECT_TRUE(carved) << carved.error();
        return carved ? *carved : Json();
    }
};

TEST_F(ProvinceScaffoldSave, two_carvings_are_saved_with_distinct_ids_and_colours) {
    std::vector<std::uint8_t> rgb = make_game();
    const Json first = carve({0, 1}, "Nordmark", nullptr);
    const Json pending = Json::array({{{"id", first["id"]}, {"color", first["color"]}}});
    const Json second = carve(Json::array({4}), "  Holm!  ", pending);
    ASSERT_EQ(first["id"], 3);
    ASSERT_EQ(second["id"], 4);
    ASSERT_NE(first["color"], second["color"]);

    Json edits = first["edits"];
    for (const Json& edit : second["edits"]) edits.push_back(edit);
    Result<Json> changed = save(edits);
    ASSERT_TRUE(changed) << changed.error();
    EXPECT_EQ(*changed, Json::parse(R"(["map/provinces.bmp", "map/definition.csv", "map/default.map",
        "map/area.txt", "history/provinces/3 - Nordmark.txt", "history/provinces/4 - Holm.txt",
        "localisation/replace/zz_rktoolkit_l_english.yml"])"));

    for (auto [pixel, carving] : {std::pair{0, &first}, std::pair{1, &first}, std::pair{4, &second}})
        for (int channel = 0; channel < 3; ++channel) rgb[pixel * 3 + channel] = (*carving)["color"][channel];
    EXPECT_EQ(saved("map/provinces.bmp"), encode_bmp24(rgb.data(), 4, 2));
    const auto row = [](const Json& carved, const char* name) {
        return carved["id"].dump() + ";" + carved["color"][0].dump() + ";" + carved["color"][1].dump() + ";" +
               carved["color"][2].dump() + ";" + name + ";x\n";
    };
    EXPECT_EQ(saved("map/definition.csv"), std::string(kSaveDefinitions) + row(first, "Nordmark") + row(second, "Holm"));
    EXPECT_EQ(saved("map/default.map"), "max_provinces = 5\n");
    EXPECT_EQ(saved("map/area.txt"), "red_area = { 1 3 4 }\nblue_area = { 2 }\n");
    EXPECT_EQ(saved("history/provinces/3 - Nordmark.txt"),
              "# Nordmark - added by RK Diverar\nculture = swedish\nreligion = catholic\n");
    EXPECT_EQ(saved("history/provinces/4 - Holm.txt"),
              "# Holm! - added by RK Diverar\nculture = swedish\nreligion = catholic\n");
    const std::string loc = saved("localisation/replace/zz_rktoolkit_l_english.yml");
    EXPECT_NE(loc.find(" PROV3:0 \"Nordmark\"\n"), std::string::npos) << loc;
    EXPECT_NE(loc.find(" PROV4:0 \"Holm!\"\n"), std::string::npos) << loc;
}

TEST_F(ProvinceScaffoldSave, a_failing_step_writes_nothing) {
    struct Case {
        std::string bitmap;
        Json extra;
        std::string error;
    };
    const Json failing_op = {{"op", "dissolve"}, {"from", {200, 0, 0}}, {"into", Json::array()}};
    const Json dissolve = {{"kind", "provinceBmp"}, {"file", "map/provinces.bmp"}, {"ops", Json::array({failing_op})}};
    const std::vector<Case> cases = {
        {"BM", nullptr, "map/provinces.bmp: Failed to decode provinces.bmp: "},
        {"", dissolve, "map/provinces.bmp: dissolve needs at least one target province"},
    };
    for (const Case& c : cases) {
        make_game();
        if (!c.bitmap.empty()) write_file("game/map/provinces.bmp", c.bitmap);
        Json edits = carve({0, 1}, "Nordmark", nullptr)["edits"];
        if (!c.extra.is_null()) edits.push_back(c.extra);
        Result<Json> changed = save(edits);
        ASSERT_FALSE(changed) << c.error;
        EXPECT_TRUE(changed.error().starts_with(c.error)) << changed.error();
        EXPECT_FALSE(fs::exists(root() / "proj"));
    }
}

}  // namespace
}  // namespace rk::map
