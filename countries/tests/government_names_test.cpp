// get_government_names: which files give schemes, what each scheme's titles,
// trigger mark, other keys and block text are, and the record's field order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "countries/tests/countries_rows.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::countries {
namespace {

using gamefiles::test::GameTree;
using gamefiles::test::InstallTree;
using gamefiles::test::TreeFiles;

// Returns the schemes list alone. An error answer is recorded as a failure and gives an empty
// array, so the helpers that loop over the schemes still work.
Json schemes_of(const Json& args) {
    const std::string answer = test::call("get_government_names", args);
    if (answer.rfind("ERROR ", 0) == 0) {
        ADD_FAILURE() << answer;
        return Json::array();
    }
    return Json::parse(answer)["schemes"];
}

// Reads the base game alone, as no modPath is passed.
Json schemes_of(const InstallTree& tree) { return schemes_of({{"installPath", tree.path("game")}}); }

// "{key} {file} {origin}" per scheme.
std::vector<std::string> scheme_places(const Json& schemes) {
    std::vector<std::string> rows;
    for (const Json& s : schemes) {
        rows.push_back(s["key"].get<std::string>() + " " + s["file"].get<std::string>() + " " +
                       s["origin"].get<std::string>());
    }
    return rows;
}

// "{role} {rank} {loc_key}={resolved}" per cell.
std::vector<std::string> cell_rows(const Json& scheme) {
    std::vector<std::string> rows;
    for (const Json& c : scheme["cells"]) {
        rows.push_back(c["role"].get<std::string>() + " " + std::to_string(c["rank"].get<std::uint32_t>()) + " " +
                       c["loc_key"].get<std::string>() + "=" + c["resolved"].get<std::string>());
    }
    return rows;
}

TEST(get_government_names, no_scheme_files_answer_an_empty_list_with_the_folder_and_project_file) {
    // A folder that holds only a readme.md must answer exactly like no folder at all, although the
    // readme's content would read as a scheme.
    for (const TreeFiles& files : {TreeFiles{}, TreeFiles{{"common/government_names/readme.md", "a = { }\n"}}}) {
        const InstallTree tree(files);
        // The folder and the project file are named even when neither exists, so a caller knows
        // where a first scheme belongs.
        EXPECT_EQ(test::call("get_government_names", {{"installPath", tree.path("game")}}),
                  R"({"dir":"common/government_names",)"
                  R"("project_file":"common/government_names/zz_rktoolkit_government_names.txt","schemes":[]})");
    }
}

TEST(get_government_names, reads_txt_files_in_any_case_in_listing_order) {
    // The ending is compared without regard to case, so TITLES.TXT and a.Txt count, while
    // x.txt.bak ends in .bak and does not. Within a.Txt only a key with a block is a scheme: the
    // scalar and the block without a key are passed over, and reading goes on behind them.
    const InstallTree tree(TreeFiles{{"common/government_names/b.txt", "from_b = { }\n"},
                            {"common/government_names/TITLES.TXT", "from_titles = { }\n"},
                            {"common/government_names/x.txt.bak", "from_bak = { }\n"},
                            {"common/government_names/a.Txt", "from_a_1 = { }\nscalar = yes\n{ keyless }\nfrom_a_2 = { }\n"}});
    // Upper case sorts before lower case, so TITLES.TXT comes ahead of a.Txt. Sorting without
    // regard to case would put it last.
    EXPECT_EQ(scheme_places(schemes_of(tree)),
              (std::vector<std::string>{"from_titles common/government_names/TITLES.TXT base",
                                        "from_a_1 common/government_names/a.Txt base",
                                        "from_a_2 common/government_names/a.Txt base",
                                        "from_b common/government_names/b.txt base"}));
}

TEST(get_government_names, a_mod_file_replaces_the_base_file_of_its_name_only) {
    GameTree t;
    // Replacement goes by file, not by scheme: base_scheme disappears although the mod has no
    // scheme of that key.
    t.write("game/common/government_names/00_names.txt", "base_scheme = { }\n");
    t.write("game/common/government_names/01_other.txt", "other_scheme = { }\n");
    t.write("mod/common/government_names/00_names.txt", "mod_scheme = { }\n");
    // The files stay in one list by name whatever their origin, so the mod's 00 file comes before
    // the base game's 01 file.
    EXPECT_EQ(scheme_places(schemes_of({{"installPath", t.path("game")}, {"modPath", t.path("mod")}})),
              (std::vector<std::string>{"mod_scheme common/government_names/00_names.txt mod",
                                        "other_scheme common/government_names/01_other.txt base"}));
}

TEST(get_government_names, cells_take_the_first_column_block_and_the_first_entry_of_each_rank) {
    struct Case {
        const char* behaviour;
        const char* body;
        std::vector<std::string> expected;
    };
    // The first entry decides even when it is of no use. A block under rank 1 hides the later 1 =
    // LATER, and a scalar rank column hides the later rank block. Rank keys are compared as text,
    // so 01 is not 1, and 4 is out of range. Values lose their quotes and outer blanks before the
    // test for empty, so "  " gives no cell. A localised empty text is still a found text:
    // GN_EMPTY resolves to nothing instead of being humanised.
    const Case cases[] = {
        {"columns in table order, ranks ascending, whatever the file's order",
         "consort_female = { 2 = CF2 } ruler_male = { 3 = RM3 1 = RM1 } rank = { 2 = R2 }",
         {"rank 2 R2=R2", "ruler_male 1 RM1=RM1", "ruler_male 3 RM3=RM3", "consort_female 2 CF2=CF2"}},
        {"rank 1 twice keeps the first", "rank = { 1 = FIRST 1 = SECOND }", {"rank 1 FIRST=FIRST"}},
        {"an empty quoted value gives no cell", "rank = { 1 = \"\" 2 = \"  \" }", {}},
        {"a quoted value loses its quotes and blanks", "rank = { 1 = \" my_duchy \" }",
         {"rank 1 my_duchy=My Duchy"}},
        {"rank keys 01 and 4 give no cell", "rank = { 01 = A 4 = B 3 = C }", {"rank 3 C=C"}},
        {"a block rank gives no cell, the first rank entry deciding", "rank = { 1 = { x } 1 = LATER 2 = B }",
         {"rank 2 B=B"}},
        {"a scalar column hides a later block of that column", "rank = DUCHY rank = { 1 = A } ruler_male = { 1 = K }",
         {"ruler_male 1 K=K"}},
        {"a column key in another case is no column", "Rank = { 1 = A }", {}},
        {"an unlocalised key is humanised, two underscores keeping two blanks",
         "rank = { 1 = my_duke_title 2 = grand__duchy }",
         {"rank 1 my_duke_title=My Duke Title", "rank 2 grand__duchy=Grand  Duchy"}},
        {"a localised key takes its text, an empty text included", "rank = { 1 = GN_KINGDOM 2 = GN_EMPTY }",
         {"rank 1 GN_KINGDOM=Realm of Kings", "rank 2 GN_EMPTY="}},
    };
    for (const Case& c : cases) {
        // The localisation file is present in every case but has only the two GN_ keys, so the
        // other titles resolve through their own key.
        const InstallTree tree(TreeFiles{{"common/government_names/n.txt", std::string("s = { ") + c.body + " }\n"},
                                {"localisation/names_l_english.yml",
                                 "\xEF\xBB\xBFl_english:\n GN_KINGDOM:0 \"Realm of Kings\"\n GN_EMPTY:0 \"\"\n"}});
        const Json schemes = schemes_of(tree);
        // Must stop the test when it fails, because the next check reads the first scheme.
        ASSERT_EQ(schemes.size(), 1u) << c.behaviour;
        EXPECT_EQ(cell_rows(schemes[0]), c.expected) << c.behaviour;
    }
}

TEST(get_government_names, trigger_mark_other_keys_and_block_text) {
    struct Case {
        const char* behaviour;
        const char* text;
        bool has_trigger;
        std::vector<std::string> raw_extra;
        const char* raw;
    };
    // A trigger counts only when the first one is a block, so trigger = yes hides a real block
    // behind it. Other keys are those that are neither trigger nor one of the five columns,
    // compared with their case, so "Trigger" is listed as another key. Blocks and words without a
    // key have nothing to list. The raw text runs from the opening brace to the closing one
    // exactly as written: "{  }" keeps both blanks and a comment inside stays, while "# head" and
    // "# tail" lie outside.
    const Case cases[] = {
        {"trigger = yes is no trigger block", "s = { trigger = yes rank = { 1 = A } }", false, {},
         "{ trigger = yes rank = { 1 = A } }"},
        {"an empty trigger block counts", "s = {\n\ttrigger = {\n\t}\n}", true, {}, "{\n\ttrigger = {\n\t}\n}"},
        {"the first trigger decides", "s = { trigger = yes trigger = { tag = SWE } }", false, {},
         "{ trigger = yes trigger = { tag = SWE } }"},
        {"an empty scheme", "s = {  }", false, {}, "{  }"},
        {"other keys once each in order of first occurrence",
         "s = { rank = { 1 = A } color = { 1 2 3 } potential = yes color = { 4 5 6 } { bare } word }", false,
         {"color", "potential"}, "{ rank = { 1 = A } color = { 1 2 3 } potential = yes color = { 4 5 6 } { bare } word }"},
        {"column keys in another case are other keys", "s = { Trigger = { } RULER_MALE = { } }", false,
         {"Trigger", "RULER_MALE"}, "{ Trigger = { } RULER_MALE = { } }"},
        {"comments and line breaks kept in the block text", "# head\ns = { # note\n\trank = { 1 = A }\n} # tail\n",
         false, {}, "{ # note\n\trank = { 1 = A }\n}"},
    };
    for (const Case& c : cases) {
        const InstallTree tree(TreeFiles{{"common/government_names/n.txt", c.text}});
        const Json schemes = schemes_of(tree);
        ASSERT_EQ(schemes.size(), 1u) << c.behaviour;
        EXPECT_EQ(schemes[0]["has_trigger"], c.has_trigger) << c.behaviour;
        EXPECT_EQ(schemes[0]["raw_extra"].get<std::vector<std::string>>(), c.raw_extra) << c.behaviour;
        EXPECT_EQ(schemes[0]["raw"], c.raw) << c.behaviour;
    }
}

// The block path names the key alone and paths compare keys ignoring ASCII
// case, so every block of an equal key shows the first one's text.
TEST(get_government_names, equal_keys_in_one_file_are_all_listed_with_the_first_blocks_text) {
    // Three blocks with different titles, so the checks can tell which block a value came from.
    // The second key differs from the others in case alone.
    const InstallTree tree(TreeFiles{{"common/government_names/n.txt",
                             "twin = { rank = { 1 = FIRST } }\nTWIN = { rank = { 1 = SECOND } }\n"
                             "twin = { rank = { 1 = THIRD } }\n"}});
    const Json schemes = schemes_of(tree);
    ASSERT_EQ(schemes.size(), 3u);
    const char* keys[] = {"twin", "TWIN", "twin"};
    const char* titles[] = {"FIRST", "SECOND", "THIRD"};
    // The cells come from each scheme's own block, while raw repeats the first block. Text shown
    // for the second or third twin therefore doesn't agree with its cells, and code that uses both
    // has to allow for that.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(schemes[i]["key"], keys[i]);
        EXPECT_EQ(schemes[i]["cells"][0]["loc_key"], titles[i]);
        EXPECT_EQ(schemes[i]["raw"], "{ rank = { 1 = FIRST } }");
    }
}

