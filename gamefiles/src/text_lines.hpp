// Cutting text into lines: every reader and writer of line-based game files
// walks lines the same way, so "\r\n", a missing final line feed and a stray
// carriage return are read alike everywhere.
#pragma once

#include <cstddef>
#include <string_view>

namespace rk::gamefiles {

// One line of a text: its bytes without the ending, where they start in the
// text, and the ending that follows them ("\n", "\r\n", or what the last
// line's rule leaves of it).
struct TextLine {
    std::size_t offset = 0;
    std::string_view bytes;
    std::string_view ending;
};

// What the piece after the last "\n" is. Lines always end at "\n", less one
// "\r" just before it; only the end of the text is read differently.
enum class LastLine {
    // A line when not empty; a "\r" at the very end is a CRLF cut short and
    // goes with the ending. For readers of rows and keys.
    Trimmed,
    // A line when not empty; a "\r" at the very end stays in its bytes, so a
    // comparison of two texts still sees it.
    KeepsCarriageReturn,
    // Always a line, even empty, its bytes as they are: for rebuilding the
    // text line by line.
    KeptAsIs,
};

// Calls f(const TextLine&) for each line, in order.
template <class F>
void for_each_line(std::string_view text, F&& f, LastLine last = LastLine::Trimmed) {
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos) break;
        std::size_t end = feed;
        if (end > start && text[end - 1] == '\r') --end;
        f(TextLine{start, text.substr(start, end - start), text.substr(end, feed + 1 - end)});
        start = feed + 1;
    }
    if (start == text.size() && last != LastLine::KeptAsIs) return;
    std::size_t end = text.size();
    if (last == LastLine::Trimmed && end > start && text[end - 1] == '\r') --end;
    f(TextLine{start, text.substr(start, end - start), text.substr(end)});
}

}  // namespace rk::gamefiles
