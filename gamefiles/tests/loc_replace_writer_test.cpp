// Tests of the localisation replace-file writer and remover: the bytes they
// write (byte-order mark, "\n" line ends, the header rule, in-place
// replacement), the keys they refuse, unreadable and unwritable files, and
// the localisation cache being emptied after a write and only then.
#include "gamefiles/src/loc_replace_writer.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "temp_tree.hpp"

namespace rk::gamefiles {
namespace {

using test::TempTree;

// Checks the replace file byte by byte. The table tests give each case its own temporary tree, put
// the starting file at the relative path held here, call the writer or the remover on the tree's
// root, and compare both the returned path and the file left on disk. Further tests cover refused
// keys and failing file operations, where existing content must survive. The last one keeps a
// single game context open across several calls to see when its cached map changes.
const std::string kRel(kLocReplaceFile);
// The UTF-8 byte-order mark. Written files start with exactly one, whether the input had none, one
// or two.
const std::string kBom = "\xEF\xBB\xBF";

// An absent "before" and an empty one are different cases: the first creates no file at all, the
// second a file of zero bytes.
struct WriteCase {
    const char* name;
    std::optional<std::string> before;  // absent: no file
    LocOverrides overrides;
    std::string after;
};

TEST(write_loc_overrides, writes_the_expected_bytes) {
    // An override rewrites its whole line: "  a  :12 "A" # note" becomes " a:0 "New"", losing the
    // spacing, the number and the trailing comment. Other lines keep their content, so "y:1" stays
    // 1, but they are still normalised: every carriage return before the line feed goes, and the
    // invalid byte E9 turns into the three bytes of U+FFFD. Overrides apply in list order, so a
    // second one for "k" finds and replaces the line that the first has just added.
    const WriteCase cases[] = {
        {"new_file_in_call_order", std::nullopt, {{"b_key", "Bee"}, {"a_key", "Ay"}},
         kBom + "l_english:\n b_key:0 \"Bee\"\n a_key:0 \"Ay\"\n"},
        {"crlf_and_bom_in_lf_and_one_bom_out",
         kBom + kBom + "l_english:\r\n # a comment\r\n\r\n x:0 \"old\"\r\n y:1 \"keep\"\r\r\n",
         {{"x", "new"}}, kBom + "l_english:\n # a comment\n\n x:0 \"new\"\n y:1 \"keep\"\n"},
        {"replaced_in_place_others_keep_their_order", "l_english:\n a:0 \"A\"\n b:0 \"B\"\n c:0 \"C\"\n",
         {{"b", "Bee"}}, kBom + "l_english:\n a:0 \"A\"\n b:0 \"Bee\"\n c:0 \"C\"\n"},
        {"two_overrides_of_one_key_leave_the_second", std::nullopt, {{"k", "first"}, {"k", "second"}},
         kBom + "l_english:\n k:0 \"second\"\n"},
        {"only_the_first_line_of_a_key_is_replaced", "l_english:\n k:0 \"one\"\n k:0 \"two\"\n", {{"k", "new"}},
         kBom + "l_english:\n k:0 \"new\"\n k:0 \"two\"\n"},
        {"commented_out_line_is_kept_and_the_key_appended", "l_english:\n # k:0 \"old\"\n", {{"k", "new"}},
         kBom + "l_english:\n # k:0 \"old\"\n k:0 \"new\"\n"},
        {"line_without_opening_quote_is_not_the_key", "l_english:\n k: no quote\n", {{"k", "v"}},
         kBom + "l_english:\n k: no quote\n k:0 \"v\"\n"},
        {"quotes_become_apostrophes_backslash_and_colon_kept", std::nullopt,
         {{"q", "He said \"hi\" \\n: ok"}}, kBom + "l_english:\n q:0 \"He said 'hi' \\n: ok\"\n"},
        {"line_breaks_become_backslash_n", std::nullopt, {{"k", "one\ntwo\r\nthree\rfour"}},
         kBom + "l_english:\n k:0 \"one\\ntwo\\nthree\\nfour\"\n"},
        {"header_with_trailing_spaces_counts", "l_english:  \n a:0 \"A\"\n", {{"b", "B"}},
         kBom + "l_english:  \n a:0 \"A\"\n b:0 \"B\"\n"},
        {"header_followed_by_comment_gets_a_header_above", "l_english: # mine\n a:0 \"A\"\n", {{"a", "New"}},
         kBom + "l_english:\nl_english: # mine\n a:0 \"New\"\n"},
        {"file_without_header", " a:0 \"A\"\n", {{"b", "B"}}, kBom + "l_english:\n a:0 \"A\"\n b:0 \"B\"\n"},
        {"empty_file", "", {{"a", "A"}}, kBom + "l_english:\n a:0 \"A\"\n"},
        {"no_final_line_feed", "l_english:\n a:0 \"A\"", {{"b", "B"}}, kBom + "l_english:\n a:0 \"A\"\n b:0 \"B\"\n"},
        {"hand_written_layout_and_invalid_bytes", "l_english:\n  a  :12 \"A\" # note\n z:0 \"caf\xE9\"\n",
         {{"a", "New"}}, kBom + "l_english:\n a:0 \"New\"\n z:0 \"caf\xEF\xBF\xBD\"\n"},
        {"empty_list_still_writes_the_file", "l_english:\r\n a:0 \"A\"\r\n", {},
         kBom + "l_english:\n a:0 \"A\"\n"},
    };
    for (const WriteCase& c : cases) {
        // A new tree for each case keeps one case's output from becoming the next one's input.
        TempTree t;
        if (c.before) t.write(kRel, *c.before);
        Result<std::string> rel = write_loc_overrides(t.root, c.overrides);
        ASSERT_TRUE(rel.ok()) << c.name << ": " << rel.error();
        // The path is spelled out here instead of using the constant, so a change to the
        // constant's value fails the test.
        EXPECT_EQ(*rel, "localisation/replace/zz_rktoolkit_l_english.yml") << c.name;
        EXPECT_EQ(t.read(kRel), c.after) << c.name;
    }
}

// An absent "after" demands two things: an empty optional as the result, and a file whose bytes
// are unchanged.
struct RemoveCase {
    const char* name;
    std::string before;
    std::vector<std::string> keys;
    std::optional<std::string> after;  // absent: nothing written
};

TEST(remove_loc_overrides, writes_the_expected_bytes) {
    // Removal takes every line of a key, while the writer replaces only the first. Once a line
    // goes, the whole file is written anew with mark, header and "\n" ends; if none goes, even
    // "\r\n" ends and a missing header stay as they were. A line such as " a: no quote" is not an
    // entry, so removing "a" leaves it. The order of the keys does not matter: {"c", "a"} leaves
    // just "b".
    const RemoveCase cases[] = {
        {"key_without_line_leaves_the_file_untouched", "l_english:\r\n a:0 \"A\"\r\n", {"zzz"}, std::nullopt},
        {"missing_header_untouched_when_nothing_removed", " a:0 \"A\"\n", {"b"}, std::nullopt},
        {"every_line_of_the_key_goes", "l_english:\n a:0 \"1\"\n b:0 \"B\"\n a:0 \"2\"\n", {"a"},
         kBom + "l_english:\n b:0 \"B\"\n"},
        {"removing_the_last_entry_leaves_the_header", kBom + "l_english:\r\n a:0 \"A\"\r\n", {"a"},
         kBom + "l_english:\n"},
        {"comments_blanks_and_quoteless_lines_stay", "l_english:\n # a:0 \"x\"\n\n a: no quote\n a:0 \"A\"\n", {"a"},
         kBom + "l_english:\n # a:0 \"x\"\n\n a: no quote\n"},
        {"header_added_when_a_line_is_removed", " a:0 \"A\"\n b:0 \"B\"\n", {"a"}, kBom + "l_english:\n b:0 \"B\"\n"},
        {"several_keys", "l_english:\n a:0 \"A\"\n b:0 \"B\"\n c:0 \"C\"\n", {"c", "a"},
         kBom + "l_english:\n b:0 \"B\"\n"},
        {"keys_compare_exactly", "l_english:\n Key:0 \"A\"\n key:0 \"B\"\n", {"key"}, kBom + "l_english:\n Key:0 \"A\"\n"},
    };
    for (const RemoveCase& c : cases) {
        TempTree t;
        t.write(kRel, c.before);
        Result<std::optional<std::string>> rel = remove_loc_overrides(t.root, c.keys);
        ASSERT_TRUE(rel.ok()) << c.name << ": " << rel.error();
        if (c.after) {
            EXPECT_EQ(*rel, std::optional<std::string>(kRel)) << c.name;
            EXPECT_EQ(t.read(kRel), *c.after) << c.name;
        } else {
            EXPECT_EQ(*rel, std::nullopt) << c.name;
            // Comparing with the raw input shows that nothing was normalised on the way.
            EXPECT_EQ(t.read(kRel), c.before) << c.name;
        }
    }
}

// A missing file counts as success with nothing removed, and the call must not create the folder
// either.
TEST(remove_loc_overrides, without_a_file_does_nothing) {
    TempTree t;
    Result<std::optional<std::string>> rel = remove_loc_overrides(t.root, {"a"});
    ASSERT_TRUE(rel.ok()) << rel.error();
    EXPECT_EQ(*rel, std::nullopt);
    EXPECT_FALSE(t.exists("localisation"));
}

TEST(loc_overrides, a_key_overridden_then_removed_in_one_save_is_absent) {
    TempTree t;
    ASSERT_TRUE(write_loc_overrides(t.root, {{"keep", "K"}, {"gone", "G"}}).ok());
    // The order matters: the remover has to find the line the writer put in the file just before.
    // Called the other way round, "gone" would remain.
    ASSERT_TRUE(remove_loc_overrides(t.root, {"gone"}).ok());
    EXPECT_EQ(t.read(kRel), kBom + "l_english:\n keep:0 \"K\"\n");
}

TEST(write_loc_overrides, refuses_keys_that_could_break_the_line) {
    // White space and control characters are refused beyond ASCII too: C2 9F is a control
    // character, C2 85 the next-line character, C2 A0 the no-break space and E3 80 80 the
    // ideographic space.
    const char* refused[] = {"",          "two words", "tab\there", "a:b",      "a\"b",       "line\nbreak",
                             "cr\rhere",  " lead",     "trail ",    "nul\x01",  "del\x7F",    "c1\xC2\x9F",
                             "nel\xC2\x85", "nbsp\xC2\xA0", "ideographic\xE3\x80\x80"};
    for (const char* key : refused) {
        TempTree t;
        // The bad key follows a good one, so all keys have to be checked before the first is
        // written; one refusal rejects the whole list.
        Result<std::string> rel = write_loc_overrides(t.root, {{"fine", "x"}, {key, "value"}});
        ASSERT_FALSE(rel.ok()) << key;
        EXPECT_EQ(rel.error(), "Invalid localisation key \"" + std::string(key) +
                                   "\": a key must not be empty or hold white space, \":\", a double quote or a "
                                   "control character");
        // Refused before anything is created.
        EXPECT_FALSE(t.exists("localisation")) << key;
    }
    // No value means the key is accepted. Apostrophes, "#", "$", dots and letters outside ASCII
    // are all allowed.
    const char* accepted[] = {"PROV1", "x_title", "dotted.key.t", "it's", "caf\xC3\xA9", "$VAR$", "a#b"};
    for (const char* key : accepted) EXPECT_EQ(loc_key_refusal(key), std::nullopt) << key;
}

TEST(loc_overrides, an_existing_file_that_cannot_be_read_fails_and_stays) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they reach the
        // relative path as a namespace-scope constant.
        void (*make)(const TempTree&);
        std::string reason;
    };
    const Case cases[] = {
        {"folder_in_place_of_the_file", [](const TempTree& t) { std::filesystem::create_directories(t.root / kRel); },
         "Is a directory"},
        {"read_fails", [](const TempTree& t) { t.unreadable(kRel); }, "Permission denied"},
    };
    for (const Case& c : cases) {
        TempTree t;
        c.make(t);
        // Writer and remover must give the same message. For the remover this separates an
        // unreadable file, which is an error, from an absent one, which is not.
        const std::string expected = "Failed to read localisation/replace/zz_rktoolkit_l_english.yml: " + c.reason;
        Result<std::string> written = write_loc_overrides(t.root, {{"a", "A"}});
        ASSERT_FALSE(written.ok()) << c.name;
        EXPECT_EQ(written.error(), expected) << c.name;
        Result<std::optional<std::string>> removed = remove_loc_overrides(t.root, {"a"});
        ASSERT_FALSE(removed.ok()) << c.name;
        EXPECT_EQ(removed.error(), expected) << c.name;
        // Never overwritten: the folder or the unreadable file (whose mode
        // a new file would not have) is still what it was.
        const auto status = std::filesystem::symlink_status(t.root / kRel);
        EXPECT_TRUE(std::filesystem::is_directory(status) || status.permissions() == std::filesystem::perms::none)
            << c.name;
    }
}

