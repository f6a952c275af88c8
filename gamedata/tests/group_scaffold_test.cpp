// Tests of the new culture and religion group scaffolds: the free key, the
// sibling's file, the copied name lists and settings, the errors, and the
// two command rows.
#include "gamedata/src/group_scaffold.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/src/command_table.hpp"
#include "gamedata/src/commands.hpp"
#include "gamedata/tests/golden_text.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "core/tests/no_app.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::test::GameTree;

// Letters are lowered, and a run of other characters becomes one underscore between kept parts but
// nothing at either end: in "  A -- b_9  " the middle run gives a_b and the outer spaces vanish.
// An underscore in the name is itself part of such a run. The check works on bytes, so the two
// UTF-8 bytes of an accented letter fall into one run: ga_ilge_nua.
TEST(slugify_group_key, ascii_letters_and_digits_kept_each_run_of_others_one_underscore) {
    const struct {
        std::string_view name;
        std::string_view key;
    } cases[] = {
        {"Nova Gothic!", "nova_gothic"},
        {"  A -- b_9  ", "a_b_9"},
        {"\xC3\x89ire", "ire"},
        {"Ga\xC3\xA9ilge Nua", "ga_ilge_nua"},
        {"!?. -_", "new_culture_group"},
        {"\xC3\x86\xC3\xB8", "new_culture_group"},
        {"", "new_culture_group"},
    };
    // The fallback is used when no letter or digit is left, which covers the empty name, pure
    // punctuation and names written wholly in non-ASCII letters.
    for (const auto& c : cases) EXPECT_EQ(slugify_group_key(c.name, "new_culture_group"), c.key) << c.name;
}

// The bare key is tried first, then _2, _3 and so on up to the first gap: with nova, nova_2 and
// nova_4 taken the answer is nova_3. A taken nova_2 does not matter while nova itself is free.
TEST(make_unique_key, first_free_numbered_candidate_from_two) {
    const struct {
        std::unordered_set<std::string> taken;
        std::string_view key;
    } cases[] = {
        {{}, "nova"},
        {{"other"}, "nova"},
        {{"nova"}, "nova_2"},
        {{"nova", "nova_2", "nova_4"}, "nova_3"},
        {{"nova_2"}, "nova"},
    };
    for (const auto& c : cases) EXPECT_EQ(make_unique_key("nova", c.taken), c.key);
}

// A culture sibling "gothic" and a religion sibling "faith" in the folder.
struct ScaffoldTree : GameTree {
    // The GameTree base is built before this body runs, so write() already has its folder. The
    // faith block holds a scalar setting, which the command test later expects to see copied.
    ScaffoldTree() {
        write("game/common/cultures/00_gothic.txt", "gothic = { graphical_culture = westerngfx }\n");
        write("game/common/religions/00_faith.txt", "faith = { pious = yes }\n");
    }
    // Opens a new context on each call, so files that a test adds after the constructor are seen.
    // The defaults describe a call that succeeds, which lets a test change just the argument it is
    // about.
    Result<GroupScaffold> culture(std::string_view name, const std::vector<std::string>& existing = {},
                                  std::string_view sibling = "gothic", std::string_view graphics = "westerngfx") {
        return build_culture_group_scaffold(open(false), sibling, name, graphics, existing);
    }
    // A religion group has no graphical culture, so there is no such argument and no such check on
    // this side.
    Result<GroupScaffold> religion(std::string_view name, const std::vector<std::string>& existing = {},
                                   std::string_view sibling = "faith") {
        return build_religion_group_scaffold(open(false), sibling, name, existing);
    }
};

