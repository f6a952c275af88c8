// The one rule for words written into script, the one for names that become
// file names, and the plain-name check of quoted names.
#include "gamefiles/src/script_word.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gamefiles/tests/hostile_words.hpp"

namespace rk::gamefiles {
namespace {

// ASSERT stops the test at the first word that is accepted, because error() is only meaningful on
// a failed result. The EXPECT on the wording lets the loop go on, so one run reports each wrong
// message by the word's name.
TEST(check_script_word, refuses_every_hostile_word_with_its_fault) {
    for (const test::HostileWord& word : test::hostile_words()) {
        const Result<void> checked = check_script_word(word.text, "unit type");
        ASSERT_FALSE(checked.ok()) << word.name;
        EXPECT_EQ(checked.error(), test::word_refusal("unit type", word)) << word.name;
    }
}

// The limit counts bytes: 255 pass and 256 fail. A refusal quotes only the start of a long word,
// 60 bytes of plain k followed by "...". In the last row the two-byte letter is the sixtieth
// character and stays whole, so 61 bytes are quoted.
TEST(check_script_word, names_each_kind_of_fault) {
    // Some literals are split, as in "\xC2\xA0" "b", because a hex escape takes every hex digit
    // that follows and would swallow the b. Expected messages show a tab, a carriage return and
    // DEL as escapes, but the no-break space and the C1 control as their raw bytes.
    const struct {
        const char* name;
        std::string word;
        // nullopt means the word is accepted; otherwise this is the whole message, compared byte
        // for byte.
        std::optional<std::string> error;
    } cases[] = {
        {"a key", "my_monument", std::nullopt},
        {"dots and a dash", "Grand-Wonder.2", std::nullopt},
        {"letters outside ASCII", "\xC3\xA9glise", std::nullopt},
        {"two dots alone", "..", std::nullopt},
        {"255 bytes", std::string(255, 'k'), std::nullopt},
        {"256 bytes", std::string(256, 'k'),
         "Invalid key \"" + std::string(60, 'k') + "...\": a word written into a script cannot be longer than 255 bytes"},
        {"the issue's unit type", "western offensive_morale = 9",
         "Invalid key \"western offensive_morale = 9\": a word written into a script cannot hold white space"},
        {"a tab", "a\tb", "Invalid key \"a\\tb\": a word written into a script cannot hold a control character"},
        {"a carriage return", "a\rb", "Invalid key \"a\\rb\": a word written into a script cannot hold a line break"},
        {"a no-break space", "a\xC2\xA0" "b",
         "Invalid key \"a\xC2\xA0" "b\": a word written into a script cannot hold white space"},
        {"a C1 control", "a\xC2\x90" "b",
         "Invalid key \"a\xC2\x90" "b\": a word written into a script cannot hold a control character"},
        {"DEL", "a\x7F" "b", "Invalid key \"a\\x7Fb\": a word written into a script cannot hold a control character"},
        // A long word is cut before a whole character, never inside one.
        {"cut at a character", std::string(59, 'k') + "\xC3\xA9" + std::string(300, 'k'),
         "Invalid key \"" + std::string(59, 'k') + "\xC3\xA9" +
             "...\": a word written into a script cannot be longer than 255 bytes"},
    };
    for (const auto& c : cases) {
        const Result<void> checked = check_script_word(c.word, "key");
        // Turning the result into an optional lets one comparison cover both outcomes, and error()
        // is read only after a refusal.
        EXPECT_EQ(checked.ok() ? std::nullopt : std::optional(checked.error()), c.error) << c.name;
    }
}

// Only the exact names "." and ".." are refused for their dots, so "a..b" and "..." pass, and
// "../up" is refused for its slash. The empty name has nothing to quote, so its message leaves out
// the quoted part.
TEST(check_file_name, keeps_a_name_in_its_folder_and_within_the_limit) {
    const std::string rule = "a name that becomes a file name cannot ";
    const struct {
        const char* name;
        std::string file;
        // Bytes the caller will add around the name, taken off the limit of 255. With 4 around,
        // 251 bytes pass, and 252 are refused with a message that names 251 as the limit.
        std::size_t around;
        std::optional<std::string> error;
    } cases[] = {
        {"blanks", "with space", 0, std::nullopt},
        {"dots inside", "a..b", 0, std::nullopt},
        {"three dots", "...", 0, std::nullopt},
        {"letters outside ASCII", "\xC3\x84rger", 0, std::nullopt},
        {"the limit less what is around", std::string(251, 'f'), 4, std::nullopt},
        {"one byte over", std::string(252, 'f'), 4,
         "Invalid folder \"" + std::string(60, 'f') + "...\": " + rule + "be longer than 251 bytes"},
        {"one dot", ".", 0, "Invalid folder \".\": " + rule + "be \".\""},
        {"two dots", "..", 0, "Invalid folder \"..\": " + rule + "be \"..\""},
        {"a parent folder", "../up", 0, "Invalid folder \"../up\": " + rule + "hold the character /"},
        {"a backslash", "a\\b", 0, "Invalid folder \"a\\b\": " + rule + "hold the character \\"},
        {"a line break", "a\nb", 0, "Invalid folder \"a\\nb\": " + rule + "hold a line break"},
        {"a NUL", std::string("a\0b", 3), 0, "Invalid folder \"a\\x00b\": " + rule + "hold a control character"},
        {"empty", "", 0, "Invalid folder: " + rule + "be empty"},
        {"blank", "  ", 0, "Invalid folder \"  \": " + rule + "be blank"},
    };
    for (const auto& c : cases) {
        const Result<void> checked = check_file_name(c.file, "folder", c.around);
        EXPECT_EQ(checked.ok() ? std::nullopt : std::optional(checked.error()), c.error) << c.name;
    }
}

TEST(check_file_name_word, takes_both_rules) {
    // Passes both rules: no white space for the script, and far below the 251 bytes left for the
    // file name.
    EXPECT_TRUE(check_file_name_word("my_unit", "key", 4).ok());
    // Blanks are allowed in a file name, so this refusal can only come from the script word rule.
    EXPECT_EQ(check_file_name_word("my unit", "key").error(),
              "Invalid key \"my unit\": a word written into a script cannot hold white space");
    // The script word rule accepts "..", so this refusal shows that the file name rule is applied
    // as well.
    EXPECT_EQ(check_file_name_word("..", "key").error(),
              "Invalid key \"..\": a name that becomes a file name cannot be \"..\"");
    // 252 bytes are within the 255 of a script word; only the file name rule, with 4 bytes
    // reserved, refuses them.
    EXPECT_EQ(check_file_name_word(std::string(252, 'u'), "key", 4).error(),
              "Invalid key \"" + std::string(60, 'u') + "...\": a name that becomes a file name cannot be longer than "
              "251 bytes");
}

TEST(plain_name_refusal, names_the_control_character_and_its_position) {
    const std::string rule = "; a name must be plain text on one line";
    const struct {
        std::string typed;
        // Byte offset in the typed text at which the name to check begins, here the number of
        // leading blanks skipped.
        std::size_t at;
        std::optional<std::string> refusal;
    } cases[] = {
        {"Nordmark", 0, std::nullopt},
        {"say \"hi\"", 0, std::nullopt},
        {"a\nb", 0, "The name holds a line break at character 2" + rule},
        {"\xC3\xA4\rb", 0, "The name holds a carriage return at character 2" + rule},
        {"  a\tb", 2, "The name holds a tab at character 4" + rule},
        {"a\x01", 0, "The name holds a control character (U+0001) at character 2" + rule},
        {"a\xC2\x85", 0, "The name holds a control character (U+0085) at character 2" + rule},
    };
    for (const auto& c : cases) {
        const std::string_view typed = c.typed;
        // Positions count characters from 1 in the text as typed, not in the part that is checked.
        // For "  a\tb" with offset 2 the part is "a\tb", yet the tab is reported at character 4.
        // In "\xC3\xA4\rb" the carriage return is the third byte but the second character.
        EXPECT_EQ(plain_name_refusal(typed, c.at, typed.substr(c.at), "The name"), c.refusal) << c.typed;
    }
}

TEST(quoted_script_text, writes_a_double_quote_as_an_apostrophe) {
    // A double quote inside the text would end the quoted value early, so it is written as an
    // apostrophe.
    EXPECT_EQ(quoted_script_text("say \"hi\""), "\"say 'hi'\"");
    // The line feed and the tab each become one blank, and the blank at the end is not trimmed.
    EXPECT_EQ(quoted_script_text("two\nlines\t"), "\"two lines \"");
    EXPECT_EQ(script_value_text("westerngfx"), "westerngfx");
    // The blank forces the quotes; without them the value would read as two words.
    EXPECT_EQ(script_value_text("von Hohenberg"), "\"von Hohenberg\"");
    // An empty value is quoted too, since written bare it would leave nothing after the equals
    // sign.
    EXPECT_EQ(script_value_text(""), "\"\"");
}

}  // namespace
}  // namespace rk::gamefiles
