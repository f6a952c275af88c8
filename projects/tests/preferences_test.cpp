// Stored preferences: the keys per project scope, the "1"-only truth of a
// toggle, the colour text rules and the saved installation's guard.
#include "projects/src/preferences.hpp"

#include "projects/src/settings_db.hpp"
#include "user_folders_fixture.hpp"

namespace rk::projects {
namespace {

namespace fs = std::filesystem;
using gamefiles::Rgb;

struct ColorCase {
    std::string text;
    std::optional<Rgb> color;
};

// The text is split at white space, Unicode spaces included, and the pieces that are whole numbers
// from 0 to 255 count; the others are skipped. Exactly three must remain: "256 1 2 3" drops 256
// and gives 1, 2, 3, "1.5 2 3" keeps two and fails, and "1 2 3 4" has one too many. One plus sign
// and leading zeros are allowed. The literal with Unicode spaces is split because a hex escape
// would swallow the digit after it.
TEST(ParseStoredColor, three_counting_numbers_make_a_colour) {
    const ColorCase cases[] = {
        {"12 200 7", Rgb{12, 200, 7}},
        {"255 x 0 0", Rgb{255, 0, 0}},
        {"+5 007 9", Rgb{5, 7, 9}},
        {"1 2 3 4", std::nullopt},
        {"12,200,7", std::nullopt},
        {"0 0 0", Rgb{0, 0, 0}},
        {"  \t12\n200   7\r\n", Rgb{12, 200, 7}},
        {"1\xC2\xA0"
         "2\xE3\x80\x80"
         "3",
         Rgb{1, 2, 3}},
        {"-1 2 3 4", Rgb{2, 3, 4}},
        {"256 1 2 3", Rgb{1, 2, 3}},
        {"1.5 2 3", std::nullopt},
        {"+ 1 2 3", Rgb{1, 2, 3}},
        {"++1 2 3", std::nullopt},
        {"0000000255 1 1", Rgb{255, 1, 1}},
        {"1 2", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_stored_color(c.text), c.color) << "'" << c.text << "'";
}

struct ScopeCase {
    std::optional<std::string> mod_path;
    std::string prefix;
};

// The path is not normalised, so a trailing backslash stays in front of the closing colon. An
// empty path is a scope of its own, apart from no path at all, which is stored as __base__.
TEST(CultureColorPrefix, scope_is_the_mod_path_unchanged_or_base) {
    const ScopeCase cases[] = {
        {std::nullopt, "culture_color:__base__:"},         {"", "culture_color::"},
        {"C:\\Mods\\A\\", "culture_color:C:\\Mods\\A\\:"}, {"/home/u/Mods/A", "culture_color:/home/u/Mods/A:"},
        {"__base__", "culture_color:__base__:"},
    };
    for (const auto& c : cases) EXPECT_EQ(culture_color_prefix(c.mod_path), c.prefix) << c.mod_path.value_or("(none)");
}

using Preferences = UserFoldersTest;

TEST_F(Preferences, a_toggle_is_true_only_for_the_stored_text_1) {
    struct Case {
        std::optional<std::string> stored;
        std::optional<bool> read;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"1", true},
        {"0", false},
        {"true", false},
        {"01", false},
        {"1 ", false},
        {" 1", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Deleting must succeed for a key that is not stored as well, as in the first case.
        ASSERT_TRUE(delete_setting("view_toggle:straits"));
        if (c.stored) {
            ASSERT_TRUE(set_setting("view_toggle:straits", *c.stored));
        }
        // Two layers: the outer result fails when the read fails, and the inner optional is empty
        // when nothing is stored. Stored text is compared untrimmed, so "1 " is false rather than
        // unset.
        auto read = get_view_toggle("straits");
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(*read, c.read) << c.stored.value_or("(unset)");
    }
    ASSERT_TRUE(set_view_toggle("trade_details", false));
    EXPECT_EQ(*get_setting("view_toggle:trade_details"), "0");
    EXPECT_EQ(*get_view_toggle("trade_details"), std::optional<bool>(false));
    ASSERT_TRUE(set_view_toggle("trade_details", true));
    EXPECT_EQ(*get_setting("view_toggle:trade_details"), "1");
}

TEST_F(Preferences, view_dates_are_kept_per_scope_spelling) {
    ASSERT_TRUE(set_selected_date(std::nullopt, "1444.11.11"));
    ASSERT_TRUE(set_selected_date(std::string("C:\\Mods\\A"), "1500.1.1"));
    ASSERT_TRUE(set_selected_date(std::string(""), "1.2.3"));
    EXPECT_EQ(*get_setting("selected_date:__base__"), "1444.11.11");
    EXPECT_EQ(*get_setting("selected_date:C:\\Mods\\A"), "1500.1.1");
    EXPECT_EQ(*get_setting("selected_date:"), "1.2.3");
    // The same Windows folder in other letters and slashes is another key, so nothing is found.
    EXPECT_EQ(*get_selected_date(std::string("c:/mods/a")), std::nullopt);
    EXPECT_EQ(*get_selected_date(std::string("")), "1.2.3");

    // Passing no date removes the entry. Doing so again succeeds, and the base scope keeps its own
    // date.
    ASSERT_TRUE(set_selected_date(std::string("C:\\Mods\\A"), std::nullopt));
    EXPECT_EQ(*get_selected_date(std::string("C:\\Mods\\A")), std::nullopt);
    EXPECT_TRUE(set_selected_date(std::string("C:\\Mods\\A"), std::nullopt));
    EXPECT_EQ(*get_selected_date(std::nullopt), "1444.11.11");
}

TEST_F(Preferences, saved_installation_is_guarded_and_survives_a_moved_folder) {
    fs::path game = make_installation("games/RK4");
    fs::path not_game = make_dir("Northgate/Realmkeeper IV");
    ASSERT_TRUE(save_installation(game.string()));

    auto refused = save_installation(not_game.string());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), not_game.string() +
                                   " does not look like an RK4 installation (map/provinces.bmp not found). Note: the "
                                   "~/.local/share/Northgate folder is not the game installation.");
    // A refused folder leaves the earlier choice in place.
    EXPECT_EQ(*get_saved_installation(), game.string());

