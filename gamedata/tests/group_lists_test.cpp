// Tests of the culture and religion lists: which entries are members and
// groups, their names and colours, file layering, and the JSON of a member.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamedata/src/group_lists.hpp"
#include "gamefiles/tests/in_context.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::Rgb;
using gamefiles::test::GameTree;

// key/group/color of each member, the names checked apart.
std::vector<std::string> rows(const std::vector<GroupMemberEntry>& members) {
    std::vector<std::string> out;
    for (const GroupMemberEntry& m : members) {
        // A member without a colour ends after its group, so a row such as hollow/christian also
        // states that no colour was read.
        std::string row = m.key + "/" + m.group;
        if (m.color) row += " " + std::to_string(m.color->r) + "," + std::to_string(m.color->g) + "," +
                            std::to_string(m.color->b);
        out.push_back(row);
    }
    return out;
}

// Takes the keys in list order, which lets the group tests check order and duplicates without
// spelling out the names.
std::vector<std::string> keys(const std::vector<KeyName>& groups) {
    std::vector<std::string> out;
    for (const KeyName& g : groups) out.push_back(g.key);
    return out;
}

// Mixes two real members of germanic with its settings blocks, a scalar, a bare word and a keyless
// block. swabian comes back under a second group, standalone is a scalar at the top level and
// empty_group has no members.
constexpr const char* kCultures = R"(germanic = {
	graphical_culture = westerngfx
	second_graphical_culture = easterngfx
	male_names = { Karl Otto }
	female_names = { Anna }
	dynasty_names = { von }
	country = { government = monarchy }
	province = { tax = 1 }
	north_german = { primary = HAN male_names = { Hans } }
	swabian = { }
	keyless
	{ stray = block }
}
scandinavian = {
	swabian = { }
}
standalone = word
empty_group = { }
)";

// A member is a keyed block inside a group block whose key is not a known setting: country and
// province are blocks too, but are left out by name. swabian is listed once for each group that
// holds it, since a key is not unique across groups. 01_more.TXT is read despite its upper-case
// extension and 02_notes.md is not.
TEST(load_culture_list, members_are_the_keyed_blocks_that_are_not_settings) {
    GameTree t;
    t.write("game/common/cultures/00_cultures.txt", kCultures);
    t.write("game/common/cultures/01_more.TXT", "germanic = { bavarian = { } }\n");
    t.write("game/common/cultures/02_notes.md", "ignored = { culture = { } }\n");
    const gamefiles::LocMap loc;
    const gamefiles::GameContext context = t.open(false);

    const std::vector<GroupMemberEntry> cultures = load_culture_list(context, loc);
    EXPECT_EQ(rows(cultures), (std::vector<std::string>{"north_german/germanic", "swabian/germanic",
                                                        "swabian/scandinavian", "bavarian/germanic"}));
    // Cultures share the entry type with religions but carry no colour, so the field must stay
    // unset for them.
    for (const GroupMemberEntry& c : cultures) EXPECT_FALSE(c.color) << c.key;
    // germanic is opened in both files but listed once, at its first place. empty_group counts as
    // a group although it has no members, while the scalar standalone does not.
    EXPECT_EQ(keys(load_culture_group_list(context, loc)),
              (std::vector<std::string>{"germanic", "scandinavian", "empty_group"}));
}

// Each child of the first christian block tries one mix of color and icon, as block, scalar, empty
// or repeated entry. The second christian block shows that members of a reopened group are still
// collected.
constexpr const char* kReligions = R"(christian = {
	defender_of_faith = yes
	catholic = { color = { 255 0 0 } icon = 1 }
	protestant = { icon = 2 }
	hollow = { color = { } icon = 3 }
	scalar_color = { color = 5 }
	scalar_color_then_icon = { color = 5 icon = 3 color = { 1 2 3 } }
	icon_block = { icon = { 1 } }
	empty = { }
	both_blocks = { color = { 0.5 0.5 0.5 } icon = { 1 } }
	first_icon_decides = { icon = { 1 } icon = 2 }
	nested = { school = { color = { 1 2 3 } icon = 1 } }
	Color_case = { Color = { 1 2 3 } Icon = 1 }
}
muslim = { sunni = { color = { 0 128 0 } } }
christian = { coptic = { icon = 4 } }
)";

// A child is a religion if its first color is a block or its first icon is a scalar. So
// scalar_color and icon_block drop out, and first_icon_decides does too, since its later icon = 2
// is not considered. nested fails because the school block's own entries do not count for it, and
// Color_case fails because keys are compared exactly.
TEST(load_religion_list, members_follow_the_colour_and_icon_rule) {
    GameTree t;
    t.write("game/common/religions/00_religion.txt", kReligions);
    const gamefiles::LocMap loc;
    const gamefiles::GameContext context = t.open(false);

    // scalar_color_then_icon gets in through its icon but has no colour: its first color is the
    // scalar 5, and the block after it is not used. hollow has an empty color block, so its colour
    // is unset as well. In both_blocks the fractions are scaled to bytes: 0.5 of 255 is 127.5,
    // rounded to 128.
    EXPECT_EQ(rows(load_religion_list(context, loc)),
              (std::vector<std::string>{"catholic/christian 255,0,0", "protestant/christian", "hollow/christian",
                                        "scalar_color_then_icon/christian", "both_blocks/christian 128,128,128",
                                        "sunni/muslim 0,128,0", "coptic/christian"}));
    // christian is opened twice but listed once, in the place of its first block.
    EXPECT_EQ(keys(load_religion_group_list(context, loc)), (std::vector<std::string>{"christian", "muslim"}));
}

