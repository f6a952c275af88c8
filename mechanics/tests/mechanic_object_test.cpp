/*
 * Checks how script text becomes mechanics records, and how those records are written as JSON. The
 * tests pass a short text through read or read_one, which find the family's row and run the real
 * file reader, then inspect the fields. The row decides where a statement goes: keys it claims
 * fill their own fields, while the rest become self rows, ordered children or raw_extra entries
 * depending on the family. Each call builds its own objects, so the tests share no changing state.
 */
#include "mechanics/src/mechanic_object.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mechanics/src/mechanics_loader.hpp"

namespace rk::mechanics {
namespace {

// Finds the family's row for the helpers below. A fatal assertion cannot be used in a function
// that returns a value, so an unknown family is recorded as a failure and the first row stands in,
// which avoids dereferencing null.
const MechanicFamilySpec& row(std::string_view family) {
    const MechanicFamilySpec* found = find_mechanic_family_spec(family);
    EXPECT_NE(found, nullptr) << family;
    return found ? *found : MECHANIC_FAMILIES.front();
}

// The objects of one file of the family, read as the loader reads them.
std::vector<MechanicObject> read(std::string_view family, const std::string& text,
                                 const gamefiles::LocMap& loc = {}) {
    std::vector<MechanicObject> objects;
    // The path and the origin are the same for every text and come back in the record as "file"
    // and "origin": common/x/00_x.txt and mod.
    read_mechanics_file(row(family), text, "common/x/00_x.txt", gamefiles::FileOrigin::Mod, loc, objects);
    return objects;
}

// For texts that hold exactly one object. Any other count fails the test but still returns a
// record, the first one or an empty one, so front() is not called on an empty vector.
MechanicObject read_one(std::string_view family, const std::string& text, const gamefiles::LocMap& loc = {}) {
    std::vector<MechanicObject> objects = read(family, text, loc);
    EXPECT_EQ(objects.size(), 1u) << text;
    return objects.empty() ? MechanicObject{} : objects.front();
}

// Flattens the rows to "key=value" so a test case can list them as plain strings. Order and
// repeated keys are kept, since both are part of what is compared.
std::vector<std::string> self_row_texts(const MechanicObject& object) {
    std::vector<std::string> out;
    for (const KeyValueRow& r : object.self_rows) out.push_back(r.key + "=" + r.value);
    return out;
}

// Keeps only the keys, in reading order; the rows inside the children are checked by separate
// tests.
std::vector<std::string> ordered_keys(const MechanicObject& object) {
    std::vector<std::string> out;
    for (const OrderedChild& child : object.ordered_children) out.push_back(child.key);
    return out;
}

TEST(MechanicObject, record_writes_every_field_in_order) {
    const MechanicObject object = read_one("disasters", "my_disaster = {\n\ton_start = my_disaster.1\n}\n");
    const Json j = object;
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    // The key list is compared on its own before the full text, so a missing or moved field shows
    // up as a short difference.
    EXPECT_EQ(keys, (std::vector<std::string>{"family", "key", "editKey", "file", "origin", "name", "nameKey",
                                              "descKey", "descLoc", "icon", "iconKind", "color", "scalars",
                                              "modifierBlocks", "listFields", "selfModifier", "selfRows",
                                              "scriptBlocks", "ordered", "orderedChildren", "subGroups",
                                              "eventRefs", "group", "rawExtra", "raw"}));
    // Fields the row names are written even when the text lacks them: on_end appears with present
    // false and an empty value, and so do the modifier block and the five script blocks. on_start
    // appears twice, once as a scalar and once as an event reference. With no localisation, the
    // name is made from the key: my_disaster gives "My Disaster".
    EXPECT_EQ(j.dump(),
              R"({"family":"disasters","key":"my_disaster","editKey":"my_disaster","file":"common/x/00_x.txt",)"
              R"("origin":"mod","name":"My Disaster","nameKey":"my_disaster","descKey":"desc_my_disaster",)"
              R"("descLoc":null,"icon":null,"iconKind":"none","color":null,)"
              R"("scalars":[{"key":"on_start","kind":"str","present":true,"value":"my_disaster.1","options":[],"picker":""},)"
              R"({"key":"on_end","kind":"str","present":false,"value":"","options":[],"picker":""}],)"
              R"("modifierBlocks":[{"name":"modifier","present":false,"flat":true,"rows":[]}],"listFields":[],)"
              R"("selfModifier":false,"selfRows":[],)"
              R"("scriptBlocks":[{"name":"potential","registry":"triggers","present":false},)"
              R"({"name":"can_start","registry":"triggers","present":false},)"
              R"({"name":"can_stop","registry":"triggers","present":false},)"
              R"({"name":"can_end","registry":"triggers","present":false},)"
              R"({"name":"progress","registry":"triggers","present":false}],)"
              R"("ordered":false,"orderedChildren":[],"subGroups":[],)"
              R"("eventRefs":[{"key":"on_start","id":"my_disaster.1"}],"group":null,"rawExtra":[],)"
              R"("raw":"{\n\ton_start = my_disaster.1\n}"})");
}

TEST(MechanicObject, records_of_the_nested_shapes_write_their_fields_in_order) {
    // Only abilities is in the text, yet it sits at index 1: the sub-groups follow the row's
    // order, and the absent objectives still takes index 0. In the entry, modifier is claimed
    // while rule is not, so rule lands in the entry's own rawExtra.
    const MechanicObject age = read_one(
        "ages", "age_x = { abilities = { ab = { modifier = { m = 1 } rule = yes } } }\n");
    EXPECT_EQ(Json(age.sub_groups.at(1)).dump(),
              R"({"container":"abilities","label":"Abilities","childIsTrigger":false,"childModifiers":["modifier"],)"
              R"("childScripts":[{"name":"effect","registry":"effects","present":false},)"
              R"({"name":"ai_will_do","registry":"triggers","present":false}],)"
              R"("entries":[{"key":"ab","name":"Ab","modifierBlocks":[{"name":"modifier","present":true,"flat":true,)"
              R"("rows":[{"key":"m","value":"1"}]}],"scriptBlocks":[{"name":"effect","registry":"effects","present":false},)"
              R"({"name":"ai_will_do","registry":"triggers","present":false}],"rawExtra":["rule"],)"
              R"("raw":"{ modifier = { m = 1 } rule = yes }"}],)"
              R"("childScaffold":"{\n\t\t\tmodifier = {\n\t\t\t\tnum_of_age_rewards = 1\n\t\t\t}\n\t\t\tai_will_do = {\n\t\t\t\tfactor = 10\n\t\t\t}\n\t\t}"})");

    // The bare word x makes the child not flat, but the pair a = 1 beside it is still kept as a
    // row.
    const MechanicObject reform = read_one("religious_reforms", "r = { r_1 = { a = 1 x } }\n");
    EXPECT_EQ(Json(reform.ordered_children).dump(), R"([{"key":"r_1","flat":false,"rows":[{"key":"a","value":"1"}]}])");

    // The colour comes out as 1, 2, 3 without scaling, because these numbers are not fractions of
    // one; the colour test below has the case that is scaled.
    const MechanicObject order = read_one("holy_orders", "o = { icon = GFX_o color = { 1 2 3 } }\n");
    const Json j = order;
    EXPECT_EQ(j["icon"], "GFX_o");
    EXPECT_EQ(j["iconKind"], "sprite");
    EXPECT_EQ(j["color"].dump(), "[1,2,3]");

    // The picker comes from the family's row, as the text names no such thing; the token is the
    // bare word in the block.
    const MechanicObject building = read_one("buildings", "b = { manufactory = { cloth } }\n");
    EXPECT_EQ(Json(building.list_fields).dump(),
              R"([{"name":"manufactory","present":true,"picker":"trade_good","tokens":["cloth"]}])");
}

TEST(MechanicObject, icon_is_read_only_for_families_that_have_one) {
    struct Case {
        const char* family;
        std::string body;
        std::optional<std::string> icon;
        std::vector<std::string> raw_extra;
        std::vector<std::string> self_rows;
    };
    // The same statement ends up in different places. disasters has no icon, so the key is left
    // over in raw_extra; event_modifiers keeps its plain pairs as self rows, so it becomes
    // "icon=crown" there. Where the family has an icon, the key is claimed even when its value is
    // a block, which gives no icon and no leftover. Quotes and the blanks inside them are removed,
    // so "  crown " reads as crown.
    const Case cases[] = {
        {"disasters", "icon = crown", std::nullopt, {"icon"}, {}},
        {"event_modifiers", "icon = crown", std::nullopt, {}, {"icon=crown"}},
        {"government_reforms", "icon = { }", std::nullopt, {}, {}},
        {"government_reforms", "icon = \"crown\"", "crown", {}, {}},
        {"government_reforms", "icon = \"  crown \"", "crown", {}, {}},
        {"holy_orders", "icon = GFX_holy", "GFX_holy", {}, {}},
    };
    for (const Case& c : cases) {
        const MechanicObject object = read_one(c.family, "o = {\n" + c.body + "\n}\n");
        EXPECT_EQ(object.icon, c.icon) << c.family << " " << c.body;
        EXPECT_EQ(object.raw_extra, c.raw_extra) << c.family << " " << c.body;
        EXPECT_EQ(self_row_texts(object), c.self_rows) << c.family << " " << c.body;
    }
}

TEST(MechanicObject, color_is_three_numbers_of_a_block) {
    struct Case {
        const char* family;
        std::string body;
        std::optional<gamefiles::Rgb> color;
    };
    // Fractions are scaled to 255 and rounded: 0.5 gives 127.5 and so 128, 0.25 gives 63.75 and so
    // 64, and 1 gives 255. Cutting the decimals off would yield 127 and 63. Whole numbers such as
    // 10 20 30 stay as they are. Two numbers, a plain word or no statement at all give no colour,
    // and so does a proper colour block in a family that has none.
    const Case cases[] = {
        {"governments", "color = { 0.5 0.25 1 }", gamefiles::Rgb{128, 64, 255}},
        {"governments", "color = { 10 20 30 }", gamefiles::Rgb{10, 20, 30}},
        {"governments", "color = { 10 20 }", std::nullopt},
        {"governments", "color = red", std::nullopt},
        {"governments", "", std::nullopt},
        {"disasters", "color = { 10 20 30 }", std::nullopt},
    };
    for (const Case& c : cases) {
        const MechanicObject object = read_one(c.family, "o = {\n" + c.body + "\n}\n");
        EXPECT_EQ(object.color, c.color) << c.family << " " << c.body;
    }
}

TEST(MechanicObject, fields_follow_the_row) {
    // A scalar key first written as a block is absent, and stays claimed.
    const MechanicObject buildings = read_one("buildings", "b = { cost = { } cost = 5 manufactory = trade_good }\n");
    EXPECT_FALSE(buildings.scalars.at(0).present);
    EXPECT_EQ(buildings.scalars.at(0).value, "");
    // A list field needs a block. Here manufactory is a plain value, so it is absent and has no
    // tokens, yet the key is still claimed and does not reach raw_extra.
    EXPECT_FALSE(buildings.list_fields.at(0).present);
    EXPECT_TRUE(buildings.list_fields.at(0).tokens.empty());
    EXPECT_TRUE(buildings.raw_extra.empty());

    // The nested block inner makes the modifier not flat and gives no row of its own. The pairs on
    // either side of it are still read, in order.
    const MechanicObject bulls = read_one("golden_bulls", "g = { modifier = { a = 1 inner = { } b = 2 } }\n");
    const ModifierBlock& modifier = bulls.modifier_blocks.at(0);
    EXPECT_TRUE(modifier.present);
    EXPECT_FALSE(modifier.flat);
    EXPECT_EQ(modifier.rows, (std::vector<KeyValueRow>{{"a", "1"}, {"b", "2"}}));

    // Only bare words are tokens: the pair ADM = yes in the middle is passed over, leaving 1 and
    // 2, and the list still counts as present.
    const MechanicObject natives = read_one("natives", "n = { provinces = { 1 ADM = yes 2 } }\n");
    EXPECT_TRUE(natives.list_fields.at(0).present);
    EXPECT_EQ(natives.list_fields.at(0).tokens, (std::vector<std::string>{"1", "2"}));
}

// Covers the statements the row does not claim. Each case names all three places they can go, so a
// statement sent to the wrong one fails twice: missing where it belongs and extra where it landed.
TEST(MechanicObject, unclaimed_statements_become_rows_children_or_raw_extra) {
    struct Case {
        const char* family;
        std::string body;
        std::vector<std::string> self_rows;
        std::vector<std::string> ordered;
        std::vector<std::string> raw_extra;
    };
    // In policies, plain pairs become self rows with repeats kept, and a block is left over only
    // if its key has no such row: tax is not, whichever form comes first, but rule is. In
    // disasters a repeated key is listed once. In idea_groups the known keys, such as start, bonus
    // and trigger, are claimed; other blocks become ordered children and the plain stray is left
    // over. In ages the two containers are claimed, so only rule remains.
    const Case cases[] = {
        {"policies", "tax = 1\ntax = 2\npotential = { }", {"tax=1", "tax=2"}, {}, {}},
        {"policies", "tax = 1\ntax = { a = 1 }\nrule = { }", {"tax=1"}, {}, {"rule"}},
        {"policies", "tax = { a = 1 }\ntax = 1", {"tax=1"}, {}, {}},
        {"disasters", "rule = 1\nrule = 2\nother = { }", {}, {}, {"rule", "other"}},
        {"idea_groups",
         "category = ADM\nfree = yes\nstart = { a = 1 }\nidea_1 = { b = 2 }\nbonus = { }\ntrigger = { }\n"
         "idea_2 = { }\nai_will_do = { }\nstray = 1",
         {}, {"idea_1", "idea_2"}, {"stray"}},
        {"religious_reforms", "trigger = { }\nr_1 = { a = 1 }\nr_2 = { }", {}, {"r_1", "r_2"}, {}},
        {"custom_ideas", "category = ADM\ncustom_idea_x_1 = { a = 1 }", {}, {"custom_idea_x_1"}, {}},
        {"ages", "objectives = { }\nabilities = { }\nrule = yes", {}, {}, {"rule"}},
    };
    for (const Case& c : cases) {
        const MechanicObject object = read_one(c.family, "o = {\n" + c.body + "\n}\n");
        EXPECT_EQ(self_row_texts(object), c.self_rows) << c.family << ": " << c.body;
        EXPECT_EQ(ordered_keys(object), c.ordered) << c.family << ": " << c.body;
        EXPECT_EQ(object.raw_extra, c.raw_extra) << c.family << ": " << c.body;
    }
}

TEST(MechanicObject, ordered_child_rows_and_flatness) {
    // The block without a key makes the child not flat. Quotes are dropped but the blanks inside
    // them stay, so b is " 2 "; this differs from the icon, which is trimmed.
    const MechanicObject object = read_one("idea_groups", "g = { category = ADM i = { a = 1 { x } b = \" 2 \" } }\n");
    ASSERT_EQ(object.ordered_children.size(), 1u);
    EXPECT_FALSE(object.ordered_children[0].flat);
    EXPECT_EQ(object.ordered_children[0].rows, (std::vector<KeyValueRow>{{"a", "1"}, {"b", " 2 "}}));
}

TEST(MechanicObject, age_sub_groups_read_their_entries) {
    const std::string text =
        "age_x = {\n"
        "\tobjectives = {\n\t\tobj_a = { always = yes }\n\t\tstray\n\t\tobj_line = 1\n\t}\n"
        "\tabilities = {\n\t\tab_a = {\n\t\t\tmodifier = { m = 1 }\n\t\t\teffect = { }\n"
        "\t\t\tai_will_do = { factor = 1 }\n\t\t\trule = yes\n\t\t}\n\t}\n"
        "}\n";
    // Only ab_a has a localised name, so the same text shows both sources: "Ability A" from the
    // map and "Obj A" made from the key obj_a.
    const MechanicObject object = read_one("ages", text, {{"ab_a", "Ability A"}});
    ASSERT_EQ(object.sub_groups.size(), 2u);
    const SubGroup& objectives = object.sub_groups[0];
    EXPECT_EQ(objectives.container, "objectives");
    EXPECT_TRUE(objectives.child_is_trigger);
    // The container holds three statements but one entry: stray is a bare word and obj_line has a
    // plain value, and only a key with a block counts.
    ASSERT_EQ(objectives.entries.size(), 1u);
    EXPECT_EQ(objectives.entries[0].key, "obj_a");
    EXPECT_EQ(objectives.entries[0].name, "Obj A");
    // An objective is itself a trigger, so nothing in it is sorted into blocks or leftovers.
    // always = yes is found only in the raw text.
    EXPECT_TRUE(objectives.entries[0].modifier_blocks.empty());
    EXPECT_TRUE(objectives.entries[0].script_blocks.empty());
    EXPECT_TRUE(objectives.entries[0].raw_extra.empty());
    EXPECT_EQ(objectives.entries[0].raw, "{ always = yes }");

    const SubGroup& abilities = object.sub_groups[1];
    ASSERT_EQ(abilities.entries.size(), 1u);
    const SubGroupEntry& ability = abilities.entries[0];
    EXPECT_EQ(ability.name, "Ability A");
    EXPECT_TRUE(ability.modifier_blocks.at(0).present);
    // Index 0 is effect and index 1 is ai_will_do. The empty effect block still counts as present.
    EXPECT_TRUE(ability.script_blocks.at(0).present);
    EXPECT_TRUE(ability.script_blocks.at(1).present);
    EXPECT_EQ(ability.raw_extra, (std::vector<std::string>{"rule"}));
    // The raw text is taken as written, with its line breaks and tabs, and starts at the opening
    // brace.
    EXPECT_TRUE(ability.raw.starts_with("{\n\t\t\tmodifier"));
    EXPECT_TRUE(object.raw_extra.empty());

    // Each entry's text is its own block, whatever the case of the keys
    // before it.
    const MechanicObject cased = read_one(
        "ages", "a = { Objectives = { x = { } } objectives = { y = { a = 1 } } abilities = { ab = { } AB = { r = 1 } } }\n");
    // Keys are compared with their case. Objectives with a capital is not the container, so its
    // entry x is not read and the key goes to raw_extra. ab and AB are two entries, and each must
    // get its own text: a search that ignored case would give AB the "{ }" of ab.
    ASSERT_EQ(cased.sub_groups.at(0).entries.size(), 1u);
    EXPECT_EQ(cased.sub_groups[0].entries[0].raw, "{ a = 1 }");
    ASSERT_EQ(cased.sub_groups.at(1).entries.size(), 2u);
    EXPECT_EQ(cased.sub_groups[1].entries[0].raw, "{ }");
    EXPECT_EQ(cased.sub_groups[1].entries[1].raw, "{ r = 1 }");
    EXPECT_EQ(cased.raw_extra, (std::vector<std::string>{"Objectives"}));

    // A container written as a plain value keeps its sub-group, only without entries, so at(0)
    // still finds it. A family without sub-groups has none, even if its text holds a block named
    // objectives.
    const MechanicObject scalar_container = read_one("ages", "a = { objectives = yes }\n");
    EXPECT_TRUE(scalar_container.sub_groups.at(0).entries.empty());
    EXPECT_TRUE(read_one("disasters", "d = { objectives = { o = { } } }\n").sub_groups.empty());
}

TEST(MechanicObject, event_references_are_the_ids_of_the_row_keys) {
    struct Case {
        std::string body;
        std::vector<std::string> refs;
    };
    // Quotes are removed from an id. A blank id or a block gives no reference at all. References
    // come in the row's order, so on_start precedes on_end although the text has them the other
    // way round, and of two on_start lines the first one counts.
    const Case cases[] = {
        {"on_start = my_event.1", {"on_start=my_event.1"}},
        {"on_start = \"my_event.1\"", {"on_start=my_event.1"}},
        {"on_start = \"  \"", {}},
        {"on_start = { }", {}},
        {"on_end = b.2\non_start = a.1", {"on_start=a.1", "on_end=b.2"}},
        {"on_start = a.1\non_start = a.2", {"on_start=a.1"}},
    };
    for (const Case& c : cases) {
        const MechanicObject object = read_one("disasters", "d = {\n" + c.body + "\n}\n");
        std::vector<std::string> refs;
        for (const EventRefField& ref : object.event_refs) refs.push_back(std::string(ref.key) + "=" + ref.id);
        EXPECT_EQ(refs, c.refs) << c.body;
        // Holds for every case, including those without a reference: the event keys are claimed
        // whatever their value is.
        EXPECT_TRUE(object.raw_extra.empty()) << c.body;
    }
}

TEST(MechanicObject, names_and_descriptions_come_from_the_localisation) {
    // e is in the map with an empty text, which is different from not being there at all.
    const gamefiles::LocMap loc = {{"d", "The D"}, {"desc_d", "About D"}, {"b_desc", "About B"}, {"e", ""}};
    struct Case {
        const char* family;
        const char* key;
        std::string name;
        std::string desc_key;
        std::optional<std::string> desc_loc;
    };
    // The description key is built per family: disasters put desc_ in front, buildings add _desc
    // at the end. A name found in the map is used even when it is empty, so e stays "" and does
    // not become "E", while some_thing is not found and is named after its key. A description that
    // is not found is null; the key for it is given all the same.
    const Case cases[] = {
        {"disasters", "d", "The D", "desc_d", "About D"},
        {"buildings", "b", "B", "b_desc", "About B"},
        {"disasters", "some_thing", "Some Thing", "desc_some_thing", std::nullopt},
        {"disasters", "e", "", "desc_e", std::nullopt},
    };
    for (const Case& c : cases) {
        const MechanicObject object = read_one(c.family, std::string(c.key) + " = { }\n", loc);
        EXPECT_EQ(object.name, c.name) << c.key;
        EXPECT_EQ(object.name_key, c.key) << c.key;
        EXPECT_EQ(object.desc_key, c.desc_key) << c.key;
        EXPECT_EQ(object.desc_loc, c.desc_loc) << c.key;
    }
}

}  // namespace
}  // namespace rk::mechanics