    fs::rename(game, root() / "games/moved");
    // The folder is checked on reading too. A missing one reads as none, but the stored path is
    // kept, so the installation is back once the folder returns.
    EXPECT_EQ(*get_saved_installation(), std::nullopt);
    EXPECT_EQ(*get_setting("installation_path"), game.string());
    fs::rename(root() / "games/moved", game);
    EXPECT_EQ(*get_saved_installation(), game.string());

    ASSERT_TRUE(clear_saved_installation());
    EXPECT_EQ(*get_saved_installation(), std::nullopt);
    EXPECT_TRUE(clear_saved_installation());
}

TEST_F(Preferences, colour_overrides_are_listed_per_scope_and_bad_texts_are_left_out) {
    ASSERT_TRUE(set_culture_color_override(std::nullopt, "swedish", Rgb{0, 0, 0}));
    ASSERT_TRUE(set_culture_color_override(std::nullopt, "odd:key", Rgb{12, 200, 7}));
    ASSERT_TRUE(set_culture_color_override(std::string("/mods/a"), "swedish", Rgb{1, 2, 3}));
    ASSERT_TRUE(set_setting("culture_color:__base__:broken", "1 2 3 4"));
    // Without the closing colon this key lies outside the base prefix and is not listed. The next
    // one is the bare prefix and is listed under an empty culture name.
    ASSERT_TRUE(set_setting("culture_color:__base__", "9 9 9"));
    ASSERT_TRUE(set_setting("culture_color:__base__:", "4 5 6"));

    EXPECT_EQ(*get_setting("culture_color:__base__:swedish"), "0 0 0");
    EXPECT_EQ(*get_setting("culture_color:__base__:odd:key"), "12 200 7");
    // Parentheses instead of braces, because the commas inside braces would split the macro's
    // arguments.
    EXPECT_EQ(*get_culture_color_override(std::nullopt, "swedish"), Rgb(0, 0, 0));
    // A text that is no colour reads like one never stored, not as an error.
    EXPECT_EQ(*get_culture_color_override(std::nullopt, "broken"), std::nullopt);
    EXPECT_EQ(*get_culture_color_override(std::nullopt, "never"), std::nullopt);

    auto base = list_culture_color_overrides(std::nullopt);
    ASSERT_TRUE(base) << base.error();
    // The key is whatever follows the prefix, so "odd:key" keeps its colon. The entry "broken" is
    // dropped without failing the list.
    EXPECT_EQ(*base, (std::map<std::string, Rgb>{{"", {4, 5, 6}}, {"odd:key", {12, 200, 7}}, {"swedish", {0, 0, 0}}}));
    EXPECT_EQ(*list_culture_color_overrides(std::string("/mods/a")),
              (std::map<std::string, Rgb>{{"swedish", {1, 2, 3}}}));
    // A trailing slash makes another scope, which has no entries.
    EXPECT_TRUE(list_culture_color_overrides(std::string("/mods/a/"))->empty());
    EXPECT_TRUE(list_culture_color_overrides(std::string(""))->empty());

    ASSERT_TRUE(clear_culture_color_override(std::nullopt, "swedish"));
    EXPECT_EQ(*get_culture_color_override(std::nullopt, "swedish"), std::nullopt);
    // Clearing touches one scope: the same culture keeps its colour under /mods/a.
    EXPECT_EQ(*get_culture_color_override(std::string("/mods/a"), "swedish"), Rgb(1, 2, 3));
    EXPECT_TRUE(clear_culture_color_override(std::nullopt, "swedish"));
}

}  // namespace
}  // namespace rk::projects
