// common/technologies as large total conversions have it: an adm, a dip and
// a mil table of about 200 levels each, with years, modifiers, unlocks and
// the enable lines that bring in the generated units (ships at dip levels,
// land units at mil levels, a few units at no level and a few twice), the
// level names and descriptions in localisation, and a second dip file in the
// mod.
#include <string>
#include <vector>

#include "planted_faults.hpp"
#include "script_content.hpp"
#include "gamefiles/src/localisation.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

struct PowerSpec {
    const char* kind;
    const char* power;
    const char* file;
    int levels;
    std::vector<const char*> modifiers;
    std::vector<const char*> unlocks;
};

const std::vector<PowerSpec>& power_specs() {
    static const std::vector<PowerSpec> specs = {
        {"adm", "ADM", "adm.txt", 200,
         {"governing_capacity", "production_efficiency", "adm_tech_cost_modifier", "development_cost",
          "global_tax_modifier", "administrative_efficiency", "max_absolutism", "yearly_corruption"},
         {"may_establish_frontier", "allowed_idea_groups", "may_build_supply_depot", "can_fabricate_for_vassals"}},
        {"dip", "DIP", "dip.txt", 190,
         {"naval_maintenance_modifier", "trade_efficiency", "global_ship_cost", "naval_forcelimit",
          "range", "colonists", "global_trade_power", "ship_durability"},
         {"may_explore", "may_force_march", "can_chart_seas", "embargo_efficiency_unlocked"}},
        {"mil", "MIL", "mil.txt", 210,
         {"land_morale", "military_tactics", "infantry_fire", "cavalry_shock", "artillery_fire",
          "land_forcelimit", "discipline", "combat_width"},
         {"may_recruit_female_generals", "can_recruit_banners", "allow_hired_mercenaries", "may_build_fort_level_2"}},
    };
    return specs;
}

std::string modifier_value(Random& random) {
    switch (random.below(5)) {
        case 0: return std::to_string(1 + random.below(3));
        case 1: return "0." + std::to_string(random.below(10)) + std::to_string(1 + random.below(9));
        case 2: return "-0." + std::to_string(5 * (1 + random.below(4)));
        case 3: return "+" + std::to_string(1 + random.below(2));
        default: return "0.0" + std::to_string(5 + random.below(5));
    }
}

// The units a table enables, spread over its levels in order: level i gets
// the units from i * count / levels on. One in forty is left out and one in
// sixty is enabled a second time a few levels later.
bool is_left_out(std::size_t n) { return n % 40 == 17; }

std::vector<std::vector<std::string>> enables_by_level(const std::vector<std::string>& units, int levels) {
    std::vector<std::vector<std::string>> by_level(static_cast<std::size_t>(levels));
    for (std::size_t n = 0; n < units.size(); ++n) {
        if (is_left_out(n)) continue;
        const std::size_t level = n * static_cast<std::size_t>(levels) / units.size();
        by_level[level].push_back(units[n]);
        if (n % 60 == 31 && level + 5 < by_level.size()) by_level[level + 5].push_back(units[n]);
    }
    return by_level;
}

std::string level_text(const PowerSpec& spec, int index, const std::vector<std::string>& enables, Random& random) {
    std::string t = "technology = {\n";
    if (index % 25 == 0) t += "\t# Era " + std::to_string(index / 25 + 1) + "\n";
    // A level now and then without a year, as the first levels of some
    // tables have.
    if (index % 37 != 5) t += "\tyear = " + std::to_string(1300 + index * 3 + static_cast<int>(random.below(3))) + "\n";
    const int modifiers = 1 + static_cast<int>(random.below(4));
    for (int m = 0; m < modifiers; ++m) {
        t += std::string("\t") + spec.modifiers[random.below(static_cast<std::uint32_t>(spec.modifiers.size()))] +
             " = " + modifier_value(random) + "\n";
    }
    if (random.chance(0.25)) {
        t += std::string("\t") + spec.unlocks[random.below(static_cast<std::uint32_t>(spec.unlocks.size()))] +
             " = yes\n";
    }
    if (random.chance(0.1)) t += "\texpects_institution = {\n\t\tfeudalism = 0.5\n\t}\n";
    for (const std::string& unit : enables) t += "\tenable = " + unit + "\n";
    return t + "}\n\n";
}

}  // namespace

void write_technologies(const World& world, const OutputTree& game, const OutputTree& mod, PlantedFaults& faults) {
    Random random{world.seed ^ 0x54454348ull};
    const std::vector<std::string> land = land_unit_names(world);
    const std::vector<std::string> naval = naval_unit_names(world);
    const std::vector<std::string> none;
    LocFile loc;
    for (const PowerSpec& spec : power_specs()) {
        const std::string kind = spec.kind;
        const std::vector<std::string>& units = kind == "mil" ? land : kind == "dip" ? naval : none;
        std::vector<std::vector<std::string>> enables = enables_by_level(units, spec.levels);
        for (std::size_t n = 0; n < units.size(); ++n) {
            if (!is_left_out(n)) continue;
            faults.add("both", "units", "warning",
                       "Unit \"" + rk::gamefiles::humanize_key(units[n]) + "\" (" + units[n] + ") is not enabled by any tech level");
        }
        if (kind == "mil")
            for (const std::string& unit : planted_unit_names()) enables[0].push_back(unit);
        std::string t = "# " + kind + " technology\n# Levels from the pre-period to the end of the game\n\n";
        t += std::string("monarch_power = ") + spec.power + "\n\n";
        loc.comment("common/technologies/" + std::string(spec.file));
        for (int i = 0; i < spec.levels; ++i) {
            t += level_text(spec, i, enables[static_cast<std::size_t>(i)], random);
            const std::string prefix = kind + "_tech_cs_" + std::to_string(i);
            if (i % 11 != 7) loc.add(prefix + "_name", make_name(random));
            if (i % 3 == 0) loc.add(prefix + "_desc", make_words(random, 10));
        }
        game.write("common/technologies/" + std::string(spec.file), kind == "mil" ? with_crlf(t) : t);
    }
    for (const char* key : {"GOVERNING_CAPACITY", "LAND_MORALE", "TRADE_EFFICIENCY", "DISCIPLINE"}) {
        loc.add(std::string("MODIFIER_") + key, make_name(random));
    }
    loc.add("ADM", "Administrative");
    loc.add("DIP", "Diplomatic");
    loc.add("MIL", "Military");
    game.write("localisation/technology_l_english.yml", loc.text);

    // The mod's own dip file: its levels join the base table after the
    // base file's, counted from 0 again.
    const PowerSpec& dip = power_specs()[1];
    std::string t = "# Naval doctrines added by the mod\nmonarch_power = DIP\n\n";
    for (int i = 0; i < 20; ++i) t += level_text(dip, i, none, random);
    mod.write("common/technologies/zz_mod_naval_doctrines.txt", t);
}

}  // namespace gen_install
