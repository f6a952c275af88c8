// common/units: one small file per unit type of every technology group, as
// the game keeps them; some saved with an upper-case ".TXT".
#include <string>

#include "world.hpp"

namespace gen_install {

namespace {

const char* const kUnitKinds[] = {"infantry", "cavalry", "artillery"};
const char* const kEras[] = {"medieval", "early", "renaissance", "tercio", "line", "drill", "mass", "columns"};

}  // namespace

void write_units(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x554E4954ull};
    // The two the generated country files list as historical units come first.
    std::vector<std::string> names = {"western_medieval_infantry", "western_medieval_knights"};
    for (std::size_t i = 0; static_cast<int>(names.size()) < world.scale.unit_files; ++i) {
        const std::string& group = world.technology_groups[i % world.technology_groups.size()];
        const std::string stem = group.substr(0, group.size() - 5);  // without "_tech"
        names.push_back(stem + "_" + kEras[(i / world.technology_groups.size()) % 8] + "_" +
                        kUnitKinds[i % 3] + (i >= 8 * world.technology_groups.size() ? "_" + std::to_string(i) : ""));
    }
    for (std::size_t n = 0; n < names.size(); ++n) {
        const std::string kind = names[n].find("knights") != std::string::npos ? "cavalry" : kUnitKinds[n % 3];
        std::string t = "# " + names[n] + "\n";
        t += "type = " + kind + "\nunit_type = " + random.pick(world.technology_groups) + "\n";
        if (kind != "artillery") t += "maneuver = " + std::to_string(1 + random.below(2)) + "\n";
        for (const char* value : {"offensive_morale", "defensive_morale", "offensive_fire", "defensive_fire",
                                  "offensive_shock", "defensive_shock"})
            t += std::string(value) + " = " + std::to_string(random.below(6)) + "\n";
        const std::string text = n % 5 == 1 ? with_crlf(t) : t;
        game.write("common/units/" + names[n] + (n % 9 == 4 ? ".TXT" : ".txt"), text);
    }
    // A note the game does not read, as modders leave them.
    game.write("common/units/readme.md", "Unit types, one file each.\n");
}

}  // namespace gen_install
