// Tests of the map command rows: their argument errors, the steps of
// get_mode_data with the user's culture colours, the history answers' default
// date, the adjacency writer they install, and whole answers on testdata
// (icons included).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/src/command_table.hpp"
#include "edits/src/apply_edits.hpp"
#include "gamedata/src/key_color.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/commands.hpp"
#include "map/src/image_codec.hpp"
#include "map/src/save_rewriters.hpp"
#include "projects/src/preferences.hpp"
#include "projects/tests/user_folders_fixture.hpp"
#include "headered_answer.hpp"
#include "test_dds.hpp"
#include "test_bitmaps.hpp"
#include "core/tests/no_app.hpp"

namespace rk::map {
namespace {

using gamefiles::test::testdata_root;


// The answer of one call, or "ERROR " and its text.
Result<core::Answer> run(const char* name, const Json& args) {
    // The table is built anew for each call, so no row or state of the table carries over from one
    // call to the next. What persists between calls is on disk or in the environment, such as the
    // settings store.
    core::CommandTable table;
    // The third argument is where culture colours come from. Passing the real settings function
    // lets the tests below write an override through projects and see it in the answer.
    register_map_commands(table, {}, projects::list_culture_color_overrides);
    return core::test::run_row(table, name, args);
}

std::string error_of(const char* name, const Json& args) {
    Result<core::Answer> answer = run(name, args);
    // A success becomes the text "(no error)", so a case that unexpectedly works fails with a
    // readable comparison instead of asking a successful result for its error.
    return answer ? std::string("(no error)") : answer.error();
}

// A mode-data answer taken apart: the header and the u16 values.
struct DecodedModeData {
    Json header;
    // For categorical and gradient modes the position is the province id, running from 0 to maxId,
    // so values[3] belongs to province 3. In the categorical answers the number is a position in
    // the header's groups.
    std::vector<std::uint16_t> values;
};

// Runs get_mode_data, splits the bytes into JSON header and payload, and turns the payload into
// numbers. A malformed answer comes back as a failure with its own text, so callers check the
// result once and see whether the command or the format was at fault.
Result<DecodedModeData> mode_data_answer(const Json& args) {
    Result<core::Answer> answer = run("get_mode_data", args);
    if (!answer) return answer.failure();
    // get_if gives null when the answer holds another alternative, which lets a plain JSON answer
    // be reported as a failure instead of throwing.
    const auto* binary = std::get_if<core::BinaryResponse>(&*answer);
    if (!binary) return fail("not a binary answer");
    const std::vector<std::uint8_t>& bytes = binary->bytes();
    Result<test::HeaderedAnswer> parts = test::split_headered(bytes);
    if (!parts) return parts.failure();
    // The loop below reads bytes in pairs. With an odd payload its last step would read one byte
    // past the end, so this check has to come first.
    if ((bytes.size() - parts->payload_start) % 2 != 0) return fail("bad length");
    DecodedModeData out{Json::parse(parts->header), {}};
    // The low byte comes first: the bytes 0x34 0x12 become 0x34 | 0x12 << 8, which is 0x1234. The
    // shift binds tighter than the or, and both bytes are widened to int before it, so nothing is
    // lost.
    for (std::size_t at = parts->payload_start; at < bytes.size(); at += 2)
        out.values.push_back(static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8));
    // Ids start at 0, so a maxId of 9 needs ten values. Raster answers are exempt, and the test on
    // kind comes first so that maxId is not read from their header.
    if (out.header["kind"] != "raster" && out.values.size() != out.header["maxId"].get<std::size_t>() + 1)
        return fail("values do not cover 0..maxId");
    return out;
}

std::string install() { return (testdata_root() / "install").string(); }

// The colour a culture group shows when the user has set no override, in the form the header uses:
// the key's computed colour unpacked to red, green and blue.
Json key_rgb(std::string_view key) { return gamedata::unpack_rgb(gamedata::key_color(key)); }

// The largest 16-bit value, used in expected lists for a province that belongs to no group. It
// can't be mistaken for a group position as long as there are at most 65535 groups, numbered 0 to
// 65534.
constexpr std::uint16_t X = 65535;

// Adds nothing to the base fixture; it exists so that the tests below run under the suite name
// MapCommands.
class MapCommands : public projects::UserFoldersTest {};

// Several rows are wrong in more than one way on purpose, and the expected text shows which check
// runs first. Reordering the checks inside a command changes the message and fails here, even if
// every single check still works.
TEST_F(MapCommands, argument_errors_name_the_failing_step) {
    struct Case {
        const char* command;
        Json args;
        std::string error;
    };
    // A path under the test's own folder that the test never creates, so the lookup fails the same
    // way on any machine.
    const std::string missing = (root() / "missing").string();
    // For get_mode_data the order is base game, mod project, date, then mode: the first row has
    // three bad arguments and reports the game, and "1444.x" with mode "foo" reports the date. A
    // date given as an empty string is an error and not the same as leaving the date out. For
    // get_country_flag, "SW" fails as a tag, while "NOR" passes that check and fails later because
    // its file is absent.
    const std::vector<Case> cases = {
        {"get_mode_data", {{"installPath", missing}, {"mode", "foo"}, {"date", "bad"}},
         "Base game not found: " + missing},
        {"get_mode_data", {{"installPath", install()}, {"modPath", missing}, {"mode", "culture"}},
         "Mod project not found: " + missing},
        {"get_mode_data", {{"installPath", install()}, {"mode", "foo"}, {"date", "1444.x"}}, "Invalid date: 1444.x"},
        {"get_mode_data", {{"installPath", install()}, {"mode", "foo"}}, "Unknown map mode: foo"},
        {"get_mode_data", {{"installPath", install()}},
         "invalid args `mode` for command `get_mode_data`: command get_mode_data missing required key mode"},
        {"render_map_mode", {{"installPath", install()}, {"mode", "political"}, {"date", "x"}}, "Invalid date: x"},
        {"render_map_mode", {{"installPath", install()}},
         "invalid args `mode` for command `render_map_mode`: command render_map_mode missing required key mode"},
        {"get_province_ids", {{"installPath", missing}}, "Base game not found: " + missing},
        {"get_province_political", {{"installPath", missing}, {"date", "bad"}}, "Base game not found: " + missing},
        {"get_province_political", {{"installPath", install()}, {"modPath", missing}},
         "Mod project not found: " + missing},
        {"get_province_political", {{"installPath", install()}, {"date", "1444.x"}}, "Invalid date: 1444.x"},
        {"get_province_political", {{"installPath", install()}, {"date", ""}}, "Invalid date: "},
        {"get_province_shadowed_keys", {{"installPath", missing}, {"date", "bad"}}, "Base game not found: " + missing},
        {"get_province_shadowed_keys", {{"installPath", install()}, {"modPath", missing}},
         "Mod project not found: " + missing},
        {"get_province_shadowed_keys", {{"installPath", install()}, {"date", "1520.1"}}, "Invalid date: 1520.1"},
        {"get_country_flag", {{"installPath", missing}, {"tag", "SW"}}, "Base game not found: " + missing},
        {"get_country_flag", {{"installPath", install()}, {"tag", "SW"}}, "Invalid country tag: SW"},
        {"get_country_flag", {{"installPath", install()}, {"tag", "NOR"}}, "File not found: gfx/flags/NOR.tga"},
        {"get_country_flag", {{"installPath", install()}},
         "invalid args `tag` for command `get_country_flag`: command get_country_flag missing required key tag"},
        {"convert_flag", {{"path", missing + ".png"}},
         "Failed to read image " + missing + ".png: No such file or directory"},
        {"get_adjacencies", {{"installPath", missing}}, "Base game not found: " + missing},
        {"get_adjacencies", {{"installPath", install()}, {"modPath", missing}}, "Mod project not found: " + missing},
        {"validate_adjacencies", {{"installPath", missing}, {"rows", Json::array()}}, "Base game not found: " + missing},
        {"validate_adjacencies", {{"installPath", install()}},
         "invalid args `rows` for command `validate_adjacencies`: command validate_adjacencies missing required key rows"},
        {"validate_adjacencies",
         {{"installPath", install()},
          {"rows", Json::parse(R"([{"from":1,"to":2,"kind":"sea","through":7,"startX":-1,"startY":-1,"stopX":-1,"stopY":-1}])")}},
         "invalid args `rows` for command `validate_adjacencies`: missing field `comment`"},
        {"add_province_scaffold",
         {{"installPath", missing}, {"pixels", Json::array()}, {"name", ""}, {"sourceId", 1}},
         "Base game not found: " + missing},
        {"add_province_scaffold", {{"installPath", install()}, {"pixels", Json::array({1})}, {"name", "N"}},
         "invalid args `sourceId` for command `add_province_scaffold`: command add_province_scaffold missing required "
         "key sourceId"},
        {"add_province_scaffold",
         {{"installPath", install()}, {"pixels", Json::array({1})}, {"name", "N"}, {"sourceId", 1},
          {"reserved", Json::parse(R"([{"id": 5}])")}},
         "invalid args `reserved` for command `add_province_scaffold`: missing field `color`"},
    };
    // The loop uses EXPECT, so one wrong message doesn't hide the rest. The command and its
    // arguments are printed because many rows share the same expected text.
    for (const Case& c : cases) EXPECT_EQ(error_of(c.command, c.args), c.error) << c.command << " " << c.args.dump();
}

TEST_F(MapCommands, every_listed_mode_has_mode_data_of_its_kind) {
    // The modes come from the command itself and not from a list kept here, so a mode added to the
    // table without data behind it makes this test fail.
    Result<core::Answer> modes = run("list_map_modes", Json::object());
    ASSERT_TRUE(modes.ok()) << modes.error();
    const Json& list = std::get<Json>(*modes);
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(list.empty());
    for (const Json& mode : list) {
        const std::string id = mode["id"];
        Result<DecodedModeData> data = mode_data_answer({{"installPath", install()}, {"mode", id}});
        ASSERT_TRUE(data.ok()) << id << ": " << data.error();
        // Three modes answer rasters, development answers a gradient, and the rest must be
        // categorical. A new mode of another kind needs an entry in this rule. Note that
        // "province_colors" is a raster here although the mode table does not mark it view-only.
        const bool raster = id == "province_colors" || id == "heightmap" || id == "terrain";
        EXPECT_EQ(data->header["kind"], raster ? "raster" : id == "development" ? "gradient" : "categorical") << id;
    }
}

TEST_F(MapCommands, culture_answer_on_testdata) {
    Result<DecodedModeData> data = mode_data_answer({{"installPath", install()}, {"mode", "culture"}});
    ASSERT_TRUE(data.ok()) << data.error();
    // The position in groups matters, because the values refer to it: 0 is swedish, 1 sami, 2
    // danish and 3 finnish. No override is set in this test, so the colours are the computed key
    // colours.
    const Json expected = {
        {"kind", "categorical"},
        {"groups",
         {{{"key", "swedish"}, {"label", "Swedish"}, {"color", key_rgb("swedish")}},
          {{"key", "sami"}, {"label", "Sami"}, {"color", key_rgb("sami")}},
          {{"key", "danish"}, {"label", "Danish"}, {"color", key_rgb("danish")}},
          {{"key", "finnish"}, {"label", "Finnish"}, {"color", key_rgb("finnish")}}}},
        {"maxId", 9},
        {"valueScale", nullptr},
        {"stripes", Json::array()}};
    EXPECT_EQ(data->header, expected) << data->header.dump();
    // Read by province id: 3 is swedish, 4 sami, 5 danish and 6 finnish. Ids 0, 1, 2, 7, 8 and 9
    // have no culture group. Id 0 has a slot as well, which keeps position and id equal.
    EXPECT_EQ(data->values, (std::vector<std::uint16_t>{X, X, X, 0, 1, 2, 3, X, X, X}));
}

TEST_F(MapCommands, culture_colours_come_from_the_settings_of_the_mod) {
    // A tree with a single province and a single culture, so the answer has one group and
    // groups[0] below can only be swedish.
    gamefiles::test::GameTree tree;
    tree.write("game/map/definition.csv", "province;r;g;b;x;x\n1;1;1;1;A;x\n");
    tree.write("game/history/provinces/1 - A.txt", "culture = swedish");
    const std::string mod = tree.path("mod");
    // The same culture gets two different colours, one stored without a mod and one for this mod's
    // path. If the command ignored modPath, or passed on the wrong one, one of the two cases below
    // would show the other's colour.
    ASSERT_TRUE(projects::set_culture_color_override(std::nullopt, "swedish", gamefiles::Rgb{1, 2, 3}));
    ASSERT_TRUE(projects::set_culture_color_override(mod, "swedish", gamefiles::Rgb{4, 5, 6}));
    struct Case {
        Json mod_path;
        Json color;
    };
    // A null modPath must select the colour stored without a mod, 1, 2, 3. With the mod's path the
    // mod's own 4, 5, 6 wins, although the other setting is still stored.
    for (const Case& c : {Case{nullptr, {1, 2, 3}}, Case{mod, {4, 5, 6}}}) {
        Result<DecodedModeData> data =
            mode_data_answer({{"installPath", tree.path("game")}, {"modPath", c.mod_path}, {"mode", "culture"}});
        ASSERT_TRUE(data.ok()) << data.error();
        EXPECT_EQ(data->header["groups"][0]["color"], c.color) << c.mod_path;
    }
}

TEST_F(MapCommands, only_culture_reads_the_settings_store) {
    // A data folder that is a file: the settings store cannot be opened.
    const std::string broken = write_file("not-a-folder", "").string();
    // The data folder now points at a plain file, so creating a directory below it fails whenever
    // the settings store is opened. This has to happen before the first command runs.
    set_env("XDG_DATA_HOME", broken.c_str());
    // The game folder is left without map/definition.csv, so a command that gets past the settings
    // still fails, but with a different message. The two messages tell how far each mode got.
    gamefiles::test::GameTree tree;
    const Json culture = {{"installPath", tree.path("game")}, {"mode", "culture"}};
    // rfind with start position 0 can match only at the very beginning, so this is a "starts with"
    // test. The rest of the message is left open because it depends on the path and the system.
    EXPECT_EQ(error_of("get_mode_data", culture).rfind("Failed to create app data directory: ", 0), 0u)
        << error_of("get_mode_data", culture);
    // Political mode gets as far as the province definitions and fails there, with the same broken
    // data folder still set. That shows it never needed the settings store.
    EXPECT_EQ(error_of("get_mode_data", {{"installPath", tree.path("game")}, {"mode", "political"}}),
              "map/definition.csv contained no province definitions");
}

// Without a date both answer at the default view date (no bookmarks here:
// 1444.11.11).
TEST_F(MapCommands, history_answers_without_a_date_take_the_default_view_date) {
    gamefiles::test::GameTree tree;
    tree.write("game/map/definition.csv", "1;1;1;1;A;x\n");
    // The two dated blocks lie on either side of the default's boundary: 1444.11.11 is the default
    // day itself and 1444.11.12 the day after. A default off by one day in either direction
    // changes the answers.
    tree.write("game/history/provinces/1 - A.txt",
               "owner = SWE 1444.11.11 = { controller = DAN } 1444.11.12 = { owner = NOR }");
    struct Case {
        const char* command;
        Json args;
        Json expected;
    };
    const std::string game = tree.path("game");
    // A block dated on the view date already counts. At the default date the controller is DAN and
    // the owner still SWE, so only "controller" is shadowed. One day later the owner becomes NOR
    // while the controller stays DAN, so both keys are shadowed. The base values are null, and not
    // 0, because the history never sets them.
    const std::vector<Case> cases = {
        {"get_province_shadowed_keys", {{"installPath", game}}, {{"1", {"controller"}}}},
        {"get_province_shadowed_keys", {{"installPath", game}, {"date", "1444.11.12"}}, {{"1", {"controller", "owner"}}}},
        {"get_province_political", {{"installPath", game}}, Json::parse(R"([{"id":1,"file":"history/provinces/1 - A.txt",
            "owner":"SWE","controller":"DAN","cores":[],"water":false,"wasteland":false,"base_tax":null,
            "base_production":null,"base_manpower":null}])")},
        {"get_province_political", {{"installPath", game}, {"modPath", nullptr}, {"date", "1444.11.12"}},
         Json::parse(R"([{"id":1,"file":"history/provinces/1 - A.txt","owner":"NOR","controller":"DAN","cores":[],
            "water":false,"wasteland":false,"base_tax":null,"base_production":null,"base_manpower":null}])")},
    };
    // Each command appears once without a date and once with the next day, so a command that
    // ignored its date argument would give the same answer twice and fail.
    for (const Case& c : cases) {
        Result<core::Answer> answer = run(c.command, c.args);
        ASSERT_TRUE(answer.ok()) << c.command << ": " << answer.error();
        EXPECT_EQ(std::get<Json>(*answer), c.expected) << c.command << " " << c.args.dump();
    }
}

