// File kinds by extension, the decoding of project files and their lines.
#include "project_text.hpp"

#include <array>

#include "core/src/ascii_case.hpp"
#include "core/src/text_decode.hpp"
#include "gamefiles/src/text_encoding.hpp"
#include "gamefiles/src/text_lines.hpp"
#include "script_file_ops.hpp"

namespace rk::edits {

namespace {

// Entries are lower case and have no dot, because listed compares them exactly with an extension
// already lowered; "PNG" here would never match.
constexpr std::array<std::string_view, 16> kBinaryExtensions{
    "bmp", "dds", "tga", "png", "jpg", "jpeg", "webp", "wav", "ogg", "mp3", "ttf", "otf", "ico", "mesh", "anim", "bank"};

constexpr std::array<std::string_view, 15> kTextExtensions{"txt", "yml", "csv",  "gui",  "gfx",   "lua",    "map",     "sfx",
                                                           "fxh", "mod", "info", "json", "asset", "shader", "settings"};

std::string lowered_extension(std::string_view rel) {
    // The dot is sought in the whole path, folders included: "a.txt/readme" gives "txt/readme",
    // which is in neither table, while ".txt" gives "txt".
    const std::size_t dot = rel.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == rel.size()) return {};
    return core::to_ascii_lower(rel.substr(dot + 1));
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& extensions, std::string_view rel) {
    const std::string extension = lowered_extension(rel);
    if (extension.empty()) return false;
    for (std::string_view e : extensions)
        if (e == extension) return true;
    return false;
}

}  // namespace

bool is_binary_extension(std::string_view rel) { return listed(kBinaryExtensions, rel); }
bool is_text_extension(std::string_view rel) { return listed(kTextExtensions, rel); }

bool is_yml_path(std::string_view rel) {
    // Without this check the unsigned size() - 4 would wrap on a shorter path and substr would
    // throw.
    if (rel.size() < 4) return false;
    return core::equals_ignore_ascii_case(rel.substr(rel.size() - 4), ".yml");
}

std::string decode_project_text(std::string_view bytes, bool yml) {
    if (!yml) return gamefiles::decode_text(bytes, gamefiles::detect_text_encoding(bytes));
    std::string text = core::decode_utf8_lossy(bytes);
    std::size_t marks = 0;
    // Each pass moves past one mark, so repeated marks go too. A text of nothing but marks ends
    // with marks equal to its size, a position compare still accepts, and becomes empty.
    while (text.compare(marks, gamefiles::kByteOrderMark.size(), gamefiles::kByteOrderMark) == 0)
        marks += gamefiles::kByteOrderMark.size();
    text.erase(0, marks);
    return text;
}

// The pieces are views into the caller's text, which must outlive them: scan_file keeps the
// decoded string in a local while it walks the lines.
std::vector<std::string_view> text_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    // A diff must see a carriage return that ends the text.
    gamefiles::for_each_line(
        text, [&](const gamefiles::TextLine& line) { lines.push_back(line.bytes); },
        gamefiles::LastLine::KeepsCarriageReturn);
    return lines;
}

}  // namespace rk::edits
