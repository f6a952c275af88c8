// The mercenary companies of a province in small trees the tests write: the
// record whole against its golden JSON, the home province's number rule, the
// sprites, trigger and modifier fields, which files are read, and the
// pending edits that add, change, drop or hide companies.
#include "mechanics/src/mercenary_companies.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::mechanics {
namespace {

using edits::TypedEdit;
using gamefiles::FileOrigin;
using gamefiles::LocMap;
using gamefiles::test::GameTree;
using gamefiles::test::TreeFiles;

// Checks company reading on two paths. Field rules are tested by handing one text straight to the
// file reader, which needs no folder on disk. Rules on file choice, origin, pending edits and the
// province filter go through a temporary tree and the province loader, which ends in the same
// company records. Tests of the second kind mostly reduce the answer to short identity strings, so
// that one comparison covers which companies came back, from where and in what order. The trees
// are local to their tests, so no test depends on another having run.
constexpr const char* kDir = "common/mercenary_companies/";

// A temporary installation and mod folder filled before the first load. The same relative path
// given in both sets up a mod file that stands in for the base file, while a path given in one
// shows up with that side's origin.
struct MercTree : GameTree {
    MercTree(const TreeFiles& base, const TreeFiles& mod = {}) {
        for (const auto& [rel, bytes] : base) write("game/" + rel, bytes);
        for (const auto& [rel, bytes] : mod) write("mod/" + rel, bytes);
    }
    // Opens the tree afresh on each call and hands the edits over beside it. They are not written
    // to disk, so one const tree can serve many edit lists without one case leaking into the next.
    ProvinceMercenaries load(std::uint32_t province, const std::vector<TypedEdit>& edits = {},
                             const LocMap& loc = {}, bool with_mod = true) const {
        return load_province_mercenaries(open(with_mod), loc, province, edits, edits::game_file_writers());
    }
};

// The one company of a file holding `text`.
MercenaryCompany read_company(const std::string& text, const LocMap& loc = {}) {
    // The path and origin passed below are only labels on the record, since the text comes from
    // the argument and no such file needs to exist.
    std::vector<MercenaryCompany> companies;
    read_mercenary_file(text, "common/mercenary_companies/a.txt", FileOrigin::Base, loc, companies);
    // EXPECT and not ASSERT, because a fatal gtest check returns without a value and so cannot
    // stand in a function that returns one. The text is printed to tell which row of a table
    // failed.
    EXPECT_EQ(companies.size(), 1u) << text;
    // After a failed count the caller still gets a default company, as front() on an empty vector
    // is undefined behaviour.
    return companies.empty() ? MercenaryCompany{} : companies.front();
}

// "key file origin" of each company listed.
std::vector<std::string> company_identities(const ProvinceMercenaries& answer) {
    // Keeps the order of the answer, so comparing the result also checks how the companies are
    // sorted. The origin is spelled "base" or "mod".
    std::vector<std::string> out;
    for (const MercenaryCompany& c : answer.companies) {
        out.push_back(c.key + " " + c.file + " " + std::string(gamefiles::origin_text(c.origin)));
    }
    return out;
}

TEST(MercenaryCompanies, records_match_their_golden_json) {
    // Three companies for three needs: one with many fields and an unclaimed key (dlc_flag), one
    // with nothing but its home, and one of province 4 that the request for province 3 has to
    // leave out.
    const MercTree tree(TreeFiles{
        {"common/mercenary_companies/00_mercs.txt",
         "# the free companies\n"
         "merc_black_army = {\n\tregiments_per_development = 0.04\n\thome_province = 3\n\tcost_modifier = 1.25\n"
         "\tcavalry_weight = 0.3\n\tcavalry_cap = 4\n\tmanpower_pool = 8000\n\tcounts_towards_force_limit = no\n"
         "\tmercenary_desc_key = \"FREE_OF_ARMY_PROFESSIONALISM_COST\"\n"
         "\tsprites = { westerngfx_sprite_pack easterngfx_sprite_pack }\n"
         "\ttrigger = { is_allowed_to_recruit_mercenaries = yes }\n"
         "\tmodifier = { land_morale = 0.05 discipline = 0.025 }\n"
         "\tdlc_flag = yes\n}\n"
         "merc_bare = { home_province = 3 }\n"
         "merc_elsewhere = { home_province = 4 }\n"}});
    const LocMap loc{{"merc_black_army", "Black Army"}};
    const Json answer = tree.load(3, {}, loc);
    // With exceptions switched off, a golden file that is missing or malformed gives a value that
    // is no object instead of throwing. The path climbs from the test data folder to its parent,
    // so moving either folder breaks it.
    const Json golden = Json::parse(gamefiles::test::read_text(gamefiles::test::testdata_root().parent_path() /
                                                               "mechanics/tests/golden/mercenary_companies.json"),
                                    nullptr, false);
    // Fatal, so that a bad golden file is reported as such and not as a long difference between
    // two dumps.
    ASSERT_TRUE(golden.is_object());
    // Dumped, so that the order of every object's fields is compared too.
    EXPECT_EQ(answer.dump(1), golden.dump(1));
}

// The number and the presence flag are judged apart. A scalar counts as present whatever it says,
// and its text becomes a number only if it is digits with an optional plus that fit 32 bits;
// otherwise the number is 0. A block is not present at all.
TEST(MercenaryCompanies, home_province_is_a_whole_unsigned_number_or_zero) {
    struct Case {
        const char* name;
        const char* body;
        std::uint32_t home;
        bool present;
    };
    // The limit is 4294967295, the largest 32-bit unsigned value, and a longer number gives 0
    // instead of being cut to fit. Likewise -12 gives 0 and does not wrap round to 4294967284. In
    // the rows with two lines the first decides alone, even when it is a block and the second
    // would be readable.
    const Case cases[] = {
        {"a plain id", "home_province = 12", 12, true},
        {"a leading plus", "home_province = +12", 12, true},
        {"leading zeros", "home_province = 0012", 12, true},
        {"the largest id", "home_province = 4294967295", 4294967295u, true},
        {"a minus sign", "home_province = -12", 0, true},
        {"a fraction", "home_province = 12.0", 0, true},
        {"beyond 32 bits", "home_province = 4294967296", 0, true},
        {"far beyond 64 bits", "home_province = 123456789012345678901234567890", 0, true},
        {"a lone plus", "home_province = +", 0, true},
        {"a lone minus", "home_province = -", 0, true},
        {"an empty quoted text", "home_province = \"\"", 0, true},
        {"blanks inside quotes are trimmed", "home_province = \" 12 \"", 12, true},
        {"a word", "home_province = Kalmar", 0, true},
        {"a block", "home_province = { 12 }", 0, false},
        {"a block first hides a later line", "home_province = { 12 }\nhome_province = 12", 0, false},
        {"the first of two lines", "home_province = 5\nhome_province = 12", 5, true},
        {"no line", "cavalry_cap = 4", 0, false},
        {"the key's letter case matters", "Home_Province = 12", 0, false},
    };
    for (const Case& c : cases) {
        // The body goes inside one company, so a row with a line break gives two entries of the
        // same block and not two companies.
        const MercenaryCompany company = read_company(std::string("m = { ") + c.body + " }\n");
        EXPECT_EQ(company.home_province, c.home) << c.name;
        // Position 0 is home_province in the fixed scalar table. Reordering that table breaks this
        // line, as well as the other checks here that pick a scalar by position.
        EXPECT_EQ(company.scalars.at(0).present, c.present) << c.name;
    }
    // The scalar carries the text as written, the number only its reading.
    EXPECT_EQ(read_company("m = { home_province = +12 }\n").scalars.at(0).value, "+12");
    // A known key stays claimed even when its value has the wrong shape, so the block is not
    // reported among the leftover keys.
    EXPECT_TRUE(read_company("m = { home_province = { 12 } }\n").raw_extra.empty());
}

// The list of scalars does not depend on the file. The company here writes a single line, yet
// thirteen entries come back in the table's order, the unwritten ones with present set to false.
TEST(MercenaryCompanies, scalar_table_gives_keys_and_kinds_in_order) {
    const Json company = read_company("m = { cavalry_cap = 4 }\n");
    std::vector<std::string> fields;
    for (const Json& field : company["scalars"]) fields.push_back(field["key"].get<std::string>() + " " +
                                                                  field["kind"].get<std::string>());
    EXPECT_EQ(fields, (std::vector<std::string>{
                          "home_province int", "regiments_per_development num", "cost_modifier num",
                          "cavalry_weight num", "artillery_weight num", "cavalry_cap int", "artillery_cap int",
                          "min_size int", "max_size int", "manpower_pool int", "counts_towards_force_limit bool",
                          "no_additional_manpower_from_max_size bool", "mercenary_desc_key str"}));
    // Position 5 is cavalry_cap. Its value stays the text "4" although the kind is int, so a
    // reader of the JSON must convert it. The dump fixes the order of the four members too.
    EXPECT_EQ(company["scalars"][5].dump(), R"({"key":"cavalry_cap","kind":"int","present":true,"value":"4"})");
}

// The words are joined with one blank between them. An empty block and a missing one both give an
// empty text, so only sprites_present tells them apart.
TEST(MercenaryCompanies, sprites_are_the_bare_words_of_the_first_sprites_block) {
    struct Case {
        const char* name;
        const char* body;
        const char* sprites;
        bool present;
    };
    // In "a key = b { c } d" the pair key = b and the block { c } are skipped, which leaves "a d".
    // A quoted word counts as a bare word and loses its quotes. As with the scalars, a first line
    // of the wrong shape is not passed over in favour of a later block.
    const Case cases[] = {
        {"two words", "sprites = { westerngfx_sprite_pack easterngfx_sprite_pack }",
         "westerngfx_sprite_pack easterngfx_sprite_pack", true},
        {"one quoted word", "sprites = { \"western pack\" }", "western pack", true},
        {"an empty block", "sprites = { }", "", true},
        {"keyed lines and nested blocks are left out", "sprites = { a key = b { c } d }", "a d", true},
        {"a scalar", "sprites = westerngfx_sprite_pack", "", false},
        {"a scalar first hides a later block", "sprites = x\nsprites = { a }", "", false},
        {"no sprites", "cavalry_cap = 4", "", false},
    };
    for (const Case& c : cases) {
        const MercenaryCompany company = read_company(std::string("m = { ") + c.body + " }\n");
        EXPECT_EQ(company.sprites, c.sprites) << c.name;
        EXPECT_EQ(company.sprites_present, c.present) << c.name;
        // Holds for the scalar rows as well: sprites is claimed by its name and not by its shape.
        EXPECT_TRUE(company.raw_extra.empty()) << c.name;
    }
}

// Modifier rows are all or nothing. One entry that is not a plain key with a scalar clears flat
// and empties the rows, so that half a block is not taken for the whole.
TEST(MercenaryCompanies, trigger_and_modifier_are_present_only_as_blocks) {
    struct Case {
        const char* name;
        const char* body;
        bool trigger;
        bool modifier;
        bool flat;
        std::vector<KeyValueRow> rows;
    };
    // Take { land_morale = 0.05 inner = { a = 1 } }: present is true, flat is false and rows is
    // empty, although land_morale alone would be a good row. An empty block has no rows either but
    // stays flat, so flat has to be looked at before the rows are believed. A modifier that is
    // absent or a scalar also reports flat as true.
    const Case cases[] = {
        {"a trigger line with a scalar", "trigger = yes", false, false, true, {}},
        {"an empty trigger block", "trigger = { }", true, false, true, {}},
        {"a scalar modifier", "modifier = yes", false, false, true, {}},
        {"an empty modifier", "modifier = { }", false, true, true, {}},
        {"flat rows", "modifier = { land_morale = 0.05 discipline = 0.025 }", false, true, true,
         {{"land_morale", "0.05"}, {"discipline", "0.025"}}},
        {"a nested block drops every row", "modifier = { land_morale = 0.05 inner = { a = 1 } }", false, true, false,
         {}},
        {"a bare word drops every row", "modifier = { land_morale = 0.05 stray }", false, true, false, {}},
        {"the first modifier decides", "modifier = yes\nmodifier = { a = 1 }", false, false, true, {}},
    };
    for (const Case& c : cases) {
        const MercenaryCompany company = read_company(std::string("m = { ") + c.body + " }\n");
        EXPECT_EQ(company.trigger_present, c.trigger) << c.name;
        // The name is filled in even when the company has no modifier block.
        EXPECT_EQ(company.modifier.name, "modifier") << c.name;
        EXPECT_EQ(company.modifier.present, c.modifier) << c.name;
        EXPECT_EQ(company.modifier.flat, c.flat) << c.name;
        EXPECT_EQ(company.modifier.rows, c.rows) << c.name;
        EXPECT_TRUE(company.raw_extra.empty()) << c.name;
    }
}

TEST(MercenaryCompanies, unclaimed_keys_name_and_raw_text) {
    // Mixes a repeated unknown key, a bare word, a block without a key, a known key in other
    // letter case and a known key. The second localisation entry differs from the company key only
    // by case and must not be picked.
    const MercenaryCompany company =
        read_company("m = {\n\tdlc = yes\n\tdlc = no\n\tstray\n\t{ a = 1 }\n\tSprites = { }\n\tcavalry_cap = 4\n}\n",
                 LocMap{{"m", "Company M"}, {"M", "wrong case"}});
    // dlc is listed once though it stands twice, and Sprites is listed because keys match by exact
    // case. The bare word and the keyless block have no key to list.
    EXPECT_EQ(company.raw_extra, (std::vector<std::string>{"dlc", "Sprites"}));
    EXPECT_EQ(company.name_key, "m");
    EXPECT_EQ(company.name_loc, "Company M");
    // The raw text runs from the opening to the closing brace with its tabs and line breaks
    // untouched. The key, the equals sign and the line break after the block are not part of it.
    EXPECT_EQ(company.raw, "{\n\tdlc = yes\n\tdlc = no\n\tstray\n\t{ a = 1 }\n\tSprites = { }\n\tcavalry_cap = 4\n}");
    // No entry under the exact key gives nullopt, while an entry with an empty text gives an empty
    // string. Callers can thus tell a missing name from a blank one.
    EXPECT_EQ(read_company("m = { }\n", LocMap{{"M", "x"}}).name_loc, std::nullopt);
    EXPECT_EQ(read_company("m = { }\n", LocMap{{"m", ""}}).name_loc, "");
}

TEST(MercenaryCompanies, files_in_byte_order_and_companies_in_file_order) {
    // The tree covers the file rules at once: upper case in a name and in the extension, a foreign
    // extension, a file that exists on both sides, and one company key in two files.
    const MercTree tree(
        TreeFiles{{"common/mercenary_companies/a.txt", "merc_a1 = { home_province = 3 }\nmerc_a2 = { home_province = 3 }\n"},
                  {"common/mercenary_companies/B.txt", "merc_b = { home_province = 3 }\n"},
                  {"common/mercenary_companies/UPPER.TXT", "merc_upper = { home_province = 3 }\n"},
                  {"common/mercenary_companies/notes.md", "merc_md = { home_province = 3 }\n"},
                  {"common/mercenary_companies/shared.txt", "merc_base_shared = { home_province = 3 }\n"},
                  {"common/mercenary_companies/twin.txt", "merc_a1 = { home_province = 3 }\n"}},
        TreeFiles{{"common/mercenary_companies/shared.txt", "merc_mod_shared = { home_province = 3 }\n"}});
    // Byte order puts capitals first: B is 66, U is 85 and a is 97. The mod's shared.txt replaces
    // the base file whole, so merc_base_shared is gone and not merged in. merc_a1 is listed twice,
    // since companies are not made unique by key across files.
    EXPECT_EQ(company_identities(tree.load(3)),
              (std::vector<std::string>{
                  "merc_b common/mercenary_companies/B.txt base",
                  "merc_upper common/mercenary_companies/UPPER.TXT base",
                  "merc_a1 common/mercenary_companies/a.txt base",
                  "merc_a2 common/mercenary_companies/a.txt base",
                  "merc_mod_shared common/mercenary_companies/shared.txt mod",
                  "merc_a1 common/mercenary_companies/twin.txt base",
              }));
    // Without the project open, the same folder is the installation's.
    EXPECT_EQ(company_identities(tree.load(3, {}, {}, false)).at(4), "merc_base_shared common/mercenary_companies/shared.txt base");
}

TEST(MercenaryCompanies, a_province_lists_only_its_own_companies) {
    // stray_line is a scalar at the top level and therefore no company. It would turn up under
    // province 0 if it were taken for one.
    const MercTree tree(TreeFiles{{"common/mercenary_companies/a.txt",
                                   "merc_three = { home_province = 3 }\n"
                                   "merc_plus = { home_province = +12 }\n"
                                   "merc_minus = { home_province = -12 }\n"
                                   "merc_nested = { home_province = { 3 } }\n"
                                   "merc_homeless = { cavalry_cap = 4 }\n"
                                   "merc_word = { home_province = three }\n"
                                   "stray_line = 3\n"}});
    // Loads the tree again for each id, so the three lists are independent requests.
    const auto keys = [&](std::uint32_t id) {
        std::vector<std::string> out;
        for (const MercenaryCompany& c : tree.load(id).companies) out.push_back(c.key);
        return out;
    };
    EXPECT_EQ(keys(3), (std::vector<std::string>{"merc_three"}));
    EXPECT_EQ(keys(12), (std::vector<std::string>{"merc_plus"}));
    // Province 0 collects the companies without a readable home: a minus sign, a block, no line at
    // all and a word all read as 0. They do not vanish from the answers.
    EXPECT_EQ(keys(0), (std::vector<std::string>{"merc_minus", "merc_nested", "merc_homeless", "merc_word"}));
    const ProvinceMercenaries none = tree.load(99);
    EXPECT_TRUE(none.companies.empty());
    // A province without companies still gets an empty array and the project file's path, which a
    // caller needs in order to add the first one.
    EXPECT_EQ(Json(none).dump(),
              R"({"companies":[],"projectFile":"common/mercenary_companies/zz_rktoolkit_mercenaries.txt"})");
}

TEST(MercenaryCompanies, pending_edits_add_change_drop_and_hide_companies) {
    const std::string base_file = std::string(kDir) + "00_base.txt";
    const std::string other_file = std::string(kDir) + "01_other.txt";
    const std::string project = std::string(kMercenaryProjectFile);
    // Two base files, so that the row with the failing edit can show one file dropping out while
    // the other stays.
    const MercTree tree(TreeFiles{{base_file, "merc_base = { home_province = 3 cavalry_cap = 4 }\n"
                                              "merc_doomed = { home_province = 3 }\n"},
                                  {other_file, "merc_other = { home_province = 3 }\n"}});
    struct Case {
        const char* name;
        std::vector<TypedEdit> edits;
        std::vector<std::string> companies;
    };
    // Edits are applied before the province filter, so setting merc_doomed's home to 4 takes it
    // off the list of 3 just as removal does. The removal's empty path means the top level of the
    // file. An edit that misses its target, here merc_missing, hides the companies of that file
    // alone, so merc_other goes and both companies of the base file stay.
    const Case cases[] = {
        {"nothing pending", {},
         {"merc_base " + base_file + " base", "merc_doomed " + base_file + " base",
          "merc_other " + other_file + " base"}},
        {"a created project file is the mod's",
         {{edits::CreateFile{project, "merc_new = { home_province = 3 }\n"}}},
         {"merc_base " + base_file + " base", "merc_doomed " + base_file + " base",
          "merc_other " + other_file + " base", "merc_new " + project + " mod"}},
        {"text appended to a project file that is nowhere",
         {{edits::AppendText{project, "\nmerc_appended = { home_province = 3 }"}}},
         {"merc_base " + base_file + " base", "merc_doomed " + base_file + " base",
          "merc_other " + other_file + " base", "merc_appended " + project + " mod"}},
        {"a removed company is gone",
         {{edits::RemoveStatement{base_file, {}, "merc_doomed", std::nullopt}}},
         {"merc_base " + base_file + " base", "merc_other " + other_file + " base"}},
        {"a company moved to another province",
         {{edits::SetScalar{base_file, {"merc_doomed", "home_province"}, "4"}}},
         {"merc_base " + base_file + " base", "merc_other " + other_file + " base"}},
        {"an edit that cannot apply hides only its own file",
         {{edits::SetScalar{other_file, {"merc_missing", "cavalry_cap"}, "6"}}},
         {"merc_base " + base_file + " base", "merc_doomed " + base_file + " base"}},
        {"an edit of another folder changes nothing",
         {{edits::SetScalar{"common/units/a.txt", {"x", "y"}, "1"}}},
         {"merc_base " + base_file + " base", "merc_doomed " + base_file + " base",
          "merc_other " + other_file + " base"}},
    };
    for (const Case& c : cases) {
        // The rows share one tree, and the later ones still expect the untouched companies, which
        // holds only because pending edits stay in memory.
        EXPECT_EQ(company_identities(tree.load(3, c.edits)), c.companies) << c.name;
    }

    // A base company changed by an edit keeps its origin and shows the new value.
    const ProvinceMercenaries changed =
        tree.load(3, {{edits::SetScalar{base_file, {"merc_base", "cavalry_cap"}, "6"}}});
    // Fatal, since the next line takes the first element by reference.
    ASSERT_FALSE(changed.companies.empty());
    const MercenaryCompany& base = changed.companies.front();
    EXPECT_EQ(base.origin, FileOrigin::Base);
    EXPECT_EQ(base.scalars.at(5).value, "6");
    // The raw text comes from the edited file and not from the one on disk, so it agrees with the
    // scalar checked above.
    EXPECT_EQ(base.raw, "{ home_province = 3 cavalry_cap = 6 }");
    // Edits are read in list order: the second creation replaces the first.
    const ProvinceMercenaries recreated =
        tree.load(4, {{edits::CreateFile{project, "merc_first = { home_province = 4 }\n"}},
                      {edits::CreateFile{project, "merc_second = { home_province = 4 }\n"}}});
    EXPECT_EQ(company_identities(recreated), (std::vector<std::string>{"merc_second " + project + " mod"}));
}

TEST(MercenaryCompanies, a_saved_project_file_in_the_mod_is_the_mods) {
    const std::string project = std::string(kMercenaryProjectFile);
    // The base side is empty, so the project file exists in the mod alone, as it does after an
    // earlier save.
    const MercTree tree(TreeFiles{}, TreeFiles{{project, "merc_saved = { home_province = 3 }\n"}});
    const std::vector<TypedEdit> edits = {{edits::AppendText{project, "\nmerc_more = { home_province = 3 }"}}};
    // The appended company comes after the saved one: the append adds to the text the mod already
    // has and does not start a new file.
    EXPECT_EQ(company_identities(tree.load(3, edits)),
              (std::vector<std::string>{"merc_saved " + project + " mod", "merc_more " + project + " mod"}));
}

}  // namespace
}  // namespace rk::mechanics
