// Great projects of small trees the tests write: the records whole against
// their golden JSON, the reading rules of a project and its tiers, the
// monument list, and a province's projects with pending edits applied.
#include "mechanics/src/great_projects.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "edits/src/apply_edits.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "mechanics/tests/mechanics_rows.hpp"

namespace rk::mechanics {
namespace {

using edits::TypedEdit;
using gamefiles::FileOrigin;
using gamefiles::LocMap;
using gamefiles::test::GameTree;

// The two sprite names differ only in letter case. The monument list expects grand_temple to have
// temple.dds, so the second entry must not take the place of the first.
constexpr std::string_view kSprites =
    "spriteTypes = {\n"
    "\tspriteType = { name = \"GFX_great_project_grand_temple\" texturefile = \"gfx/gp/temple.dds\" }\n"
    "\tspriteType = { name = \"GFX_great_project_Grand_Temple\" texturefile = \"gfx/gp/other.dds\" }\n"
    "}\n";

// The layer is "game" or "mod", the folders GameTree opens as installation and mod.
std::string folder(std::string_view layer, std::string_view name) {
    return std::string(layer) + "/common/great_projects/" + std::string(name);
}

// The one project of a file holding `text`.
GreatProjectDetail read_one(const std::string& text) {
    // The reader is called directly on the text, without a tree. Its two empty arguments leave out
    // names and sprites, so these records test only the parsing. A text that yields no project is
    // recorded as a failure and answered with an empty record, since ASSERT cannot be used in a
    // function that returns a value.
    std::vector<GreatProjectDetail> projects;
    read_great_projects_file(text, "common/great_projects/a.txt", FileOrigin::Base, {}, {}, projects);
    EXPECT_EQ(projects.size(), 1u) << text;
    return projects.empty() ? GreatProjectDetail{} : projects.front();
}

// Finds a field by its key, so callers do not depend on the order of the list. The reference
// points into the given vector, which the caller must keep alive: pass the scalars of a named
// record, not those of a temporary.
const ScalarField& scalar(const std::vector<ScalarField>& fields, std::string_view key) {
    for (const ScalarField& field : fields) {
        if (field.key == key) return field;
    }
    ADD_FAILURE() << "no scalar " << key;
    // Static, so the reference returned after a missing key stays valid once the function has
    // ended.
    static const ScalarField none;
    return none;
}

// Parsing is told not to throw. Broken JSON gives a discarded value, which is reported with the
// name of the golden file instead of ending the test with an exception.
Json golden(std::string_view name) {
    const Json j = Json::parse(gamefiles::test::read_text(gamefiles::test::testdata_root().parent_path() /
                                                          "mechanics/tests/golden" / name),
                               nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << name;
    return j;
}

// Joins key and file into one text, so a single comparison covers which projects were found, where
// each came from and in what order.
std::vector<std::string> keys_of(const ProvinceMonuments& found) {
    std::vector<std::string> keys;
    for (const GreatProjectDetail& project : found.monuments) keys.push_back(project.key + "@" + project.file);
    return keys;
}

// Opens the tree anew for each call and passes the pending edits with the writers that can apply
// them. The defaults describe the plain case: no edits, no names, mod folder included.
ProvinceMonuments province(const GameTree& tree, std::uint32_t id, const std::vector<TypedEdit>& edits = {},
                           const LocMap& loc = {}, bool with_mod = true) {
    return load_province_monuments(tree.open(with_mod), loc, id, edits, edits::game_file_writers());
}

// The two answers overlap without being equal. canal_x starts in province 12 and so belongs to the
// province's list but is no monument; elsewhere is a monument of another province and appears only
// in the monument list.
TEST(GreatProjects, records_match_their_golden_json) {
    GameTree tree;
    // grand_temple also has keys the reader doesn't know, fancy in the project and note in tier_1,
    // and a nested block inside area_modifier, so the golden record shows how those are reported
    // too.
    tree.write(folder("game", "00_monuments.txt"),
               "grand_temple = {\n"
               "\tstart = 12\n\tdate = 1.01.01\n\ttime = { months = 60 }\n\tbuild_cost = 2000\n"
               "\tcan_be_moved = no\n\tstarting_tier = 1\n\ttype = monument\n"
               "\tbuild_trigger = { always = yes }\n\ton_built = { }\n\tkeep_trigger = { }\n"
               "\tfancy = yes\n"
               "\ttier_0 = {\n\t\tupgrade_time = { months = 0 }\n\t\tcost_to_upgrade = { factor = 0 }\n"
               "\t\tprovince_modifiers = { local_defensiveness = 0.1 }\n\t\ton_upgraded = { }\n\t}\n"
               "\ttier_1 = {\n\t\tupgrade_time = { months = 120 }\n\t\tarea_modifier = { a = 1 nested = { } }\n"
               "\t\tnote = x\n\t}\n"
               "}\n"
               "canal_x = { start = 12 type = canal }\n"
               "elsewhere = { start = 13 type = monument }\n");
    tree.write("game/interface/great_projects.gfx", kSprites);
    const LocMap loc{{"grand_temple", "Grand Temple"}, {"grand_temple_desc", "A temple."}};
    const Json answer = {
        {"provinceMonuments", province(tree, 12, {}, loc)},
        {"monuments", load_monuments(tree.open(true), loc)},
    };
    // Dumped, so that the order of every object's fields is compared too.
    EXPECT_EQ(answer.dump(1), golden("great_projects.json").dump(1));
}

// A start that can't be read gives 0, just as a missing one does, and never an error.
TEST(GreatProjects, start_is_an_unsigned_32_bit_decimal_of_the_first_start_entry) {
    struct Case {
        const char* name;
        const char* body;
        std::uint32_t start;
    };
    // A single plus is accepted but a minus is not, so +12 is 12 and -12 is 0. 4294967295 is 2^32
    // - 1, the largest value kept. The first start entry decides even when it is no number: after
    // start = { } the later start = 5 is not looked at, and the result is 0.
    const Case cases[] = {
        {"a number", "start = 12", 12},
        {"one leading plus", "start = +12", 12},
        {"a leading minus", "start = -12", 0},
        {"a plus alone", "start = +", 0},
        {"two pluses", "start = ++12", 0},
        {"letters", "start = 12a", 0},
        {"a fraction", "start = 1.5", 0},
        {"the largest value", "start = 4294967295", 4294967295u},
        {"beyond 32 bits", "start = 4294967296", 0},
        {"leading zeros", "start = 007", 7},
        {"blanks inside quotes are trimmed", "start = \" 12 \"", 12},
        {"a block first hides a later number", "start = { }\nstart = 5", 0},
        {"the first of two numbers", "start = 5\nstart = 6", 5},
        {"the key's letter case matters", "Start = 5", 0},
        {"no start", "type = monument", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_one(std::string("p = { ") + c.body + " }\n").start, c.start) << c.name;
    }
}

// A field that is absent, or a block where a scalar is wanted, is reported as not present with an
// empty value, so the two are not told apart here.
TEST(GreatProjects, scalars_months_and_the_type) {
    struct Case {
        const char* name;
        const char* body;
        const char* key;
        bool present;
        const char* value;
    };
    // The months field is read from inside the time block, again from the first time entry only:
    // time = 5 hides the block with months = 3 that follows it. Values are trimmed of blanks but
    // otherwise left as written, so Monument keeps its capital and a date is not taken apart.
    const Case cases[] = {
        {"months in the time block", "time = { months = 24 }", "months", true, "24"},
        {"no time block", "build_cost = 1", "months", false, ""},
        {"a scalar time", "time = 5", "months", false, ""},
        {"a time block without months", "time = { days = 5 }", "months", false, ""},
        {"a block as months", "time = { months = { 1 } }", "months", false, ""},
        {"a scalar time first hides a later block", "time = 5\ntime = { months = 3 }", "months", false, ""},
        {"a date is plain text", "date = 1444.11.11", "date", true, "1444.11.11"},
        {"a block where a scalar is wanted", "build_cost = { 1 }", "build_cost", false, ""},
        {"a value outside the options is kept", "type = Monument", "type", true, "Monument"},
        {"quoted blanks go", "can_be_moved = \" yes \"", "can_be_moved", true, "yes"},
    };
    for (const Case& c : cases) {
        // The record needs a name here because scalar returns a reference into it.
        const GreatProjectDetail project = read_one(std::string("p = { ") + c.body + " }\n");
        const ScalarField& field = scalar(project.scalars, c.key);
        EXPECT_EQ(field.present, c.present) << c.name;
        EXPECT_EQ(field.value, c.value) << c.name;
    }
    // project_type follows the rule of the type field: trimmed, and empty when the type is a
    // block.
    EXPECT_EQ(read_one("p = { type = \" canal \" }").project_type, "canal");
    EXPECT_EQ(read_one("p = { type = { canal } }").project_type, "");
}

// The record has a fixed shape whatever the text holds, with missing entries marked as not
// present. Code that reads by position, such as scalars[3] or tiers[1] in the scaffold's tests,
// depends on this.
TEST(GreatProjects, every_record_has_seven_scalars_six_blocks_and_four_tiers) {
    for (const char* text : {"p = { }", "p = { tier_3 = { } tier_4 = { } x = y }", "p = { tier_0 = 1 }"}) {
        const GreatProjectDetail project = read_one(text);
        // The sizes are asserted because the loop below indexes tiers, and reading past a shorter
        // list would be undefined.
        ASSERT_EQ(project.scalars.size(), 7u) << text;
        ASSERT_EQ(project.script_blocks.size(), 6u) << text;
        ASSERT_EQ(project.tiers.size(), 4u) << text;
        for (std::uint32_t n = 0; n < 4; ++n) {
            const ProjectTier& tier = project.tiers[n];
            EXPECT_EQ(tier.index, n);
            EXPECT_EQ(tier.scalars.size(), 2u);
            EXPECT_EQ(tier.modifier_blocks.size(), 3u);
            EXPECT_EQ(tier.script_blocks.size(), 1u);
            const std::string name = "tier_" + std::to_string(n);
            // Each field carries the path from the project down to its value, so the months of
            // tier 2 have tier_2, upgrade_time, months. The paths are copied into vectors of views
            // so that they compare by their text.
            EXPECT_EQ(std::vector<std::string_view>(tier.scalars[0].path.begin(), tier.scalars[0].path.end()),
                      (std::vector<std::string_view>{name, "upgrade_time", "months"}));
            EXPECT_EQ(std::vector<std::string_view>(tier.modifier_blocks[1].path.begin(),
                                                    tier.modifier_blocks[1].path.end()),
                      (std::vector<std::string_view>{name, "area_modifier"}));
        }
    }
}

// One text covers the odd shapes of a tier: a scalar in place of the block, a scalar in place of
// an amount, nested and empty modifier blocks, and unknown keys that repeat.
TEST(GreatProjects, tiers_read_their_amounts_modifier_blocks_and_unknown_keys) {
    const GreatProjectDetail project = read_one(
        "p = {\n"
        "\ttier_0 = 1\n"
        "\ttier_1 = { upgrade_time = 5 cost_to_upgrade = { factor = \" 3 \" } }\n"
        "\ttier_2 = {\n"
        "\t\tprovince_modifiers = { a = 1 b = { c = 2 } d = 3 }\n"
        "\t\tarea_modifier = { }\n"
        "\t\tcountry_modifiers = yes\n"
        "\t\ton_upgraded = { add_prestige = 1 }\n"
        "\t\tzeta = 1 alpha = 2 zeta = 3 tier_4 = { } alpha = 4\n"
        "\t}\n"
        "\ttier_4 = { }\n"
        "\tbeta = 1 tier_4 = { } gamma = { } beta = 2\n"
        "}\n");
    // tier_0 = 1 is no tier, but it is no unknown key either: it is missing from the project's
    // raw_extra checked at the end.
    const ProjectTier& scalar_tier = project.tiers[0];
    EXPECT_FALSE(scalar_tier.present);
    EXPECT_EQ(scalar_tier.raw_extra, std::vector<std::string>{});
    const ProjectTier& amounts = project.tiers[1];
    EXPECT_TRUE(amounts.present);
    EXPECT_FALSE(amounts.scalars[0].present) << "a scalar upgrade_time";
    EXPECT_TRUE(amounts.scalars[1].present);
    EXPECT_EQ(amounts.scalars[1].value, "3");
    const ProjectTier& blocks = project.tiers[2];
    // One nested block drops every row, the plain lines around it too.
    EXPECT_TRUE(blocks.modifier_blocks[0].present);
    // Rows are offered only for a block made of plain lines. Here b = { c = 2 } makes
    // province_modifiers not flat, so a = 1 and d = 3 are not listed, as rows that showed part of
    // a block would pass for the whole.
    EXPECT_FALSE(blocks.modifier_blocks[0].flat);
    EXPECT_EQ(blocks.modifier_blocks[0].rows, std::vector<KeyValueRow>{});
    // An empty block is present and flat, which sets it apart from a missing one.
    EXPECT_TRUE(blocks.modifier_blocks[1].present);
    EXPECT_TRUE(blocks.modifier_blocks[1].flat);
    EXPECT_FALSE(blocks.modifier_blocks[2].present) << "a scalar modifier block";
    // Flat is false only for a block with something nested in it, so a block that isn't there
    // still counts as flat. Check present before relying on it.
    EXPECT_TRUE(blocks.modifier_blocks[2].flat);
    EXPECT_TRUE(blocks.script_blocks[0].present);
    // Unknown keys are listed once each, in the order they first appear: zeta, alpha, zeta,
    // tier_4, alpha gives zeta, alpha, tier_4.
    EXPECT_EQ(blocks.raw_extra, (std::vector<std::string>{"zeta", "alpha", "tier_4"}));
    EXPECT_FALSE(project.tiers[3].present);
    // A fifth tier is an unknown key of the project.
    EXPECT_EQ(project.raw_extra, (std::vector<std::string>{"tier_4", "beta", "gamma"}));
}

// Raw and the parsed fields are looked up differently. The record of p has the start 2 of its own
// block, but its raw text is that of P, the first block whose key matches when letter case is
// ignored.
TEST(GreatProjects, raw_is_the_first_block_of_the_key_in_any_letter_case) {
    std::vector<GreatProjectDetail> projects;
    read_great_projects_file("P = { start = 1 }\np = { start = 2 }\nq = 5\n{ bare = { } }\nr = { x = \"\xff\" }\n",
                             "common/great_projects/a.txt", FileOrigin::Base, {}, {}, projects);
    // P, p and r make the three records. The scalar q and the block without a key make none, and
    // the invalid byte in r does not stop the file from being read.
    ASSERT_EQ(projects.size(), 3u);
    EXPECT_EQ(projects[0].raw, "{ start = 1 }");
    EXPECT_EQ(projects[1].raw, "{ start = 1 }");
    EXPECT_EQ(projects[1].start, 2u);
}

TEST(GreatProjects, the_monument_list_keeps_monuments_sorted_by_name) {
    GameTree tree;
    // Only zed and twin_b qualify here. The type must be monument in lower case, so capital with
    // its Monument is left out, as are the canal and the project without a type.
    tree.write(folder("game", "b.txt"),
               "zed = { type = monument start = 3 }\n"
               "canal_one = { type = canal }\n"
               "capital = { type = Monument }\n"
               "untyped = { start = 1 }\n"
               "twin_b = { type = monument }\n");
    // The quoted type of alpha is trimmed before it is compared, so alpha does belong to the list.
    tree.write(folder("game", "a.txt"), "twin_a = { type = monument }\nalpha = { type = \" monument \" }\n");
    // The upper case extension is read like .txt, and the start +7 comes out as 7.
    tree.write(folder("mod", "C.TXT"), "grand_temple = { type = monument start = +7 }\n");
    tree.write(folder("game", "notes.md"), "ignored = { type = monument }\n");
    tree.write("game/interface/great_projects.gfx", kSprites);
    // Both twins are named "Twin" apart from the case: file order decides.
    const LocMap loc{{"twin_a", "twin"}, {"twin_b", "Twin"}, {"grand_temple", "Grand Temple"}};
    std::vector<std::string> rows;
    for (const MonumentSummary& m : load_monuments(tree.open(true), loc)) {
        rows.push_back(m.key + "|" + m.name + "|" + std::to_string(m.start) + "|" + m.sprite.value_or("null"));
    }
    // Names are compared without regard to letter case. Compared by bytes, Twin would sort before
    // twin and put twin_b first; as equals they keep file order, a.txt before b.txt.
    const std::vector<std::string> expected = {
        "alpha|Alpha|0|null",
        "grand_temple|Grand Temple|7|gfx/gp/temple.dds",
        "twin_a|twin|0|null",
        "twin_b|Twin|0|null",
        "zed|Zed|3|null",
    };
    EXPECT_EQ(rows, expected);
}

// The province's list differs from the monument list in two ways: it takes projects of any type,
// and it stays in file order instead of being sorted by name.
TEST(GreatProjects, a_province_lists_its_projects_of_any_type_in_file_byte_order) {
    GameTree tree;
    tree.write(folder("game", "a.txt"), "from_a = { start = 5 type = monument }\nother = { start = 6 }\n");
    tree.write(folder("game", "B.txt"), "from_b = { start = 5 type = canal }\n");
    tree.write(folder("mod", "m.txt"), "from_mod = { start = +5 }\n");
    const ProvinceMonuments found = province(tree, 5);
    // B.txt comes first because upper case letters have the lower bytes. The mod's file is last
    // only because of its name, m.txt, not because it is the mod's.
    EXPECT_EQ(keys_of(found), (std::vector<std::string>{"from_b@common/great_projects/B.txt",
                                                        "from_a@common/great_projects/a.txt",
                                                        "from_mod@common/great_projects/m.txt"}));
    ASSERT_EQ(found.monuments.size(), 3u);
    EXPECT_EQ(found.monuments[0].origin, FileOrigin::Base);
    EXPECT_EQ(found.monuments[2].origin, FileOrigin::Mod);
    // The path of the toolkit's project file is given even though no such file exists in this
    // tree.
    EXPECT_EQ(found.project_file, "common/great_projects/zz_rktoolkit_great_projects.txt");
    // Without a mod folder the project file is tried and adds nothing.
    const ProvinceMonuments base_only = province(tree, 5, {}, {}, false);
    EXPECT_EQ(keys_of(base_only), (std::vector<std::string>{"from_b@common/great_projects/B.txt",
                                                            "from_a@common/great_projects/a.txt"}));
    // The projects of this tree all have a readable start other than 0, so id 0 finds none.
    EXPECT_EQ(province(tree, 0).monuments.size(), 0u) << "a province without projects";
}

// Edits are applied to the file texts before the projects are read, so the list shows what the
// files will hold after saving.
TEST(GreatProjects, a_province_shows_the_pending_edits) {
    GameTree tree;
    tree.write(folder("game", "a.txt"), "moved = { start = 5 }\nstays = { start = 5 }\n");
    tree.write(folder("game", "b.txt"), "hidden = { start = 5 }\n");
    tree.write(folder("game", "c.txt"), "gone = { start = 5 }\n");
    const std::string a = "common/great_projects/a.txt";
    // The path the project file has in a mod. The tree holds no such file, which the last two
    // cases depend on.
    const std::string project(kGreatProjectFile);
    struct Case {
        const char* name;
        std::vector<TypedEdit> edits;
        std::uint32_t id;
        std::vector<std::string> keys;
    };
    // The same change of start is asked for from both sides: moved must leave province 5 and turn
    // up in province 9. The edit that can't apply names a project b.txt doesn't have; that file
    // then lists nothing, while a.txt and c.txt are unaffected. Appending to the project file
    // works like creating it, although there is no file yet to append to.
    const std::vector<Case> cases = {
        {"nothing pending", {}, 5, {"moved@" + a, "stays@" + a, "hidden@common/great_projects/b.txt",
                                    "gone@common/great_projects/c.txt"}},
        {"a start set elsewhere leaves this province",
         {{edits::SetScalar{a, {"moved", "start"}, "9"}}},
         5,
         {"stays@" + a, "hidden@common/great_projects/b.txt", "gone@common/great_projects/c.txt"}},
        {"and joins the other one", {{edits::SetScalar{a, {"moved", "start"}, "9"}}}, 9, {"moved@" + a}},
        {"an edit that cannot apply hides its own file only",
         {{edits::SetScalar{"common/great_projects/b.txt", {"missing", "start"}, "1"}}},
         5,
         {"moved@" + a, "stays@" + a, "gone@common/great_projects/c.txt"}},
        {"a removal takes the project out",
         {{edits::RemoveStatement{"common/great_projects/c.txt", {}, "gone", std::nullopt}}},
         5,
         {"moved@" + a, "stays@" + a, "hidden@common/great_projects/b.txt"}},
        {"a created project file", {{edits::CreateFile{project, "new_one = { start = 7 }\n"}}}, 7,
         {"new_one@" + project}},
        {"text appended to the project file",
         {{edits::AppendText{project, "appended = { start = 7 }\n"}}},
         7,
         {"appended@" + project}},
    };
    // The cases share one tree. Later ones again expect moved in province 5, so an edit from an
    // earlier call must not have reached the disk.
    for (const Case& c : cases) {
        EXPECT_EQ(keys_of(province(tree, c.id, c.edits)), c.keys) << c.name;
    }
    // A file that exists only as a pending edit counts as the mod's, and its raw text comes from
    // the edit.
    const ProvinceMonuments created = province(tree, 7, {{edits::CreateFile{project, "new_one = { start = 7 }"}}});
    ASSERT_EQ(created.monuments.size(), 1u);
    EXPECT_EQ(created.monuments[0].origin, FileOrigin::Mod);
    EXPECT_EQ(created.monuments[0].raw, "{ start = 7 }");
    // raw shows the pending state.
    const ProvinceMonuments edited = province(tree, 5, {{edits::SetScalar{a, {"stays", "start"}, "+5"}}});
    ASSERT_GE(edited.monuments.size(), 2u);
    EXPECT_EQ(edited.monuments[1].raw, "{ start = +5 }");
}

// The command rows on testdata (see testdata/README.md) with the main mod.
TEST(GreatProjects, commands_on_testdata) {
    const std::string install = (gamefiles::test::testdata_root() / "install").string();
    const std::string mod = (gamefiles::test::testdata_root() / "mods/main_mod").string();
    // Runs the command and returns the project keys in the order of the answer. An error is
    // recorded as a failure and gives an empty list, so the comparison that follows fails as well.
    const auto keys_in = [&](const Json& args) {
        Result<Json> answer = test::run("get_province_monuments", args);
        EXPECT_TRUE(answer.ok()) << answer.error();
        std::vector<std::string> keys;
        if (!answer.ok()) return keys;
        for (const Json& project : (*answer)["monuments"]) keys.push_back(project["key"].get<std::string>());
        return keys;
    };
    const std::vector<std::string> kalmar = {"kalmar_castle", "kalmar_cathedral", "kalmar_sound_canal"};
    // Missing and null edits are both the empty list.
    EXPECT_EQ(keys_in({{"installPath", install}, {"modPath", mod}, {"id", 3}}), kalmar);
    EXPECT_EQ(keys_in({{"installPath", install}, {"modPath", mod}, {"id", 3}, {"edits", nullptr}}), kalmar);
    EXPECT_EQ(keys_in({{"installPath", install}, {"id", 12}}), std::vector<std::string>{"plus_start_monument"});
    // The edit in the JSON form the command takes. Json::array makes a list of one object out of
    // the braces, and the path stays a list of two strings because its elements are not pairs.
    const Json moved = Json::array({{{"kind", "setScalar"},
                                     {"file", "common/great_projects/a.txt"},
                                     {"path", {"kalmar_cathedral", "start"}},
                                     {"value", "12"}}});
    // kalmar_cathedral joins the province the edit moves it to, next to the project that was
    // already there.
    EXPECT_EQ(keys_in({{"installPath", install}, {"id", 12}, {"edits", moved}}),
              (std::vector<std::string>{"kalmar_cathedral", "plus_start_monument"}));
    // Arguments of the wrong type are refused with the name of the argument: the text "3" is not
    // turned into a number, and edits has to be a list.
    EXPECT_TRUE(test::call("get_province_monuments", {{"installPath", install}, {"id", "3"}})
                    .starts_with("ERROR invalid args `id`"));
    EXPECT_TRUE(test::call("get_province_monuments", {{"installPath", install}, {"id", 3}, {"edits", "x"}})
                    .starts_with("ERROR invalid args `edits`"));

    Result<Json> monuments = test::run("list_monuments", {{"installPath", install}, {"modPath", mod}});
    ASSERT_TRUE(monuments.ok()) << monuments.error();
    std::vector<std::string> names;
    for (const Json& m : *monuments) names.push_back(m["name"].get<std::string>());
    // kalmar_sound_canal is in the province's list above but has no row here, as this list keeps
    // only projects of type monument. The names are in alphabetical order.
    EXPECT_EQ(names, (std::vector<std::string>{"Kalmar Castle", "Kalmar Cathedral", "Minus Start Monument",
                                               "Plus Start Monument", "Unanchored Monument"}));
}

}  // namespace
}  // namespace rk::mechanics
