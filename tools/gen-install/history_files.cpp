// history/provinces and history/countries: one file per land province and per
// country, with plain statements and dated blocks as the game writes them.
#include <algorithm>
#include <string>

#include "core/src/ascii_case.hpp"
#include "planted_faults.hpp"
#include "world.hpp"

namespace gen_install {

std::string province_history_file_name(const Province& province) {
    return std::to_string(province.id) + " - " + province.name + ".txt";
}

namespace {

// A province's centre of trade and its trade modifiers: at the start and in
// dated blocks, added and, now and then, removed again. From a generator of
// the province's own, so that every other draw stays where it was.

HistoryLines trade_history(const World& world, const Province& p) {
    Random random{(world.seed ^ 0x434F5452ull) + p.id * 0x9E3779B97F4A7C15ull};
    // A block of the statements at a day of the years from from_year on.
    auto dated = [&random](int from_year, int years, const std::string& statements) {
        const int year = from_year + static_cast<int>(random.below(static_cast<std::uint32_t>(years)));
        return date_text(year, 1 + static_cast<int>(random.below(12)), 1 + static_cast<int>(random.below(28))) +
               " = {\n" + statements + "}\n";
    };
    auto removal = [](const std::string& name) {
        return "\tremove_province_modifier = {\n\t\tname = " + name + "\n\t}\n";
    };
    const std::vector<std::string>& modifiers = trade_history_modifier_keys();
    HistoryLines h;
    if (p.id % 17 == 3) {
        const int level = 1 + static_cast<int>(random.skewed_below(3));
        h.undated += "center_of_trade = " + std::to_string(level) + "\n";
        if (level < 3 && random.chance(0.4))
            h.dated += dated(1500, 150, "\tcenter_of_trade = " + std::to_string(level + 1) + "\n");
    } else if (p.id % 29 == 11) {
        // A market town that grows into a centre of trade.
        h.dated += dated(1460, 200, "\tcenter_of_trade = 1\n");
    }
    if (p.id % 19 == 6) {
        const std::string& name = random.pick(modifiers);
        h.undated += "add_permanent_province_modifier = {\n\tname = " + name + "\n\tduration = -1\n}\n";
        // Now and then lost again, as a silted harbour loses its staple rights.
        if (random.chance(0.25)) h.dated += dated(1500, 200, removal(name));
    }
    if (p.id % 23 == 7) {
        const std::string& name = random.pick(modifiers);
        const int year = 1450 + static_cast<int>(random.below(100));
        h.dated += dated(year, 1, "\tadd_province_modifier = {\n\t\tname = \"" + name + "\"\n\t\tduration = 3650\n\t}\n");
        if (random.chance(0.5)) h.dated += dated(year + 10, 40, removal(name));
    }
    return h;
}

// The natives of a province whose trade good is still unknown: their size at
// the start, and now and then dated changes, some before the default start,
// some after it, one block written out of date order. From a generator of
// the province's own, so that every other draw stays where it was.
HistoryLines native_history(const World& world, const Province& p) {
    HistoryLines h;
    if (p.trade_goods != "unknown") return h;
    Random random{(world.seed ^ 0x4E415456ull) + p.id * 0x9E3779B97F4A7C15ull};
    auto size = [&random] {
        // Mostly whole numbers; now and then a fraction as hand-edited files have.
        const int n = 1 + static_cast<int>(random.skewed_below(60));
        return random.chance(0.1) ? std::to_string(n) + ".5" : std::to_string(n);
    };
    if (!random.chance(0.08)) h.undated += "native_size = " + size() + "\n";
    h.undated += "native_ferocity = " + std::to_string(random.below(10)) + "\n";
    h.undated += "native_hostileness = " + std::to_string(random.below(10)) + "\n";
    const int blocks = static_cast<int>(random.skewed_below(4));
    int year = 1380 + static_cast<int>(random.below(60));
    for (int b = 0; b < blocks; ++b) {
        year += 5 + static_cast<int>(random.below(90));
        const int block_year = random.chance(0.15) ? year - 60 : year;
        h.dated += date_text(block_year, 1 + static_cast<int>(random.below(12)), 1 + static_cast<int>(random.below(28))) +
                   " = {\n\tnative_size = " + size() + "\n}\n";
    }
    return h;
}

}  // namespace

int start_occupier(const World& world, const Province& p) {
    if (p.owner < 0 || p.id % 29 == 3 || p.id % 13 != 5) return -1;
    return static_cast<int>(static_cast<std::size_t>(p.owner + 1) % world.countries.size());
}

std::uint32_t pirate_province(const World& world) {
    for (const Country& c : world.countries) {
        if (c.tag == kPirates) return 0;
    }
    for (const Province& p : world.provinces) {
        if (p.owner < 0 || p.id % 29 == 3 || start_occupier(world, p) >= 0) continue;
        if (mod_renames_country(world, static_cast<std::size_t>(p.owner))) continue;
        const HistoryLines revolts = revolt_history(world, p);
        if (revolts.undated.empty() && revolts.dated.empty()) return p.id;
    }
    return 0;
}

std::string province_history_text(const World& world, const Province& p, Random& random) {
    std::string t = "# " + std::to_string(p.id) + " - " + p.name + "\n";
    const Country* owner = p.owner >= 0 ? &world.countries[p.owner] : nullptr;
    if (owner) {
        t += "owner = " + owner->tag + "\ncontroller = " + owner->tag + "\nadd_core = " + owner->tag + "\n";
    }
    // Cores and tribal owners naming other countries, chosen by the id so
    // that the random draws stay as they were: what a country's deletion
    // lists but leaves in place.
    const std::size_t country_count = world.countries.size();
    if (owner && country_count > 1 && p.id % 7 == 2)
        t += "add_core = " + world.countries[static_cast<std::size_t>(p.owner + 3) % country_count].tag + "\n";
    if (!owner && country_count > 0 && p.id % 4 == 1)
        t += "tribal_owner = " + world.countries[p.id % country_count].tag + "\n";
    t += "culture = " + p.culture + "\nreligion = " + p.religion + "\n";
    t += "capital = \"" + p.name + "\"\n";
    t += "trade_goods = " + p.trade_goods + "\n";
    t += "hre = " + std::string(random.chance(0.2) ? "yes" : "no") + "\n";
    t += "base_tax = " + std::to_string(1 + random.below(8)) + "\n";
    t += "base_production = " + std::to_string(1 + random.below(8)) + "\n";
    t += "base_manpower = " + std::to_string(1 + random.below(6)) + "\n";
    if (owner) t += "is_city = yes\n";
    for (int i = 0; i < 3; ++i) t += "discovered_by = " + random.pick(world.technology_groups) + "\n";
    const HistoryLines trade = trade_history(world, p);
    const HistoryLines natives = native_history(world, p);
    const HistoryLines revolts = revolt_history(world, p);
    t += trade.undated + natives.undated + revolts.undated + "\n";
    // Held by someone else at the default start (1444.11.11): rebels in some
    // provinces, a neighbour at war in others (the wars are in history/wars),
    // and pirates in one, at war with nobody.
    if (owner && p.id % 29 == 3) {
        t += "1444.9.1 = {\n\trevolt = { type = pretender_rebels size = 2 }\n\tcontroller = REB\n}\n";
    } else if (const int enemy = start_occupier(world, p); enemy >= 0) {
        const int month = 1 + static_cast<int>(random.below(10));
        const int day = 1 + static_cast<int>(random.below(28));
        t += date_text(1444, month, day) + " = {\n\tcontroller = " + world.countries[static_cast<std::size_t>(enemy)].tag +
             "\n}\n";
    } else if (p.id == pirate_province(world)) {
        t += "1444.6.1 = {\n\tcontroller = " + std::string(kPirates) + "\n}\n";
    }

    int year = 1450 + static_cast<int>(random.below(40));
    // Most histories are short; one in twenty is long, as a capital's is.
    const bool long_history = random.chance(0.05);
    const int blocks = long_history ? 20 + static_cast<int>(random.below(30)) : 2 + static_cast<int>(random.below(7));
    const std::uint32_t max_step = long_history ? 12 : 60;
    for (int b = 0; b < blocks; ++b) {
        year += 1 + static_cast<int>(random.below(max_step));
        // Now and then a block written after later ones, out of date order.
        const int block_year = random.chance(0.08) ? year - 30 - static_cast<int>(random.below(60)) : year;
        // Owners and occupiers change only after the default start, so that
        // its occupations are those above.
        const bool before_start = block_year < 1445;
        if (random.chance(0.1)) t += "# " + make_words(random, 3 + static_cast<int>(random.below(5))) + "\n";
        t += date_text(block_year, 1 + static_cast<int>(random.below(12)), 1 + static_cast<int>(random.below(28))) + " = {\n";
        switch (random.below(7)) {
        case 0: {
            const std::string& tag = random.pick(world.countries).tag;
            if (before_start) t += "\treligion = " + random.pick(world.religions) + "\n";
            // Nobody takes over impassable land; an army may still pass.
            else if (is_impassable(p)) t += "\tcontroller = " + tag + "\n";
            else t += "\towner = " + tag + "\n\tcontroller = " + tag + "\n\tadd_core = " + tag + "\n";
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
        case 5: {
            // Occupied in a war, the owner unchanged.
            const std::string& tag = random.pick(world.countries).tag;
            t += before_start ? "\treligion = " + random.pick(world.religions) + "\n" : "\tcontroller = " + tag + "\n";
            break;
        }
        default:
            t += "\trevolt = { type = pretender_rebels size = " + std::to_string(1 + random.below(3)) +
                 " }\n\tcontroller = REB\n";
            break;
        }
        t += "}\n";
    }
    return t + trade.dated + natives.dated + revolts.dated;
}

std::string country_history_file_name(const Country& country) { return country.tag + " - " + country.name + ".txt"; }

namespace {

// A character block (monarch, queen or heir) as the game's history files
// write them; not every character has every field.
// The dynasty is drawn unless one is given.
std::string character_block(const World& world, const std::string& key, int year, Random& random,
                            const std::string* dynasty = nullptr) {
    std::string t = "\t" + key + " = {\n\t\tname = \"" + (random.chance(0.1) ? accented_name(random) : make_name(random)) +
                    "\"\n";
    if (key == "heir") t += "\t\tmonarch_name = \"" + make_name(random) + " I\"\n";
    t += "\t\tdynasty = \"" + (dynasty ? *dynasty : make_name(random)) + "\"\n";
    t += "\t\tbirth_date = " + date_text(year - 1 - static_cast<int>(random.below(40)), 1 + static_cast<int>(random.below(12)), 1) + "\n";
    if (key != "monarch" && random.chance(0.3))
        t += "\t\tdeath_date = " + date_text(year + 10 + static_cast<int>(random.below(40)), 1, 1) + "\n";
    if (key == "heir") t += "\t\tclaim = " + std::to_string(20 + random.below(81)) + "\n";
    if (key == "queen") t += "\t\tcountry_of_origin = " + random.pick(world.countries).tag + "\n";
    t += "\t\tadm = " + std::to_string(random.below(7)) + "\n\t\tdip = " + std::to_string(random.below(7)) +
         "\n\t\tmil = " + std::to_string(random.below(7)) + "\n";
    if (key != "monarch" || random.chance(0.2)) t += "\t\tfemale = " + std::string(key == "queen" ? "yes" : "no") + "\n";
    if (key == "monarch" && random.chance(0.05)) t += "\t\tregent = yes\n";
    if (random.chance(0.3)) t += "\t\tculture = " + random.pick(world.cultures) + "\n";
    if (random.chance(0.15))
        t += "\t\tleader = {\n\t\t\tname = \"" + make_name(random) + "\"\n\t\t\ttype = general\n\t\t\tfire = " +
             std::to_string(random.below(6)) + "\n\t\t\tshock = " + std::to_string(random.below(6)) +
             "\n\t\t\tmanuever = " + std::to_string(random.below(6)) + "\n\t\t\tsiege = " +
             std::to_string(random.below(3)) + "\n\t\t}\n";
    return t + "\t}\n";
}

}  // namespace

std::string country_history_text(const World& world, const Country& c, Random& random) {
    PrivilegeGrants grants(world, c);
    std::string t = "# " + c.tag + " - " + c.name + "\n\n";
    t += "government = " + c.government + "\n";
    t += "add_government_reform = " + c.government + "_reform\n";
    t += "government_rank = " + std::to_string(1 + random.below(3)) + "\n";
    t += "technology_group = " + c.technology_group + "\n";
    t += "religion = " + c.religion + "\n";
    t += "primary_culture = " + c.culture + "\n";
    // Accepted cultures mostly from the primary culture's own group, as the
    // game's countries have their neighbours'.
    const Group& kin = group_of(world.culture_groups, c.culture);
    const int accepted = static_cast<int>(random.below(3));
    for (int i = 0; i < accepted; ++i)
        t += "add_accepted_culture = " + (random.chance(0.7) ? random.pick(kin.members) : random.skewed_pick(world.cultures)) + "\n";
    t += "capital = " + std::to_string(c.capital) + "\n";
    if (random.chance(0.2)) t += "mercantilism = " + std::to_string(random.below(30)) + ".5\n";
    if (random.chance(0.05)) t += "elector = yes\n";
    for (int i = static_cast<int>(random.below(3)); i > 0; --i) t += "historical_rival = " + random.pick(world.countries).tag + "\n";
    for (int i = static_cast<int>(random.below(3)); i > 0; --i) t += "historical_friend = " + random.pick(world.countries).tag + "\n";
    t += grants.top() + "\n";

    // Most histories hold a few rulers; one in ten is long, as a great
    // power's is, with many more dated blocks between them.
    int year = 1380 + static_cast<int>(random.below(60));
    const bool long_history = random.chance(0.1);
    const int blocks = long_history ? 25 + static_cast<int>(random.below(40)) : 2 + static_cast<int>(random.below(8));
    for (int b = 0; b < blocks; ++b) {
        year += 1 + static_cast<int>(random.below(long_history ? 8 : 25));
        if (random.chance(0.1)) t += "# " + make_words(random, 3 + static_cast<int>(random.below(5))) + "\n";
        std::string date = date_text(year, 1 + static_cast<int>(random.below(12)), 1 + static_cast<int>(random.below(28)));
        t += date + " = {\n";
        const std::uint32_t kind = b == 0 ? 0 : random.below(8);
        if (kind <= 2) {
            // A new ruler: now and then the old personalities are cleared
            // first, and the consort and the heir come with him.
            if (b > 0 && random.chance(0.4)) t += "\tclear_scripted_personalities = yes\n";
            t += character_block(world, "monarch", year, random);
            if (!world.ruler_personalities.empty())
                t += "\tadd_ruler_personality = " + random.pick(world.ruler_personalities) + "\n";
            if (random.chance(0.4)) {
                t += character_block(world, "queen", year, random);
                if (!world.ruler_personalities.empty() && random.chance(0.5))
                    t += "\tadd_queen_personality = " + random.pick(world.ruler_personalities) + "\n";
            }
            if (random.chance(0.5)) {
                t += character_block(world, "heir", year, random);
                if (!world.ruler_personalities.empty() && random.chance(0.5))
                    t += "\tadd_heir_personality = " + random.pick(world.ruler_personalities) + "\n";
            }
        } else if (kind == 3) {
            t += "\tcapital = " + std::to_string(1 + random.below(static_cast<std::uint32_t>(world.provinces.size()))) + "\n";
        } else if (kind == 4) {
            t += "\tprimary_culture = " + random.pick(kin.members) + "\n";
            t += "\tremove_accepted_culture = " + random.pick(kin.members) + "\n";
        } else if (kind == 5) {
            t += "\tadd_accepted_culture = " + random.skewed_pick(world.cultures) + "\n";
        } else if (kind == 6) {
            t += "\tgovernment = " + random.pick(world.governments) + "\n\tadd_government_reform = " +
                 random.pick(world.governments) + "_reform\n";
            if (random.chance(0.5)) t += "\treligion = " + random.skewed_pick(world.religions) + "\n";
        } else {
            t += "\tunit_type = " + random.pick(world.technology_groups) + "\n\tnational_focus = " +
                 std::string(random.chance(0.5) ? "ADM" : "MIL") + "\n";
        }
        t += grants.in_block() + "}\n" + grants.after_block(date);
    }
    return t;
}

std::string two_holder_blocks(const World& world, std::size_t index, const std::string& history) {
    if (index % 12 != 7) return {};
    Random random{(world.seed ^ 0x484F4C44ull) + index * 0x9E3779B97F4A7C15ull};
    // Written in Latin-1, as the game's own files are, where the rest of the
    // file has no byte outside ASCII to say otherwise.
    const bool ascii = std::all_of(history.begin(), history.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const bool latin1 = ascii && (index / 12) % 3 == 0;
    static const char* const kParticles[] = {"", "", "de ", "von ", "af "};
    const std::string particle = kParticles[random.below(5)];
    const std::string dynasty = particle + (latin1 ? accented_name(random) + "sson" : make_name(random));
    const int year = random.between(1444, 1700);
    const std::string date = date_text(year, random.between(1, 12), random.between(1, 28));
    std::string t = "\n";
    switch (random.below(3)) {
    case 0: {
        // Joint rulers, the second now and then of the same house written
        // with its particle capitalised.
        std::string second = random.chance(0.5) ? dynasty : make_name(random);
        if (!particle.empty() && random.chance(0.5)) second = rk::core::ascii_upper(particle[0]) + dynasty.substr(1);
        t += date + " = {\n" + character_block(world, "monarch", year, random, &dynasty) +
             character_block(world, "monarch", year, random, &second) + "}\n";
        break;
    }
    case 1:
        // Two claimants to the succession.
        t += date + " = {\n" + character_block(world, "heir", year, random, &dynasty) +
             character_block(world, "heir", year, random, &dynasty) + "}\n";
        break;
    default:
        // A ruler and, in a second block of the same date, his heir.
        t += date + " = {\n" + character_block(world, "monarch", year, random, &dynasty) + "}\n" + date + " = {\n" +
             character_block(world, "heir", year, random, &dynasty) + "}\n";
        break;
    }
    return latin1 ? to_windows_1252(t) : t;
}

void write_province_history(const World& world, const OutputTree& game, PlantedFaults& faults) {
    Random random{world.seed ^ 0x50524F56ull};
    if (const std::uint32_t id = pirate_province(world)) {
        const Country& owner = world.countries[static_cast<std::size_t>(world.provinces[id - 1].owner)];
        faults.add("both", "wars", "warning",
                   "Province " + std::to_string(id) + " is occupied by " + kPirates + " but " + kPirates +
                       " is not at war with its owner " + country_label(owner) + " at 1444.11.11");
    }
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
