// The one rule for what input puts into new script text, whoever supplied
// it (the user typing, or a hostile mod whose key is copied into a new
// object): a word written bare must stay one word, a word that also names a
// file must stay in its folder, and a name written between quotes must stay
// on its line. The script format has no escapes: a quoted text ends at the
// next double quote, and every character outside quotes that is white space,
// a brace, "=", "#" or a quote ends a bare word.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/src/result.hpp"

namespace rk::gamefiles {

// The file system's limit on one file name, in bytes.
inline constexpr std::size_t kFileNameBytes = 255;
// The longest word written bare; no game key comes near it.
inline constexpr std::size_t kScriptWordBytes = kFileNameBytes;

// A word written bare into script (a key, a value that names an object):
// not empty, at most kScriptWordBytes, no white space (Unicode's too), no
// control character (C0, DEL, C1), none of { } = " # and no "/" or "\\"
// (keys name files and sprites too). Fails "Invalid
// {what} \"{word}\": a word written into a script cannot {hold ... | be
// empty | be longer than 255 bytes}", the word shown with its control
// characters escaped and cut after 60 bytes.
Result<void> check_script_word(std::string_view word, std::string_view what);

// A name that becomes a file's or a folder's name, or part of one with
// `around` bytes the name adds (".txt", a prefix): not empty or blank, no
// control character, neither "/" nor "\\", not "." or "..", the whole name
// within kFileNameBytes. Fails "Invalid {what} \"{name}\": a name that
// becomes a file name cannot {hold ... | be ... | be longer than {n} bytes}".
Result<void> check_file_name(std::string_view name, std::string_view what, std::size_t around = 0);

// A word written into script that also names a file: check_script_word's
// refusal, then check_file_name's.
Result<void> check_file_name_word(std::string_view word, std::string_view what, std::size_t around = 0);

// The value as it is written in script: bare when check_script_word takes
// it, else quoted_script_text (a value copied from a mod's file, which may
// hold blanks).
std::string script_value_text(std::string_view value);

// Why a name cannot go between quotes in script or into localisation, or
// none: "{subject} holds {a line break | a carriage return | a tab | a
// control character (U+00XX)} at character {n}; a name must be plain text on
// one line". `name` lies `at` bytes into `typed`, the text as typed, so the
// position counts the characters the user sees. A double quote is no reason:
// quoted_script_text writes it as an apostrophe.
std::optional<std::string> plain_name_refusal(std::string_view typed, std::size_t at, std::string_view name,
                                              std::string_view subject);

// The text between double quotes, each double quote in it written as an
// apostrophe (as the localisation writer does), since nothing can escape
// one. A control character, which a typed name cannot hold but one copied
// from a mod's list can, becomes a space, so the text stays on its line.
std::string quoted_script_text(std::string_view text);

}  // namespace rk::gamefiles
