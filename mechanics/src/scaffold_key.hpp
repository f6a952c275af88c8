// The one check of the key a new object is scaffolded under. A key goes into
// script text as it is, so a character the script reader gives a meaning
// (a brace, "=", a quote, "#") or one that ends a word would make the new
// text read back as something else, or as nothing.
#pragma once

#include <string_view>

#include "core/src/result.hpp"

namespace rk::mechanics {

// "Invalid key: {}" for an empty key or one holding white space (Unicode's
// too), "{", "}", "=", a double quote, "#" or a control character; every
// other character, outside [a-z0-9_] too, is taken as it is.
Result<void> check_scaffold_key(std::string_view key);

// The check of a key that also names a file of the project (a unit file, a
// sprite file): besides what check_scaffold_key refuses, "/", "\\" and "..",
// so that the file stays in its folder. Same message.
Result<void> check_file_scaffold_key(std::string_view key);

}  // namespace rk::mechanics
