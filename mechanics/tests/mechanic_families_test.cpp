/*
 * Pins the table of mechanics families and what is derived from it. Some tests walk
 * MECHANIC_FAMILIES row by row; others go through the lookups by key, which give either the raw
 * row or the descriptor built from it. The descriptors are also compared with a golden JSON file,
 * by position, so the order of the table's rows is part of what is checked.
 */
#include "mechanics/src/mechanic_families.hpp"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "mechanics/src/mechanic_family_descriptor.hpp"

namespace rk::mechanics {
namespace {

TEST(MechanicFamilies, lookup_compares_keys_byte_for_byte) {
    struct Case {
        std::string key;
        bool found;
    };
    // Each miss differs from a real key in one way: a capital, a trailing blank, no text, a
    // dropped last letter. Case folding, trimming or prefix matching in the lookup would fail
    // here.
    const Case cases[] = {
        {"disasters", true},   {"decrees", true},   {"imperial_reforms", true}, {"insults", true},
        {"Disasters", false},  {"disasters ", false}, {"", false},             {"disaster", false},
    };
    for (const Case& c : cases) {
        const MechanicFamilySpec* row = find_mechanic_family_spec(c.key);
        EXPECT_EQ(row != nullptr, c.found) << c.key;
        // EXPECT_EQ does not end the test, so a missing row must be kept from being dereferenced.
        if (row) EXPECT_EQ(row->key, c.key);
    }
}

TEST(MechanicFamilies, keys_are_unique_and_every_row_has_a_template) {
    std::set<std::string_view> keys;
    for (const MechanicFamilySpec& row : MECHANIC_FAMILIES) {
        // insert reports false in second when the key was already there, which is how a duplicate
        // row shows.
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        // The leading {} is where the object's key goes, so a filled template opens with "my_key =
        // {".
        EXPECT_TRUE(row.template_text.starts_with("{} = {\n")) << row.key;
    }
    // The texts are compared, so changing one of these two templates without the other fails.
    EXPECT_EQ(find_mechanic_family_spec("event_modifiers")->template_text,
              find_mechanic_family_spec("static_modifiers")->template_text);
}

TEST(MechanicFamilies, skip_lists_belong_to_two_families) {
    const auto subject = mechanic_skip_keys("subject_types");
    // The size is asserted first because indexing a shorter list would read past its end.
    ASSERT_EQ(subject.size(), 2u);
    EXPECT_EQ(subject[0], "default");
    EXPECT_EQ(subject[1], "dummy");
    const auto governments = mechanic_skip_keys("governments");
    ASSERT_EQ(governments.size(), 1u);
    EXPECT_EQ(governments[0], "pre_dharma_mapping");
    EXPECT_TRUE(mechanic_skip_keys("disasters").empty());
}

// The fifty descriptors as the UI reads them, checked by hand against the
// family table they come from.
TEST(MechanicFamilies, every_descriptor_matches_its_golden_json) {
    const Json golden = Json::parse(
        gamefiles::test::read_text(gamefiles::test::testdata_root().parent_path() /
                                   "mechanics/tests/golden/mechanic_families.json"),
        nullptr, false);
    // Parsing runs with exceptions off: malformed text gives a discarded value, which is no array
    // and stops the test here.
    ASSERT_TRUE(golden.is_array());
    ASSERT_EQ(golden.size(), MECHANIC_FAMILIES.size());
    for (std::size_t i = 0; i < MECHANIC_FAMILIES.size(); ++i) {
        const Json described = describe_mechanic_family(MECHANIC_FAMILIES[i]);
        EXPECT_EQ(described, golden[i]) << described.dump(1);
    }
}

TEST(MechanicFamilies, descriptors_carry_the_rows_few_family_rules) {
    struct Case {
        const char* family;
        const char* avail_trigger;
        const char* icon_kind;
        bool icon_gfx;
        bool allow_create;
        std::size_t sub_groups;
    };
    const Case cases[] = {
        {"ages", "can_start", "none", false, true, 2},
        {"factions", "", "none", false, true, 0},
        {"buildings", "", "none", true, true, 0},
        {"institutions", "", "none", true, true, 0},
        {"holy_orders", "trigger", "sprite", false, true, 0},
        {"government_reforms", "trigger", "named", false, true, 0},
        {"ai_personalities", "", "none", false, false, 0},
        {"decrees", "potential", "none", false, true, 0},
    };
    for (const Case& c : cases) {
        const Result<MechanicFamily> family = find_mechanic_family(c.family);
        ASSERT_TRUE(family.ok()) << c.family;
        EXPECT_EQ(family->avail_trigger, c.avail_trigger) << c.family;
        EXPECT_EQ(icon_kind_text(family->icon_kind), c.icon_kind) << c.family;
        EXPECT_EQ(family->icon_gfx, c.icon_gfx) << c.family;
        EXPECT_EQ(family->allow_create, c.allow_create) << c.family;
        EXPECT_EQ(family->sub_groups.size(), c.sub_groups) << c.family;
    }
    // The descriptor converts to JSON and is compared as text, so field order counts too. In the
    // raw string \n and \t are the JSON escapes themselves, not line breaks.
    const Json ages = *find_mechanic_family("ages");
    EXPECT_EQ(ages["subGroups"][0].dump(),
              R"({"container":"objectives","label":"Objectives","childIsTrigger":true,"childModifiers":[],)"
              R"("childScripts":[],"entries":[],"childScaffold":"{\n\t\t\talways = yes\n\t\t}"})");
    EXPECT_EQ(find_mechanic_family("Disasters").error(), "Unknown mechanics family: Disasters");
}

TEST(MechanicFamilies, only_the_named_rows_set_the_rare_columns) {
    for (const MechanicFamilySpec& row : MECHANIC_FAMILIES) {
        // Comparing two truth values checks both directions: the named row must set the column and
        // no other row may.
        EXPECT_EQ(row.group_nested, row.key == "religious_schools") << row.key;
        EXPECT_EQ(row.icon_gfx.has_value(), row.key == "buildings" || row.key == "institutions") << row.key;
        EXPECT_EQ(row.icon_kind == IconKind::Sprite, row.key == "holy_orders") << row.key;
        EXPECT_EQ(row.icon_kind == IconKind::Named, row.key == "government_reforms") << row.key;
    }
}

}  // namespace
}  // namespace rk::mechanics
