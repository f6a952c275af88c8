// Tests of saving carved provinces through save_project: the edits of
// add_province_scaffold, two carvings kept apart by `reserved`, write the
// bitmap, the definition rows, max_provinces, the area, the history files and
// the localisation together, a save with a failing step writes nothing,
// carvings planned apart cannot be saved with one id, and a name stays text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "map/src/bmp_writer.hpp"
#include "map_save_fixture.hpp"

namespace rk::map {
namespace {

namespace fs = std::filesystem;

// Ids 1 and 2 are taken, so the first carving must get id 3. The tests also use this text as the
// unchanged beginning of the saved table.
constexpr std::string_view kSaveDefinitions = "province;red;green;blue;x;x\n1;200;0;0;Red;x\n2;0;0;200;Blue;x\n";
constexpr std::string_view kAreas = "red_area = { 1 }\nblue_area = { 2 }\n";

// The tests share state only through the files under root(). make_game writes the installation,
// carve plans edits without writing, save applies them to the project folder "proj", and saved
// reads a project file back. make_game therefore has to run before carve.
class ProvinceScaffoldSave : public test::MapSaveTest {
protected:
    // The two provinces of red_with_blue_corner, 1 red in red_area with a
    // history and 2 blue in blue_area.
    std::vector<std::uint8_t> make_game() {
        // The pixels are handed back so that a test can paint the expected carvings into them and
        // compare the whole saved bitmap.
        std::vector<std::uint8_t> rgb = red_with_blue_corner();
        make_installation("game");
        write_file("game/map/provinces.bmp", test::bmp_rgb(4, 2, rgb, 24));
        write_file("game/map/definition.csv", std::string(kSaveDefinitions));
        write_file("game/map/area.txt", std::string(kAreas));
        // The bound equals the first new id, 3, so the very first carving already needs it raised
        // to 4.
        write_file("game/map/default.map", "max_provinces = 3\n");
        write_file("game/history/provinces/1 - Red.txt", "culture = swedish\nreligion = catholic\n");
        return rgb;
    }

    // `through_project`: planned against the saved project, as the editor of
    // that project plans it.
    Json carve(const Json& pixels, const char* name, const Json& reserved, bool through_project = false) {
        // The source is province 1 throughout, so new provinces join red_area and copy the culture
        // and religion of Red's history.
        Json args = {{"installPath", (root() / "game").string()}, {"pixels", pixels}, {"name", name},
                     {"sourceId", 1}};
        // Null leaves the argument out altogether, so the call also runs without a list of pending
        // carvings.
        if (!reserved.is_null()) args["reserved"] = reserved;
        if (through_project) args["modPath"] = (root() / "proj").string();
        Result<Json> carved = call("add_province_scaffold", args);
        // An ASSERT macro cannot be used in a function that returns a value. A failed call is
        // recorded here, and the test goes on with a null Json.
        EXPECT_TRUE(carved) << carved.error();
        return carved ? *carved : Json();
    }