// testdata's two flags: Sweden 24-bit bottom row first, Denmark 32-bit
// run-length encoded with a transparent top-right pixel.
TEST_F(MapCommands, flag_answers_on_testdata) {
    const gamefiles::Rgb blue{0, 106, 167}, yellow{254, 204, 0}, red{200, 16, 46}, white{255, 255, 255};
    // The corners differ from the centre, which catches a wrong decode. For DAN the top-right
    // pixel is transparent in the file, yet red is expected: its colour must come through without
    // being blended or blacked out.
    const struct {
        const char* tag;
        gamefiles::Rgb top_left, centre, top_right;
    } cases[] = {{"SWE", blue, yellow, blue}, {"DAN", red, white, red}};
    // Pixels lie row by row from the top, three bytes each. In a 12-pixel-wide image (3, 3) starts
    // at byte (3 * 12 + 3) * 3 = 117. The factor 3 holds only for Rgb8, and the coordinates are
    // not checked against the image size.
    const auto at = [](const DecodedImage& image, std::uint32_t x, std::uint32_t y) {
        const std::uint8_t* p = &image.pixels[(y * image.width + x) * 3];
        return gamefiles::Rgb{p[0], p[1], p[2]};
    };
    for (const auto& c : cases) {
        Result<core::Answer> answer = run("get_country_flag", {{"installPath", install()}, {"tag", c.tag}});
        ASSERT_TRUE(answer.ok()) << c.tag << ": " << answer.error();
        const auto& png = std::get<core::BinaryResponse>(*answer).bytes();
        // The answer is decoded again and compared by pixel, so the test does not depend on how
        // the encoder compresses the PNG.
        Result<DecodedImage> image = decode_image(std::string(png.begin(), png.end()), PixelLayout::Rgb8);
        ASSERT_TRUE(image.ok()) << image.error();
        EXPECT_EQ(image->width, 12u);
        EXPECT_EQ(image->height, 8u);
        EXPECT_EQ(at(*image, 0, 0), c.top_left) << c.tag;
        EXPECT_EQ(at(*image, 3, 3), c.centre) << c.tag;
        EXPECT_EQ(at(*image, 11, 0), c.top_right) << c.tag;
    }

    const std::string swe = (testdata_root() / "install/gfx/flags/SWE.tga").string();
    // convert_flag takes a plain file path and no installPath, so it is called here with the path
    // of a flag on disk instead of a tag.
    Result<core::Answer> converted = run("convert_flag", {{"path", swe}});
    ASSERT_TRUE(converted.ok()) << converted.error();
    // This answer is JSON that is already serialised, held as JsonText and not as a Json value, so
    // it has to be parsed before its members can be read.
    const Json flag = Json::parse(std::get<core::JsonText>(*converted).text);
    ASSERT_EQ(flag.size(), 2u);
    // The order is checked as well as the names. "tga" comes after "preview" alphabetically, so
    // this passes only because Json keeps members in the order they were written.
    EXPECT_EQ(flag.begin().key(), "tga");
    EXPECT_EQ(std::next(flag.begin()).key(), "preview");
    // Both files as base64: the TGA's 18-byte header, then Sweden's blue (blue, green, red) in the top-left corner.
    ASSERT_EQ(flag["tga"].get<std::string>().size(), (49170u + 2) / 3 * 4);
    // Four base64 characters carry three bytes, so 28 characters are 21 bytes: the 18-byte header
    // and one three-byte pixel. The whole file has 49170 bytes, a multiple of three, which gives
    // 65560 characters without padding.
    EXPECT_EQ(flag["tga"].get<std::string>().substr(0, 28), "AAACAAAAAAAAAAAAgACAABggp2oA");
    // "\x89PNG" begins the preview.
    EXPECT_EQ(flag["preview"].get<std::string>().substr(0, 4), "iVBO");
}

