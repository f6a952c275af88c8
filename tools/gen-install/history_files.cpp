// history/provinces and history/countries: one file per land province and per
// country, with plain statements and dated blocks as the game writes them.
#include <string>

#include "world.hpp"

namespace gen_install {

std::string province_history_file_name(const Province& province) {
    return std::to_string(province.id) + " - " + province.name + ".txt";
}

std::string province_history_text(const World& world, const Province& p, Random& random) {
    std::string t = "# " + std::to_string(p.id) + " - " + p.name + "\n";
    const Country* owner = p.owner >= 0 ? &world.countries[p.owner] : nullptr;
    if (owner) {
        t += "owner = " + owner->tag + "\ncontroller = " + owner->tag + "\nadd_core = " + owner->tag + "\n";
    }
    t += "culture = " + p.culture + "\nreligion = " + p.religion + "\n";
    t += "capital = \"" + p.name + "\"\n";
    t += "trade_goods = " + p.trade_goods + "\n";
    t += "hre = " + std::string(random.chance(0.2) ? "yes" : "no") + "\n";
    t += "base_tax = " + std::to_string(1 + random.below(8)) + "\n";
    t += "base_production = " + std::to_string(1 + random.below(8)) + "\n";
    t += "base_manpower = " + std::to_string(1 + random.below(6)) + "\n";
    if (owner) t += "is_city = yes\n";
    for (int i = 0; i < 3; ++i) t += "discovered_by = " + random.pick(world.technology_groups) + "\n";
    t += "\n";

    int year = 1450 + static_cast<int>(random.below(40));
    // Most histories are short; one in twenty is long, as a capital's is.
    const bool long_history = random.chance(0.05);
    const int blocks = long_history ? 20 + static_cast<int>(random.below(30)) : 2 + static_cast<int>(random.below(7));
    const std::uint32_t max_step = long_history ? 12 : 60;
    for (int b = 0; b < blocks; ++b) {
        year += 1 + static_cast<int>(random.below(max_step));
        // Now and then a block written after later ones, out of date order.
        const int block_year = random.chance(0.08) ? year - 30 - static_cast<int>(random.below(60)) : year;
        if (random.chance(0.1)) t += "# " + make_words(random, 3 + static_cast<int>(random.below(5))) + "\n";
        t += date_text(block_year, 1 + static_cast<int>(random.below(12)), 1 + static_cast<int>(random.below(28))) + " = {\n";
        switch (random.below(6)) {
        case 0: {
            const std::string& tag = random.pick(world.countries).tag;
            t += "\towner = " + tag + "\n\tcontroller = " + tag + "\n\tadd_core = " + tag + "\n";
            break;
        }
        case 1: t += "\treligion = " + random.pick(world.religions) + "\n"; break;
        case 2: t += "\tculture = " + random.pick(world.cultures) + "\n"; break;
        case 3:
            t += "\tbase_tax = " + std::to_string(1 + random.below(10)) + "\n\tadd_building = marketplace\n";
            break;
        case 4:
            t += "\tadd_base_tax = 1\n\tadd_base_production = " + std::to_string(1 + random.below(2)) +
                 "\n\ttrade_goods = " + random.pick(world.trade_goods) + "\n";
            break;
        default:
            t += "\trevolt = { type = pretender_rebels size = " + std::to_string(1 + random.below(3)) +
                 " }\n\tcontroller = REB\n";
            break;
        }
        t += "}\n";
    }
    return t;
}

std::string country_history_file_name(const Country& country) { return country.tag + " - " + country.name + ".txt"; }

std::string country_history_text(const World& world, const Country& c, Random& random) {
    std::string t;
    t += "government = " + c.government + "\n";
    t += "add_government_reform = " + c.government + "_reform\n";
    t += "government_rank = " + std::to_string(1 + random.below(3)) + "\n";
    t += "technology_group = " + c.technology_group + "\n";
    t += "religion = " + c.religion + "\n";
    t += "primary_culture = " + c.culture + "\n";
    t += "capital = " + std::to_string(c.capital) + "\n\n";
    int year = 1400 + static_cast<int>(random.below(40));
    const int rulers = 1 + static_cast<int>(random.below(4));
    for (int r = 0; r < rulers; ++r) {
        year += 5 + static_cast<int>(random.below(35));
        t += date_text(year, 1 + static_cast<int>(random.below(12)), 1 + static_cast<int>(random.below(28))) + " = {\n";
        t += "\tmonarch = {\n\t\tname = \"" + make_name(random) + "\"\n\t\tdynasty = \"" + make_name(random) +
             "\"\n\t\tbirth_date = " + date_text(year - 20 - static_cast<int>(random.below(30)), 1, 1) + "\n";
        t += "\t\tadm = " + std::to_string(random.below(7)) + "\n\t\tdip = " + std::to_string(random.below(7)) +
             "\n\t\tmil = " + std::to_string(random.below(7)) + "\n\t}\n";
        if (random.chance(0.5)) t += "\their = {\n\t\tname = \"" + make_name(random) + "\"\n\t\tclaim = 95\n\t}\n";
        t += "}\n";
    }
    return t;
}

void write_province_history(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x50524F56ull};
    for (const Province& p : world.provinces) {
        if (p.sea) continue;
        const std::string text = province_history_text(world, p, random);
        // Some files saved on Windows.
        game.write("history/provinces/" + province_history_file_name(p), p.id % 9 == 4 ? with_crlf(text) : text);
        // A few ids with a second file, named without the blanks; it sorts
        // after the first, so the readers take it.
        if (p.id % 400 == 123)
            game.write("history/provinces/" + std::to_string(p.id) + "-" + p.name + ".txt",
                       "# a second file for this id\n" + province_history_text(world, p, random));
    }
}

}  // namespace gen_install
