// common/custom_country_colors and common/dynasty_colors: the colour pools,
// most colours with a comment behind them, one colour of each pool written
// over two lines as hand-edited files have them, the dynasty pool split in
// two files, one with CRLF line ends.
#include <string>

#include "world.hpp"

namespace gen_install {

namespace {

std::string rgb_text(Random& random) {
    return std::to_string(random.below(256)) + " " + std::to_string(random.below(256)) + " " +
           std::to_string(random.below(256));
}

// `count` colours of the key, one a line, a comment behind most; the colour
// at `split_at` (when below count) spread over two lines.
std::string color_lines(Random& random, const std::string& key, int count, int split_at) {
    std::string t;
    for (int i = 0; i < count; ++i) {
        if (i == split_at) {
            t += key + " = {\n\t" + rgb_text(random) + "\n}\n";
            continue;
        }
        t += key + " = { " + rgb_text(random) + " }";
        if (random.chance(0.7)) t += " # " + make_words(random, 1 + static_cast<int>(random.below(3)));
        t += "\n";
    }
    return t;
}

}  // namespace

void write_color_pools(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x434F4C50ull};
    std::string custom = "# Colours offered to nations made in the designer\n\nflag_symbols = 110\n\n";
    custom += color_lines(random, "color", 90, 57) + "\n# Colours of custom flags\n";
    custom += color_lines(random, "flag_color", 40, 40);
    custom += "\nrestricted = { color = { 0 0 0 } }\n";
    game.write("common/custom_country_colors/00_custom_country_colors.txt", custom);

    game.write("common/dynasty_colors/00_dynasty_colors.txt",
               with_crlf("# Dynasty colours\n" + color_lines(random, "color", 300, 300)));
    game.write("common/dynasty_colors/01_more_dynasty_colors.txt", color_lines(random, "color", 120, 3));
}

}  // namespace gen_install