TEST(write_loc_overrides, folder_and_write_failures) {
    TempTree t;
    t.write("localisation", "a file where the folder should be");
    Result<std::string> rel = write_loc_overrides(t.root, {{"a", "A"}});
    ASSERT_FALSE(rel.ok());
    // This message holds the full folder path, unlike the read and write errors, which name the
    // file relative to the root. Only the start is compared, leaving the system's reason open.
    EXPECT_TRUE(rel.error().starts_with("Failed to create " + t.path("localisation/replace") + ": ")) << rel.error();

    // A folder in which no file can be made (even by root).
    TempTree w;
    std::filesystem::create_directories(w.root / "localisation");
    // The link leads to an existing directory, so the folder step passes and the failure comes
    // when the file itself is made; procfs accepts no new files, whatever the user's rights.
    std::filesystem::create_symlink("/proc/self", w.root / "localisation/replace");
    rel = write_loc_overrides(w.root, {{"a", "A"}});
    ASSERT_FALSE(rel.ok());
    EXPECT_TRUE(rel.error().starts_with("Failed to write localisation/replace/zz_rktoolkit_l_english.yml: "))
        << rel.error();

    // A link in the file's place is replaced by the new file, never written through.
    TempTree l;
    l.write("outside.yml", "l_english:\n");
    std::filesystem::create_directories(l.root / "localisation/replace");
    std::filesystem::create_symlink(l.root / "outside.yml", l.root / kRel);
    ASSERT_TRUE(write_loc_overrides(l.root, {{"a", "A"}}).ok());
    // Both checks are needed: this one shows that the link is gone, the next that its target kept
    // its content.
    EXPECT_FALSE(std::filesystem::is_symlink(l.root / kRel));
    EXPECT_EQ(l.read("outside.yml"), "l_english:\n");
}