// Keys are taken from two sources, the group blocks in the folder and the caller's existing list,
// which can hold keys not yet written to a file. With nova_gothic in 01_more.TXT and nova_gothic_2
// in the list, the next free key is nova_gothic_3.
TEST(group_scaffold, key_is_free_of_the_folders_group_blocks_and_the_given_keys) {
    ScaffoldTree t;
    // Only top-level blocks of ".txt" files (any letter case) are taken.
    t.write("game/common/cultures/01_more.TXT", "nova_gothic = { east = { } }\nnova_gothic_4 = scalar\n");
    // Would take nova_gothic_3 if it were read; the second case gets that key because the
    // extension is not .txt.
    t.write("game/common/cultures/02_notes.md", "nova_gothic_3 = { }\n");
    // A member may share its key with a new group: nova_gothic_5 stands one level down here and
    // stays free.
    t.write("game/common/cultures/03_members.txt", "other = { nova_gothic_5 = { } }\n");
    // Takes the religion fallback, so a name of dots and spaces has to be numbered like an
    // ordinary key and gives new_religion_group_2.
    t.write("game/common/religions/01_more.txt", "new_religion_group = { }\n");
    const struct {
        const char* behaviour;
        bool religion;
        std::string_view name;
        std::vector<std::string> existing;
        std::string_view key;
    } cases[] = {
        {"a block of another file takes the key", false, "Nova Gothic!", {}, "nova_gothic_2"},
        {"a given key is taken too", false, "Nova Gothic!", {"nova_gothic_2"}, "nova_gothic_3"},
        {"scalars, other extensions and members are free", false, "Nova Gothic 5", {"x"}, "nova_gothic_5"},
        {"the sibling's own key is taken", false, "Gothic", {}, "gothic_2"},
        {"punctuation only gives the culture fallback", false, "?!", {}, "new_culture_group"},
        {"the religion fallback, made unique", true, "  ...  ", {}, "new_religion_group_2"},
        {"religion keys come from common/religions", true, "Nova Gothic", {}, "nova_gothic"},
    };
    for (const auto& c : cases) {
        Result<GroupScaffold> s = c.religion ? t.religion(c.name, c.existing) : t.culture(c.name, c.existing);
        ASSERT_TRUE(s.ok()) << c.behaviour << ": " << s.error();
        EXPECT_EQ(s->group_key, c.key) << c.behaviour;
        // The name comes back as it was typed, spaces and punctuation included; only the key is
        // slugified.
        EXPECT_EQ(s->group_name, c.name) << c.behaviour;
    }
}

// The graphical culture is checked before the sibling is looked up, so a call with both wrong
// reports the graphical culture. Blank covers more than ASCII: the bytes E3 80 80 are U+3000, the
// ideographic space. A sibling is looked for in the folder of its own kind, so faith is unknown to
// the culture builder.
TEST(group_scaffold, errors_in_order) {
    ScaffoldTree t;
    // The answers are computed while this array is being filled, so the tree has to be complete
    // before it. The overlong names are 300 letters, which slugify to a key of the same length,
    // above the limit of 255 bytes; the message quotes the first 60 and an ellipsis.
    const struct {
        const char* behaviour;
        Result<GroupScaffold> answer;
        std::string error;
    } cases[] = {
        {"blank graphical culture", t.culture("N", {}, "gothic", " \t\xE3\x80\x80"),
         "A graphical culture is required for a new culture group"},
        {"blank graphical culture before a missing sibling", t.culture("N", {}, "missing", ""),
         "A graphical culture is required for a new culture group"},
        {"the culture sibling's key is case-sensitive", t.culture("N", {}, "Gothic"),
         "Sibling culture group not found: Gothic"},
        {"a religion group is no culture sibling", t.culture("N", {}, "faith"),
         "Sibling culture group not found: faith"},
        {"the religion sibling's key is case-sensitive", t.religion("N", {}, "FAITH"),
         "Sibling religion group not found: FAITH"},
        // The slug of a name this long is too long for one word.
        {"a culture name too long for a key", t.culture(std::string(300, 'n')),
         "Invalid group key \"" + std::string(60, 'n') + "...\": a word written into a script cannot be longer than 255 bytes"},
        {"a religion name too long for a key", t.religion(std::string(300, 'n')),
         "Invalid group key \"" + std::string(60, 'n') + "...\": a word written into a script cannot be longer than 255 bytes"},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.answer.ok()) << c.behaviour;
        EXPECT_EQ(c.answer.error(), c.error) << c.behaviour;
    }
}

