// The rebel types of small trees the tests write: the record whole against
// its golden JSON, then the colour, scalar, block, unclaimed-key and
// localisation rules, and which files of the merged folder are read.
#include "mechanics/src/rebel_factions.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::mechanics {
namespace {

using gamefiles::LocMap;
using gamefiles::test::GameTree;
using gamefiles::test::TreeFiles;

// Checks rebel types at two levels. Rules on single fields hand one text to the file reader and
// look at the resulting record, while rules on files, merging and the overall answer write a
// temporary tree and parse the JSON text that the command's writer returns. Fixed facts about the
// fields, such as kinds, options and registries, come from a separate table, and the JSON of a
// faction names only what it has. The lookups by field name lean on that split, as the record
// itself holds an entry for a field even when the file lacks it.
struct RebelTree : GameTree {
    RebelTree(const TreeFiles& base, const TreeFiles& mod = {}) {
        for (const auto& [rel, bytes] : base) write("game/" + rel, bytes);
        for (const auto& [rel, bytes] : mod) write("mod/" + rel, bytes);
    }
    // The answer of get_rebels.
    Json load(const LocMap& loc = {}, bool with_mod = true) const {
        // Goes through the finished text and not through the structs, so output that is not valid
        // JSON makes the parse throw and fails the test.
        return Json::parse(write_rebel_factions(open(with_mod), loc).text);
    }
};

// The one faction of a file holding `text`.
RebelFaction read_one(const std::string& text, const LocMap& loc = {}) {
    // The reader adds to a list that the caller owns, which starts empty here, so the count below
    // is the number of types in this text alone.
    std::vector<RebelFaction> factions;
    read_rebel_types_file(text, "common/rebel_types/a.txt", gamefiles::FileOrigin::Base, loc, factions);
    EXPECT_EQ(factions.size(), 1u) << text;
    // The default record lets the rest of a table run on after a failed count.
    return factions.empty() ? RebelFaction{} : factions.front();
}

// The field of `fields` whose `member` is `name`.
template <class Field>
const Field& named(const std::vector<Field>& fields, std::string_view Field::*member, std::string_view name) {
    // The member pointer lets one search serve two record types whose name field is called
    // differently, key in one and name in the other. The first match wins.
    for (const Field& field : fields) {
        if (field.*member == name) return field;
    }
    ADD_FAILURE() << "no field " << name;
    // The function returns a reference, so the fallback has to outlive the call, which a plain
    // local would not. ADD_FAILURE marks the test as failed without stopping it.
    static const Field none;
    return none;
}

// The result refers into the faction passed in. Keep that faction in a variable while the field is
// in use, because a reference taken from a temporary would dangle.
const ScalarField& scalar(const RebelFaction& faction, std::string_view key) {
    return named(faction.scalars, &ScalarField::key, key);
}

const ScriptBlock& block(const RebelFaction& faction, std::string_view name) {
    return named(faction.script_blocks, &ScriptBlock::name, name);
}

TEST(RebelFactions, records_match_their_golden_json) {
    // noble_rebels has lines of different kinds, two unclaimed keys (artillery_cap and leader) and
    // script blocks, while bare_rebels is empty and shows what a record looks like when nothing is
    // set.
    const RebelTree tree(TreeFiles{
        {"common/rebel_types/00_rebels.txt",
         "noble_rebels = {\n\tcolor = { 200 40 40 }\n\tarea = nation\n\tdefect_delay = 120\n\tgeneral = yes\n"
         "\tmorale = 1.5\n\tdemands_description = \"noble_rebels_demand\"\n\tartillery_cap = 1\n"
         "\tspawn_chance = { factor = 1 }\n\tsiege_won_effect = { add_prestige = 1 }\n\tleader = { }\n}\n"
         "bare_rebels = { }\n"}});
    const LocMap loc{{"noble_rebels_name", "Nobles"}, {"noble_rebels_title", "Noble Uprising"},
                     {"noble_rebels_desc", "Nobles rise."}};
    const Json answer = tree.load(loc);
    // A missing or broken golden file gives a value that is not an object, which the fatal check
    // below reports before any comparison.
    const Json golden = Json::parse(gamefiles::test::read_text(gamefiles::test::testdata_root().parent_path() /
                                                               "mechanics/tests/golden/rebel_factions.json"),
                                    nullptr, false);
    ASSERT_TRUE(golden.is_object());
    // Dumped, so that the order of every object's fields is compared too.
    EXPECT_EQ(answer.dump(1), golden.dump(1));
}

// The first child named color settles the matter, even if it is unusable. A later, well-formed
// block is not tried, so a bad first line means no colour.
TEST(RebelFactions, the_first_color_child_decides_the_colour) {
    struct Case {
        const char* name;
        const char* body;
        std::optional<gamefiles::Rgb> color;
    };
    // Whole numbers are taken as they stand. With decimals, 0.5 times 255 is 127.5 and rounds to
    // 128, and 1.2 times 255 is 306 and is cut to 255. Fewer than three numbers, or a word among
    // them, gives no colour at all and not a partial one.
    const Case cases[] = {
        {"three whole numbers", "color = { 200 40 40 }", gamefiles::Rgb{200, 40, 40}},
        {"decimals are scaled by 255, rounded and clamped", "color = { 0.5 0.5 1.2 }", gamefiles::Rgb{128, 128, 255}},
        {"a scalar colour", "color = red", std::nullopt},
        {"a scalar colour hides a later block", "color = red\ncolor = { 1 2 3 }", std::nullopt},
        {"the first of two blocks", "color = { 1 2 3 }\ncolor = { 4 5 6 }", gamefiles::Rgb{1, 2, 3}},
        {"too few numbers", "color = { 1 2 }", std::nullopt},
        {"a word among the numbers", "color = { 1 x 3 }", std::nullopt},
        {"no colour line", "area = nation", std::nullopt},
        {"the key's letter case matters", "Color = { 1 2 3 }", std::nullopt},
    };
    for (const Case& c : cases) {
        const RebelFaction faction = read_one(std::string("r = { ") + c.body + " }\n");
        EXPECT_EQ(faction.color, c.color) << c.name;
    }
    EXPECT_EQ(read_one("r = { area = nation }\n").raw_extra, std::vector<std::string>{});
    // Color with a capital is another key: it gives no colour and is listed as unclaimed, so the
    // line does not go unnoticed.
    EXPECT_EQ(read_one("r = { Color = { 1 2 3 } }\n").raw_extra, std::vector<std::string>{"Color"});
}

TEST(RebelFactions, scalars_are_read_by_their_first_child) {
    struct Case {
        const char* name;
        const char* body;
        const char* key;
        bool present;
        const char* value;
    };
    // A value is kept as written, apart from quotes and the blanks just inside them. The options
    // do not filter it: government = tribal stays although tribal is not among them. A block in
    // first place leaves the field absent with an empty value, even when a good line follows.
    const Case cases[] = {
        {"an enum", "area = nation_religion", "area", true, "nation_religion"},
        {"a block where a scalar is wanted", "area = { nation }", "area", false, ""},
        {"a block first hides a later line", "area = { nation }\narea = nation", "area", false, ""},
        {"the first of two lines", "cavalry = 0.4\ncavalry = 0.6", "cavalry", true, "0.4"},
        {"a whole number", "defect_delay = 120", "defect_delay", true, "120"},
        {"quotes and the blanks inside them go", "demands_description = \"  my_demand  \"", "demands_description",
         true, "my_demand"},
        {"an absent line", "general = yes", "smart", false, ""},
        {"the key's letter case matters", "General = yes", "general", false, ""},
        {"a value outside the options is kept", "government = tribal", "government", true, "tribal"},
    };
    for (const Case& c : cases) {
        const RebelFaction faction = read_one(std::string("r = { ") + c.body + " }\n");
        // Found even for the absent rows, because the record carries the full table; absence shows
        // in the flag and not in a missing entry.
        const ScalarField& field = scalar(faction, c.key);
        EXPECT_EQ(field.present, c.present) << c.name;
        EXPECT_EQ(field.value, c.value) << c.name;
    }
    const RebelFaction area = read_one("r = { area = { nation } }\n");
    // area was written as a block and so is not present, but its key is claimed and must not be
    // listed as extra.
    EXPECT_TRUE(area.raw_extra.empty());
}

TEST(RebelFactions, scalar_table_gives_kinds_and_options_in_order) {
    const Json faction = read_one("r = { defect_delay = 120 }\n");
    std::vector<std::string> keys;
    // The loop runs over a member of a temporary. Binding the range to that member keeps the whole
    // temporary alive until the loop ends.
    for (const ScalarField& field : read_one("r = { }\n").scalars) keys.push_back(std::string(field.key));
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "area", "government", "defection", "independence", "gfx_type", "defect_delay",
                        "unit_transfer", "will_relocate", "resilient", "reinforcing", "general", "smart", "dynasty",
                        "disband_on_leader_death", "revolutionary", "handle_action_negotiate",
                        "handle_action_stability", "handle_action_build_core", "handle_action_send_missionary",
                        "handle_action_change_culture", "artillery", "infantry", "cavalry", "morale", "religion",
                        "demands_description"}));
    struct Case {
        std::size_t index;
        const char* kind;
        std::vector<std::string> options;
    };
    // The indexes count from 0 along the key list above. Positions 6 and 19 are the first and last
    // of the yes-or-no fields, 20 and 23 the first and last of the num fields, so a key inserted
    // in between shifts the rows after it.
    const Case cases[] = {
        {0, "enum", {"nation", "nation_rebel_tag", "nation_religion"}},
        {1, "enum", {"any", "monarchy", "republic", "theocracy", "anti"}},
        {2, "enum", {"none", "culture", "culture_group", "religion", "any", "nation_rebel_tag"}},
        {3, "enum", {"none", "culture", "culture_group", "religion", "any", "nation_rebel_tag"}},
        {4, "enum", {"culture_province", "culture_owner"}},
        {5, "int", {}},
        {6, "bool", {}},
        {19, "bool", {}},
        {20, "num", {}},
        {23, "num", {}},
        {24, "str", {}},
        {25, "str", {}},
    };
    // Kinds and options are read from the common table, as they are the same for whatever faction
    // is loaded.
    const Json fields = rebel_field_tables()["scalarFields"];
    for (const Case& c : cases) {
        const Json& field = fields[c.index];
        EXPECT_EQ(field["kind"], c.kind) << field["key"];
        // An empty vector turns into an empty array and not null, so fields without options must
        // carry [] too.
        EXPECT_EQ(field["options"], Json(c.options)) << field["key"];
    }
    EXPECT_EQ(fields[5].dump(), R"({"key":"defect_delay","kind":"int","options":[]})");
    // A faction carries only the lines it has.
    EXPECT_EQ(faction["values"].dump(), R"({"defect_delay":"120"})");
}

