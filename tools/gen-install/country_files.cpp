// The files that make a country: its tag line in common/country_tags, its
// common/countries file (colour and name lists) and its history file.
#include <string>

#include "world.hpp"

namespace gen_install {

namespace {

std::string quoted_names(Random& random, int count) {
    std::string t;
    for (int i = 0; i < count; ++i) t += "\t\"" + make_name(random) + "\"\n";
    return t;
}

// Regnal names with a number and a weight; one in three pools opens with an
// accented name, which the Windows-1252 files store as one byte a letter.
std::string monarch_names(Random& random, int count) {
    std::string t;
    if (random.chance(0.33))
        t += "\t\"" + accented_name(random) + " #1\" = " + std::to_string(5 + random.below(20)) + "\n";
    for (int i = 0; i < count; ++i) {
        // Women's names carry a negative weight, as the game writes them.
        const bool female = random.chance(0.15);
        t += "\t\"" + make_name(random) + " #" + std::to_string(random.below(4)) + "\" = " +
             (female ? "-" : "") + std::to_string(female ? 1 + random.below(10) : random.below(40)) + "\n";
    }
    return t;
}

}  // namespace

std::string country_file_text(const World& world, const Country& c, Random& random) {
    std::string t = "# " + c.name + "\n";
    t += "graphical_culture = " + std::string(random.chance(0.5) ? "westerngfx" : "easterngfx") + "\n\n";
    t += "color = { " + std::to_string(c.color.r) + " " + std::to_string(c.color.g) + " " +
         std::to_string(c.color.b) + " }\n\n";
    t += "revolutionary_colors = { " + std::to_string(random.below(16)) + " " + std::to_string(random.below(16)) +
         " " + std::to_string(random.below(16)) + " }\n\n";
    t += "historical_idea_groups = {\n\teconomic_ideas\n\toffensive_ideas\n\ttrade_ideas\n}\n\n";
    t += "historical_units = {\n\twestern_medieval_infantry\n\twestern_medieval_knights\n}\n\n";
    t += "monarch_names = {\n" + monarch_names(random, 10 + static_cast<int>(random.below(50))) + "}\n\n";
    t += "leader_names = {\n" + quoted_names(random, 5 + static_cast<int>(random.below(40))) + "}\n\n";
    if (random.chance(0.1)) t += "# " + make_words(random, 4) + "\n";
    t += "ship_names = {\n" + quoted_names(random, 5 + static_cast<int>(random.below(40))) + "}\n\n";
    t += "army_names = {\n\t\"Army of $PROVINCE$\"\n}\n\n";
    t += "fleet_names = {\n\t\"Fleet of $PROVINCE$\"\n}\n";
    return t;
}

void write_countries(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x434F554Eull};
    std::string tags = "# Country tags and the file of each country\n";
    std::string again = "# Tags declared a second time, as merged mods leave them\n";
    for (std::size_t i = 0; i < world.countries.size(); ++i) {
        const Country& c = world.countries[i];
        tags += c.tag + " = \"countries/" + c.name + ".txt\"\n";
        if (i % 60 == 17) again += c.tag + " = countries/" + c.name + ".txt\n";
        const std::string text = country_file_text(world, c, random);
        // One file in ten saved in Windows-1252, one in seven with CRLF.
        const std::string bytes = i % 10 == 3 ? to_windows_1252(text) : text;
        game.write("common/countries/" + c.name + ".txt", i % 7 == 5 ? with_crlf(bytes) : bytes);
        std::string history = country_history_text(world, c, random);
        history += two_holder_blocks(world, i, history);
        game.write("history/countries/" + country_history_file_name(c), i % 8 == 2 ? with_crlf(history) : history);
    }
    game.write("common/country_tags/00_countries.txt", tags);
    game.write("common/country_tags/01_again.txt", again);
}

}  // namespace gen_install