// Covers both levels, member and group, with and without a text. A key missing from the map is
// split at its underscores and each word gets a capital: north_german_group becomes North German
// Group.
TEST(group_lists, names_come_from_localisation_else_the_humanised_key) {
    GameTree t;
    t.write("game/common/cultures/00_cultures.txt", "north_german_group = { north_german = { } old_saxon = { } }\n");
    t.write("game/common/religions/00_religion.txt", "pagan = { norse_pagan = { icon = 1 } }\n");
    const gamefiles::LocMap loc = {{"north_german", "Northern German"}, {"old_saxon", ""}, {"pagan", "Paganism"}};
    const gamefiles::GameContext context = t.open(false);

    const std::vector<GroupMemberEntry> cultures = load_culture_list(context, loc);
    ASSERT_EQ(cultures.size(), 2u);
    EXPECT_EQ(cultures[0].name, "Northern German");
    EXPECT_EQ(cultures[0].group_name, "North German Group");
    EXPECT_EQ(cultures[1].name, "") << "an empty localisation text is still the name";
    const std::vector<GroupMemberEntry> religions = load_religion_list(context, loc);
    ASSERT_EQ(religions.size(), 1u);
    EXPECT_EQ(religions[0].name, "Norse Pagan");
    EXPECT_EQ(religions[0].group_name, "Paganism");
    // Whole KeyName values are compared here, so the key and the name are both checked.
    EXPECT_EQ(load_culture_group_list(context, loc),
              (std::vector<KeyName>{{"north_german_group", "North German Group"}}));
    EXPECT_EQ(load_religion_group_list(context, loc), (std::vector<KeyName>{{"pagan", "Paganism"}}));
}

// Hiding goes by file name: the mod's 00_cultures.txt removes germanic altogether, while
// 01_other.txt has no twin in the mod and is still read after it.
TEST(group_lists, mod_file_of_the_same_name_hides_the_base_file) {
    GameTree t;
    t.write("game/common/cultures/00_cultures.txt", "germanic = { saxon = { } }\n");
    t.write("game/common/cultures/01_other.txt", "latin = { roman = { } }\n");
    t.write("mod/common/cultures/00_cultures.txt", "modded = { new_culture = { } }\n");
    const gamefiles::LocMap loc;
    const gamefiles::GameContext context = t.open(true);

    EXPECT_EQ(rows(load_culture_list(context, loc)), (std::vector<std::string>{"new_culture/modded", "roman/latin"}));
    EXPECT_EQ(keys(load_culture_group_list(context, loc)), (std::vector<std::string>{"modded", "latin"}));
}

// The tree has no cultures or religions folder in either layer. That is a valid state with empty
// results, not an error.
TEST(group_lists, missing_folders_give_empty_lists) {
    GameTree t;
    const gamefiles::LocMap loc;
    const gamefiles::GameContext context = t.open(true);
    EXPECT_TRUE(load_culture_list(context, loc).empty());
    EXPECT_TRUE(load_religion_list(context, loc).empty());
    EXPECT_TRUE(load_culture_group_list(context, loc).empty());
    EXPECT_TRUE(load_religion_group_list(context, loc).empty());
}

TEST(group_lists, a_mod_path_that_is_no_folder_is_refused) {
    GameTree t;
    const gamefiles::LocMap loc;
    // The loader answers a plain vector and has no way to report an error itself, so the failure
    // comes from opening the two paths, base first and mod second. The folder gone is not created
    // in this tree.
    auto listed = gamefiles::test::in_context(t.path("game"), t.path("gone"), load_culture_list, loc);
    ASSERT_FALSE(listed);
    EXPECT_EQ(listed.error(), "Mod project not found: " + t.path("gone"));
}

// The color key stays in the JSON when there is no colour, as null, so a reader can rely on the
// five keys being there. A set colour is an array of red, green and blue.
TEST(GroupMemberEntry, json_has_every_key_in_order) {
    EXPECT_EQ(Json(GroupMemberEntry{"catholic", "Catholic", "christian", "Christian", Rgb{255, 0, 0}}).dump(),
              R"({"key":"catholic","name":"Catholic","group":"christian","group_name":"Christian","color":[255,0,0]})");
    EXPECT_EQ(Json(GroupMemberEntry{"swabian", "Swabian", "germanic", "Germanic", std::nullopt}).dump(),
              R"({"key":"swabian","name":"Swabian","group":"germanic","group_name":"Germanic","color":null})");
}

}  // namespace
}  // namespace rk::gamedata