// The rows of testdata's table (see testdata/README.md): the end marker's
// first field is " -1 ", so the line after it is no row.
const Json kTestdataRows = Json::parse(R"([
    {"from":1,"to":6,"kind":"sea","through":7,"startX":-1,"startY":-1,"stopX":-1,"stopY":-1,"comment":"Turku crossing"},
    {"from":2,"to":5,"kind":"sea","through":7,"startX":1,"startY":2,"stopX":3,"stopY":4,"comment":" Visby ferry ;"},
    {"from":3,"to":4,"kind":"sea","through":8,"startX":-1,"startY":-1,"stopX":-1,"stopY":-1,"comment":"G\u00e9vle"},
    {"from":5,"to":6,"kind":"land","through":7,"startX":-1,"startY":-1,"stopX":9,"stopY":10,"comment":"a;b"},
    {"from":6,"to":1,"kind":"canal","through":-1,"startX":-1,"startY":-1,"stopX":-1,"stopY":-1,"comment":""},
    {"from":1,"to":2,"kind":"sea","through":3,"startX":-1,"startY":-1,"stopX":0,"stopY":-1,"comment":"through land"}
])");

TEST_F(MapCommands, adjacencies_answer_on_testdata) {
    Result<core::Answer> answer = run("get_adjacencies", {{"installPath", install()}});
    ASSERT_TRUE(answer.ok()) << answer.error();
    // Rows come back in file order with their comments untouched, including the leading space and
    // the trailing semicolon. The water ids are sent along with them, covering 7 and 8, which the
    // sea rows use as their through provinces.
    EXPECT_EQ(std::get<Json>(*answer), (Json{{"rows", kTestdataRows}, {"waterIds", {7, 8}}}))
        << std::get<Json>(*answer).dump();
}

