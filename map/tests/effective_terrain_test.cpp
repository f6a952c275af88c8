// Tests of the effective terrain: the rows of the provinces beside their
// bitmap class, and the values each category of map/terrain.txt reports.
#include "map/src/effective_terrain.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamedata/src/key_color.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/map_colors.hpp"
#include "map/tests/test_bitmaps.hpp"

namespace rk::map {
namespace {

using gamefiles::test::TempTree;
using gamefiles::test::testdata_root;

// The palette half of the installation's terrain.txt: indices 0 and 1 are
// grasslands, 2 and 3 forest, 15 ocean; 4 and 5 have no type.
constexpr const char* kTerrainBlock =
    "terrain = { farmlands = { type = grasslands color = { 0 1 } } woods = { type = forest color = { 2 3 } } "
    "ocean = { type = ocean color = { 15 } } }\n";

// The testdata installation with a mod holding only map/terrain.txt (and
// the extra files given), so that the province map comes from testdata.
struct TerrainMod {
    // The context is opened on a path inside this tree, so the object has to stay alive while a
    // context from it is in use.
    TempTree mod;
    explicit TerrainMod(const std::string& terrain_txt) { mod.write("map/terrain.txt", terrain_txt); }
    // Opens the installation with the mod on top anew at each call, so a test can still add files
    // through the mod member after construction and have them read. The check is an EXPECT because
    // an ASSERT returns without a value, which a function that returns a context cannot do.
    gamefiles::GameContext context() const {
        auto context = gamefiles::open_game_context((testdata_root() / "install").string(), mod.path(""));
        EXPECT_TRUE(context.ok());
        return *context;
    }
};

// With the default empty localisation the names of the categories are made from their keys, so
// tests that don't look at names can leave the argument out.
Result<EffectiveTerrain> effective_terrain_of(const TerrainMod& mod, const gamefiles::LocMap& loc = {}) {
    return load_effective_terrain(mod.context(), loc);
}

// Wraps the body in a single category called sample, loads it and hands that category back, so a
// case needs to spell out only the entries it is about. The palette block goes in front because it
// is needed in the same file.
TerrainCategory only_category(const std::string& body) {
    TerrainMod mod(std::string(kTerrainBlock) + "categories = { sample = { " + body + " } }\n");
    Result<EffectiveTerrain> terrain = effective_terrain_of(mod);
    EXPECT_TRUE(terrain.ok());
    EXPECT_EQ(terrain->categories.size(), 1u);
    // The size check above only records a failure and goes on, so an empty list has to be caught
    // here: front() on an empty vector is undefined.
    return terrain->categories.empty() ? TerrainCategory{} : terrain->categories.front();
}

// An override replaces the terrain a province reports but leaves the bitmap class standing next to
// it. Province 2 reads as marsh and keeps forest, while 5 and 40 have no bitmap class and get a
// row through the override alone.
TEST(EffectiveTerrain, provinces_keep_the_bitmap_class_beside_an_override) {
    TerrainMod mod(std::string(kTerrainBlock) + "categories = { marsh = { terrain_override = { 2 5 40 } } }\n");
    Result<EffectiveTerrain> terrain = effective_terrain_of(mod);
    ASSERT_TRUE(terrain.ok()) << terrain.error();
    // 9 has a typeless majority index and no override: no row.
    const std::vector<TerrainProvince> expected = {
        {1, "grasslands", false, "grasslands", false},
        {2, "marsh", true, "forest", false},
        {3, "grasslands", false, "grasslands", false},
        {4, "forest", false, "forest", false},
        {5, "marsh", true, std::nullopt, false},
        {6, "forest", false, "forest", false},
        {7, "ocean", false, "ocean", true},
        {8, "ocean", false, "ocean", true},
        {40, "marsh", true, std::nullopt, false},
    };
    // The vectors are compared whole, so this also pins the ascending order of the ids and the
    // absence of a row for province 9.
    EXPECT_EQ(terrain->provinces, expected);
}

// The first entry of a key decides, even when its value can't be read. With movement_cost = x
// before movement_cost = 1.2 the result is empty; the reader does not go on to the second entry.
TEST(EffectiveTerrain, category_values_come_from_the_first_entry_of_each_key) {
    struct Case {
        const char* behaviour;
        const char* body;
        bool is_water;
        bool has_override_block;
        std::optional<double> movement_cost;
        std::optional<std::int64_t> defence;
        std::optional<double> supply_limit;
        std::optional<std::int64_t> allowed_num_of_buildings;
    };
    // An empty pair of braces in the four optional columns stands for no value.
    // 9223372036854775808 is one more than the largest signed 64-bit integer, so it must give no
    // value instead of wrapping round. The lone signs check that a sign without digits is not
    // taken for 0.
    const Case cases[] = {
        {"nothing set", "color = { 1 2 3 }", false, false, {}, {}, {}, {}},
        {"is_water yes", "is_water = yes", true, false, {}, {}, {}, {}},
        {"is_water Yes is not water", "is_water = Yes", false, false, {}, {}, {}, {}},
        {"a later is_water does not count", "is_water = no is_water = yes", false, false, {}, {}, {}, {}},
        {"an empty override list is a block", "terrain_override = { }", false, true, {}, {}, {}, {}},
        {"an override word is no block", "terrain_override = none", false, false, {}, {}, {}, {}},
        {"a fractional defence is no integer", "defence = 1.5", false, false, {}, {}, {}, {}},
        {"signed integers", "defence = +2 allowed_num_of_buildings = -1", false, false, {}, 2, {}, -1},
        {"a lone sign is no integer", "defence = - allowed_num_of_buildings = +", false, false, {}, {}, {}, {}},
        {"an integer beyond 64 bits", "defence = 9223372036854775808", false, false, {}, {}, {}, {}},
        {"an integer supply limit is a float", "supply_limit = 2", false, false, {}, {}, 2.0, {}},
        {"a movement cost block", "movement_cost = { 1.2 }", false, false, {}, {}, {}, {}},
        {"the first movement cost wins even unread", "movement_cost = x movement_cost = 1.2", false, false, {}, {},
         {}, {}},
        {"a readable movement cost", "movement_cost = 1.25 movement_cost = 3", false, false, 1.25, {}, {}, {}},
    };
    // Each case loads a mod of its own, so no entry can leak from one row into the next. The
    // behaviour text is streamed into the checks because the values alone would not tell which row
    // failed.
    for (const Case& c : cases) {
        const TerrainCategory category = only_category(c.body);
        EXPECT_EQ(category.is_water, c.is_water) << c.behaviour;
        EXPECT_EQ(category.has_override_block, c.has_override_block) << c.behaviour;
        EXPECT_EQ(category.movement_cost, c.movement_cost) << c.behaviour;
        EXPECT_EQ(category.defence, c.defence) << c.behaviour;
        EXPECT_EQ(category.supply_limit, c.supply_limit) << c.behaviour;
        EXPECT_EQ(category.allowed_num_of_buildings, c.allowed_num_of_buildings) << c.behaviour;
    }
}

// A category needs both a key and a block. In the first case pasture = 3 is a scalar and { 4 } has
// no key, so both are passed over, while the second hills is listed again and not merged into the
// first.
TEST(EffectiveTerrain, the_category_list_follows_the_categories_block) {
    struct Case {
        const char* behaviour;
        const char* categories;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"keyed blocks in order, other entries skipped",
         "categories = { hills = { } pasture = 3 { 4 } steppe = { is_water = no } hills = { } }", {"hills", "steppe",
                                                                                                   "hills"}},
        {"no categories entry", "", {}},
        {"a scalar categories entry", "categories = none", {}},
        {"only the first categories entry", "categories = { a = { } } categories = { b = { } }", {"a"}},
    };
    for (const Case& c : cases) {
        // The case text supplies the whole categories entry here, which is how a file without one,
        // or with two, can be tried.
        TerrainMod mod(std::string(kTerrainBlock) + c.categories);
        Result<EffectiveTerrain> terrain = effective_terrain_of(mod);
        ASSERT_TRUE(terrain.ok()) << c.behaviour;
        std::vector<std::string> keys;
        for (const TerrainCategory& category : terrain->categories) keys.push_back(category.key);
        // The keys are compared as a list, so order and repeats count as well as presence.
        EXPECT_EQ(keys, c.keys) << c.behaviour;
        // The provinces never depend on the categories being there.
        EXPECT_EQ(terrain->provinces.size(), 7u) << c.behaviour;
    }
}

// Only forest has a localised name. For coastal_desert the name is built from the key, with the
// underscore turned into a space and each word capitalised.
TEST(EffectiveTerrain, a_category_is_named_by_localisation_and_coloured_by_key) {
    TerrainMod mod(std::string(kTerrainBlock) + "categories = { forest = { } coastal_desert = { } }");
    const gamefiles::LocMap loc = {{"forest", "Woodland"}};
    Result<EffectiveTerrain> terrain = effective_terrain_of(mod, loc);
    ASSERT_TRUE(terrain.ok());
    ASSERT_EQ(terrain->categories.size(), 2u);
    EXPECT_EQ(terrain->categories[0].name, "Woodland");
    EXPECT_EQ(terrain->categories[1].name, "Coastal Desert");
    // The expected colour is worked out from the key and not from the displayed name, so
    // translating Woodland differently leaves it alone.
    EXPECT_EQ(terrain->categories[0].color, gamedata::unpack_rgb(terrain_category_color("forest")));
    EXPECT_EQ(terrain->categories[1].color, gamedata::unpack_rgb(terrain_category_color("coastal_desert")));
}

// The loaded numbers inf and nan have no form in JSON and must come out as null. An integer field
// prints as 1, but supply_limit = 4 prints as 4.0 because it is held as a floating-point value.
TEST(EffectiveTerrain, answers_in_key_order_with_non_finite_numbers_as_null) {
    TerrainMod mod(std::string(kTerrainBlock) +
                   "categories = { glacier = { is_water = yes terrain_override = { 1 } movement_cost = inf defence = 1 "
                   "local_defensiveness = 0.25 local_development_cost = nan supply_limit = 4 "
                   "allowed_num_of_buildings = 2 nation_designer_cost_multiplier = 0.5 } }");
    Result<EffectiveTerrain> terrain = effective_terrain_of(mod);
    ASSERT_TRUE(terrain.ok());
    const Json json = *terrain;
    const auto [r, g, b] = gamedata::unpack_rgb(terrain_category_color("glacier"));
    // The dump is compared as text, so the order of the fields is part of the check. The row says
    // isWater false although its overriding category glacier has is_water = yes: the category's
    // flag does not carry over to the province.
    EXPECT_EQ(json["provinces"][0].dump(),
              R"({"id":1,"terrain":"glacier","isOverride":true,"autoTerrain":"grasslands","isWater":false})");
    // The colour is computed and spliced in, so a change to the colour function does not break
    // this check of the layout.
    EXPECT_EQ(json["categories"].dump(),
              "[{\"key\":\"glacier\",\"name\":\"Glacier\",\"color\":[" + std::to_string(r) + "," + std::to_string(g) +
                  "," + std::to_string(b) +
                  "],\"isWater\":true,\"hasOverrideBlock\":true,\"movementCost\":null,\"defence\":1,"
                  "\"localDefensiveness\":0.25,\"localDevelopmentCost\":null,\"supplyLimit\":4.0,"
                  "\"allowedNumOfBuildings\":2,\"nationDesignerCostMultiplier\":0.5}]");
}

TEST(EffectiveTerrain, errors_of_the_terrain_map_pass_unchanged) {
    TerrainMod mod(kTerrainBlock);
    // Written into the same mod after its terrain.txt, this bitmap takes the place of the
    // installation's. It has three bytes to a pixel, where the loader wants palette indices.
    mod.mod.write("map/terrain.bmp", test::bmp_rgb(16, 8, test::solid_rgb(16, 8, {1, 2, 3})));
    Result<EffectiveTerrain> terrain = effective_terrain_of(mod);
    ASSERT_FALSE(terrain.ok());
    // The whole message is compared, so a prefix or rewording added on the way up would fail here.
    EXPECT_EQ(terrain.error(), "Failed to load map/terrain.bmp: the BMP has 24-bit pixels, expected 8-bit palette indices");
}

}  // namespace
}  // namespace rk::map
