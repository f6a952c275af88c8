// The hostile inputs every scaffold's refusal table runs through a field
// that is written into script: each with the form the error shows it in and
// the fault check_script_word names.
#pragma once

#include <string>
#include <vector>

namespace rk::gamefiles::test {

struct HostileWord {
    const char* name;
    std::string text;
    // As the error quotes it: control characters escaped, cut after 60 bytes.
    std::string shown;
    // What "a word written into a script cannot ..." ends with.
    std::string fault;
};

inline std::vector<HostileWord> hostile_words() {
    return {
        {"a line break", "a\nb", "a\\nb", "hold a line break"},
        {"an opening brace", "a{b", "a{b", "hold the character {"},
        {"a closing brace", "a}b", "a}b", "hold the character }"},
        {"a double quote", "a\"b", "a\"b", "hold the character \""},
        {"a hash", "a#b", "a#b", "hold the character #"},
        {"an equals sign", "a=b", "a=b", "hold the character ="},
        {"a NUL", std::string("a\0b", 3), "a\\x00b", "hold a control character"},
        {"a parent folder", "../x", "../x", "hold the character /"},
        {"a slash", "a/b", "a/b", "hold the character /"},
        {"a backslash", "a\\b", "a\\b", "hold the character \\"},
        {"3,000 characters", std::string(3000, 'a'), std::string(60, 'a') + "...", "be longer than 255 bytes"},
        {"empty", "", "", "be empty"},
        {"blank", "   ", "   ", "be blank"},
        {"a key that closes its block", "last_reform }\nowner = EVIL\nhidden = {",
         "last_reform }\\nowner = EVIL\\nhidden = {", "hold white space"},
    };
}

// The sentence check_script_word refuses the word with, the value named `what`.
inline std::string word_refusal(const std::string& what, const HostileWord& word) {
    const std::string named = word.text.empty() ? what : what + " \"" + word.shown + "\"";
    return "Invalid " + named + ": a word written into a script cannot " + word.fault;
}

}  // namespace rk::gamefiles::test