// Files are tried in name order and the first match ends the search. 00_first.txt is passed over
// because its first gothic is a scalar, although a block follows; 01_second.md has the wrong
// extension; 02_unreadable.txt is skipped without an error. That leaves 03_third.txt, ahead of
// 04_fourth.txt.
TEST(find_group_file, first_txt_file_whose_first_entry_of_the_key_is_a_block) {
    GameTree t;
    t.write("game/common/cultures/00_first.txt", "gothic = westerngfx\ngothic = { in_first = { } }\n");
    t.write("game/common/cultures/01_second.md", "gothic = { in_md = { } }\n");
    t.unreadable("game/common/cultures/02_unreadable.txt");
    t.write("game/common/cultures/03_third.txt", "other = { }\ngothic = { in_third = { } }\n");
    t.write("game/common/cultures/04_fourth.txt", "gothic = { in_fourth = { } }\n");
    // With the mod open, this file sorts between 00_first.txt and 03_third.txt and so becomes the
    // match. Without the mod it is not seen.
    t.write("mod/common/cultures/01_second.txt", "gothic = { in_mod = { } }\n");
    const struct {
        bool with_mod;
        std::string_view source_file;
        std::string_view member;
        std::string_view file;
    } cases[] = {
        {false, "common/cultures/03_third.txt", "in_third", "game/common/cultures/03_third.txt"},
        {true, "common/cultures/01_second.txt", "in_mod", "mod/common/cultures/01_second.txt"},
    };
    for (const auto& c : cases) {
        // The context is a temporary that ends with this statement, while the match is read
        // afterwards, so nothing in the match may point into the context.
        const std::optional<GroupFileMatch> match = find_group_file(t.open(c.with_mod), kCultureFolder, "gothic");
        ASSERT_TRUE(match) << c.with_mod;
        EXPECT_EQ(match->source_file, c.source_file);
        // The entries are the contents of the group's block, not the top level of the file:
        // 03_third.txt has two top-level blocks, but the gothic block holds one entry.
        ASSERT_EQ(match->entries.size(), 1u);
        EXPECT_EQ(match->entries[0].key, std::string(c.member));
        // The bytes are those of the whole file, taken from the layer that won.
        EXPECT_EQ(match->bytes, t.read(c.file));
    }
    // in_third exists as a member inside gothic, and a key below the top level is not a group.
    EXPECT_FALSE(find_group_file(t.open(false), kCultureFolder, "in_third"));
}

// Carries the rule of find_group_file through to the scaffold: source_file must be the file that
// holds the block, 01_b.txt, and not the earlier one that merely mentions the key.
TEST(group_scaffold, scaffold_names_the_later_file_when_the_first_holds_a_scalar) {
    GameTree t;
    t.write("game/common/cultures/00_a.txt", "gothic = westerngfx\n");
    t.write("game/common/cultures/01_b.txt", "gothic = { male_names = { Alaric } }\n");
    Result<GroupScaffold> s = build_culture_group_scaffold(t.open(false), "gothic", "New", "westerngfx", {});
    ASSERT_TRUE(s.ok()) << s.error();
    EXPECT_EQ(s->source_file, "common/cultures/01_b.txt");
}

// One sibling file and the block expected from it. The religion test uses the same type, as the
// shape of its cases does not differ.
struct CultureCase {
    const char* behaviour;
    std::string sibling_file;
    std::string block;
};

