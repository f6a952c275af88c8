// The installation's common/defines.lua: namespace tables of uneven length
// (numbers, booleans, quoted texts and dates, nested table values, comments
// after values and on lines of their own) inside one NDefines table, with
// CRLF line ends as the game's own file has them, up to the scale's lines.
#include <string>

#include "core/src/ascii_case.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

std::string upper_words(Random& random, int count) {
    std::string text = make_words(random, count);
    for (char& c : text) c = c == ' ' ? '_' : rk::core::ascii_upper(c);
    return text;
}

}  // namespace

void write_defines(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0xDEF1'4E5ull};
    int lines = 0;
    std::string text;
    auto line = [&](const std::string& l) {
        text += l + "\n";
        ++lines;
    };
    line("-- Tuning constants of the game, read at start-up.");
    line("NDefines = {");
    line("");
    line("NGame = {");
    line("\tSTART_DATE = \"1444.11.11\",\t-- the first playable day");
    line("\tEND_DATE = \"1821.1.2\",");
    line("\tSTART_YEAR_OFFSET = 0,");
    line("\tMAX_RANDOM_EVENTS = 12,");
    line("},");
    for (int section = 0; lines < world.scale.define_lines; ++section) {
        std::string name = upper_words(random, 1);
        std::string table = "N" + std::string(1, name[0]) + rk::core::to_ascii_lower(name.substr(1)) + std::to_string(section);
        line("");
        if (random.chance(0.5)) line("-- " + make_words(random, 4 + static_cast<int>(random.below(8))));
        line(table + " = {");
        // Sections from a handful of defines to a few hundred, as the game's are.
        const int count = 5 + static_cast<int>(random.below(random.chance(0.2) ? 260 : 60));
        for (int k = 0; k < count; ++k) {
            const std::string key = "\t" + upper_words(random, 2) + "_" + std::to_string(k);
            switch (random.below(10)) {
            case 0:
            case 1: line(key + " = " + std::to_string(random.below(2000)) + ",\t\t\t-- " + make_words(random, 3)); break;
            case 2: line(key + " = 0." + std::to_string(random.below(1000)) + ","); break;
            case 3: line(key + " = -" + std::to_string(random.below(90)) + ".25e-2,"); break;
            case 4: line(key + " = " + (random.chance(0.5) ? "true" : "false") + ","); break;
            case 5: line(key + " = \"" + std::to_string(1400 + random.below(400)) + ".1.1\",\t-- a date"); break;
            case 6: line(key + " = \"" + make_words(random, 1 + static_cast<int>(random.below(3))) + "\","); break;
            case 7: line("\t-- " + key.substr(1) + " is no longer read: " + make_words(random, 3)); break;
            case 8:
                line(key + " = {");
                line("\t\t0.5, 1.0, 1.5,");
                line("\t},");
                break;
            default: line(key + " = " + std::to_string(random.below(100)) + ","); break;
            }
        }
        line("},");
    }
    line("}");
    game.write("common/defines.lua", with_crlf(text));
}

}  // namespace gen_install
