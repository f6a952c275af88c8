// Tests of the trade command rows: the scaffold texts byte for byte with
// their refusals and argument errors, and whole answers on the small
// installation.
#include <gtest/gtest.h>

#include <string>

#include "core/src/command_table.hpp"
#include "core/tests/no_app.hpp"
#include "gamefiles/tests/hostile_words.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "trade/src/commands.hpp"

namespace rk::trade {
namespace {

using gamefiles::test::testdata_root;

// Builds a table of its own for every call, so cases share no registered rows. A refused argument
// comes back as the error side of the Result, which lets the tests compare error texts.
Result<core::Answer> run(const char* name, const Json& args) {
    core::CommandTable table;
    register_trade_commands(table);
    return core::test::run_row(table, name, args);
}

// The JSON answer, or "ERROR " and the error text.
Json answer_of(const char* name, const Json& args) {
    // Success and refusal both become one JSON value, so a case table can hold an answer in one
    // row and an error text in the next.
    Result<core::Answer> answer = run(name, args);
    if (!answer) return "ERROR " + answer.error();
    // A row that answered with bytes would yield this fixed text, which differs from what the
    // cases expect and shows in the failure message.
    if (std::holds_alternative<core::BinaryResponse>(*answer)) return Json("not a JSON answer");
    return core::test::answer_json(*answer);
}

// The expected text lists a row's keys in their registered order, with a question mark after an
// optional one. So fromNode is required for derive_route_geometry and optional for
// derive_route_path. The two scaffold rows take no installPath, since they build their text from
// the arguments alone.
TEST(trade_commands, read_these_keys_and_the_scaffolds_no_game) {
    const struct {
        const char* name;
        const char* keys;
    } cases[] = {
        {"get_trade_network", "installPath modPath?"},
        {"derive_route_geometry", "installPath modPath? fromNode toNode"},
        {"derive_route_path", "installPath modPath? controlFile fromNode? toNode?"},
        {"scaffold_trade_node", "key location color"},
        {"scaffold_trade_route", "target path control"},
        {"get_trade_details", "installPath modPath? date?"},
        {"get_trade_goods", "installPath modPath?"},
        {"rebalance_chances", "installPath modPath? newPercentages"},
        {"prepare_trade_good_scaffold", "installPath modPath? name pending"},
    };
    core::CommandTable table;
    register_trade_commands(table);
    for (const auto& c : cases) {
        const core::CommandRow* row = table.find(c.name);
        // A missing row ends the test here, since the next lines read through the pointer.
        ASSERT_NE(row, nullptr) << c.name;
        std::string keys;
        for (const core::ParamKey& key : row->params) keys += (keys.empty() ? "" : " ") + key.key + (key.required ? "" : "?");
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

// The location is written twice, once as the node's location and again as its one member. The
// limits come from the argument types: 4294967295 is the largest u32 and passes, -1 is refused;
// 255 passes as a colour channel, 256 is refused. A colour needs exactly three channels, so two
// give a length error. The UTF-8 key is written through unchanged and unquoted.
TEST(scaffold_trade_node, writes_the_seven_lines) {
    const struct {
        Json args;
        Json answer;
    } cases[] = {
        {{{"key", "new_node"}, {"location", 151}, {"color", {10, 20, 30}}},
         "new_node={\n\tlocation=151\n\tcolor={ 10 20 30 }\n\tmembers={\n\t\t151\n\t}\n}"},
        {{{"key", "Caf\xC3\xA9"}, {"location", 4294967295u}, {"color", {0, 0, 255}}},
         "Caf\xC3\xA9={\n\tlocation=4294967295\n\tcolor={ 0 0 255 }\n\tmembers={\n\t\t4294967295\n\t}\n}"},
        {{{"key", "a"}, {"location", 1}, {"color", {1, 2, 256}}},
         "ERROR invalid args `color` for command `scaffold_trade_node`: invalid value: integer `256`, expected u8"},
        {{{"key", "a"}, {"location", -1}, {"color", {1, 2, 3}}},
         "ERROR invalid args `location` for command `scaffold_trade_node`: invalid value: integer `-1`, expected u32"},
        {{{"key", "a"}, {"location", 1}, {"color", {1, 2}}},
         "ERROR invalid args `color` for command `scaffold_trade_node`: invalid length 2, expected an array of "
         "length 3"},
        {{{"location", 1}, {"color", {1, 2, 3}}},
         "ERROR invalid args `key` for command `scaffold_trade_node`: command scaffold_trade_node missing required "
         "key key"},
    };
    for (const auto& c : cases) EXPECT_EQ(answer_of("scaffold_trade_node", c.args), c.answer) << c.args.dump();
}

// Both rows refuse the same words and differ in the label of the refusal, trade node key or trade
// route target. The other arguments are valid in every call, so the refusal can come from the word
// alone.
TEST(scaffold_trade_node_and_route, refuse_a_key_or_target_that_is_no_script_word) {
    for (const gamefiles::test::HostileWord& word : gamefiles::test::hostile_words()) {
        EXPECT_EQ(answer_of("scaffold_trade_node", {{"key", word.text}, {"location", 1}, {"color", {1, 2, 3}}}),
                  "ERROR " + gamefiles::test::word_refusal("trade node key", word))
            << word.name;
        EXPECT_EQ(answer_of("scaffold_trade_route",
                            {{"target", word.text}, {"path", Json::array()}, {"control", Json::array()}}),
                  "ERROR " + gamefiles::test::word_refusal("trade route target", word))
            << word.name;
    }
    // Unicode's blanks too.
    for (const char* key : {"nbsp\xC2\xA0key", "ideographic\xE3\x80\x80space"})
        EXPECT_EQ(answer_of("scaffold_trade_node", {{"key", key}, {"location", 1}, {"color", {1, 2, 3}}}),
                  std::string("ERROR Invalid trade node key \"") + key +
                      "\": a word written into a script cannot hold white space")
            << key;
}

TEST(scaffold_trade_route, writes_the_nine_lines) {
    const struct {
        Json args;
        Json answer;
    } cases[] = {
        {{{"target", "venice"}, {"path", {1273, 1202}}, {"control", {{100, 200.5}, {-3, 7}}}},
         "outgoing={\n\tname=\"venice\"\n\tpath={\n\t\t1273 1202\n\t}\n\tcontrol={\n\t\t100.000000 200.500000 "
         "-3.000000 7.000000\n\t}\n}"},
        {{{"target", "x"}, {"path", Json::array()}, {"control", Json::array()}},
         "outgoing={\n\tname=\"x\"\n\tpath={\n\t\t\n\t}\n\tcontrol={\n\t\t\n\t}\n}"},
        {{{"target", "x"}, {"path", {5}}, {"control", {{3113, 0.0000004}, {0.00000051, 1e-7}}}},
         "outgoing={\n\tname=\"x\"\n\tpath={\n\t\t5\n\t}\n\tcontrol={\n\t\t3113.000000 0.000000 0.000001 "
         "0.000000\n\t}\n}"},
        {{{"target", "x"}, {"path", {5}}, {"control", {{-0.0, -0.0000004}, {-0.0000006, 1e20}}}},
         "outgoing={\n\tname=\"x\"\n\tpath={\n\t\t5\n\t}\n\tcontrol={\n\t\t0.000000 0.000000 -0.000001 "
         "100000000000000000000.000000\n\t}\n}"},
        {{{"target", "x"}, {"path", {5}}, {"control", {{1, 2, 3}}}},
         "ERROR invalid args `control` for command `scaffold_trade_route`: invalid length 3, expected an array of "
         "length 2"},
        {{{"target", "x"}, {"path", {-5}}, {"control", Json::array()}},
         "ERROR invalid args `path` for command `scaffold_trade_route`: invalid value: integer `-5`, expected u32"},
    };
    for (const auto& c : cases) EXPECT_EQ(answer_of("scaffold_trade_route", c.args), c.answer) << c.args.dump();
}

// The object is taken by value, so the caller's copy stays as it was, and an installPath already
// in it is overwritten. No modPath is added.
Json install_args(Json more = Json::object()) {
    more["installPath"] = (testdata_root() / "install").string();
    return more;
}

TEST(trade_commands, answer_on_the_small_installation) {
    const Json network = answer_of("get_trade_network", install_args());
    // An error would arrive as a JSON string, and looking up a key in a string throws, so the type
    // is settled first and the text printed.
    ASSERT_TRUE(network.is_object()) << network.dump();
    EXPECT_GT(network["map_width"].get<int>(), 0);
    bool found = false;
    for (const Json& node : network["nodes"]) found = found || node["key"] == "baltic_sea";
    EXPECT_TRUE(found) << network.dump();
    EXPECT_TRUE(answer_of("get_trade_details", install_args()).is_array());
    // A date that does not parse is refused with the text as given, while the call above without a
    // date is answered.
    EXPECT_EQ(answer_of("get_trade_details", install_args({{"date", "1444.x"}})), "ERROR Invalid date: 1444.x");
    EXPECT_EQ(answer_of("derive_route_geometry", install_args({{"fromNode", "nowhere"}, {"toNode", "x"}})),
              "ERROR unknown trade node: nowhere");
    EXPECT_TRUE(answer_of("derive_route_path", install_args({{"controlFile", Json::array()}})).is_array());
    EXPECT_EQ(answer_of("get_trade_network", {{"installPath", "/nonexistent/rk"}}),
              "ERROR Base game not found: /nonexistent/rk");
}

// Arguments of the wrong shape are tried on an existing installation, and the cases with a missing
// folder have well-formed arguments, so an error has one cause and the order of the two checks is
// left open. The message names the top-level argument even when the fault lies deeper, as with 256
// inside the colour of a pending good.
TEST(trade_commands, refuse_goods_arguments_of_the_wrong_shape) {
    const struct {
        const char* name;
        Json args;
        const char* error;
    } cases[] = {
        {"rebalance_chances", install_args({{"newPercentages", Json::array()}}),
         "ERROR invalid args `newPercentages` for command `rebalance_chances`: invalid type: sequence, expected a map"},
        {"rebalance_chances", install_args({{"newPercentages", {{"grain", "50"}}}}),
         "ERROR invalid args `newPercentages` for command `rebalance_chances`: invalid type: string \"50\", "
         "expected f64"},
        {"rebalance_chances", {{"installPath", "/nonexistent/rk"}, {"newPercentages", Json::object()}},
         "ERROR Base game not found: /nonexistent/rk"},
        {"prepare_trade_good_scaffold", install_args({{"name", "Amber"}, {"pending", {{{"color", {1, 2, 256}}}}}}),
         "ERROR invalid args `pending` for command `prepare_trade_good_scaffold`: invalid value: integer `256`, "
         "expected u8"},
        {"prepare_trade_good_scaffold", install_args({{"name", "Amber"}, {"pending", {{{"key", "x"}}}}}),
         "ERROR invalid args `pending` for command `prepare_trade_good_scaffold`: missing field `color`"},
        {"prepare_trade_good_scaffold",
         install_args({{"name", "Amber"}, {"pending", {{{"color", {1, 2, 3}}, {"key", 5}}}}}),
         "ERROR invalid args `pending` for command `prepare_trade_good_scaffold`: invalid type: integer `5`, "
         "expected a string"},
        {"prepare_trade_good_scaffold", install_args({{"name", "Amber"}}),
         "ERROR invalid args `pending` for command `prepare_trade_good_scaffold`: command prepare_trade_good_scaffold "
         "missing required key pending"},
        {"prepare_trade_good_scaffold", {{"installPath", "/nonexistent/rk"}, {"name", "A"}, {"pending", Json::array()}},
         "ERROR Base game not found: /nonexistent/rk"},
    };
    for (const auto& c : cases) EXPECT_EQ(answer_of(c.name, c.args), c.error) << c.name << " " << c.args.dump();
}

}  // namespace
}  // namespace rk::trade