// Each of the three name lists is searched for separately, first in the group itself, then in its
// cultures in file order, and a built-in placeholder fills in when none is found. The lines come
// out in a fixed order, whatever the order in the sibling. The sibling's own graphical_culture is
// not copied; the caller's value is written instead.
TEST(build_culture_group_scaffold, lines_from_the_siblings_file) {
    // In the second case the empty male_names of the group is passed over for M1 of the first
    // culture. female_names holds just a pair, which is no name, so the placeholder is used. For
    // dynasty_names the scalar dyn is skipped, and so is the list in country, a setting and not a
    // culture, which leaves D2. A list that is found is copied as text, so its comment, line
    // breaks and quotes survive, as the first case shows.
    const CultureCase cases[] = {
        {"group lists copied as written, second graphical culture after the first",
         "g = {\n\tsecond_graphical_culture = easterngfx\n\tmale_names = { A # note\n\t\t\"B C\" }\n"
         "\tfemale_names = { F }\n\tdynasty_names = {\n\t\tD\n\t}\n}\n",
         "new = {\n\tgraphical_culture = westerngfx\n\tsecond_graphical_culture = easterngfx\n"
         "\tmale_names = { A # note\n\t\t\"B C\" }\n\tfemale_names = { F }\n\tdynasty_names = {\n\t\tD\n\t}\n}"},
        {"lists of different cultures, the missing one a placeholder",
         "g = {\n\tgraphical_culture = x\n\tmale_names = { }\n\tfemale_names = { k = v }\n"
         "\tempty = { }\n\tfirst = {\n\t\tmale_names = { M1 }\n\t\tdynasty_names = dyn\n\t}\n"
         "\tcountry = { dynasty_names = { Setting } }\n"
         "\tsecond = { male_names = { M2 } dynasty_names = { D2 } }\n}\n",
         "new = {\n\tgraphical_culture = westerngfx\n\tmale_names = { M1 }\n"
         "\tfemale_names = { Alia Bryn Cera Dela Enna }\n\tdynasty_names = { D2 }\n}"},
        {"no lists anywhere, a block second graphical culture gives no line",
         "g = { second_graphical_culture = { x } culture = { primary = SWE } }\n",
         "new = {\n\tgraphical_culture = westerngfx\n\tmale_names = { Aldric Berin Cael Doran Edran }\n"
         "\tfemale_names = { Alia Bryn Cera Dela Enna }\n\tdynasty_names = { Aldering Berreth Caelmor }\n}"},
        {"a Windows-1252 byte becomes its character",
         "g = { male_names = { Andr\xE9 } female_names = { Zo\x9C } dynasty_names = { D } }\n",
         "new = {\n\tgraphical_culture = westerngfx\n\tmale_names = { Andr\xC3\xA9 }\n"
         "\tfemale_names = { Zo\xC5\x93 }\n\tdynasty_names = { D }\n}"},
        {"a UTF-8 file stays as it is",
         "g = { male_names = { Mar\xC3\xADn } female_names = { F } dynasty_names = { D } }\n",
         "new = {\n\tgraphical_culture = westerngfx\n\tmale_names = { Mar\xC3\xADn }\n"
         "\tfemale_names = { F }\n\tdynasty_names = { D }\n}"},
        {"a second graphical culture that is no plain word is quoted",
         "g = { second_graphical_culture = \"east gfx\" }\n",
         "new = {\n\tgraphical_culture = westerngfx\n\tsecond_graphical_culture = \"east gfx\"\n"
         "\tmale_names = { Aldric Berin Cael Doran Edran }\n\tfemale_names = { Alia Bryn Cera Dela Enna }\n"
         "\tdynasty_names = { Aldering Berreth Caelmor }\n}"},
    };
    for (const CultureCase& c : cases) {
        GameTree t;
        t.write("game/common/cultures/00_g.txt", c.sibling_file);
        // The graphical culture is passed with blanks around it, and the expected blocks show it
        // trimmed.
        Result<GroupScaffold> s = build_culture_group_scaffold(t.open(false), "g", "New", " \twesterngfx\n", {});
        ASSERT_TRUE(s.ok()) << c.behaviour << ": " << s.error();
        // Output is UTF-8 whatever the sibling's encoding. The byte 9C tells Windows-1252 from
        // Latin-1, where it is a control character: here it must become U+0153, the bytes C5 93.
        // Text that is already UTF-8 must not be converted a second time.
        EXPECT_EQ(s->block, c.block) << c.behaviour;
    }
}

