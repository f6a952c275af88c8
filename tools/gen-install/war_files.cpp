// history/wars: one war a file, with its name, its war goal, the dated blocks
// that add and remove attackers and defenders, and its battles; a few files
// hold only a name or only battles, as unfinished mod files do. The wars of
// the occupations at the default start, and a war file for each fault of
// a war that the wars check reports.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/src/ascii_case.hpp"
#include "planted_faults.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

const std::vector<std::string> kWarGoalTypes = {"take_claim", "take_core", "superiority", "take_capital",
                                                "defend_capital", "independence_war", "take_province"};
const std::vector<std::string> kCasusBelli = {"cb_conquest", "cb_claim", "cb_core", "cb_restore_personal_union",
                                              "cb_holy_war", "cb_independence_war", "cb_trade_war", "cb_insult"};

std::uint32_t land_province(const World& world, Random& random) {
    const auto land = static_cast<std::uint32_t>(world.provinces.size()) - static_cast<std::uint32_t>(world.scale.sea_provinces);
    return 1 + random.below(land);
}

std::string side_block(const std::string& key, const std::string& tag, Random& random) {
    std::string t = "\t\t" + key + " = {\n";
    if (random.chance(0.8)) t += "\t\t\tcommander = \"" + (random.chance(0.1) ? accented_name(random) : make_name(random)) + "\"\n";
    t += "\t\t\tinfantry = " + std::to_string(1000 * random.between(1, 40)) + "\n";
    t += "\t\t\tcavalry = " + std::to_string(500 * random.between(0, 20)) + "\n";
    if (random.chance(0.5)) t += "\t\t\tartillery = " + std::to_string(10 * random.between(0, 30)) + "\n";
    t += "\t\t\tlosses = " + std::to_string(random.between(1, 60)) + "\t# percent\n";
    t += "\t\t\tcountry = " + tag + "\n";
    return t + "\t\t}\n";
}

std::string battle_block(const World& world, const std::string& attacker, const std::string& defender,
                         Random& random) {
    std::string t = "\tbattle = {\n";
    t += "\t\tname = \"" + make_name(random) + "\"\n";
    t += "\t\tlocation = " + std::to_string(land_province(world, random)) + "\n";
    t += side_block("attacker", attacker, random);
    t += side_block("defender", defender, random);
    if (random.chance(0.6)) t += "\t\tresult = " + std::string(random.chance(0.5) ? "yes" : "no") + "\n";
    return t + "\t}\n";
}

// Days counted in months of 28 days, so that a war's blocks follow each
// other in date order.
constexpr int kDaysPerYear = 12 * 28;

std::string day_text(Random& random, int days) {
    const int in_year = days % kDaysPerYear;
    return any_date_text(random, days / kDaysPerYear, 1 + in_year / 28, 1 + in_year % 28);
}

std::vector<std::string> distinct_tags(const World& world, Random& random, std::size_t count) {
    std::vector<std::string> tags;
    while (tags.size() < count) {
        const std::string& tag = random.pick(world.countries).tag;
        bool seen = false;
        for (const std::string& t : tags) seen = seen || t == tag;
        if (!seen) tags.push_back(tag);
    }
    return tags;
}

struct WarText {
    std::string text;
    // The file holds a name and no participant, which the wars check reports.
    bool name_only = false;
};

