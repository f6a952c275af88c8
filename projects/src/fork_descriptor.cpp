// The fork's rewrite of its copy's descriptor.
#include "fork_descriptor.hpp"

#include "core/src/ascii_case.hpp"
#include "gamefiles/src/text_lines.hpp"

namespace rk::projects {

// Builds new descriptor text from the old in one pass, line by line. A line whose first word is
// exactly "name" or "path", followed by an "=", is replaced whole by append_descriptor_assignment,
// and other lines are copied through with their endings. A flag set during the pass decides
// whether a path line still has to be added at the end.
std::string rewrite_descriptor(std::string_view content, std::string_view name, std::string_view path) {
    auto is_blank_byte = [](char c) { return c == ' ' || c == '\t'; };
    std::string out;
    // The 16 spare bytes cover the fixed text of an appended path line.
    out.reserve(content.size() + path.size() + 16);
    bool wrote_path = false;
    // Each line is written back with its own ending, so KeptAsIs: nothing of
    // the last line is read as an ending.
    gamefiles::for_each_line(content, [&](const gamefiles::TextLine& line) {
        const std::string_view body = line.bytes;
        const std::string_view terminator = line.ending;
        std::size_t at = 0;
        while (at < body.size() && is_blank_byte(body[at])) ++at;
        std::size_t key_start = at;
        while (at < body.size() && core::is_ascii_word_char(body[at])) ++at;
        std::string_view key = body.substr(key_start, at - key_start);
        bool assignment = !key.empty() && at < body.size();
        // Blanks may stand before the "=", so "name = x" counts, while "name x" is copied
        // unchanged.
        if (assignment) {
            while (at < body.size() && is_blank_byte(body[at])) ++at;
            assignment = at < body.size() && body[at] == '=';
        }
        if (assignment && (key == "name" || key == "path")) {
            append_descriptor_assignment(out, key, key == "name" ? name : path);
            out.append(terminator);
            if (key == "path") wrote_path = true;
        } else {
            out.append(body).append(terminator);
        }
    }, gamefiles::LastLine::KeptAsIs);
    if (!wrote_path) {
        // A last line without an ending gets one first, or the path would be glued onto it.
        if (!out.empty() && out.back() != '\n') out.push_back('\n');
        append_descriptor_assignment(out, "path", path);
        out.push_back('\n');
    }
    return out;
}

void append_descriptor_assignment(std::string& out, std::string_view key, std::string_view value) {
    out.append(key).append("=\"").append(value).append("\"");
}

}  // namespace rk::projects
