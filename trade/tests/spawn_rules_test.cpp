// Tests of the chance rules of trade goods: judging one condition against a
// province profile, reading the chance blocks, and the weights they give.
#include "trade/src/spawn_rules.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "spawn_rules_fixture.hpp"

namespace rk::trade {
namespace {

using enum ConditionOutcome;

using test::known_profile;

// Failed expectations then print the outcome as a word.
const char* name_of(ConditionOutcome outcome) {
    return outcome == Holds ? "Holds" : outcome == Fails ? "Fails" : "Unknown";
}

// The outcome of the first entry of the text.
ConditionOutcome judged(std::string_view text, const SpawnProfile& profile) {
    const gamefiles::ScriptEntries entries = gamefiles::parse_script(text);
    // Text without a first entry, or with a bare value first, has no condition to judge and counts
    // as Unknown.
    if (entries.empty() || !entries.front().key) return Unknown;
    return eval_spawn_condition(*entries.front().key, entries.front().value, profile);
}

TEST(eval_spawn_condition, judges_the_profile_alone) {
    const struct {
        // Keys and values are compared with case, so Area is an unknown key and A1 another area.
        // Sizes and development are lower bounds: native size 3 meets 3 but not 3.5. 4294967308 is
        // 2^32 + 12 and must not be cut down to province 12.
        const char* text;
        // An outcome that settles the block beats Unknown wherever it stands: Holds settles OR,
        // Fails settles AND, and Holds inside NOT makes it Fails. Without such an entry, one
        // Unknown makes the whole block Unknown. Empty blocks follow the same logic: OR fails, AND
        // and NOT hold.
        ConditionOutcome known;    // for known_profile()
        // A missing name or id makes the test fail and not Unknown, which is kept for conditions
        // that cannot be judged. Lower bounds of 0 or less still hold, as the sizes start at 0.
        ConditionOutcome unknown;  // for a profile that knows nothing
    } cases[] = {
        {"area = a1", Holds, Fails},
        {"area = a2", Fails, Fails},
        {"area = A1", Fails, Fails},
        {"Area = a1", Unknown, Unknown},
        {"region = r1", Holds, Fails},
        {"continent = europe", Holds, Fails},
        {"has_terrain = farmlands", Holds, Fails},
        {"has_climate = arid", Holds, Fails},
        {"has_climate = tropical", Fails, Fails},
        {"has_winter = mild_winter", Holds, Fails},
        {"culture_group = latin", Holds, Fails},
        {"religion_group = christian", Holds, Fails},
        {"province_id = 12", Holds, Fails},
        {"province_id = +12", Holds, Fails},
        {"province_id = 13", Fails, Fails},
        {"province_id = x", Unknown, Unknown},
        {"province_id = -12", Unknown, Unknown},
        {"province_id = 4294967308", Unknown, Unknown},
        {"native_size = 3", Holds, Fails},
        {"native_size = 3.5", Fails, Fails},
        {"native_size = 0", Holds, Holds},
        {"native_size = -inf", Holds, Holds},
        {"native_size = nan", Fails, Fails},
        {"native_size = few", Unknown, Unknown},
        {"development_discounting_tribal = 10", Holds, Fails},
        {"development_discounting_tribal = 1e1", Holds, Fails},
        {"development_discounting_tribal = 10.5", Fails, Fails},
        {"has_country_flag = yes", Fails, Fails},
        {"has_country_flag = some_flag", Holds, Holds},
        {"is_random_new_world = yes", Fails, Fails},
        {"is_random_new_world = no", Holds, Holds},
        {"normal_or_historical_nations = yes", Holds, Holds},
        {"normal_or_historical_nations = no", Fails, Fails},
        {"owner = FRA", Unknown, Unknown},
        {"area = { a1 }", Unknown, Unknown},
        {"OR = { }", Fails, Fails},
        {"AND = { }", Holds, Holds},
        {"NOT = { }", Holds, Holds},
        {"or = { area = a1 }", Unknown, Unknown},
        {"Not = { area = a2 }", Unknown, Unknown},
        {"OR = { area = a2 area = a1 }", Holds, Fails},
        {"OR = { owner = x area = a1 }", Holds, Unknown},
        {"OR = { area = a1 owner = x }", Holds, Unknown},
        {"OR = { a1 }", Unknown, Unknown},
        {"AND = { area = a1 region = r1 }", Holds, Fails},
        {"AND = { area = a1 owner = x }", Unknown, Fails},
        {"AND = { owner = x area = a2 }", Fails, Fails},
        {"AND = { a1 }", Unknown, Unknown},
        {"NOT = { area = a1 owner = x }", Fails, Unknown},
        {"NOT = { owner = x area = a1 }", Fails, Unknown},
        {"NOT = { area = a2 }", Holds, Holds},
        {"NOT = { a1 }", Unknown, Unknown},
        {"NOT = { NOT = { area = a1 } }", Holds, Fails},
        {"OR = { AND = { area = a1 has_winter = mild_winter } owner = x }", Holds, Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(name_of(judged(c.text, known_profile())), name_of(c.known)) << c.text;
        EXPECT_STREQ(name_of(judged(c.text, SpawnProfile{})), name_of(c.unknown)) << c.text;
    }
}

// `levels` AND blocks around an area test.
std::string nested_ands(int levels) {
    // For 2 levels the text is "AND = { AND = { area = a1 } }"; for 0 it is the bare area test.
    std::string text;
    for (int i = 0; i < levels; ++i) text += "AND = { ";
    text += "area = a1";
    for (int i = 0; i < levels; ++i) text += " }";
    return text;
}

// The area test takes up a level itself: with one AND fewer than the limit it sits on the last
// level judged, and one AND more puts it out of reach. The 20'000 blocks check that the depth of a
// script cannot exhaust the stack, neither in parsing nor in judging.
TEST(eval_spawn_condition, stops_descending_at_the_level_limit) {
    const struct {
        int ands;
        ConditionOutcome outcome;
    } cases[] = {
        {kMaxConditionLevels - 1, Holds},
        {kMaxConditionLevels, Unknown},
        {20'000, Unknown},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(name_of(judged(nested_ands(c.ands), known_profile())), name_of(c.outcome)) << c.ands;
}

// Keeps the order of the rules and any repeated good, so comparisons also check order and
// duplicates.
std::vector<std::string> goods_of(const std::vector<SpawnRule>& rules) {
    std::vector<std::string> goods;
    for (const SpawnRule& rule : rules) goods.push_back(rule.good);
    return goods;
}

// Bit patterns, so that -0 and NaN compare as written.
std::vector<std::uint64_t> bits(const std::vector<double>& weights) {
    std::vector<std::uint64_t> out;
    // 0.0 and -0.0 compare equal as doubles but differ in the sign bit, and a NaN is unequal even
    // to itself.
    for (double w : weights) out.push_back(std::bit_cast<std::uint64_t>(w));
    return out;
}

// The case "NaN is not zero" expects the product 0.0 * kNaN, the same kind of multiplication the
// weight goes through, because the comparison looks at the bits.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The walk starts at the base factor and multiplies by each modifier whose conditions all hold: 1,
// then 2 for area a1, then 3 gives 6. It ends as soon as the weight is zero. The nan modifiers
// placed behind a zero prove this, since 0 times NaN would be NaN.
TEST(spawn_weights_for_province, base_factor_times_the_modifiers_that_hold) {
    const struct {
        const char* name;
        // A missing or unreadable number means different things by place: as the base factor it
        // gives 0, in a modifier it counts as 1. A modifier with an Unknown condition is left out
        // just like one that fails.
        const char* text;
        // The first block of a name decides even when it yields no rule: g = { } hides the later g
        // with a chance, so that just h remains, with its first factor 2.
        std::vector<std::string> goods;
        // One weight per rule, in the order of goods.
        std::vector<double> weights;  // for known_profile()
    } cases[] = {
        {"the base factor", "g = { chance = { factor = 3 } }", {"g"}, {3}},
        {"no factor gives 0 whatever the modifiers", "g = { chance = { modifier = { factor = 2 } } }", {"g"}, {0}},
        {"a factor that is no number gives 0", "g = { chance = { factor = x modifier = { factor = 2 } } }", {"g"}, {0}},
        {"a block factor gives 0", "g = { chance = { factor = { 1 } } }", {"g"}, {0}},
        {"factor 0 stops the walk", "g = { chance = { factor = 0 modifier = { factor = nan } } }", {"g"}, {0}},
        {"factor -0 stops the walk", "g = { chance = { factor = -0 modifier = { factor = nan } } }", {"g"}, {-0.0}},
        {"a modifier that makes 0 stops the walk",
         "g = { chance = { factor = 2 modifier = { factor = 0 } modifier = { factor = nan } } }",
         {"g"},
         {0}},
        {"NaN is not zero", "g = { chance = { factor = nan modifier = { factor = 0 } } }", {"g"}, {0.0 * kNaN}},
        {"a modifier without conditions always applies", "g = { chance = { factor = 2 modifier = { factor = 2 } } }",
         {"g"},
         {4}},
        {"a modifier without factor leaves the weight",
         "g = { chance = { factor = 2 modifier = { area = a1 } } }",
         {"g"},
         {2}},
        {"a modifier factor that is no number counts as 1",
         "g = { chance = { factor = 2 modifier = { factor = x area = a1 } } }",
         {"g"},
         {2}},
        {"a failing condition keeps it off", "g = { chance = { factor = 2 modifier = { factor = 5 area = a2 } } }",
         {"g"},
         {2}},
        {"an unknown condition keeps it off",
         "g = { chance = { factor = 2 modifier = { factor = 5 owner = FRA area = a1 } } }",
         {"g"},
         {2}},
        {"a bare value keeps it off", "g = { chance = { factor = 2 modifier = { factor = 5 a1 } } }", {"g"}, {2}},
        {"conditions act as an AND",
         "g = { chance = { factor = 1 modifier = { factor = 5 area = a1 region = r1 } } }",
         {"g"},
         {5}},
        {"modifiers multiply in order",
         "g = { chance = { factor = 1 modifier = { factor = 2 area = a1 } modifier = { factor = 3 } } }",
         {"g"},
         {6}},
        {"scalar modifiers and other entries are ignored",
         "g = { chance = { factor = 1 modifier = 5 other = { factor = 9 } } }",
         {"g"},
         {1}},
        {"a scalar chance gives no rule", "g = { chance = 5 } h = { chance = { factor = 1 } }", {"h"}, {1}},
        {"no chance block gives no rule", "g = { color = { 1 1 1 } }", {}, {}},
        {"the first definition decides, also without a chance block",
         "g = { } g = { chance = { factor = 1 } } h = { chance = { factor = 2 } } h = { chance = { factor = 3 } }",
         {"h"},
         {2}},
        {"scalar and keyless top-level entries are no definitions",
         "g = 1 { chance = { factor = 4 } } g = { chance = { factor = 1 } }",
         {"g"},
         {1}},
        {"rules in definition order", "b = { chance = { factor = 1 } } a = { chance = { factor = 2 } }", {"b", "a"},
         {1, 2}},
    };
    for (const auto& c : cases) {
        // Parsed straight from text, so these cases cover the rules without the file lookup, which
        // read_spawn_rules has tested below.
        const std::vector<SpawnRule> rules = spawn_rules_of(gamefiles::parse_script(c.text));
        EXPECT_EQ(goods_of(rules), c.goods) << c.name;
        EXPECT_EQ(bits(spawn_weights_for_province(rules, known_profile())), bits(c.weights)) << c.name;
    }
}

TEST(read_spawn_rules, files_in_name_order_the_mod_shadowing_and_the_first_definition_deciding) {
    gamefiles::test::GameTree t;
    // grain is defined here without a chance block, which settles it as a good without a rule for
    // all later files.
    t.write("game/common/tradegoods/00_goods.txt", "grain = { }\nwine = { chance = { factor = 1 } }\n");
    t.write("game/common/tradegoods/01_more.txt", "fish = { chance = { factor = 1 } }\n");
    // The mod's file takes the place of the game's file of the same name as a whole, so fish
    // disappears with it. Its grain block has a chance but comes after the one in 00_goods.txt and
    // changes nothing.
    t.write("mod/common/tradegoods/01_more.txt", "salt = { chance = { factor = 1 } }\ngrain = { chance = { factor = 1 } }\n");
    // The extension is matched without regard to case, so silk is read, while the .yml file below
    // is passed over and tea never appears.
    t.write("game/common/tradegoods/02_caps.TXT", "silk = { chance = { factor = 1 } }\n");
    t.write("game/common/tradegoods/03_notes.yml", "tea = { chance = { factor = 1 } }\n");
    // The bytes FF FE are not valid UTF-8; the file must still be read, and dyes keeps its rule.
    t.write("game/common/tradegoods/04_bad.txt", "dyes = { chance = { factor = 1 } }\n\xFF\xFE = { }\n");
    EXPECT_EQ(goods_of(read_spawn_rules(t.open(true))), (std::vector<std::string>{"wine", "salt", "silk", "dyes"}));
    // Without the mod the game's own 01_more.txt counts again: fish returns in the place of salt.
    EXPECT_EQ(goods_of(read_spawn_rules(t.open(false))), (std::vector<std::string>{"wine", "fish", "silk", "dyes"}));
}

}  // namespace
}  // namespace rk::trade