// A scalar is copied as a setting, and so is a list made of plain values. A block that holds pairs
// or further blocks is left out, whether it is a religion or not, and so are an empty block and a
// bare word. When nothing qualifies, the result is still a valid block with no lines in it.
TEST(build_religion_group_scaffold, settings_copied_in_order_members_and_nested_blocks_left_out) {
    // Values are written anew and not copied as text, so quotes depend on the value: "CRUSADE"
    // loses them, since it is a plain word, while "Holy War", the empty string and "}" need them
    // to stay one value when read back. Signs, points and plus signs do not call for quotes, as in
    // -0.5, a.b and Eric+2.
    const CultureCase cases[] = {
        {"only religions and nested blocks",
         "g = {\n\tcatholic = { color = { 1 2 3 } }\n\tnorse = { icon = 3 }\n\tnested = { a = b }\n"
         "\tdeeper = { { 1 } }\n\tempty = { }\n\tkeyless\n}\n",
         "new = {\n}"},
        {"scalar settings and flat lists in the sibling's order",
         "g = {\n\tdefender_of_faith = yes\n\trange = { 110 120 }\n\tcatholic = { icon = 1 }\n"
         "\tcrusade_name = \"CRUSADE\"\n\tweight = -0.5\n}\n",
         "new = {\n\tdefender_of_faith = yes\n\trange = { 110 120 }\n\tcrusade_name = CRUSADE\n"
         "\tweight = -0.5\n}"},
        {"values that are no plain word are quoted",
         "g = { crusade_name = \"Holy War\" empty = \"\" names = { \"Saint Olaf\" Eric+2 a.b } x = \"}\" }\n",
         "new = {\n\tcrusade_name = \"Holy War\"\n\tempty = \"\"\n\tnames = { \"Saint Olaf\" Eric+2 a.b }\n"
         "\tx = \"}\"\n}"},
        {"a Windows-1252 value is copied", "g = { crusade_name = \"Guerre Sainte \xE0 J\xE9rusalem\" }\n",
         "new = {\n\tcrusade_name = \"Guerre Sainte \xC3\xA0 J\xC3\xA9rusalem\"\n}"},
    };
    for (const CultureCase& c : cases) {
        GameTree t;
        t.write("game/common/religions/00_g.txt", c.sibling_file);
        Result<GroupScaffold> s = build_religion_group_scaffold(t.open(false), "g", "New", {});
        ASSERT_TRUE(s.ok()) << c.behaviour << ": " << s.error();
        EXPECT_EQ(s->block, c.block) << c.behaviour;
        // The path is relative to the layer and has forward slashes, and it points at the file the
        // settings were taken from.
        EXPECT_EQ(s->source_file, "common/religions/00_g.txt");
    }
}

// Runs both builders on the checked-in install folder, with no mod, where the other tests use
// small made-up files. The sibling keys must exist in that data for the scaffolds to succeed.
TEST(group_scaffold, blocks_on_testdata_match_their_golden_text) {
    const auto context = gamefiles::open_game_context((gamefiles::test::testdata_root() / "install").string(), {});
    ASSERT_TRUE(context.ok()) << context.error();
    Result<GroupScaffold> culture = build_culture_group_scaffold(*context, "scandinavian", "Nordic", "westerngfx", {});
    ASSERT_TRUE(culture.ok()) << culture.error();
    // golden() reads in binary mode, so a trailing newline in the expected file would count as a
    // difference. A file that cannot be opened gives an empty string, so it shows up here as a
    // mismatch and not as an error of its own.
    EXPECT_EQ(culture->block, test::golden("culture_group_scaffold.txt")) << culture->block;
    EXPECT_EQ(culture->source_file, "common/cultures/00_cultures.txt");
    Result<GroupScaffold> religion = build_religion_group_scaffold(*context, "christian", "Eastern Church", {});
    ASSERT_TRUE(religion.ok()) << religion.error();
    EXPECT_EQ(religion->block, test::golden("religion_group_scaffold.txt")) << religion->block;
    EXPECT_EQ(religion->source_file, "common/religions/00_religions.txt");
}