TEST_F(MapCommands, adjacency_checks_answer_on_testdata) {
    // The editor sends each row's origin too; the checks ignore it.
    Json rows = kTestdataRows;
    // Origin is an extra member that the row decoder has to accept. Missing members are treated
    // differently: a row without comment is an error, as the argument tests show.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i]["origin"] = i;
    Result<core::Answer> answer = run("validate_adjacencies", {{"installPath", install()}, {"rows", rows}});
    ASSERT_TRUE(answer.ok()) << answer.error();
    // Each message names its row by position in the list that was sent. Row 4 runs from 6 to 1 and
    // counts as a duplicate of row 0, from 1 to 6, although the direction and the kind differ. Row
    // 5 is an error and not a warning because its through province, 3, is land.
    EXPECT_EQ(std::get<Json>(*answer), Json::parse(R"json([
        {"severity":"warning","message":"Sea strait 3\u21924: endpoint 4 is not a coastal land province","row":2},
        {"severity":"warning","message":"Duplicate adjacency 6\u21941 (also row 0)","row":4},
        {"severity":"error","message":"Sea strait 1\u21922: through province 3 is not a water province","row":5}
    ])json")) << std::get<Json>(*answer).dump();
}

// The map's part of the writer table carries the adjacency rewrite, so a
// save or preview of a "csvRewrite" edit goes through it.
TEST_F(MapCommands, map_rewriters_carry_the_adjacency_rewrite) {
    gamefiles::test::GameTree tree;
    // The file uses carriage return plus line feed and ends its rows with a "-1" line. The rewrite
    // has to keep both, and new rows must go before that line, since rows after it are not read.
    tree.write("game/map/adjacencies.csv", "h\r\n1;2;sea;3\r\n-1\r\n");
    // Origin 0 ties this row to the first row of the file. Its line is short, with four fields,
    // and should be kept as it stands and not filled up with the -1 values given here.
    const edits::RowInput kept{{1, 2, "sea", 3, -1, -1, -1, -1, ""}, 0};
    // With no origin there is no old line to keep, so this row is written out in full. Its comment
    // is UTF-8 here but must reach the file as one byte.
    const edits::RowInput added{{4, 5, "canal", -1, -1, -1, -1, -1, "\u00e5"}, std::nullopt};
    // The map's rewriters are laid over the game's own writer table and handed to the edit code.
    // The result is returned as text, so the expected bytes can be compared directly.
    Result<std::string> preview = edits::apply_edits_in_memory(
        tree.open(true), "map/adjacencies.csv", {{edits::CsvRewrite{"map/adjacencies.csv", {kept, added}}}},
        with_map_rewriters(edits::game_file_writers()));
    ASSERT_TRUE(preview.ok()) << preview.error();
    EXPECT_EQ(*preview, "h\r\n1;2;sea;3\r\n4;5;canal;-1;-1;-1;-1;-1;\xE5\r\n-1\r\n");
}