TEST(loc_overrides, localisation_cache_is_emptied_after_a_write_and_only_then) {
    TempTree t;
    t.write("game/localisation/base_l_english.yml", "l_english:\n k:0 \"base\"\n");
    t.write("project/descriptor.mod", "name = \"p\"\n");
    const std::string game = t.path("game"), project = t.path("project");
    auto context = open_game_context(game, project);
    ASSERT_TRUE(context.ok());
    // Asks the cache again on each call instead of holding a map, so it shows what a reader would
    // get at that moment.
    auto text = [&] { return cached_localisation(*context)->at("k"); };

    // This first read fills the cache. Without it, the read after the write could find "first"
    // simply by loading for the first time, and would prove nothing about emptying.
    EXPECT_EQ(text(), "base");
    ASSERT_TRUE(write_loc_overrides(project, {{"k", "first"}}).ok());
    EXPECT_EQ(text(), "first");

    // Holding the map keeps it alive, so a rebuilt one could not take its address and pass for the
    // same map in the comparison below.
    SharedLocMap held = cached_localisation(*context);
    // Nothing removed: nothing written, the cache keeps its map.
    ASSERT_TRUE(remove_loc_overrides(project, {"other"}).ok());
    EXPECT_EQ(cached_localisation(*context), held);
    // With the override gone, the next read has to load again and finds the installation's own
    // text for "k".
    ASSERT_TRUE(remove_loc_overrides(project, {"k"}).ok());
    EXPECT_EQ(text(), "base");

    // A failed write leaves the cache as it was.
    held = cached_localisation(*context);
    // The space in the key makes the call fail before any file is touched, so the same map must
    // still be served.
    ASSERT_FALSE(write_loc_overrides(project, {{"bad key", "x"}}).ok());
    EXPECT_EQ(cached_localisation(*context), held);
}

}  // namespace
}  // namespace rk::gamefiles
