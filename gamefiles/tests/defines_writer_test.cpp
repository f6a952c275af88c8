// Tests of the defines override writer: the bytes it writes (the override
// file's header, in-place replacement keeping everything around the value,
// appending), which line names a define, value formatting, keeping a string
// define's type, values reading back through the define readers as they
// were written, refusals, and unreadable or unwritable files.
#include "gamefiles/src/defines_writer.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamefiles/src/defines.hpp"
#include "in_context.hpp"
#include "temp_tree.hpp"

namespace rk::gamefiles {
namespace {

using test::TempTree;
using test::in_context;

// Written just when the override file is created. An existing file, even an empty one, never gets
// it added.
const std::string kHeader = "-- RK Diverar defines override (additive; loads over the base defines).\n";
// The path relative to the project root, copied into a std::string so that the tests can join it
// to a folder prefix with "+".
const std::string kOverride(kDefinesOverrideFile);

// Builds one edit. Leaving out the type means that the edit doesn't state one; the writer then
// goes by the quotes of the value being replaced, or by the form of the new value when there is
// nothing to replace.
DefineSetting setting(std::string ns, std::string key, std::string value,
                      std::optional<std::string> type = std::nullopt) {
    return DefineSetting{std::move(ns), std::move(key), std::move(value), std::move(type)};
}

// The project folder isn't created beforehand, so the first write has to make the whole folder
// chain. The game folder is made by hand because the date reader reports an error without it. The
// result is the path relative to the project, not the full path.
TEST(write_defines_override, new_override_file_then_in_place_and_read_back) {
    TempTree t;
    std::filesystem::create_directories(t.root / "game");
    Result<std::string> rel = write_defines_override(
        t.root / "project", {setting("NGame", "START_DATE", "1500.1.1"), setting("NGame", "END_DATE", "1900.1.1")});
    ASSERT_TRUE(rel.ok()) << rel.error();
    EXPECT_EQ(*rel, "common/defines/zz_rktoolkit_defines.lua");
    EXPECT_EQ(t.read("project/" + kOverride),
              kHeader + "NDefines.NGame.START_DATE = \"1500.1.1\"\nNDefines.NGame.END_DATE = \"1900.1.1\"\n");
    Result<DefineDates> dates = in_context(t.path("game"), t.path("project"), load_define_dates);
    ASSERT_TRUE(dates.ok());
    EXPECT_EQ(dates->start_date, "1500.1.1");
    EXPECT_EQ(dates->end_date, "1900.1.1");

    // The second write finds the dotted line made by the first and swaps its value. The header
    // must not be repeated, and END_DATE, which this edit doesn't name, has to stay as it was.
    ASSERT_TRUE(write_defines_override(t.root / "project", {setting("NGame", "START_DATE", "1600.1.1")}).ok());
    EXPECT_EQ(t.read("project/" + kOverride),
              kHeader + "NDefines.NGame.START_DATE = \"1600.1.1\"\nNDefines.NGame.END_DATE = \"1900.1.1\"\n");
}

// When the project has its own common/defines.lua, that file is the one edited, even if the
// override file exists and names the same key. The override file must keep its bytes. In the
// edited file just the text between the quotes changes: tabs, the comma, the spaces before the
// comment and the CRLF line ends all stay.
TEST(write_defines_override, the_project_own_defines_lua_is_edited_in_place) {
    TempTree t;
    t.write("common/defines.lua",
            "NDefines = {\r\nNGame = {\r\n\tSTART_DATE = \"1444.11.11\",   -- the start\r\n\tEND_DATE = \"1821.1.2\",\r\n"
            "}\r\n}\r\n");
    t.write("common/defines/zz_rktoolkit_defines.lua", "NDefines.NGame.START_DATE = \"1.1.1\"\n");
    Result<std::string> rel = write_defines_override(t.root, {setting("NGame", "START_DATE", "1500.1.1")});
    ASSERT_TRUE(rel.ok()) << rel.error();
    EXPECT_EQ(*rel, "common/defines.lua");
    EXPECT_EQ(t.read("common/defines.lua"),
              "NDefines = {\r\nNGame = {\r\n\tSTART_DATE = \"1500.1.1\",   -- the start\r\n\tEND_DATE = \"1821.1.2\",\r\n"
              "}\r\n}\r\n");
    EXPECT_EQ(t.read("common/defines/zz_rktoolkit_defines.lua"), "NDefines.NGame.START_DATE = \"1.1.1\"\n");
}

// The settings are applied in turn, each to the text left by the one before, so a case can show a
// later edit finding a line that an earlier one appended.
struct ApplyCase {
    const char* name;
    std::string before;
    std::vector<DefineSetting> settings;
    std::string after;
};

// The search for a line follows the reader's grammar: a dotted name at any indentation, or an
// indented plain key under the current namespace, which outlives a closing brace. The first line
// that names the define is changed and later ones are left alone. If no line matches, a dotted
// line is appended, which needs no surrounding table. If search and reader disagreed, an edit
// could change a line that the reader ignores.
TEST(apply_define_setting, which_line_names_the_define_and_what_changes) {
    // The replaced span is the bare value alone. In "A = 1 , -- c" just the 1 goes, so the space
    // before the comma stays, and "A=1,--c" becomes "A=2.5,--c". With no old value the new one
    // goes right after the sign, giving "A =2". Appending to a CRLF file that lacks a final line
    // end first completes the last line with CRLF. Bytes that aren't valid UTF-8 elsewhere in the
    // file pass through unchanged.
    const ApplyCase cases[] = {
        {"two_settings_of_one_key", "", {setting("NGame", "A", "1"), setting("NGame", "A", "2")},
         "NDefines.NGame.A = 2\n"},
        {"other_namespace_appended", "NDefines.NGame.START_DATE = \"1.1.1\"\n", {setting("NDiplomacy", "START_DATE", "5")},
         "NDefines.NGame.START_DATE = \"1.1.1\"\nNDefines.NDiplomacy.START_DATE = 5\n"},
        {"commented_out_line_never_changed", "-- NDefines.NGame.A = 1\n  --NGame.A = 1\n", {setting("NGame", "A", "2")},
         "-- NDefines.NGame.A = 1\n  --NGame.A = 1\nNDefines.NGame.A = 2\n"},
        {"no_final_line_feed", "NDefines.NGame.B = 1", {setting("NGame", "A", "2")},
         "NDefines.NGame.B = 1\nNDefines.NGame.A = 2\n"},
        {"appended_lines_end_with_crlf_in_a_crlf_file", "NDefines.NGame.B = 1\r\n",
         {setting("NGame", "A", "2"), setting("NGame", "C", "3")},
         "NDefines.NGame.B = 1\r\nNDefines.NGame.A = 2\r\nNDefines.NGame.C = 3\r\n"},
        {"crlf_file_without_final_line_end_gets_crlf", "NGame = {\r\n\tB = 1,\r\n}",
         {setting("NGame", "B", "4"), setting("NGame", "A", "2")},
         "NGame = {\r\n\tB = 4,\r\n}\r\nNDefines.NGame.A = 2\r\n"},
        {"dotted_at_any_indentation_last_piece_is_the_key", "\t  NDefines.NGame.Sub.A = 1 -- c\n",
         {setting("NGame", "A", "2")}, "\t  NDefines.NGame.Sub.A = 2 -- c\n"},
        {"only_the_first_naming_line", "NGame = {\n\tA = 1,\n}\nNDefines.NGame.A = 1\n", {setting("NGame", "A", "9")},
         "NGame = {\n\tA = 9,\n}\nNDefines.NGame.A = 1\n"},
        {"plain_key_needs_the_namespace_and_indentation", "NOther = {\n\tA = 1\n}\nA = 1\n",
         {setting("NGame", "A", "2")}, "NOther = {\n\tA = 1\n}\nA = 1\nNDefines.NGame.A = 2\n"},
        {"unindented_key_in_the_namespace_is_not_named", "NGame = {\n}\nA = 1\n", {setting("NGame", "A", "2")},
         "NGame = {\n}\nA = 1\nNDefines.NGame.A = 2\n"},
        {"namespace_lasts_past_the_closing_brace", "NGame = {\n}\n\tA = 1\n", {setting("NGame", "A", "2")},
         "NGame = {\n}\n\tA = 2\n"},
        {"ndefines_opener_keeps_the_namespace", "NGame = {\nNDefines = {\n\tA = 1\n", {setting("NGame", "A", "2")},
         "NGame = {\nNDefines = {\n\tA = 2\n"},
        {"opener_with_comment_opens_nothing", "NGame = { -- c\n\tA = 1\n", {setting("NGame", "A", "2")},
         "NGame = { -- c\n\tA = 1\nNDefines.NGame.A = 2\n"},
        {"no_space_after_the_sign", "NGame={\n\tA=1,--c\n", {setting("NGame", "A", "2.5")}, "NGame={\n\tA=2.5,--c\n"},
        {"space_before_the_comma_kept", "NGame = {\n\tA = 1 , -- c\n", {setting("NGame", "A", "2")},
         "NGame = {\n\tA = 2 , -- c\n"},
        {"empty_old_value", "NGame = {\n\tA =\n", {setting("NGame", "A", "2")}, "NGame = {\n\tA =2\n"},
        {"line_without_sign_skipped", "NGame = {\n\tA\n", {setting("NGame", "A", "2")},
         "NGame = {\n\tA\nNDefines.NGame.A = 2\n"},
        {"invalid_bytes_carried_over", "-- caf\xE9\nNGame = {\n\tA = 1, -- \xFF\xFE\n", {setting("NGame", "A", "2")},
         "-- caf\xE9\nNGame = {\n\tA = 2, -- \xFF\xFE\n"},
        {"string_define_keeps_its_quotes", "NGame = {\n\tA = \"5\",\n\tB = \"x\"\n", {setting("NGame", "A", "6"),
                                                                                      setting("NGame", "B", "true")},
         "NGame = {\n\tA = \"6\",\n\tB = \"true\"\n"},
        {"bare_define_gets_format_rules", "NGame = {\n\tA = 5,\n\tB = 5,\n", {setting("NGame", "A", "abc"),
                                                                              setting("NGame", "B", "TRUE")},
         "NGame = {\n\tA = \"abc\",\n\tB = true,\n"},
        {"type_carried_by_the_edit_wins", "NDefines.NGame.A = 5\n", {setting("NGame", "A", "6", "string"),
                                                                      setting("NGame", "NEW", "7", "string"),
                                                                      setting("NGame", "NUM", "8", "number")},
         "NDefines.NGame.A = \"6\"\nNDefines.NGame.NEW = \"7\"\nNDefines.NGame.NUM = 8\n"},
    };
    // How a value is quoted depends on three things in turn. A type carried by the edit comes
    // first: 6 as a string replaces a bare 5 with a quoted 6. Without one, an old value in quotes
    // keeps the new one quoted, even for 6 or true. Otherwise the form of the new value decides,
    // so abc gets quotes and TRUE becomes a bare true.
    for (const ApplyCase& c : cases) {
        std::string content = c.before;
        for (const DefineSetting& s : c.settings) content = apply_define_setting(std::move(content), s);
        EXPECT_EQ(content, c.after) << c.name;
    }
}

// An empty list of settings succeeds with an empty path and creates nothing, not even the folder.
TEST(write_defines_override, empty_files_and_empty_lists) {
    TempTree t;
    Result<std::string> rel = write_defines_override(t.root, {});
    ASSERT_TRUE(rel.ok());
    EXPECT_EQ(*rel, "");
    EXPECT_FALSE(t.exists("common"));

    // A file of zero bytes counts as existing, so the new line is appended without the header. The
    // writer has to tell an absent file from an empty one.
    t.write(kOverride, "");
    ASSERT_TRUE(write_defines_override(t.root, {setting("NGame", "A", "1")}).ok());
    EXPECT_EQ(t.read(kOverride), "NDefines.NGame.A = 1\n");
}

// The value is trimmed, then written bare if it is a boolean or a number and quoted otherwise. No
// escapes are added: a backslash, a control character or UTF-8 text goes between the quotes byte
// for byte, because the define readers don't undo escapes.
TEST(format_define_value, bare_numbers_and_booleans_quoted_strings_as_they_stand) {
    // The bell literal is split after \x07 because a hex escape takes in all the hex digits that
    // follow it, and the "1" would become part of the character.
    const std::pair<std::string, std::string> cases[] = {
        {"true", "true"},
        {"FALSE", "false"},
        {"3", "3"},
        {"-0.5", "-0.5"},
        {"1e3", "1e3"},
        {"nan", "nan"},
        {" 7 ", "7"},
        {"abc", "\"abc\""},
        {"1444.11.11", "\"1444.11.11\""},
        {"", "\"\""},
        {"a\\b", "\"a\\b\""},
        {"bell\x07" "1 del\x7F", "\"bell\x07" "1 del\x7F\""},
        {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(format_define_value(in), out) << in;
    // With the second argument true the text is quoted whatever it looks like. It is still
    // trimmed, but not normalised: " True " keeps its capital, whereas a bare boolean would be put
    // in lower case.
    EXPECT_EQ(format_define_value("5", true), "\"5\"");
    EXPECT_EQ(format_define_value(" True ", true), "\"True\"");
}

// The values of the table are written with the save's writer core, appended
// to a new override file and in place of a bare value in a namespace table
// (before a comma and a comment), then read back from the mod by both
// readers: the define table and the quoted-value scan of the date range.
TEST(apply_define_settings, written_values_read_back_as_they_were) {
    // The read type is what the define table should report after the round trip. It is listed
    // apart from the edit's type, which may be absent, as for the number and boolean cases.
    struct Case {
        const char* name;
        std::string value;
        std::optional<std::string> type;
        std::string read_type;
    };
    // These values come close to what the writer refuses or the reader cuts, yet must survive.
    // Single dashes never form "--", so no comment starts. In "{a}, b," the last comma lies inside
    // the quotes, so the cleaning step, which drops one comma at the very end, doesn't reach it.
    // The number 5 and the dash stay strings because they are written in quotes.
    const Case cases[] = {
        {"date", "1500.1.1", "string", "string"},
        {"plain_text_with_spaces", "a plain  text", "string", "string"},
        {"number", "-0.25", std::nullopt, "number"},
        {"number_kept_as_string", "5", "string", "string"},
        {"boolean", "true", std::nullopt, "bool"},
        {"non_ascii_utf8", "caf\xC3\xA9 \xE6\x9D\xB1 \xF0\x9F\x98\x80", "string", "string"},
        {"backslash_in_the_middle", "a\\b", "string", "string"},
        {"dash_alone", "-", "string", "string"},
        {"single_dashes", "-a - b-", "string", "string"},
        {"comma_and_braces", "{a}, b,", "string", "string"},
        {"tab_and_bell_inside", "a\tb\x07" "c", "string", "string"},
        {"empty", "", "string", "string"},
    };
    // START_DATE is used for all values, dates or not, because the date scan looks for fixed keys
    // and the same line can then be checked by both readers. The old value is a bare 0, so quotes
    // in the result come from the edit and not from the line.
    const std::string table_file = "NGame = {\n\tSTART_DATE = 0,   -- the start\n}\n";
    for (const Case& c : cases) {
        for (const bool in_place : {false, true}) {
            const std::string where = std::string(c.name) + (in_place ? " (in place)" : " (appended)");
            // Passing nullopt stands for a file that doesn't exist, which gives the header and one
            // dotted line. Passing the table text makes the edit replace the 0 in place.
            Result<std::string> bytes =
                apply_define_settings(in_place ? std::optional<std::string_view>(table_file) : std::nullopt,
                                      {setting("NGame", "START_DATE", c.value, c.type)});
            ASSERT_TRUE(bytes.ok()) << where << ": " << bytes.error();
            TempTree t;
            std::filesystem::create_directories(t.root / "game");
            // The bytes go where the writer would have put them: a table into the mod's own
            // defines.lua, a new file at the override path.
            t.write(in_place ? "mod/common/defines.lua" : "mod/" + kOverride, *bytes);
            Result<std::vector<DefineEntry>> entries = in_context(t.path("game"), t.path("mod"), load_defines);
            ASSERT_TRUE(entries.ok()) << where;
            // Exactly one entry shows that the value did not spill over into a further define and
            // that the edit in place did not also append a line. The size is asserted because the
            // next checks index the first entry.
            ASSERT_EQ(entries->size(), 1u) << where << "\n" << *bytes;
            EXPECT_EQ((*entries)[0].dotted, "NDefines.NGame.START_DATE") << where;
            EXPECT_EQ((*entries)[0].value, c.value) << where << "\n" << *bytes;
            EXPECT_EQ((*entries)[0].value_type, c.read_type) << where;
            // Numbers and booleans are written bare, and the date scan takes quoted values alone,
            // so there is nothing for it to read back.
            if (c.read_type != "string") continue;
            Result<DefineDates> dates = in_context(t.path("game"), t.path("mod"), load_define_dates);
            ASSERT_TRUE(dates.ok()) << where;
            EXPECT_EQ(dates->start_date, c.value) << where << "\n" << *bytes;
        }
    }
}

// The readers know no escapes, so a value that would end its quotes, start a comment or break the
// line can't be stored faithfully. Such a value is refused with an error naming the define, not
// altered.
TEST(write_defines_override, refuses_values_the_reader_could_not_read_back) {
    struct Case {
        DefineSetting setting;
        std::string error;
    };
    const std::string start = "Cannot write NDefines.NGame.START_DATE: ";
    const std::string quote = "the value holds a double quote, which would end its quoted text";
    const std::string comment = "the value holds \"--\", which the define reader takes for the start of a comment";
    const std::string line_break = "the value holds a line break";
    // When a value breaks several rules, the double quote is reported first: the first row also
    // holds "--" and the fourth a line break, yet both give the quote error. A type of string
    // doesn't lift a refusal. In the UTF-8 case the byte E9 opens a three-byte sequence that never
    // follows, so the text is invalid.
    const Case cases[] = {
        {setting("NGame", "START_DATE", "1500.1.1\" -- x"), start + quote},
        {setting("NGame", "START_DATE", "\"quoted\"", "string"), start + quote},
        {setting("NGame", "START_DATE", "x\") os.exit() --"), start + quote},
        {setting("NGame", "START_DATE", "x\"\n\tNDefines.NGame.B = 1"), start + quote},
        {setting("NGame", "START_DATE", "a -- b"), start + comment},
        {setting("NGame", "START_DATE", "1500.1.1--", "string"), start + comment},
        {setting("NGame", "START_DATE", "one\ntwo"), start + line_break},
        {setting("NGame", "START_DATE", "one\rtwo"), start + line_break},
        {setting("NGame", "START_DATE", "one\r\ntwo"), start + line_break},
        {setting("NGame", "START_DATE", "ends\\"), start + "the value ends in a backslash, which would escape its closing quote"},
        {setting("NGame", "START_DATE", "caf\xE9"), start + "the value is not valid UTF-8"},
        {setting("NDiplomacy", "TRUCE_NAME", "a--b"), "Cannot write NDefines.NDiplomacy.TRUCE_NAME: " + comment},
    };
    for (const Case& c : cases) {
        // A valid setting comes first in the list, so a writer that applied edits as it checked
        // them would already have produced something. One refused setting has to fail the whole
        // batch.
        Result<std::string> bytes = apply_define_settings(std::nullopt, {setting("NGame", "OK_1", "1"), c.setting});
        ASSERT_FALSE(bytes.ok()) << c.error;
        EXPECT_EQ(bytes.error(), c.error);

        TempTree t;
        Result<std::string> rel = write_defines_override(t.root, {setting("NGame", "OK_1", "1"), c.setting});
        ASSERT_FALSE(rel.ok()) << c.error;
        EXPECT_EQ(rel.error(), c.error);
        // Not even the folder may appear, which means that all settings are judged before the disk
        // is touched.
        EXPECT_FALSE(t.exists("common")) << c.error;
    }
    // White space around the value is trimmed before it is judged and written.
    EXPECT_EQ(define_setting_refusal(setting("NGame", "START_DATE", " 1500.1.1\r\n")), std::nullopt);
}

// Namespace and key are written bare into "NDefines.<namespace>.<key> = ", so any character with a
// meaning there would change what the line says. A dot would add a piece to the name, a line feed
// would split the line and "--" would begin a comment. Letters means ASCII letters: the accented
// key is refused although it is valid UTF-8.
TEST(write_defines_override, refuses_namespaces_and_keys_that_are_not_identifiers) {
    struct Case {
        DefineSetting setting;
        std::string error;
    };
    const std::string rule = "must be letters, digits and \"_\", not beginning with a digit";
    const Case cases[] = {
        {setting("", "A", "1"), "Invalid define namespace \"\": a namespace " + rule},
        {setting("N Game", "A", "1"), "Invalid define namespace \"N Game\": a namespace " + rule},
        {setting("1NGame", "A", "1"), "Invalid define namespace \"1NGame\": a namespace " + rule},
        {setting("NGame.X", "A", "1"), "Invalid define namespace \"NGame.X\": a namespace " + rule},
        {setting("NGame", "", "1"), "Invalid define key \"\": a key " + rule},
        {setting("NGame", "A=os.exit()", "1"), "Invalid define key \"A=os.exit()\": a key " + rule},
        {setting("NGame", "A\nB", "1"), "Invalid define key \"A\nB\": a key " + rule},
        {setting("NGame", "A--", "1"), "Invalid define key \"A--\": a key " + rule},
        {setting("NGame", "\xC3\x89T\xC3\x89", "1"), "Invalid define key \"\xC3\x89T\xC3\x89\": a key " + rule},
    };
    for (const Case& c : cases) {
        TempTree t;
        Result<std::string> rel = write_defines_override(t.root, {setting("NGame", "OK_1", "1"), c.setting});
        ASSERT_FALSE(rel.ok()) << c.error;
        EXPECT_EQ(rel.error(), c.error);
        EXPECT_FALSE(t.exists("common")) << c.error;
    }
    // A leading underscore is allowed, and an empty value is no reason for refusal, since it is
    // written as a pair of quotes.
    EXPECT_EQ(define_setting_refusal(setting("_N1", "_a9", "")), std::nullopt);
}

// The type has to match one of the three names exactly, letter case included. An empty type is an
// error and not the same as leaving the type out.
TEST(write_defines_override, refuses_a_value_type_get_defines_never_reports) {
    for (const char* type : {"text", "String", ""}) {
        TempTree t;
        Result<std::string> rel = write_defines_override(t.root, {setting("NGame", "A", "1", type)});
        ASSERT_FALSE(rel.ok()) << type;
        EXPECT_EQ(rel.error(), "Invalid value type \"" + std::string(type) +
                                   "\" for NDefines.NGame.A: expected \"string\", \"bool\" or \"number\"");
        EXPECT_FALSE(t.exists("common")) << type;
    }
    // All three types are accepted with the value 1, even bool, so this check looks at the type's
    // name and not at whether the value fits it.
    for (const char* type : {"string", "bool", "number"})
        EXPECT_EQ(define_setting_refusal(setting("NGame", "A", "1", type)), std::nullopt) << type;
}

// A target that exists but can't be read must stop the write. Treating it as absent would replace
// its content with a new file holding just the header and the edit.
TEST(write_defines_override, an_existing_file_that_cannot_be_read_fails_and_stays) {
    {
        TempTree t;
        // A folder at the override file's own path makes the read fail while the path still
        // exists.
        std::filesystem::create_directories(t.root / kOverride);
        Result<std::string> rel = write_defines_override(t.root, {setting("NGame", "A", "1")});
        ASSERT_FALSE(rel.ok());
        EXPECT_EQ(rel.error(), "Failed to read common/defines/zz_rktoolkit_defines.lua: Is a directory");
        EXPECT_TRUE(std::filesystem::is_directory(t.root / kOverride));
    }
    {
        TempTree t;
        t.unreadable("common/defines.lua");
        Result<std::string> rel = write_defines_override(t.root, {setting("NGame", "A", "1")});
        ASSERT_FALSE(rel.ok());
        EXPECT_EQ(rel.error(), "Failed to read common/defines.lua: Permission denied");
        // The file still has no permissions at all, so the writer did not loosen them or put a new
        // file in its place.
        EXPECT_EQ(std::filesystem::status(t.root / "common/defines.lua").permissions(), std::filesystem::perms::none);
        // The choice of file is final: when the project's own defines.lua can't be read, the edit
        // doesn't move to the override file instead.
        EXPECT_FALSE(t.exists(kOverride));
    }
}

// Here the failures come after the settings have been accepted. A plain file named "common" blocks
// the creation of the folder below it, and the error gives the full path. Just the start of the
// message is compared, because the rest is the system's own wording.
TEST(write_defines_override, folder_and_write_failures) {
    TempTree t;
    t.write("common", "a file where the folder should be");
    Result<std::string> rel = write_defines_override(t.root, {setting("NGame", "A", "1")});
    ASSERT_FALSE(rel.ok());
    EXPECT_TRUE(rel.error().starts_with("Failed to create " + t.path("common/defines") + ": ")) << rel.error();

    // A folder in which no file can be made (even by root).
    TempTree w;
    // The link leads into procfs, whose folders are provided by the kernel and take no new entries
    // whatever the user's rights, so the test doesn't depend on permissions. The check below
    // accepts a failure at any step.
    std::filesystem::create_symlink("/proc/self", w.root / "common");
    rel = write_defines_override(w.root, {setting("NGame", "A", "1")});
    ASSERT_FALSE(rel.ok());
    EXPECT_TRUE(rel.error().starts_with("Failed to ")) << rel.error();
}

}  // namespace
}  // namespace rk::gamefiles