std::string geo_mod() { return (testdata_root() / "mods/geo_mod").string(); }

TEST_F(MapCommands, geography_answers_pass_context_errors_unchanged) {
    const std::string missing = (root() / "missing").string();
    // These commands share the same start: find the game, then the mod. The loop makes sure that
    // none of them adds its own prefix to the message or goes on without the mod.
    for (const char* command : {"get_effective_terrain", "get_climate", "get_geo_network"}) {
        EXPECT_EQ(error_of(command, {{"installPath", missing}}), "Base game not found: " + missing) << command;
        EXPECT_EQ(error_of(command, {{"installPath", install()}, {"modPath", missing}}),
                  "Mod project not found: " + missing)
            << command;
    }
}

TEST_F(MapCommands, geography_answers_on_the_geography_mod) {
    // One set of arguments serves the three commands, so their answers describe the same
    // combination of installation and mod.
    const Json args = {{"installPath", install()}, {"modPath", geo_mod()}};
    Result<core::Answer> climate = run("get_climate", args);
    ASSERT_TRUE(climate.ok()) << climate.error();
    // Nothing is merged or sorted. Province 3 is listed under both tropical and arid, and in the
    // winters 9 comes before 4. A list that contributes no entry, mild_monsoon, is still named in
    // existingLists, so these names can't be derived from the entries.
    EXPECT_EQ(std::get<Json>(*climate).dump(),
              R"({"file":"map/climate.txt","zones":[{"id":3,"key":"tropical"},{"id":3,"key":"arid"},)"
              R"({"id":6,"key":"arid"},{"id":9,"key":"impassable"}],"winters":[{"id":1,"key":"mild_winter"},)"
              R"({"id":2,"key":"mild_winter"},{"id":9,"key":"severe_winter"},{"id":4,"key":"severe_winter"}],)"
              R"("existingLists":["tropical","arid","impassable","mild_winter","severe_winter","mild_monsoon"]})");

    Result<core::Answer> terrain = run("get_effective_terrain", args);
    ASSERT_TRUE(terrain.ok()) << terrain.error();
    std::vector<std::string> provinces, categories;
    // Each province is squeezed into one short text so that a failure prints readable lines. A "!"
    // marks an override: "2 marsh! "forest"" means marsh is in effect while the automatic result
    // would be forest.
    for (const Json& p : std::get<Json>(*terrain)["provinces"])
        provinces.push_back(p["id"].dump() + " " + p["terrain"].get<std::string>() + (p["isOverride"].get<bool>() ? "!" : "") +
                            " " + p["autoTerrain"].dump() + (p["isWater"].get<bool>() ? " water" : ""));
    EXPECT_EQ(provinces, (std::vector<std::string>{"1 grasslands \"grasslands\"", "2 marsh! \"forest\"",
                                                   "3 grasslands \"grasslands\"", "4 forest \"forest\"",
                                                   "6 forest \"forest\"", "7 ocean \"ocean\" water",
                                                   "8 ocean \"ocean\" water"}));
    // Numbers and nulls are dumped as JSON text, so a missing value stays distinct from 0, and the
    // whole number 1 from the decimal 2.0. Reading them as a number type would throw on null.
    for (const Json& c : std::get<Json>(*terrain)["categories"])
        categories.push_back(c["key"].get<std::string>() + " water " + c["isWater"].dump() + " override " +
                             c["hasOverrideBlock"].dump() + " movement " + c["movementCost"].dump() + " defence " +
                             c["defence"].dump() + " supply " + c["supplyLimit"].dump());
    EXPECT_EQ(categories,
              (std::vector<std::string>{
                  "grasslands water false override false movement null defence null supply 2.0",
                  "forest water false override true movement null defence null supply null",
                  "marsh water false override true movement null defence 1 supply null",
                  "ocean water true override false movement null defence null supply null"}));

    Result<core::Answer> network = run("get_geo_network", args);
    ASSERT_TRUE(network.ok()) << network.error();
    const Json& geo = std::get<Json>(*network);
    std::vector<std::string> areas, regions, superregions;
    // The dump keeps the duplicate in gotland_area, [12,13,12], and shows null for an area without
    // a colour or without a region.
    for (const Json& a : geo["areas"])
        areas.push_back(a["key"].get<std::string>() + " " + a["color"].dump() + " " + a["provinces"].dump() + " " +
                        a["region"].dump());
    for (const Json& r : geo["regions"])
        regions.push_back(r["key"].get<std::string>() + " " + r["areas"].dump() + " " + r["superregion"].dump() + " " +
                          r["has_monsoon"].dump() + " " + r["monsoon"].dump() + " " + r["raw_extra"].dump());
    for (const Json& s : geo["superregions"]) superregions.push_back(s["key"].get<std::string>() + " " + s["regions"].dump());
    // smaland_area is listed by both scandinavia_region and east_region, but its region is
    // scandinavia_region, the first of the two in the answer. A later claim does not replace an
    // earlier one.
    EXPECT_EQ(areas, (std::vector<std::string>{
                         R"(uppland_area [40,80,120] [1,2,8] "scandinavia_region")",
                         R"(smaland_area null [3,5] "scandinavia_region")",
                         R"(norrland_area null [4,9] "scandinavia_region")",
                         R"(finland_area null [6] "east_region")",
                         R"(baltic_sea_area null [7] "baltic_sea_region")",
                         R"(gotland_area null [12,13,12] null)",
                     }));
    // The same rule holds one level up: east_region is named by europe_superregion and by
    // east_superregion and reports the first. A monsoon period without an end is kept with an
    // empty end, and has_monsoon is false where the list is empty.
    EXPECT_EQ(regions,
              (std::vector<std::string>{
                  R"(scandinavia_region ["uppland_area","smaland_area","norrland_area"] "europe_superregion" true )"
                  R"([{"start":"00.06.01","end":"00.09.30"},{"start":"00.11.01","end":""}] ["color"])",
                  R"(east_region ["finland_area","smaland_area"] "europe_superregion" false [] [])",
                  R"(baltic_sea_region ["baltic_sea_area"] "europe_sea_superregion" false [] [])",
              }));
    // The superregions keep their own lists as written, so east_region appears in two of them even
    // though the region itself points to just one.
    EXPECT_EQ(superregions, (std::vector<std::string>{R"(europe_superregion ["scandinavia_region","east_region"])",
                                                      R"(east_superregion ["east_region"])",
                                                      R"(europe_sea_superregion ["baltic_sea_region"])"}));
}