TEST(RebelFactions, script_blocks_are_present_only_as_blocks) {
    struct Case {
        const char* name;
        const char* body;
        const char* block;
        bool present;
    };
    // Only the shape of the first child counts. An empty block is present, a number is not, and a
    // number in front hides a proper block after it.
    const Case cases[] = {
        {"a weight block", "spawn_chance = { factor = 2 }", "spawn_chance", true},
        {"a number where a block is wanted", "spawn_chance = 5", "spawn_chance", false},
        {"a number first hides a later block", "spawn_chance = 5\nspawn_chance = { factor = 1 }", "spawn_chance",
         false},
        {"an empty block", "siege_won_effect = { }", "siege_won_effect", true},
        {"no block", "area = nation", "can_enforce_trigger", false},
    };
    for (const Case& c : cases) {
        const RebelFaction faction = read_one(std::string("r = { ") + c.body + " }\n");
        EXPECT_EQ(block(faction, c.block).present, c.present) << c.name;
    }
    // Pins the order and registry of the block fields as text. spawn_chance and
    // movement_evaluation are listed under triggers although their names do not end in _trigger.
    EXPECT_EQ(rebel_field_tables()["scriptBlockFields"].dump(),
              R"([{"name":"siege_won_trigger","registry":"triggers"},)"
              R"({"name":"can_negotiate_trigger","registry":"triggers"},)"
              R"({"name":"can_enforce_trigger","registry":"triggers"},)"
              R"({"name":"siege_won_effect","registry":"effects"},)"
              R"({"name":"demands_enforced_effect","registry":"effects"},)"
              R"({"name":"spawn_chance","registry":"triggers"},)"
              R"({"name":"movement_evaluation","registry":"triggers"}])");
    EXPECT_EQ(Json(read_one("r = { }\n"))["scriptBlocks"].dump(), "[]");
    // The names come out in the order of the table and not of the file: spawn_chance is written
    // first here but listed second. An empty block is enough to be listed.
    EXPECT_EQ(Json(read_one("r = { spawn_chance = { } siege_won_effect = { } }\n"))["scriptBlocks"].dump(),
              R"(["siege_won_effect","spawn_chance"])");
    // A block field given as a number is lost from the block list, yet it is not handed back as an
    // unclaimed key either.
    EXPECT_TRUE(read_one("r = { spawn_chance = 5 }\n").raw_extra.empty());
}

