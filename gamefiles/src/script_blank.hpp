// The blank bytes of script text: only these five separate words. A vertical
// tab, a no-break space or a byte-order mark is part of a word.
#pragma once

namespace rk::gamefiles {

constexpr bool is_script_blank(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

}  // namespace rk::gamefiles