// The JSON text a command row answers, or "ERROR " and the error text.
std::string compact_call(const char* name, const Json& args) {
    // Builds and fills a new table for each call and runs the row by its name, so the
    // registration, the argument parsing and the JSON are tested together with the builder.
    core::CommandTable table;
    register_gamedata_commands(table);
    Result<core::Answer> answer = core::test::run_row(table, name, args);
    if (!answer) return "ERROR " + answer.error();
    return std::get<Json>(*answer).dump();
}

// The folders are opened before the builder checks its input: the call with the path gone, a
// missing sibling and an empty graphical culture reports the base game. Once the folders open, the
// blank graphical culture is reported ahead of the missing sibling. modPath and existingKeys may
// be null or left out, but a wrong element type in existingKeys is refused with the argument's
// name.
TEST(group_scaffold_commands, arguments_answers_and_errors) {
    ScaffoldTree t;
    const std::string game = t.path("game");
    // This folder is not created, so it serves as the bad path for both the install and the mod
    // argument.
    const std::string gone = t.path("gone");
    const struct {
        const char* name;
        Json args;
        std::string answer;
    } cases[] = {
        {"prepare_culture_group_scaffold",
         {{"installPath", game}, {"modPath", nullptr}, {"siblingGroupKey", "gothic"}, {"name", " Nova "},
          {"graphicalCulture", "westerngfx"}, {"existingKeys", Json::array({"nova"})}},
         R"({"group_key":"nova_2","group_name":" Nova ","block":"nova_2 = {\n\tgraphical_culture = westerngfx\n)"
         R"(\tmale_names = { Aldric Berin Cael Doran Edran }\n\tfemale_names = { Alia Bryn Cera Dela Enna }\n)"
         R"(\tdynasty_names = { Aldering Berreth Caelmor }\n}","source_file":"common/cultures/00_gothic.txt"})"},
        {"prepare_religion_group_scaffold",
         {{"installPath", game}, {"siblingGroupKey", "faith"}, {"name", "Nova"}, {"existingKeys", nullptr}},
         R"({"group_key":"nova","group_name":"Nova","block":"nova = {\n\tpious = yes\n}",)"
         R"("source_file":"common/religions/00_faith.txt"})"},
        {"prepare_religion_group_scaffold",
         {{"installPath", game}, {"siblingGroupKey", "faith"}, {"name", "Nova"}, {"existingKeys", Json::array({1})}},
         "ERROR invalid args `existingKeys` for command `prepare_religion_group_scaffold`: invalid type: integer "
         "`1`, expected a string"},
        {"prepare_culture_group_scaffold",
         {{"installPath", game}, {"siblingGroupKey", "gothic"}, {"name", "N"}},
         "ERROR invalid args `graphicalCulture` for command `prepare_culture_group_scaffold`: command "
         "prepare_culture_group_scaffold missing required key graphicalCulture"},
        {"prepare_culture_group_scaffold",
         {{"installPath", gone}, {"siblingGroupKey", "missing"}, {"name", "N"}, {"graphicalCulture", ""}},
         "ERROR Base game not found: " + gone},
        {"prepare_religion_group_scaffold",
         {{"installPath", game}, {"modPath", gone}, {"siblingGroupKey", "faith"}, {"name", "N"}},
         "ERROR Mod project not found: " + gone},
        {"prepare_culture_group_scaffold",
         {{"installPath", game}, {"siblingGroupKey", "missing"}, {"name", "N"}, {"graphicalCulture", " "}},
         "ERROR A graphical culture is required for a new culture group"},
    };
    // Rows appear more than once in the cases, so the arguments are printed along with the name to
    // tell which call failed.
    for (const auto& c : cases) EXPECT_EQ(compact_call(c.name, c.args), c.answer) << c.name << " " << c.args.dump();
}

}  // namespace
}  // namespace rk::gamedata