TEST(RebelFactions, unclaimed_keys_are_listed_once_in_first_order) {
    struct Case {
        const char* name;
        const char* body;
        std::vector<std::string> raw_extra;
    };
    // In the second row color, area and movement_evaluation have values of the wrong shape but are
    // claimed by name, and stray and { a = 1 } have no key, which leaves extra. In the third row
    // Area and AREA differ by case, so they count as two separate unclaimed keys.
    const Case cases[] = {
        {"repeated and mixed", "artillery_cap = 1\nartillery_cap = 2\nleader = { }", {"artillery_cap", "leader"}},
        {"claimed keys and keyless entries stay out",
         "color = red\narea = { }\nmovement_evaluation = 1\nstray\n{ a = 1 }\nextra = yes",
         {"extra"}},
        {"a claimed key in other letter case is not claimed", "Area = nation\nAREA = x", {"Area", "AREA"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_one(std::string("r = { ") + c.body + " }\n").raw_extra, c.raw_extra) << c.name;
    }
}

TEST(RebelFactions, title_and_texts_come_from_the_localisation) {
    struct Case {
        const char* name;
        LocMap loc;
        const char* title;
        std::optional<std::string> name_loc;
        std::optional<std::string> title_loc;
        std::optional<std::string> desc_loc;
    };
    // The title is the localised one if there is an entry, even an empty one. Otherwise it is made
    // from the key, so noble_rebels gives "Noble Rebels". An entry for the name or for the bare
    // key does not step in, and title_loc stays unset to show that the title was made up.
    const Case cases[] = {
        {"no localisation", {}, "Noble Rebels", std::nullopt, std::nullopt, std::nullopt},
        {"a title only", {{"noble_rebels_title", "Nobility"}}, "Nobility", std::nullopt, "Nobility", std::nullopt},
        {"an empty title is a title", {{"noble_rebels_title", ""}}, "", std::nullopt, "", std::nullopt},
        {"the name is not the title", {{"noble_rebels_name", "Nobles"}}, "Noble Rebels", "Nobles", std::nullopt,
         std::nullopt},
        {"the key itself is not the title", {{"noble_rebels", "Nobles"}}, "Noble Rebels", std::nullopt,
         std::nullopt, std::nullopt},
        {"keys match exactly", {{"Noble_rebels_title", "X"}, {"noble_rebels_desc", "They rise."}}, "Noble Rebels",
         std::nullopt, std::nullopt, "They rise."},
    };
    for (const Case& c : cases) {
        const RebelFaction faction = read_one("noble_rebels = { }\n", c.loc);
        EXPECT_EQ(faction.title, c.title) << c.name;
        EXPECT_EQ(faction.name_loc, c.name_loc) << c.name;
        EXPECT_EQ(faction.title_loc, c.title_loc) << c.name;
        EXPECT_EQ(faction.desc_loc, c.desc_loc) << c.name;
        // The three keys are the type's key plus a suffix and are filled whether or not a text
        // exists, so a caller knows where to write a new one.
        EXPECT_EQ(faction.name_key, "noble_rebels_name");
        EXPECT_EQ(faction.title_key, "noble_rebels_title");
        EXPECT_EQ(faction.desc_key, "noble_rebels_desc");
    }
}

// Takes the parsed answer and not the records, so the names of the JSON members are tested along
// with the order.
std::vector<std::string> identities(const Json& list) {
    std::vector<std::string> out;
    for (const Json& f : list["factions"]) {
        out.push_back(f["key"].get<std::string>() + " " + f["file"].get<std::string>() + " " +
                      f["origin"].get<std::string>());
    }
    return out;
}

TEST(RebelFactions, files_of_the_merged_folder_in_name_order) {
    // Two files must be left out, one for its .bak ending and one for lying in a subfolder. In the
    // mod's a.txt a scalar line, a bare word and a keyless block come before the one entry that is
    // a type.
    const RebelTree tree(
        TreeFiles{{"common/rebel_types/b.txt", "in_base_b = { }\n"},
                  {"common/rebel_types/shared.txt", "hidden_rebels = { }\n"},
                  {"common/rebel_types/REBELS.TXT", "upper_rebels = { }\n"},
                  {"common/rebel_types/notes.txt.bak", "bak_rebels = { }\n"},
                  {"common/rebel_types/sub/inner.txt", "inner_rebels = { }\n"}},
        TreeFiles{{"common/rebel_types/shared.txt", "mod_rebels = { }\nmod_rebels = { a = 1 }\n"},
                  {"common/rebel_types/a.txt", "line = yes\nbare\n{ b = 1 }\nfirst_rebels = { }\n"}});
    // REBELS.TXT comes first since capitals sort before small letters by byte value. The mod's
    // shared.txt hides the base file of the same name, and its two blocks with one key are both
    // listed.
    EXPECT_EQ(identities(tree.load()),
              (std::vector<std::string>{"upper_rebels common/rebel_types/REBELS.TXT base",
                                        "first_rebels common/rebel_types/a.txt mod",
                                        "in_base_b common/rebel_types/b.txt base",
                                        "mod_rebels common/rebel_types/shared.txt mod",
                                        "mod_rebels common/rebel_types/shared.txt mod"}));
    // Two blocks of one key in one file both carry the first one's text.
    const Json list = tree.load();
    EXPECT_EQ(list["factions"].at(3)["raw"], "{ }");
    EXPECT_EQ(list["factions"].at(4)["raw"], "{ }");
    // Without the mod its own a.txt is gone and the base version of shared.txt comes back with
    // hidden_rebels.
    EXPECT_EQ(identities(tree.load({}, false)),
              (std::vector<std::string>{"upper_rebels common/rebel_types/REBELS.TXT base",
                                        "in_base_b common/rebel_types/b.txt base",
                                        "hidden_rebels common/rebel_types/shared.txt base"}));
}

// Merging goes by file name and not by type key. The files have different names, so both are read
// and both definitions are listed, told apart by file and origin.
TEST(RebelFactions, a_base_type_in_a_differently_named_mod_file_is_listed_twice) {
    const RebelTree tree(TreeFiles{{"common/rebel_types/00_base.txt", "noble_rebels = { }\n"}},
                         TreeFiles{{"common/rebel_types/zz_mod.txt", "noble_rebels = { general = yes }\n"}});
    EXPECT_EQ(identities(tree.load()),
              (std::vector<std::string>{"noble_rebels common/rebel_types/00_base.txt base",
                                        "noble_rebels common/rebel_types/zz_mod.txt mod"}));
}

TEST(RebelFactions, unreadable_and_missing_files_give_what_is_there) {
    RebelTree tree(TreeFiles{{"common/rebel_types/b.txt", "kept_rebels = { }\n"}});
    // a.txt sorts before b.txt, so the scan meets the unreadable file first and has to carry on
    // past it to find kept_rebels.
    tree.unreadable("game/common/rebel_types/a.txt");
    EXPECT_EQ(identities(tree.load()), (std::vector<std::string>{"kept_rebels common/rebel_types/b.txt base"}));

    // Here the rebel_types folder does not exist at all. The answer keeps its full form, with an
    // empty array for the factions, and still gives the project file and the field tables.
    const RebelTree empty(TreeFiles{{"common/other/a.txt", "x = { }\n"}});
    const Json answer = empty.load();
    EXPECT_EQ(answer["factions"], Json::array());
    EXPECT_EQ(answer["projectFile"], "common/rebel_types/zz_rktoolkit_rebel_types.txt");
    EXPECT_EQ(answer["scalarFields"], rebel_field_tables()["scalarFields"]);
}

TEST(RebelFactions, hostile_bytes_read_without_failing) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> keys;
        std::vector<std::string> raws;
    };
    // The byte FF cannot stand in UTF-8, so it becomes the replacement character, the bytes EF BF
    // BD, and the key can go into JSON. A block left open still counts as a type but has an empty
    // raw text, as there is no closing brace to end it. The 5000 nested braces guard against a
    // reader that runs out of stack by calling itself once per level.
    const Case cases[] = {
        {"bytes that are not UTF-8 in a key", "bad\xFF_rebels = { a = 1 }\n", {"bad\xEF\xBF\xBD_rebels"},
         {"{ a = 1 }"}},
        {"a block left open", "ok_rebels = { }\nopen_rebels = { general = yes\n", {"ok_rebels", "open_rebels"},
         {"{ }", ""}},
        {"deep nesting", std::string("deep_rebels = ") + std::string(5000, '{') + std::string(5000, '}') + "\n",
         {"deep_rebels"}, {std::string(5000, '{') + std::string(5000, '}')}},
    };
    for (const Case& c : cases) {
        // Calls the reader directly, since read_one insists on a single type and the row with the
        // open block gives two.
        std::vector<RebelFaction> factions;
        read_rebel_types_file(c.text, "common/rebel_types/a.txt", gamefiles::FileOrigin::Mod, {}, factions);
        std::vector<std::string> keys;
        std::vector<std::string> raws;
        for (const RebelFaction& f : factions) {
            keys.push_back(f.key);
            raws.push_back(f.raw);
        }
        EXPECT_EQ(keys, c.keys) << c.name;
        EXPECT_EQ(raws, c.raws) << c.name;
    }
}

}  // namespace
}  // namespace rk::mechanics