    // Every file of the project and its bytes.
    std::map<std::string, std::string> project_files() {
        std::map<std::string, std::string> files;
        // The iterator throws when the folder does not exist, so this may be called only after a
        // save that succeeded.
        for (const auto& entry : fs::recursive_directory_iterator(root() / "proj"))
            if (entry.is_regular_file()) {
                const std::string rel = fs::relative(entry.path(), root() / "proj").string();
                files[rel] = saved(rel);
            }
        return files;
    }
};

TEST_F(ProvinceScaffoldSave, two_carvings_are_saved_with_distinct_ids_and_colours) {
    std::vector<std::uint8_t> rgb = make_game();
    const Json first = carve({0, 1}, "Nordmark", nullptr);
    // This tells the second call which id and colour are spoken for. Nothing is saved yet, so
    // without it the second plan would choose id 3 and the same colour again.
    const Json pending = Json::array({{{"id", first["id"]}, {"color", first["color"]}}});
    // The name shows up in two forms below: trimmed to "Holm!" in the history comment and the
    // localisation, and reduced to "Holm" in the file name and the definition row.
    const Json second = carve(Json::array({4}), "  Holm!  ", pending);
    ASSERT_EQ(first["id"], 3);
    ASSERT_EQ(second["id"], 4);
    ASSERT_NE(first["color"], second["color"]);

    // Both plans go into one save, with two sets of edits for the bitmap, the definition table,
    // default.map, area.txt and the localisation.
    Json edits = first["edits"];
    for (const Json& edit : second["edits"]) edits.push_back(edit);
    Result<Json> changed = save(edits);
    ASSERT_TRUE(changed) << changed.error();
    // A file touched by both carvings is listed once.
    EXPECT_EQ(*changed, Json::parse(R"(["map/provinces.bmp", "map/definition.csv", "map/default.map",
        "map/area.txt", "history/provinces/3 - Nordmark.txt", "history/provinces/4 - Holm.txt",
        "localisation/replace/zz_rktoolkit_l_english.yml"])"));

    // A pixel index counts three bytes, so pixel 4 covers bytes 12 to 14 of the buffer.
    for (auto [pixel, carving] : {std::pair{0, &first}, std::pair{1, &first}, std::pair{4, &second}})
        for (int channel = 0; channel < 3; ++channel) rgb[pixel * 3 + channel] = (*carving)["color"][channel];
    EXPECT_EQ(saved("map/provinces.bmp"), encode_bmp24(rgb.data(), 4, 2));
    const auto row = [](const Json& carved, const char* name) {
        return carved["id"].dump() + ";" + carved["color"][0].dump() + ";" + carved["color"][1].dump() + ";" +
               carved["color"][2].dump() + ";" + name + ";x\n";
    };
    EXPECT_EQ(saved("map/definition.csv"), std::string(kSaveDefinitions) + row(first, "Nordmark") + row(second, "Holm"));
    // The first plan asks for 4 and the second for 5, one above the new id each time. The value
    // for the higher id has to be the one that remains.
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
        // Only the beginning of the message is compared, because the decoder's own text follows in
        // the first case.
        std::string error;
    };
    // A dissolve without target provinces is well formed as an edit and fails only when it is
    // applied.
    const Json failing_op = {{"op", "dissolve"}, {"from", {200, 0, 0}}, {"into", Json::array()}};
    const Json dissolve = {{"kind", "provinceBmp"}, {"file", "map/provinces.bmp"}, {"ops", Json::array({failing_op})}};
    const std::vector<Case> cases = {
        {"BM", nullptr, "map/provinces.bmp: Failed to decode provinces.bmp: "},
        {"", dissolve, "map/provinces.bmp: dissolve needs at least one target province"},
    };
    for (const Case& c : cases) {
        // Writing the game again puts back the valid bitmap that the previous case replaced with
        // "BM".
        make_game();
        // The bitmap is broken before the carving, which still has to succeed: planning does not
        // decode the picture, so the fault comes to light in the save.
        if (!c.bitmap.empty()) write_file("game/map/provinces.bmp", c.bitmap);
        Json edits = carve({0, 1}, "Nordmark", nullptr)["edits"];
        // The failing edit stands behind a complete, valid carving, so the check below also shows
        // that none of those earlier edits reached the disk.
        if (!c.extra.is_null()) edits.push_back(c.extra);
        Result<Json> changed = save(edits);
        ASSERT_FALSE(changed) << c.error;
        EXPECT_TRUE(changed.error().starts_with(c.error)) << changed.error();
        // The project folder itself must not appear, which rules out a partly written save.
        EXPECT_FALSE(fs::exists(root() / "proj"));
    }
}

TEST_F(ProvinceScaffoldSave, carvings_planned_before_either_save_cannot_both_take_one_id) {
    make_game();
    // Planned against the same files, neither knowing of the other.
    const Json first = carve({0, 1}, "Nordmark", nullptr);
    const Json second = carve(Json::array({4}), "Holm", nullptr);
    ASSERT_EQ(first["id"], 3);
    ASSERT_EQ(second["id"], 3);
    ASSERT_EQ(first["color"], second["color"]);
    // The same text is expected twice: when both rows arrive in one save, and when the first row
    // is already in the project's table.
    const std::string clash =
        "map/definition.csv: New province 3 (Holm) clashes with province 3 (Nordmark): its id is taken; carve the "
        "new province again";

    Json both = first["edits"];
    for (const Json& edit : second["edits"]) both.push_back(edit);
    Result<Json> together = save(both);
    ASSERT_FALSE(together);
    EXPECT_EQ(together.error(), clash);
    EXPECT_FALSE(fs::exists(root() / "proj"));

    Result<Json> saved_first = save(first["edits"]);
    ASSERT_TRUE(saved_first) << saved_first.error();
    // A byte copy of the project before the refused save, to show afterwards that the save changed
    // no file and added none.
    const std::map<std::string, std::string> after_first = project_files();
    Result<Json> late = save(second["edits"]);
    ASSERT_FALSE(late);
    EXPECT_EQ(late.error(), clash);
    EXPECT_EQ(project_files(), after_first);

    // Planned again, it takes the next id and colour and saves.
    const Json again = carve(Json::array({4}), "Holm", nullptr, true);
    // Planning with the project's path reads the saved table, where id 3 now exists. Planning
    // against the game alone would give 3 again.
    ASSERT_EQ(again["id"], 4);
    ASSERT_NE(again["color"], first["color"]);
    Result<Json> saved_again = save(again["edits"]);
    ASSERT_TRUE(saved_again) << saved_again.error();
    const std::string definitions = saved("map/definition.csv");
    // The row of the first carving must directly follow the original table, and the row for 4 must
    // begin a line of its own.
    EXPECT_TRUE(definitions.starts_with(std::string(kSaveDefinitions) + "3;")) << definitions;
    EXPECT_NE(definitions.find("\n4;"), std::string::npos) << definitions;
    EXPECT_EQ(saved("map/area.txt"), "red_area = { 1 3 4 }\nblue_area = { 2 }\n");
}

TEST_F(ProvinceScaffoldSave, a_name_stays_text_on_one_line_in_every_saved_file) {
    make_game();
    // Called directly, because carve() expects success. The character position in the message
    // counts from 1: the four letters of "Holm" come before the line break at 5.
    Result<Json> refused = call("add_province_scaffold", {{"installPath", (root() / "game").string()},
                                                          {"pixels", Json::array({0})},
                                                          {"name", "Holm\nowner = EVIL"},
                                                          {"sourceId", 1}});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(),
              "The new province's name holds a line break at character 5; a name must be plain text on one line");