// The geography scaffolds answer their text as a JSON string; the colour pool
// and province-name rows pass the context's errors on.
TEST_F(MapCommands, scaffold_and_name_commands_through_the_table) {
    // The last member is the expected text in both tables: the scaffold for calls that work, and
    // the error message for calls that fail.
    struct Case {
        const char* command;
        Json args;
        std::string answer;
    };
    // Ids are written in the order given, duplicates included, so 12, 7, 12 stays as it is. With
    // no ids the block keeps its inner line, which then holds just a tab. The region scaffold
    // nests its first area one level deeper, inside an areas block.
    const std::vector<Case> answers = {
        {"scaffold_area_block", {{"key", "new_area"}, {"provinces", {12, 7, 12}}}, "new_area = {\n\t12 7 12\n}"},
        {"scaffold_continent_block", {{"key", "c"}, {"provinces", Json::array()}}, "c = {\n\t\n}"},
        {"scaffold_region_block", {{"key", "x_region"}, {"firstArea", "y_area"}},
         "x_region = {\n\tareas = {\n\t\ty_area\n\t}\n}"},
        {"scaffold_superregion_block", {{"key", "s"}, {"firstRegion", "r"}}, "s = {\n\tr\n}"},
    };
    for (const Case& c : answers) {
        Result<core::Answer> answer = run(c.command, c.args);
        ASSERT_TRUE(answer.ok()) << c.command << ": " << answer.error();
        EXPECT_EQ(std::get<Json>(*answer), Json(c.answer)) << c.command;
    }
    const std::string missing = (root() / "missing").string();
    // The two number cases sit just outside the unsigned 32-bit range: -1 is below 0, and
    // 4294967296 is one more than the largest value, 4294967295. Both must be refused by name and
    // not wrapped round to another id.
    const std::vector<Case> errors = {
        {"scaffold_area_block", {{"key", "a"}, {"provinces", {-1}}},
         "invalid args `provinces` for command `scaffold_area_block`: invalid value: integer `-1`, expected u32"},
        {"scaffold_continent_block", {{"provinces", Json::array()}},
         "invalid args `key` for command `scaffold_continent_block`: command scaffold_continent_block missing "
         "required key key"},
        {"scaffold_region_block", {{"key", "a"}},
         "invalid args `firstArea` for command `scaffold_region_block`: command scaffold_region_block missing "
         "required key firstArea"},
        {"scaffold_superregion_block", {{"key", "a"}, {"firstRegion", 5}},
         "invalid args `firstRegion` for command `scaffold_superregion_block`: invalid type: integer `5`, expected a "
         "string"},
        {"get_color_pools", {{"installPath", missing}}, "Base game not found: " + missing},
        {"get_color_pools", {{"installPath", install()}, {"modPath", missing}}, "Mod project not found: " + missing},
        {"get_province_names", {{"installPath", missing}, {"key", "SWE"}}, "Base game not found: " + missing},
        {"get_province_names", {{"installPath", install()}},
         "invalid args `key` for command `get_province_names`: command get_province_names missing required key key"},
        {"get_province_name_assignments", {{"installPath", install()}, {"modPath", missing}, {"id", 1}},
         "Mod project not found: " + missing},
        {"get_province_name_assignments", {{"installPath", install()}, {"id", 4294967296}},
         "invalid args `id` for command `get_province_name_assignments`: invalid value: integer `4294967296`, "
         "expected u32"},
    };
    for (const Case& c : errors) EXPECT_EQ(error_of(c.command, c.args), c.answer) << c.command;
}

TEST_F(MapCommands, province_name_assignments_answer_on_testdata) {
    Result<core::Answer> answer = run("get_province_name_assignments", {{"installPath", install()}, {"id", 1}});
    ASSERT_TRUE(answer.ok()) << answer.error();
    // Culture comes first, then its group, then the country tag, each with its own name for
    // province 1 and the file it came from. An assignment without a capital answers null, so the
    // member is present in any case.
    EXPECT_EQ(std::get<Json>(*answer), Json::parse(R"json([
        {"key":"swedish","label":"Swedish","kind":"culture","name":"Upsaala","capital":null,
         "source_file":"common/province_names/swedish.txt"},
        {"key":"scandinavian","label":"Scandinavian","kind":"group","name":"Uppland","capital":null,
         "source_file":"common/province_names/scandinavian.txt"},
        {"key":"SWE","label":"Sweden","kind":"tag","name":"Upsala","capital":null,
         "source_file":"common/province_names/SWE.txt"}
    ])json")) << std::get<Json>(*answer).dump();
}


