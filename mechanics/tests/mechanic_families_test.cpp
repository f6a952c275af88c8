#include "mechanics/src/mechanic_families.hpp"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace rk::mechanics {
namespace {

TEST(MechanicFamilies, lookup_compares_keys_byte_for_byte) {
    struct Case {
        std::string key;
        bool found;
    };
    const Case cases[] = {
        {"disasters", true},   {"decrees", true},   {"imperial_reforms", true}, {"insults", true},
        {"Disasters", false},  {"disasters ", false}, {"", false},             {"disaster", false},
    };
    for (const Case& c : cases) {
        const MechanicFamilySpec* row = find_mechanic_family_spec(c.key);
        EXPECT_EQ(row != nullptr, c.found) << c.key;
        if (row) EXPECT_EQ(row->key, c.key);
    }
}

TEST(MechanicFamilies, keys_are_unique_and_every_row_has_a_template) {
    std::set<std::string_view> keys;
    for (const MechanicFamilySpec& row : MECHANIC_FAMILIES) {
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        EXPECT_TRUE(row.template_text.starts_with("{} = {\n")) << row.key;
    }
    EXPECT_EQ(find_mechanic_family_spec("event_modifiers")->template_text,
              find_mechanic_family_spec("static_modifiers")->template_text);
}

TEST(MechanicFamilies, skip_lists_belong_to_two_families) {
    const auto subject = mechanic_skip_keys("subject_types");
    ASSERT_EQ(subject.size(), 2u);
    EXPECT_EQ(subject[0], "default");
    EXPECT_EQ(subject[1], "dummy");
    const auto governments = mechanic_skip_keys("governments");
    ASSERT_EQ(governments.size(), 1u);
    EXPECT_EQ(governments[0], "pre_dharma_mapping");
    EXPECT_TRUE(mechanic_skip_keys("disasters").empty());
}

}  // namespace
}  // namespace rk::mechanics
