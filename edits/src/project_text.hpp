// How the project views (changes, diff, file preview, search) read a file:
// whether its path names a binary or a text file, how its bytes become text,
// and how that text splits into lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rk::edits {

// Both look at the text after the last "." of the whole path, ASCII letters
// lowered; none when there is no dot or it is the last character.
// Images, sounds, fonts and models.
bool is_binary_extension(std::string_view rel);
// The 15 extensions read as text: txt, yml, csv, gui, gfx, lua, map, sfx,
// fxh, mod, info, json, asset, shader, settings.
bool is_text_extension(std::string_view rel);

// Ends in ".yml", ASCII letters lowered.
bool is_yml_path(std::string_view rel);

// Localisation (yml): UTF-8, invalid sequences as U+FFFD, byte-order marks
// at the very start removed. Anything else in the encoding the edit model
// finds for the bytes: UTF-8 when they are UTF-8, else Windows-1252; nothing
// is removed.
std::string decode_project_text(std::string_view bytes, bool yml);

// The text cut after every line feed; each piece loses its line feed and a
// carriage return just before it; a last piece without a line feed counts
// when it is not empty.
std::vector<std::string_view> text_lines(std::string_view text);

}  // namespace rk::edits