TEST_F(MapCommands, icon_commands_through_the_table) {
    gamefiles::test::GameTree tree;
    // With frames of 32 by 32 this strip holds two, numbered 0 and 1. The import below asks for
    // frame 2, the first one past its end.
    const std::string strip = test::numbered_strip(64, 32);
    tree.write("game/gfx/interface/icon_religion.dds", strip);
    tree.write("game/gfx/interface/ideas_RK4/morale.dds", strip);
    tree.write("pic.png", test::png_of(test::solid_rgb(4, 4, {1, 2, 3}), 4, 4));
    const std::string missing = tree.path("missing");
    const std::string game = tree.path("game");

    // "Religions" with a capital is an unknown kind, but the missing game is reported first. The
    // same call with a valid game then gives the message about the kind, so kinds are matched by
    // exact case.
    EXPECT_EQ(error_of("get_icon_atlas", {{"installPath", missing}, {"kind", "Religions"}}),
              "Base game not found: " + missing);
    EXPECT_EQ(error_of("get_icon_atlas", {{"installPath", game}, {"kind", "Religions"}}),
              "Unknown icon atlas kind: Religions");
    EXPECT_EQ(error_of("get_modifier_icon", {{"installPath", missing}, {"key", "a/b"}}),
              "Base game not found: " + missing);
    // A key containing a slash is refused as a key and is not looked up as a path.
    EXPECT_EQ(error_of("get_modifier_icon", {{"installPath", game}, {"key", "a/b"}}), "Not a modifier key: a/b");
    EXPECT_EQ(error_of("import_icon", {{"installPath", game}, {"kind", "religions"}, {"sourcePath", "x"}}),
              "invalid args `frame` for command `import_icon`: command import_icon missing required key frame");

    // Both commands receive the same arguments and must ignore the ones they don't use: the atlas
    // takes kind, the modifier icon takes key. "Morale" finds the file morale.dds, so the key's
    // case does not matter.
    for (const char* command : {"get_icon_atlas", "get_modifier_icon"}) {
        Result<core::Answer> answer =
            run(command, {{"installPath", game}, {"modPath", tree.path("mod")}, {"kind", "religions"}, {"key", "Morale"}});
        ASSERT_TRUE(answer.ok()) << command << ": " << answer.error();
        // std::get throws on the wrong alternative, so the kind of answer is asserted first, which
        // gives a failure that names the command.
        ASSERT_TRUE(std::holds_alternative<core::BinaryResponse>(*answer)) << command;
        EXPECT_FALSE(std::get<core::BinaryResponse>(*answer).bytes().empty()) << command;
    }
    // The installation path does not exist, yet the call must work, because the pending strip is
    // supplied with the request and stands in for the file in the game. Writing frame 2 into a
    // two-frame strip makes it one frame longer: 96 pixels wide instead of 64.
    Result<core::Answer> imported =
        run("import_icon", {{"installPath", missing},
                            {"kind", "religions"},
                            {"frame", 2},
                            {"sourcePath", tree.path("pic.png")},
                            {"pendingStrip", std::vector<std::uint8_t>(strip.begin(), strip.end())}});
    ASSERT_TRUE(imported.ok()) << imported.error();
    const Json icon = Json::parse(std::get<core::JsonText>(*imported).text);
    EXPECT_EQ(icon["file"], "gfx/interface/icon_religion.dds");
    // The strip's bytes as base64: four characters for every three.
    EXPECT_EQ(icon["strip"].get<std::string>().size(), (128u + 96 * 32 * 4 + 2) / 3 * 4);
    EXPECT_EQ(icon["frame"], 2);
    std::vector<std::string> members;
    // The names are collected in the order they were written and compared as a list, so an added,
    // missing or moved member fails.
    for (const auto& [name, value] : icon.items()) members.push_back(name);
    EXPECT_EQ(members, (std::vector<std::string>{"file", "strip", "tilePng", "frameW", "frameH", "frame"}));
}


// The main mod's religion strip is DXT5: the atlas shows the installation's.
TEST_F(MapCommands, icon_answers_on_testdata) {
    const std::string mod = (testdata_root() / "mods" / "main_mod").string();
    struct Case {
        const char* kind;
        Json header;
    };
    // The index need not name every frame: the religion strip has 13 frames and three names, with
    // norse_pagan at 11. The count comes from the strip, and the names point into it starting at
    // 0.
    const Case cases[] = {
        {"religions", Json::parse(R"({"kind":"religions","frameW":32,"frameH":32,"count":13,)"
                                  R"("index":{"catholic":0,"norse_pagan":11,"protestant":1}})")},
        {"trade_goods", Json::parse(R"({"kind":"trade_goods","frameW":32,"frameH":32,"count":4,)"
                                    R"("index":{"fish":2,"grain":0,"wine":1}})")},
        {"development", Json::parse(R"({"kind":"development","frameW":52,"frameH":52,"count":3,)"
                                    R"("index":{"base_manpower":2,"base_production":1,"base_tax":0}})")},
    };
    for (const Case& c : cases) {
        Result<core::Answer> answer = run("get_icon_atlas", {{"installPath", install()}, {"modPath", mod}, {"kind", c.kind}});
        ASSERT_TRUE(answer.ok()) << c.kind << ": " << answer.error();
        // The header text is compared as it was sent, so member order counts too. The pixels after
        // it are not examined here.
        Result<test::HeaderedAnswer> parts = test::split_headered(std::get<core::BinaryResponse>(*answer).bytes());
        ASSERT_TRUE(parts.ok()) << parts.error();
        EXPECT_EQ(parts->header, c.header.dump()) << c.kind;
    }
    Result<core::Answer> icon =
        run("get_modifier_icon", {{"installPath", install()}, {"modPath", mod}, {"key", "Land_Morale"}});
    ASSERT_TRUE(icon.ok()) << icon.error();
    const std::vector<std::uint8_t>& png = std::get<core::BinaryResponse>(*icon).bytes();
    // The view points into png's bytes without copying them, so the vector must stay alive until
    // decoding is done. The cast is needed because the decoder takes characters.
    Result<DecodedImage> image =
        decode_image(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), PixelLayout::Rgba8);
    ASSERT_TRUE(image.ok()) << image.error();
    EXPECT_EQ(image->width, 24u);
    EXPECT_EQ(image->height, 24u);
}

