// The files that make a country: its tag line in common/country_tags, its
// common/countries file (colour and name lists) and its history file.
#include <string>

#include "world.hpp"

namespace gen_install {

namespace {

std::string name_list(Random& random, int count, bool weighted) {
    std::string t;
    for (int i = 0; i < count; ++i) {
        t += "\t\"" + make_name(random);
        if (weighted) t += " #" + std::to_string(random.below(4)) + "\" = " + std::to_string(random.below(40)) + "\n";
        else t += "\"\n";
    }
    return t;
}

}  // namespace

std::string country_file_text(const World& world, const Country& c, Random& random) {
    std::string t;
    t += "graphical_culture = " + std::string(random.chance(0.5) ? "westerngfx" : "easterngfx") + "\n\n";
    t += "color = { " + std::to_string(c.color.r) + " " + std::to_string(c.color.g) + " " +
         std::to_string(c.color.b) + " }\n\n";
    t += "revolutionary_colors = { " + std::to_string(random.below(16)) + " " + std::to_string(random.below(16)) +
         " " + std::to_string(random.below(16)) + " }\n\n";
    t += "historical_idea_groups = {\n\teconomic_ideas\n\toffensive_ideas\n\ttrade_ideas\n}\n\n";
    t += "historical_units = {\n\twestern_medieval_infantry\n\twestern_medieval_knights\n}\n\n";
    t += "monarch_names = {\n" + name_list(random, 20 + static_cast<int>(random.below(20)), true) + "}\n\n";
    t += "leader_names = {\n" + name_list(random, 15, false) + "}\n\n";
    t += "ship_names = {\n" + name_list(random, 15, false) + "}\n\n";
    t += "army_names = {\n\t\"Army of $PROVINCE$\"\n}\n\n";
    t += "fleet_names = {\n\t\"Fleet of $PROVINCE$\"\n}\n";
    return t;
}

void write_countries(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x434F554Eull};
    std::string tags = "# Country tags and the file of each country\n";
    for (const Country& c : world.countries) {
        tags += c.tag + " = \"countries/" + c.name + ".txt\"\n";
        game.write("common/countries/" + c.name + ".txt", country_file_text(world, c, random));
        game.write("history/countries/" + country_history_file_name(c), country_history_text(world, c, random));
    }
    game.write("common/country_tags/00_countries.txt", tags);
}

}  // namespace gen_install
