/*
 * Scans the layered province table afresh on each call, after decoding it to UTF-8, and splits a
 * line no further than its fifth field. An id that stands on several lines gives several names,
 * blank ones included.
 */
#include "definition_names.hpp"

#include <string_view>

#include "core/src/text_decode.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/text_lines.hpp"
#include "gamefiles/src/white_space.hpp"
#include "numbers.hpp"

namespace rk::gamedata {

std::vector<std::string> definition_names_of(const gamefiles::GameContext& context, std::uint32_t id) {
    Result<std::string> bytes = gamefiles::read_layered_file(context, "map/definition.csv");
    if (!bytes) return {};
    const std::string text = core::decode_utf8_lossy(*bytes);
    std::vector<std::string> names;
    gamefiles::for_each_line(text, [&](const gamefiles::TextLine& text_line) {
        const std::string_view line = text_line.bytes;
        std::string_view fields[5];
        std::size_t count = 0;
        for (std::size_t start = 0; count < 5;) {
            const std::size_t semicolon = line.find(';', start);
            // At the last field semicolon is npos, and substr cuts the huge length down to the
            // rest of the line.
            fields[count++] = line.substr(start, semicolon - start);
            if (semicolon == std::string_view::npos) break;
            start = semicolon + 1;
        }
        // A first field that is no number gives an empty optional, which differs from every id.
        if (count < 5 || parse_u32(gamefiles::trim_unicode_space(fields[0])) != id) return;
        names.emplace_back(gamefiles::trim_unicode_space(fields[4]));
    });
    return names;
}

}  // namespace rk::gamedata
