// common/units: one small file per unit type of every technology group, as
// the game keeps them, land units first and then the ships; some saved with
// an upper-case ".TXT". Two infantry units of a late patch arrive at the
// first mil level: a levy as strong as any generated infantry can be, and a
// guard seven pips above it; a third unit no level enables.
#include <string>

#include "planted_faults.hpp"
#include "gamefiles/src/localisation.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

const char* const kUnitKinds[] = {"infantry", "cavalry", "artillery"};
const char* const kEras[] = {"medieval", "early", "renaissance", "tercio", "line", "drill", "mass", "columns"};
const char* const kShipKinds[] = {"heavy_ship", "light_ship", "galley", "transport"};
const char* const kShipEras[] = {"carrack", "caravel", "galleon", "frigate", "man_of_war", "ironclad"};

// A file name ending of its own per unit, so that a few are ".TXT".
std::string unit_file(const std::string& name, std::size_t n) {
    return "common/units/" + name + (n % 9 == 4 ? ".TXT" : ".txt");
}

}  // namespace

std::vector<std::string> land_unit_names(const World& world) {
    // The two the generated country files list as historical units come first.
    std::vector<std::string> names = {"western_medieval_infantry", "western_medieval_knights"};
    for (std::size_t i = 0; static_cast<int>(names.size()) < world.scale.unit_files; ++i) {
        const std::string& group = world.technology_groups[i % world.technology_groups.size()];
        const std::string stem = group.substr(0, group.size() - 5);  // without "_tech"
        names.push_back(stem + "_" + kEras[(i / world.technology_groups.size()) % 8] + "_" +
                        kUnitKinds[i % 3] + (i >= 8 * world.technology_groups.size() ? "_" + std::to_string(i) : ""));
    }
    return names;
}

std::vector<std::string> naval_unit_names(const World& world) {
    std::vector<std::string> names;
    const std::size_t groups = world.technology_groups.size();
    for (std::size_t i = 0; static_cast<int>(names.size()) < world.scale.unit_files; ++i) {
        const std::string& group = world.technology_groups[i % groups];
        const std::string stem = group.substr(0, group.size() - 5);
        names.push_back(stem + "_" + kShipEras[(i / groups) % 6] + "_" + kShipKinds[i % 4] +
                        (i >= 6 * groups ? "_" + std::to_string(i) : ""));
    }
    return names;
}

std::vector<std::string> planted_unit_names() { return {"drilled_levy_infantry", "elite_guard_infantry"}; }

void write_units(const World& world, const OutputTree& game, PlantedFaults& faults) {
    Random random{world.seed ^ 0x554E4954ull};
    const std::vector<std::string> names = land_unit_names(world);
    for (std::size_t n = 0; n < names.size(); ++n) {
        const std::string kind = names[n].find("knights") != std::string::npos ? "cavalry" : kUnitKinds[n % 3];
        std::string t = "# " + names[n] + "\n";
        t += "type = " + kind + "\nunit_type = " + random.pick(world.technology_groups) + "\n";
        if (kind != "artillery") t += "maneuver = " + std::to_string(1 + random.below(2)) + "\n";
        for (const char* value : {"offensive_morale", "defensive_morale", "offensive_fire", "defensive_fire",
                                  "offensive_shock", "defensive_shock"})
            t += std::string(value) + " = " + std::to_string(random.below(6)) + "\n";
        const std::string text = n % 5 == 1 ? with_crlf(t) : t;
        game.write(unit_file(names[n], n), text);
    }
    // The generated infantry tops out at 2 + 6 x 5 = 32 pips, which the levy
    // has: the guard's ceiling is 32 whatever else arrives beside it.
    const std::vector<std::string> planted = planted_unit_names();
    game.write(unit_file(planted[0], 0),
               "type = infantry\nmaneuver = 2\noffensive_morale = 5\ndefensive_morale = 5\noffensive_fire = 5\n"
               "defensive_fire = 5\noffensive_shock = 5\ndefensive_shock = 5\n");
    game.write(unit_file(planted[1], 0),
               "# Overtuned in the last patch\ntype = infantry\nmaneuver = 3\noffensive_morale = 6\ndefensive_morale = 6\n"
               "offensive_fire = 6\ndefensive_fire = 6\noffensive_shock = 6\ndefensive_shock = 6\n");
    faults.add("both", "units", "warning",
               "Unit \"" + rk::gamefiles::humanize_key(planted[1]) +
                   "\" has 39 total pips \u2014 far above the same-era infantry ceiling of 32 (tolerance 6)");
    // A unit a modder wrote and never gave to a technology.
    game.write("common/units/experimental_rocket_artillery.txt",
               "type = artillery\noffensive_fire = 3\ndefensive_fire = 1\n");
    faults.add("both", "units", "warning",
               "Unit \"Experimental Rocket Artillery\" (experimental_rocket_artillery) is not enabled by any tech level");
    // A note the game does not read, as modders leave them.
    game.write("common/units/readme.md", "Unit types, one file each.\n");
}

void write_naval_units(const World& world, const OutputTree& game) {
    // A generator of its own, so that the land units keep their bytes.
    Random random{world.seed ^ 0x53484950ull};
    const std::vector<std::string> names = naval_unit_names(world);
    for (std::size_t n = 0; n < names.size(); ++n) {
        const std::size_t kind = n % 4;
        const int tier = 1 + static_cast<int>((n / world.technology_groups.size()) % 6);
        std::string t = random.chance(0.3) ? "# " + names[n] + ", tier " + std::to_string(tier) + "\n\n" : "";
        t += std::string("type = ") + kShipKinds[kind] + "\n";
        // Transports go without cannons and many ships without trade power,
        // as the game's own files leave stats out.
        const int hull[] = {40, 12, 10, 10};
        t += "hull_size = " + std::to_string(hull[kind] + tier * 4 + static_cast<int>(random.below(6))) + "\n";
        if (kind != 3) t += "base_cannons = " + std::to_string(hull[kind] + tier * 3 + static_cast<int>(random.below(10))) + "\n";
        t += "blockade = " + std::to_string(kind == 1 ? 2 + tier / 2 : 1) + "\n";
        t += "sail_speed = " + std::to_string(kind == 2 ? 4 : 6 + tier / 3) + "\n";
        t += "sailors = " + std::to_string(kind == 0 ? 300 + tier * 50 : 80 + tier * 20) + "\n";
        if (kind == 1 && random.chance(0.6)) t += "trade_power = " + std::to_string(1 + tier / 3) + "." + std::to_string(random.below(10)) + "\n";
        t += "sprite_level = " + std::to_string(1 + tier / 2) + "\n";
        if (random.chance(0.05)) t += "# retired in a later patch\n";
        const std::string text = n % 7 == 3 ? with_crlf(t) : t;
        game.write(unit_file(names[n], n + 1), text);
    }
}

}  // namespace gen_install
