// Tests of the trade details: the history statements that set a centre of
// trade and add or remove modifiers, which event modifiers count as trade
// ones, and the provinces listed at a date.
#include "trade/src/trade_details.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "province_strip.hpp"

namespace rk::trade {
namespace {

using gamefiles::test::GameTree;

// The state after the statements of one text, applied in order.
ProvinceTradeState after(std::string_view text) {
    // Starts with no level and no modifiers, so the result shows what the text alone sets. Entries
    // without a key are skipped, since a statement is applied by its key.
    ProvinceTradeState state;
    for (const gamefiles::ScriptEntry& entry : gamefiles::parse_script(text))
        if (entry.key) apply_trade_history_statement(state, *entry.key, entry.value);
    return state;
}

// A number is cut toward zero, so 2.9 gives 2 and -2.9 gives -2; 1e30 is held at the largest
// 64-bit value and nan gives 0. A value that is no number, such as x or a block, leaves the
// earlier level 3 in place. Keys and modifier names compare with their case.
TEST(apply_trade_history_statement, sets_the_level_and_keeps_the_modifiers_in_order) {
    const struct {
        const char* text;
        std::optional<std::int64_t> level;
        // Names stand in the order they were added, without duplicates. A removed name that is
        // added again goes to the end: a and b, then a removed and added, give b, a. The name must
        // be a scalar inside a block, and the first of two counts; other forms change nothing,
        // whether adding or removing.
        std::vector<std::string> modifiers;
    } cases[] = {
        {"center_of_trade = 2", 2, {}},
        {"center_of_trade = 2.9", 2, {}},
        {"center_of_trade = -2.9", -2, {}},
        {"center_of_trade = 1e30", INT64_MAX, {}},
        {"center_of_trade = nan", 0, {}},
        {"center_of_trade = 3 center_of_trade = x", 3, {}},
        {"center_of_trade = 3 center_of_trade = { 1 }", 3, {}},
        {"Center_of_trade = 3", std::nullopt, {}},
        {"add_province_modifier = { name = a duration = 10 } add_permanent_province_modifier = { name = b }",
         std::nullopt,
         {"a", "b"}},
        {"add_province_modifier = { name = a } add_province_modifier = { name = a }", std::nullopt, {"a"}},
        {"add_province_modifier = { name = a } add_province_modifier = { name = b }"
         " remove_province_modifier = { name = a } add_province_modifier = { name = a }",
         std::nullopt,
         {"b", "a"}},
        {"add_province_modifier = { name = { a } } add_province_modifier = { duration = 5 }"
         " add_province_modifier = a",
         std::nullopt,
         {}},
        {"add_province_modifier = { name = a name = b }", std::nullopt, {"a"}},
        {"add_province_modifier = { name = a } remove_province_modifier = a remove_province_modifier = { name = { a } }",
         std::nullopt,
         {"a"}},
        {"remove_province_modifier = { name = a } add_province_modifier = { name = a }", std::nullopt, {"a"}},
        {"add_province_modifier = { name = A } remove_province_modifier = { name = a }", std::nullopt, {"A"}},
    };
    for (const auto& c : cases) {
        const ProvinceTradeState state = after(c.text);
        EXPECT_EQ(state.center_of_trade, c.level) << c.text;
        EXPECT_EQ(state.modifiers, c.modifiers) << c.text;
        // The set must hold the same names as the list, so a name left behind in one of them by a
        // removal fails here.
        EXPECT_EQ(state.modifier_set, (std::unordered_set<std::string>(c.modifiers.begin(), c.modifiers.end())))
            << c.text;
    }
}

// Builds the registry entries straight from script text, without files. The display name is
// derived from the key, so a name paired with the wrong key is noticed.
std::vector<gamefiles::RegistryEntry> event_modifiers(std::string_view text) {
    std::vector<gamefiles::RegistryEntry> entries;
    for (const gamefiles::ScriptEntry& entry : gamefiles::parse_script(text))
        if (entry.key) entries.push_back({*entry.key, "Name of " + *entry.key, "", entry.value});
    return entries;
}

// A modifier counts when a key directly in its block contains trade_power or trade_value, upper
// and lower case alike and whatever the key's value is: Global_Trade_Power counts and so does
// trade_power = { 1 }. A nested key, a bare word without a value and trade_efficiency do not.
TEST(trade_modifier_names, a_top_level_key_naming_trade_power_or_value) {
    const struct {
        const char* text;
        std::vector<std::string> trade;
    } cases[] = {
        {"a = { Global_Trade_Power = 0.1 }", {"a"}},
        {"a = { province_trade_power_modifier = 0.1 }", {"a"}},
        {"a = { trade_value_modifier = 0.1 }", {"a"}},
        {"a = { trade_efficiency = 0.1 }", {}},
        {"a = { nested = { trade_power = 1 } }", {}},
        {"a = { local_tax = 1 trade_power = { 1 } }", {"a"}},
        {"a = { trade_power }", {}},
        {"a = trade_power", {}},
        {"a = { }", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> trade;
        for (const auto& [key, name] : trade_modifier_names(event_modifiers(c.text))) {
            trade.push_back(key);
            EXPECT_EQ(name, "Name of " + key);
        }
        EXPECT_EQ(trade, c.trade) << c.text;
    }
}

// A map of land 1 to 4, sea 7 beside 1 and 3 only, and the event
// modifiers.
void write_trade_tree(const GameTree& t) {
    test::write_province_map(t, 6, {1, 7, 3, 2, 4, 2}, {7});
    // market and port count as trade modifiers through their keys and faith does not. Only market
    // gets a localised name, so port shows the fallback made from its key, Port.
    t.write("game/common/event_modifiers/00_m.txt",
            "market = { global_trade_power = 0.1 }\nfaith = { tolerance_own = 1 }\nport = { trade_value = 1 }\n");
    t.write("game/localisation/m_l_english.yml", "l_english:\n market: \"Busy Market\"\n");
}

// Writes the id, the level or a dash, a coast mark if there is one and the modifiers, closed by a
// blank. An empty list gives an empty text, which stays distinct from an error.
std::string rows_of(const Result<std::vector<TradeDetailsEntry>>& details) {
    if (!details) return "ERROR " + details.error();
    std::string out;
    for (const TradeDetailsEntry& e : *details) {
        out += std::to_string(e.id) + ":" + (e.cot ? std::to_string(*e.cot) : "-") + (e.coastal ? ":coast" : "");
        for (const gamedata::KeyName& m : e.modifiers) out += ":" + m.key + "=" + m.name;
        out += " ";
    }
    return out;
}

// The date is 1700, so a block of 1800 is left out. Undated statements apply first, then the dated
// blocks as they stand in the file: 1600 sets 3, 1500 after it sets 1, and 1 remains. Levels 4 and
// 0 count as no centre, yet a province with a trade modifier is listed without a level. For id 4
// the file 04 sorts before 4, so its level 2 comes first.
TEST(load_trade_details, lists_the_provinces_with_a_centre_or_a_trade_modifier) {
    const gamefiles::GameDate date{1700, 1, 1};
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::string rows;
    } cases[] = {
        {"a later dated block does not apply",
         {{"1 - A.txt", "center_of_trade = 2\n1800.1.1 = { center_of_trade = 3 }"}},
         "1:2:coast "},
        {"dated blocks in file order, not date order",
         {{"2 - B.txt", "1600.1.1 = { center_of_trade = 3 }\n1500.1.1 = { center_of_trade = 1 }"}},
         "2:1 "},
        {"undated statements before every dated block",
         {{"2 - B.txt", "1500.1.1 = { center_of_trade = 1 }\ncenter_of_trade = 3"}},
         "2:1 "},
        {"out of range levels give no entry",
         {{"2 - B.txt", "center_of_trade = 4"}, {"3 - C.txt", "center_of_trade = 0"}},
         ""},
        {"an out of range level with a trade modifier",
         {{"3 - C.txt", "center_of_trade = 4\nadd_province_modifier = { name = market }\n"
                        "add_province_modifier = { name = faith }\nadd_permanent_province_modifier = { name = port }"}},
         "3:-:coast:market=Busy Market:port=Port "},
        {"a removed modifier is gone",
         {{"3 - C.txt", "add_province_modifier = { name = market }\n"
                        "1600.1.1 = { remove_province_modifier = { name = market } }"}},
         ""},
        {"water is never listed", {{"7 - Sea.txt", "center_of_trade = 3"}}, ""},
        {"two files of one id stand side by side, sorted by id",
         {{"4 - D.txt", "center_of_trade = 1"},
          {"04 - D.txt", "center_of_trade = 2"},
          {"1 - A.txt", "center_of_trade = 3"}},
         "1:3:coast 4:2 4:1 "},
        {"a dated scalar is ignored", {{"2 - B.txt", "1500.1.1 = center_of_trade"}}, ""},
    };
    for (const auto& c : cases) {
        // Every case gets a new tree, as history files of an earlier case would otherwise be read
        // as well.
        GameTree t;
        write_trade_tree(t);
        for (const auto& [name, text] : c.files) t.write("game/history/provinces/" + name, text);
        const gamefiles::GameContext context = t.open(false);
        EXPECT_EQ(rows_of(load_trade_details(context, gamefiles::load_localisation(context), date)), c.rows)
            << c.name;
    }
}

// The province has a valid centre, but without the map its coast cannot be determined, so the
// whole call fails and no partial list is returned.
TEST(load_trade_details, without_a_province_map_the_coastal_error_ends_it) {
    GameTree t;
    t.write("game/history/provinces/1 - A.txt", "center_of_trade = 1");
    EXPECT_EQ(rows_of(load_trade_details(t.open(false), {}, {1444, 11, 11})),
              "ERROR File not found: map/provinces.bmp");
}

// Comparing the dumped text fixes the order of the keys as well as their values. A missing level
// is written as null and an empty modifier list as [], so both keys are present in both records.
TEST(trade_details_json, keys_in_record_order) {
    const TradeDetailsEntry with{12, 2, true, {{"market", "Busy Market"}}};
    const TradeDetailsEntry without{13, std::nullopt, false, {}};
    EXPECT_EQ(Json(std::vector<TradeDetailsEntry>{with, without}).dump(),
              R"([{"id":12,"cot":2,"coastal":true,"modifiers":[{"key":"market","name":"Busy Market"}]},)"
              R"({"id":13,"cot":null,"coastal":false,"modifiers":[]}])");
}

}  // namespace
}  // namespace rk::trade