WarText war_text(const World& world, const std::string& name, Random& random) {
    std::string t;
    if (random.chance(0.4)) t += "# " + make_words(random, 4 + static_cast<int>(random.below(6))) + "\n";
    const std::uint32_t shape = random.below(50);
    // Two in fifty hold only a name, one in fifty only battles.
    if (shape < 2) return {t + "name = \"" + name + "\"\n", true};
    int day = random.between(1300, 1780) * kDaysPerYear + random.between(0, kDaysPerYear - 1);
    const std::size_t sides = world.countries.size() >= 8 ? 8 : world.countries.size();
    const std::size_t attackers = 1 + random.below(static_cast<std::uint32_t>(sides / 2));
    const std::size_t defenders = 1 + random.below(static_cast<std::uint32_t>(sides - attackers));
    const std::vector<std::string> tags = distinct_tags(world, random, attackers + defenders);
    if (shape == 2) {
        for (int b = random.between(1, 3); b > 0; --b) {
            day += random.between(1, 2 * kDaysPerYear);
            t += "\n" + day_text(random, day) + " = {\n" + battle_block(world, tags[0], tags[attackers], random) + "}\n";
        }
        return {t};
    }

    t += "name = \"" + name + "\"\n";
    if (random.chance(0.9)) {
        t += "\nwar_goal = {\n\ttype = " + random.pick(kWarGoalTypes) + "\n\tcasus_belli = " + random.pick(kCasusBelli) +
             "\n\tprovince = " + std::to_string(land_province(world, random)) + "\n}\n";
    }
    t += "\n" + day_text(random, day) + " = {\n";
    for (std::size_t a = 0; a < attackers; ++a) t += "\tadd_attacker = " + tags[a] + "\n";
    for (std::size_t d = 0; d < defenders; ++d) t += "\tadd_defender = " + tags[attackers + d] + "\n";
    t += "}\n";
    // Battles, and now and then an ally who joins late.
    for (int b = random.between(0, 6); b > 0; --b) {
        day += random.between(1, kDaysPerYear);
        t += "\n" + day_text(random, day) + " = {\n";
        if (random.chance(0.15)) t += "\tadd_" + std::string(random.chance(0.5) ? "attacker" : "defender") + " = " +
                                      random.pick(world.countries).tag + "\n";
        t += battle_block(world, tags[random.below(static_cast<std::uint32_t>(attackers))],
                          tags[attackers + random.below(static_cast<std::uint32_t>(defenders))], random);
        t += "}\n";
    }
    // Most wars end, all sides leaving on the day of the peace; the rest are
    // still being fought at the start.
    if (random.chance(0.85)) {
        t += "\n" + day_text(random, day + random.between(1, 3 * kDaysPerYear)) + " = {\n";
        for (std::size_t a = 0; a < attackers; ++a) t += "\trem_attacker = " + tags[a] + "\n";
        for (std::size_t d = 0; d < defenders; ++d) t += "\trem_defender = " + tags[attackers + d] + "\n";
        t += "}\n";
    }
    return {t};
}

std::string war_label(const std::string& name) { return "War \"" + name + "\""; }

// The occupiers of the default start against the owners, in as few wars as
// the pairs allow: countries of even index attack those of odd index, so a
// war of each parity holds every pair of neighbours in the list but the
// last country's with the first.
void write_occupation_wars(const World& world, const OutputTree& game) {
    std::set<std::pair<std::size_t, std::size_t>> pairs;
    for (const Province& p : world.provinces) {
        if (const int enemy = start_occupier(world, p); enemy >= 0)
            pairs.emplace(static_cast<std::size_t>(p.owner), static_cast<std::size_t>(enemy));
    }
    std::set<std::size_t> attackers[2], defenders[2];
    for (const auto& [owner, enemy] : pairs) {
        const bool across = owner % 2 != enemy % 2;
        const std::size_t war = across ? 0 : 1;
        const bool owner_attacks = across ? owner % 2 == 0 : owner > enemy;
        attackers[war].insert(owner_attacks ? owner : enemy);
        defenders[war].insert(owner_attacks ? enemy : owner);
    }
    const char* names[2] = {"Great Border War", "War of the Far Marches"};
    for (std::size_t w = 0; w < 2; ++w) {
        if (attackers[w].empty()) continue;
        std::string t = "name = \"" + std::string(names[w]) + "\"\n\n1443.12.1 = {\n";
        for (std::size_t a : attackers[w]) t += "\tadd_attacker = " + world.countries[a].tag + "\n";
        for (std::size_t d : defenders[w]) t += "\tadd_defender = " + world.countries[d].tag + "\n";
        game.write("history/wars/1443_" + std::string(w == 0 ? "Great_Border" : "Far_Marches") + "_War.txt", t + "}\n");
    }
}

// A tag that no country of the game or the mod has and that the check
// does not exempt.
std::string vanished_tag(const World& world) {
    std::set<std::string> used;
    for (const Country& c : world.countries) used.insert(c.tag);
    for (char third = 'A'; third <= 'Z'; ++third) {
        std::string tag = std::string("XQ") + third;
        if (!used.count(tag)) return tag;
    }
    return "XQ?";
}