TEST_F(MapCommands, sprite_answers_through_the_table) {
    gamefiles::test::GameTree tree;
    // The file text has two backslashes between gfx and a.dds, and the answers show one forward
    // slash. The second sprite already uses a forward slash and has no file behind it.
    tree.write("game/interface/a.gfx",
               "spriteTypes = { s = { name = GFX_Icon_a texturefile = \"gfx\\\\a.dds\" } "
               "s = { name = GFX_bar texturefile = gfx/b.tga } }");
    // Each word holds alpha, red, green and blue from the highest byte down, so 0xFFFF0000 is
    // opaque red and 0x800000FF is blue with alpha 128.
    tree.write("game/gfx/a.dds", test::dds_words(2, 1, {0xFFFF0000, 0x800000FF}));
    const std::string game = tree.path("game");
    const std::string missing = (root() / "missing").string();

    const Json all = Json::parse(R"([{"name":"GFX_Icon_a","texturefile":"gfx/a.dds"},)"
                                 R"({"name":"GFX_bar","texturefile":"gfx/b.tga"}])");
    // Neither of these filters may drop a sprite. GFX_bar is listed although its texture file is
    // absent, so building the index does not check that textures exist.
    for (const Json& filter : {Json(nullptr), Json("")}) {
        Result<core::Answer> index = run("get_sprite_index", {{"installPath", game}, {"prefixFilter", filter}});
        ASSERT_TRUE(index.ok()) << index.error();
        EXPECT_EQ(std::get<Json>(*index), all) << filter;
    }
    // The filter compares the start of the name without regard to case: "gfx_ICON" matches
    // GFX_Icon_a but not GFX_bar.
    Result<core::Answer> filtered = run("get_sprite_index", {{"installPath", game}, {"prefixFilter", "gfx_ICON"}});
    ASSERT_TRUE(filtered.ok()) << filtered.error();
    EXPECT_EQ(std::get<Json>(*filtered), Json::array({all[0]}));

    Result<core::Answer> sprite = run("get_sprite", {{"installPath", game}, {"name", "GFX_Icon_a"}});
    ASSERT_TRUE(sprite.ok()) << sprite.error();
    const auto& png = std::get<core::BinaryResponse>(*sprite).bytes();
    Result<DecodedImage> image = decode_image(std::string(png.begin(), png.end()), PixelLayout::Rgba8);
    ASSERT_TRUE(image.ok()) << image.error();
    // The decoded bytes are in the order red, green, blue, alpha. The 128 in the second pixel
    // shows that partial transparency survives the conversion to PNG.
    EXPECT_EQ(image->pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));

    // Two different failures: GFX_bar is a known sprite whose file is absent, while "gfx_bar" is
    // no sprite at all. Looking up one sprite is case-sensitive, unlike the prefix filter above.
    EXPECT_EQ(error_of("get_sprite", {{"installPath", game}, {"name", "GFX_bar"}}), "File not found: gfx/b.tga");
    EXPECT_EQ(error_of("get_sprite", {{"installPath", game}, {"name", "gfx_bar"}}), "Sprite not found: gfx_bar");
    EXPECT_EQ(error_of("get_sprite", {{"installPath", missing}, {"name", "x"}}), "Base game not found: " + missing);
    EXPECT_EQ(error_of("get_sprite_index", {{"installPath", game}, {"modPath", missing}}),
              "Mod project not found: " + missing);
    EXPECT_EQ(error_of("get_sprite", {{"installPath", game}}),
              "invalid args `name` for command `get_sprite`: command get_sprite missing required key name");
}

// The sprites of testdata (see testdata/README.md) with the main mod over
// the installation.
TEST_F(MapCommands, sprite_answers_on_testdata) {
    const std::string main_mod = (testdata_root() / "mods/main_mod").string();
    Result<core::Answer> index = run("get_sprite_index", {{"installPath", install()}, {"modPath", main_mod}});
    ASSERT_TRUE(index.ok()) << index.error();
    std::vector<std::string> listed;
    for (const Json& entry : std::get<Json>(*index))
        listed.push_back(entry["name"].get<std::string>() + " " + entry["texturefile"].get<std::string>());
    // The order is part of the answer, as is the path text: GFX_icon_outside is listed with
    // "../outside.dds" exactly as it was declared. GFX_icon_lost is listed too, although its
    // texture can't be found.
    EXPECT_EQ(listed,
              (std::vector<std::string>{
                  "GFX_icon_gold gfx/interface/icon_gold_alt.dds", "GFX_icon_crown gfx/interface/mod_crown.dds",
                  "GFX_icon_banner gfx/interface/icon_banner.tga", "GFX_icon_lost gfx/interface/icon_lost.dds",
                  "GFX_harvest_eventPicture gfx/interface/event_harvest.dds",
                  "GFX_great_project_kalmar_castle gfx/interface/great_projects/kalmar_castle.dds",
                  "GFX_great_project_kalmar_sound_canal gfx/interface/great_projects/kalmar_sound_canal.dds",
                  "mission_conquer_north gfx/interface/missions/mission_conquer.dds",
                  "mission_build_fleet gfx/interface/missions/mission_fleet.dds", "GFX_icon_outside ../outside.dds"}));
    // The sizes come from the pictures themselves and mostly differ, so serving the wrong texture
    // for a name is likely to show. The banner is a TGA and is answered as PNG like the others.
    const struct {
        const char* name;
        std::uint32_t width, height;
    } pictures[] = {{"GFX_icon_gold", 16, 16},         {"GFX_icon_crown", 16, 16},
                    {"GFX_icon_banner", 16, 24},       {"GFX_harvest_eventPicture", 64, 40},
                    {"mission_conquer_north", 48, 48}, {"mission_build_fleet", 24, 24},
                    {"GFX_great_project_kalmar_castle", 16, 16}};
    for (const auto& c : pictures) {
        Result<core::Answer> sprite =
            run("get_sprite", {{"installPath", install()}, {"modPath", main_mod}, {"name", c.name}});
        ASSERT_TRUE(sprite.ok()) << c.name << ": " << sprite.error();
        const auto& png = std::get<core::BinaryResponse>(*sprite).bytes();
        Result<DecodedImage> image = decode_image(std::string(png.begin(), png.end()), PixelLayout::Rgba8);
        ASSERT_TRUE(image.ok()) << image.error();
        EXPECT_EQ(image->width, c.width) << c.name;
        EXPECT_EQ(image->height, c.height) << c.name;
    }
    // A texture path that leads out of the game folders is answered as a missing file, with the
    // path as declared, although the index lists the sprite.
    EXPECT_EQ(error_of("get_sprite", {{"installPath", install()}, {"modPath", main_mod}, {"name", "GFX_icon_outside"}}),
              "File not found: ../outside.dds");
    // This call has no modPath, so the sprite's declaration must be found in the installation
    // itself. The message names the texture, not the sprite, which tells this case from an unknown
    // name.
    EXPECT_EQ(error_of("get_sprite", {{"installPath", install()}, {"name", "GFX_icon_lost"}}),
              "File not found: gfx/interface/icon_lost.dds");
}

}  // namespace
}  // namespace rk::map
