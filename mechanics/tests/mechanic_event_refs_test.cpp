// The whole-word count of a key in the events files, on small trees the
// tests write: word edges, overlapping hits, the merged listing, and the
// command's arguments and errors.
#include <gtest/gtest.h>

#include <string>

#include "gamefiles/tests/temp_tree.hpp"
#include "mechanics/src/mechanic_event_refs.hpp"
#include "mechanics/tests/mechanics_rows.hpp"

namespace rk::mechanics {
namespace {

using gamefiles::test::GameTree;
using gamefiles::test::TreeFiles;

// The name becomes part of the test's name, where GoogleTest allows only letters, digits and
// underscores and no two alike.
struct WordCase {
    const char* name;
    std::string text;
    std::string key;
    std::uint64_t count;
};

class CountWholeWord : public ::testing::TestWithParam<WordCase> {};

// A hit counts when the characters on both sides of it, if there are any, are not word characters.
// The rule looks only at the neighbours, so the key itself may hold dots, blanks or accented
// letters.
TEST_P(CountWholeWord, counts_hits_no_word_character_touches) {
    EXPECT_EQ(count_whole_word(GetParam().text, GetParam().key), GetParam().count);
}

// The search has to go on one step after a hit and not behind it: in a.a.a the key a.a stands at 0
// and at 2, sharing the middle letter, and both count because a dot lies beyond each. In aaa the
// hit at 0 is followed by a letter and the one at 1 preceded by one, so neither counts. An empty
// key gives 0 instead of matching everywhere. When adding bytes as hex escapes, remember that an
// escape also swallows hex digits that follow it, such as a to f.
INSTANTIATE_TEST_SUITE_P(mechanic_event_refs, CountWholeWord, ::testing::Values(
    WordCase{"empty_key", "a b c", "", 0},
    WordCase{"empty_text", "", "a", 0},
    WordCase{"the_whole_text", "my_disaster", "my_disaster", 1},
    WordCase{"at_start_and_end", "my_disaster = x\ny = my_disaster", "my_disaster", 2},
    WordCase{"event_id_counts", "id = my_disaster.1 on_end = my_disaster.2", "my_disaster", 2},
    WordCase{"longer_identifiers_do_not", "my_disaster_2 xmy_disaster 9my_disaster my_disasterA _my_disaster",
             "my_disaster", 0},
    WordCase{"case_matters", "My_Disaster MY_DISASTER", "my_disaster", 0},
    WordCase{"overlapping_hits", "a.a.a", "a.a", 2},
    WordCase{"overlap_joined_by_a_letter_is_not_a_word", "aaa", "aa", 0},
    WordCase{"comments_and_quotes_count", "# my_disaster\nt = \"my_disaster\"", "my_disaster", 2},
    WordCase{"punctuation_and_braces_separate", "{my_disaster}=my_disaster,", "my_disaster", 2},
    // Only ASCII letters, digits and "_" join words.
    WordCase{"after_an_accented_letter", "\xC3\xA9my_disaster", "my_disaster", 1},
    WordCase{"before_an_accented_letter", "my_disaster\xC3\xA9", "my_disaster", 1},
    WordCase{"non_ascii_key", "x = \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9s", "\xC3\xA9t\xC3\xA9", 1},
    WordCase{"key_with_a_blank", "a b a b", "a b", 2},
    WordCase{"repeated_without_gap", "abab", "ab", 0},
    WordCase{"hit_after_a_failed_one", "xab ab", "ab", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The files of both layers are written in each case, and with_mod only decides whether the mod is
// opened. A case can so have mod files on disk that must not show in the answer.
struct RefsCase {
    const char* name;
    TreeFiles base;
    TreeFiles mod;
    bool with_mod;
    const char* key;
    const char* answer;  // compact JSON
};

class CountMechanicEventRefs : public ::testing::TestWithParam<RefsCase> {};

// The answer is compared as compact JSON text, so the order of the rows and of the fields in a row
// is part of the check.
TEST_P(CountMechanicEventRefs, lists_files_with_hits_in_file_order) {
    const GameTree tree;
    for (const auto& [rel, bytes] : GetParam().base) tree.write("game/" + rel, bytes);
    for (const auto& [rel, bytes] : GetParam().mod) tree.write("mod/" + rel, bytes);
    const Json answer = count_mechanic_event_refs(tree.open(GetParam().with_mod), GetParam().key);
    EXPECT_EQ(answer.dump(), GetParam().answer);
}

// A mod file with the name of a base file replaces it: a.txt counts 1 from the mod and not 3 or 4.
// With replace_path on events no base file is left at all. Only files directly in the folder with
// a .txt ending in either letter case are read, so events/sub/e.txt is not. In the invalid text
// the three bad bytes become three replacement characters, and the two that touch still count
// separately because they are no word characters.
INSTANTIATE_TEST_SUITE_P(mechanic_event_refs, CountMechanicEventRefs, ::testing::Values(
    RefsCase{"empty_key_finds_nothing", {{"events/a.txt", "a = { }\n"}}, {}, false, "", "[]"},
    RefsCase{"no_events_folder", {{"common/x.txt", "k = 1\n"}}, {}, true, "k", "[]"},
    RefsCase{"counts_per_file_and_leaves_files_without_hits_out",
             {{"events/a.txt", "id = k.1\nid = k.2\n"}, {"events/b.txt", "kk = 1\n"}, {"events/c.txt", "k"}},
             {}, false, "k",
             R"([{"file":"events/a.txt","origin":"base","count":2},{"file":"events/c.txt","origin":"base","count":1}])"},
    RefsCase{"mod_file_shadows_the_base_file_of_its_name",
             {{"events/a.txt", "k k k\n"}, {"events/b.txt", "k\n"}}, {{"events/a.txt", "k\n"}}, true, "k",
             R"([{"file":"events/a.txt","origin":"mod","count":1},{"file":"events/b.txt","origin":"base","count":1}])"},
    RefsCase{"without_a_mod_every_row_is_base",
             {{"events/a.txt", "k k k\n"}}, {{"events/a.txt", "k\n"}, {"events/m.txt", "k\n"}}, false, "k",
             R"([{"file":"events/a.txt","origin":"base","count":3}])"},
    RefsCase{"mod_only_file",
             {}, {{"events/m.txt", "k\n"}}, true, "k", R"([{"file":"events/m.txt","origin":"mod","count":1}])"},
    RefsCase{"replaced_folder_leaves_the_base_out",
             {{"events/a.txt", "k\n"}}, {{"descriptor.mod", "replace_path = \"events\"\n"}, {"events/m.txt", "k\n"}},
             true, "k", R"([{"file":"events/m.txt","origin":"mod","count":1}])"},
    RefsCase{"upper_case_extension_is_read_and_other_files_are_not",
             {{"events/A.TXT", "k\n"}, {"events/b.txt.bak", "k\n"}, {"events/c.yml", "k\n"}, {"events/d", "k\n"},
              {"events/sub/e.txt", "k\n"}},
             {}, false, "k", R"([{"file":"events/A.TXT","origin":"base","count":1}])"},
    RefsCase{"upper_case_names_sort_first",
             {{"events/b.txt", "k\n"}, {"events/B.txt", "k\n"}, {"events/a.txt", "k\n"}}, {}, false, "k",
             R"([{"file":"events/B.txt","origin":"base","count":1},{"file":"events/a.txt","origin":"base","count":1},)"
             R"({"file":"events/b.txt","origin":"base","count":1}])"},
    // Invalid bytes are read as U+FFFD, so they neither fail the scan nor
    // join a word.
    RefsCase{"invalid_utf8_reads_as_replacement_characters",
             {{"events/a.txt", "\xFF \xFE\xC3\n"}}, {}, false, "\xEF\xBF\xBD",
             R"([{"file":"events/a.txt","origin":"base","count":3}])"},
    RefsCase{"invalid_utf8_beside_the_key",
             {{"events/a.txt", "\xFFk\xFE"}}, {}, false, "k",
             R"([{"file":"events/a.txt","origin":"base","count":1}])"}),
    [](const auto& info) { return std::string(info.param.name); });

// The unreadable file sorts between two good ones, so the scan must go on after it and not merely
// keep what it had found before. It leaves no row and no error.
TEST(CountMechanicEventRefs, unreadable_file_is_passed_over) {
    const GameTree tree;
    tree.write("game/events/a.txt", "k\n");
    tree.unreadable("game/events/b.txt");
    tree.write("game/events/c.txt", "k\n");
    const Json answer = count_mechanic_event_refs(tree.open(false), "k");
    EXPECT_EQ(answer.dump(), R"([{"file":"events/a.txt","origin":"base","count":1},)"
                             R"({"file":"events/c.txt","origin":"base","count":1}])");
}

// A mod folder whose name begins like the installation's is not inside it:
// the origin is told by path components, not by the text.
TEST(CountMechanicEventRefs, origin_compares_path_components) {
    // A plain TempTree, because the folder names matter here and GameTree brings its own.
    const gamefiles::test::TempTree tree;
    tree.write("mod/events/a.txt", "k\n");
    tree.write("mod2/events/b.txt", "k\n");
    // The installation is mod2 and the mod is mod. As text, the path of b.txt begins with the path
    // of the mod folder, so a comparison of prefixes would take this base file for one of the
    // mod's.
    auto context = gamefiles::open_game_context(tree.path("mod2"), tree.path("mod"));
    // Asserted because the context is dereferenced next, which needs a successful result.
    ASSERT_TRUE(context.ok()) << context.error();
    const Json answer = count_mechanic_event_refs(*context, "k");
    EXPECT_EQ(answer.dump(), R"([{"file":"events/a.txt","origin":"mod","count":1},)"
                             R"({"file":"events/b.txt","origin":"base","count":1}])");
}

// One call of the command with its arguments and the complete answer, be it the JSON text or an
// error.
struct RowCase {
    const char* name;
    Json args;  // paths relative to the tree, turned absolute below
    const char* answer;
};

class FindMechanicEventRefsCommand : public ::testing::TestWithParam<RowCase> {};

// Covers the way from the command's arguments to the scan. The counting rules have their own tests
// above, so one hit in each layer is enough here.
TEST_P(FindMechanicEventRefsCommand, reads_its_arguments_and_answers_the_scan) {
    const GameTree tree;
    tree.write("game/events/a.txt", "k.1\n");
    tree.write("mod/events/b.txt", "k\n");
    // A copy, since the parameter is constant and the paths are changed below.
    Json args = GetParam().args;
    for (const char* path_key : {"installPath", "modPath"}) {
        // Only paths given as text become absolute, so a null modPath reaches the command as null.
        // The contains check has to come first: indexing a missing key would add it as null, and
        // the cases that leave a path out would no longer test that.
        if (args.contains(path_key) && args[path_key].is_string()) {
            args[path_key] = tree.path(args[path_key].get<std::string>());
        }
    }
    std::string answer = test::call("find_mechanic_event_refs", args);
    const std::string root = tree.root.string();
    // The folder of the tree is not known beforehand, so its path is replaced by a fixed word that
    // the expected errors can hold. The loop ends because each pass removes one occurrence and the
    // word put in does not contain the path.
    for (std::size_t p = answer.find(root); p != std::string::npos; p = answer.find(root)) {
        answer.replace(p, root.size(), "<tree>");
    }
    EXPECT_EQ(answer, GetParam().answer);
}

// A null modPath means no mod, so b.txt of the mod has no row. An empty key is a valid argument
// that finds nothing, whereas a missing key or one that is no text is an error. An unknown
// argument such as family is passed over. A path that doesn't exist is an error that names the
// installation or the mod, not an empty list.
INSTANTIATE_TEST_SUITE_P(mechanic_event_refs, FindMechanicEventRefsCommand, ::testing::Values(
    RowCase{"installation_and_mod", {{"installPath", "game"}, {"modPath", "mod"}, {"key", "k"}},
            R"([{"file":"events/a.txt","origin":"base","count":1},{"file":"events/b.txt","origin":"mod","count":1}])"},
    RowCase{"null_mod_path", {{"installPath", "game"}, {"modPath", nullptr}, {"key", "k"}},
            R"([{"file":"events/a.txt","origin":"base","count":1}])"},
    RowCase{"extra_keys_are_ignored", {{"installPath", "game"}, {"key", "k"}, {"family", "disasters"}},
            R"([{"file":"events/a.txt","origin":"base","count":1}])"},
    RowCase{"empty_key", {{"installPath", "game"}, {"key", ""}}, "[]"},
    RowCase{"missing_installation", {{"installPath", "nowhere"}, {"key", "k"}},
            "ERROR Base game not found: <tree>/nowhere"},
    RowCase{"missing_mod", {{"installPath", "game"}, {"modPath", "nowhere"}, {"key", "k"}},
            "ERROR Mod project not found: <tree>/nowhere"},
    RowCase{"missing_key", {{"installPath", "game"}},
            "ERROR invalid args `key` for command `find_mechanic_event_refs`: command find_mechanic_event_refs missing required key key"},
    RowCase{"key_not_a_text", {{"installPath", "game"}, {"key", 3}},
            "ERROR invalid args `key` for command `find_mechanic_event_refs`: "
            "invalid type: integer `3`, expected a string"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rk::mechanics