// One war file per fault of a war, each with sides that are otherwise
// sound and over long before the default start. Countries the mod renames
// are left out, so each message reads the same with the mod.
void write_faulty_wars(const World& world, const OutputTree& game, PlantedFaults& faults) {
    std::vector<const Country*> kept;
    for (std::size_t i = 0; i < world.countries.size() && kept.size() < 3; ++i)
        if (!mod_renames_country(world, i)) kept.push_back(&world.countries[i]);
    if (kept.size() < 3) return;
    const Country& a = *kept[0];
    const Country& b = *kept[1];
    const Country& late = *kept[2];
    auto sides = [&](const std::string& extra) {
        return "1301.1.1 = {\n\tadd_attacker = " + a.tag + "\n\tadd_defender = " + b.tag + "\n" + extra +
               "}\n1302.1.1 = {\n\trem_attacker = " + a.tag + "\n\trem_defender = " + b.tag + "\n}\n";
    };
    const std::string e = "\xE2\x80\x94";

    game.write("history/wars/1300_One_Sided_War.txt",
               "name = \"One-Sided War\"\n1301.1.1 = {\n\tadd_attacker = " + a.tag + "\n}\n");
    faults.add("both", "wars", "error", war_label("One-Sided War") + " has 1 attacker(s) and 0 defender(s) " + e +
                                            " a side is undefined");

    game.write("history/wars/1300_Backwards_War.txt",
               "name = \"Backwards War\"\n" + sides("\trem_defender = " + late.tag + "\n") +
                   "1301.6.1 = {\n\tadd_defender = " + late.tag + "\n}\n");
    faults.add("both", "wars", "error", war_label("Backwards War") + ": " + country_label(late) +
                                            " joins (1301.6.1) after it leaves (1301.1.1)");

    const std::uint32_t missing = static_cast<std::uint32_t>(world.provinces.size()) + 1000;
    game.write("history/wars/1300_Lost_Province_War.txt",
               "name = \"Lost Province War\"\nwar_goal = {\n\ttype = take_province\n\tcasus_belli = cb_conquest\n"
               "\tprovince = " + std::to_string(missing) + "\n}\n" + sides(""));
    faults.add("both", "wars", "error", war_label("Lost Province War") + " war goal targets province " +
                                            std::to_string(missing) + ", which does not exist");

    const std::string gone = vanished_tag(world);
    game.write("history/wars/1300_Lost_Tag_War.txt",
               "name = \"Lost Tag War\"\nwar_goal = {\n\ttype = take_claim\n\tcasus_belli = cb_claim\n\ttag = " +
                   gone + "\n}\n" + sides("\tadd_defender = " + gone + "\n\tadd_attacker = " + gone + "\n"));
    faults.add("both", "wars", "error", war_label("Lost Tag War") + " war goal targets tag " + gone + ", which does not exist");
    faults.add("both", "wars", "warning", war_label("Lost Tag War") + " references participant " + gone +
                                              ", which no longer exists");
}

}  // namespace

void write_wars(const World& world, const OutputTree& game, PlantedFaults& faults) {
    Random random{world.seed ^ 0x57415253ull};
    const std::vector<std::string> stems = make_keys(random, world.scale.war_files, "");
    for (int w = 0; w < world.scale.war_files; ++w) {
        std::string stem = stems[static_cast<std::size_t>(w)];
        stem[0] = rk::core::ascii_upper(stem[0]);
        const std::string name = random.chance(0.1) ? accented_name(random) + "-" + stem + " War" : stem + " War";
        const WarText war = war_text(world, name, random);
        // File names as the game's: "<Stem>War.txt" or "<year>_<Stem>_War.txt".
        const std::string file = w % 3 == 0 ? std::to_string(1300 + w % 480) + "_" + stem + "_War.txt" : stem + "War.txt";
        // One in six saved on Windows, one in ten in Windows-1252 (but for
        // the unfinished ones, whose names the check quotes as UTF-8).
        const std::string bytes = w % 10 == 7 && !war.name_only ? to_windows_1252(war.text) : war.text;
        game.write("history/wars/" + file, w % 6 == 1 ? with_crlf(bytes) : bytes);
        if (war.name_only) {
            faults.add("both", "wars", "error", war_label(name) + " has 0 attacker(s) and 0 defender(s) \xE2\x80\x94 a side is undefined");
        }
    }
    write_occupation_wars(world, game);
    write_faulty_wars(world, game, faults);
}

}  // namespace gen_install