    const Json quoted = carve(Json::array({0}), "Holm \"the Old\"", nullptr);
    const Json pending = Json::array({{{"id", quoted["id"]}, {"color", quoted["color"]}}});
    // The literal is split before the "d" because a hex escape would otherwise take it in as a
    // further hex digit. The bytes are UTF-8.
    const Json polish = carve(Json::array({1}), "\xC5\x81\xC3\xB3" "d\xC5\xBA", pending);
    Json edits = quoted["edits"];
    for (const Json& edit : polish["edits"]) edits.push_back(edit);
    Result<Json> changed = save(edits);
    ASSERT_TRUE(changed) << changed.error();

    // The double quotes vanish from the file name and stay in the comment line.
    EXPECT_EQ(saved("history/provinces/3 - Holm the Old.txt"),
              "# Holm \"the Old\" - added by RK Diverar\nculture = swedish\nreligion = catholic\n");
    // Latin-1 bytes: "?" for the letters Latin-1 lacks.
    EXPECT_EQ(saved("history/provinces/4 - d.txt"),
              "# ?\xF3" "d? - added by RK Diverar\nculture = swedish\nreligion = catholic\n");
    const std::string loc = saved("localisation/replace/zz_rktoolkit_l_english.yml");
    // In the localisation the quotes become single ones, since the value itself stands between
    // double quotes.
    EXPECT_NE(loc.find("\n PROV3:0 \"Holm 'the Old'\"\n"), std::string::npos) << loc;
    // Here the name keeps its UTF-8 bytes, including the letters that turned into "?" in the
    // history file.
    EXPECT_NE(loc.find("\n PROV4:0 \"\xC5\x81\xC3\xB3" "d\xC5\xBA\"\n"), std::string::npos) << loc;
    // One line break before the first entry, one between the two and one at the end. A break
    // leaking in from a name would raise the count.
    EXPECT_EQ(std::count(loc.begin(), loc.end(), '\n'), 3) << loc;
}

}  // namespace
}  // namespace rk::map