TEST(get_government_names, invalid_utf8_shows_as_replacement_characters) {
    // The byte E9 opens a sequence of three bytes in UTF-8, but an underscore follows, so it is
    // invalid by itself.
    const InstallTree tree(TreeFiles{{"common/government_names/n.txt", "s = { rank = { 1 = caf\xE9_title } }\n"}});
    const Json schemes = schemes_of(tree);
    ASSERT_EQ(schemes.size(), 1u);
    // That one byte becomes the three bytes EF BF BD, the replacement character U+FFFD, and the
    // text around it is kept.
    EXPECT_EQ(schemes[0]["cells"][0]["loc_key"], "caf\xEF\xBF\xBD_title");
    // Humanising works on the replaced text, so the word is still split at the underscore and
    // given its capitals.
    EXPECT_EQ(schemes[0]["cells"][0]["resolved"], "Caf\xEF\xBF\xBD Title");
    // The raw block is cleaned the same way. JSON text has to be UTF-8, so the original byte could
    // not be passed on.
    EXPECT_EQ(schemes[0]["raw"], "{ rank = { 1 = caf\xEF\xBF\xBD_title } }");
}

TEST(get_government_names, a_scheme_record_in_its_field_order) {
    // The smallest scheme that fills each field: one cell, a trigger block and one other key. The
    // file ends without a line break, and the last block must still be read whole.
    const InstallTree tree(
        TreeFiles{{"common/government_names/n.txt", "s = { ruler_female = { 2 = queen_title } trigger = { tag = SWE } x = 1 }"}});
    // The whole record is compared as text, which fixes the order of its fields and those of a
    // cell, and shows that rank is a number and has_trigger a boolean.
    EXPECT_EQ(schemes_of(tree)[0].dump(),
              R"({"key":"s","file":"common/government_names/n.txt","origin":"base","has_trigger":true,)"
              R"("cells":[{"role":"ruler_female","rank":2,"loc_key":"queen_title","resolved":"Queen Title"}],)"
              R"("raw_extra":["x"],"raw":"{ ruler_female = { 2 = queen_title } trigger = { tag = SWE } x = 1 }"})");
}

TEST(get_government_names, answers_the_game_context_errors_unchanged) {
    const InstallTree tree;
    // Here the game folder itself is missing, so the error is about the base game.
    EXPECT_EQ(test::call("get_government_names", {{"installPath", tree.path("nowhere")}}),
              "ERROR Base game not found: " + tree.path("nowhere"));
    // The game folder exists this time, so the check gets as far as the mod and the error names
    // the mod's path.
    EXPECT_EQ(test::call("get_government_names", {{"installPath", tree.path("game")}, {"modPath", tree.path("nomod")}}),
              "ERROR Mod project not found: " + tree.path("nomod"));
}

}  // namespace
}  // namespace rk::countries
