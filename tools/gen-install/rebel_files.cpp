// The rebel factions of common/rebel_types' second file, written with the
// lines and blocks a faction has (a few now and then left out, one faction
// without a colour), their English localisation, and the revolts of those
// factions in province histories.
#include <set>
#include <string>
#include <vector>

#include "script_content.hpp"

namespace gen_install {

std::vector<std::string> plan_rebel_factions(std::uint64_t seed) {
    Random random{seed ^ 0x5245424Cull};
    std::vector<std::string> keys = {"noble_rebels"};
    std::set<std::string> used(keys.begin(), keys.end());
    while (keys.size() < 10) {
        std::string key = make_words(random, 1) + "_rebels";
        if (used.insert(key).second) keys.push_back(std::move(key));
    }
    return keys;
}

HistoryLines revolt_history(const World& world, const Province& p) {
    HistoryLines h;
    if (p.owner < 0 || world.rebel_factions.empty()) return h;
    Random random{(world.seed ^ 0x52564C54ull) + p.id * 0x9E3779B97F4A7C15ull};
    const double roll = random.unit();
    if (roll >= 0.065) return h;
    const std::string& faction = random.skewed_pick(world.rebel_factions);
    const std::string size = std::to_string(random.between(1, 4));
    std::string revolt = "revolt = { type = " + faction + " size = " + size + " }";
    if (random.chance(0.3)) {
        // Written out a line at a time, now and then with a leader named.
        revolt = "revolt = {\n\t\ttype = " + faction + "\n\t\tsize = " + size + "\n";
        if (random.chance(0.3)) revolt += "\t\tleader = \"" + accented_name(random) + "\"\n";
        revolt += "\t}";
    }
    auto date = [&random](int low, int high) {
        return any_date_text(random, random.between(low, high), random.between(1, 12), random.between(1, 28));
    };
    int from = 1444;
    if (roll < 0.025) {
        std::string undated = revolt;
        for (std::size_t at = undated.find("\n\t"); at != std::string::npos; at = undated.find("\n\t", at + 1))
            undated.erase(at + 1, 1);
        h.undated = undated + "\ncontroller = REB\n";
    } else {
        // Risen before the start, on it or after it.
        const std::string at = random.chance(0.15) ? "1444.11.11" : date(1400, 1600);
        h.dated = "\n";
        if (random.chance(0.2)) h.dated += "# " + make_words(random, 3) + "\n";
        h.dated += at + " = {\n\t" + revolt + "\n\tcontroller = REB\n}\n";
        from = std::stoi(at);
    }
    // Now and then put down again.
    if (random.chance(0.4))
        h.dated += date(from + 1, from + 20) + " = {\n\trevolt = " + (random.chance(0.5) ? "{ }" : "{}") +
                   "\n\tcontroller = " + world.countries[static_cast<std::size_t>(p.owner)].tag + "\n}\n";
    return h;
}

namespace {

const std::vector<std::string> kAreas = {"nation", "nation_rebel_tag", "nation_religion"};
const std::vector<std::string> kGovernments = {"any", "monarchy", "republic", "theocracy", "anti"};
const std::vector<std::string> kSides = {"none", "culture", "culture_group", "religion", "any", "nation_rebel_tag"};
const std::vector<std::string> kGraphics = {"culture_province", "culture_owner"};
const std::vector<std::string> kSwitches = {
    "unit_transfer", "will_relocate", "resilient", "reinforcing", "general", "smart", "dynasty",
    "disband_on_leader_death", "revolutionary", "handle_action_negotiate", "handle_action_stability",
    "handle_action_build_core", "handle_action_send_missionary", "handle_action_change_culture"};

// Hundredths as "0.35".
std::string share(int hundredths) {
    return std::to_string(hundredths / 100) + "." + (hundredths % 100 < 10 ? "0" : "") + std::to_string(hundredths % 100);
}

std::string faction_text(const World& world, ScriptWriter& w, Random& r, const std::string& key, std::size_t index) {
    // The first faction has every line, as the one a modder copies the others from.
    auto has = [&](double presence) { return index == 0 || r.chance(presence); };
    std::string t = key + " = {\n";
    const bool religious = index % 4 == 2;
    t += line_text("area", religious ? "nation_religion" : r.pick(kAreas));
    if (has(0.9)) t += line_text("government", r.pick(kGovernments));
    t += line_text("defection", religious ? "religion" : r.pick(kSides));
    t += line_text("independence", religious ? "religion" : r.pick(kSides));
    if (has(0.8)) t += line_text("defect_delay", std::to_string(12 * r.between(5, 20)));
    t += line_text("gfx_type", r.pick(kGraphics));
    // One faction in ten takes the colour of the country it rises in.
    if (index % 10 != 3) t += r.chance(0.8) ? color_line(r, "\t") : "\t" + color_block(r) + "\n";
    for (const std::string& key : kSwitches)
        if (has(0.9)) t += line_text(key, r.chance(0.5) ? "yes" : "no");
    if (r.chance(0.05)) t += "\t# " + accented_name(r) + ": " + make_words(r, 3) + "\n";
    const int artillery = 5 * r.between(0, 4), cavalry = 5 * r.between(2, 8);
    t += line_text("artillery", share(artillery)) + line_text("infantry", share(100 - artillery - cavalry)) +
         line_text("cavalry", share(cavalry));
    if (has(0.8)) t += line_text("morale", share(5 * r.between(16, 30)));
    if (religious || index == 0) t += line_text("religion", r.pick(world.religions));
    if (has(0.8)) t += line_text("demands_description", "\"" + key + "_demands\"");
    t += w.weight("spawn_chance", "factor", 1, 1);
    t += w.weight("movement_evaluation", "factor", 1, 1);
    if (has(0.9)) t += block_text("siege_won_trigger", w.conditions("\t\t", r.between(1, 2), true));
    if (has(0.9)) t += block_text("siege_won_effect", w.effects("\t\t", r.between(1, 2), true));
    t += block_text("can_negotiate_trigger", w.conditions("\t\t", r.between(1, 2), false));
    t += block_text("can_enforce_trigger", w.conditions("\t\t", r.between(1, 3), false));
    t += block_text("demands_enforced_effect", w.effects("\t\t", r.between(1, 3), false));
    return t + "}\n\n";
}

}  // namespace

void write_rebel_factions(const World& world, ScriptWriter& writer, Random& random, const OutputTree& game,
                          const OutputTree& mod) {
    std::string t = content_file_head(random, 1);
    LocFile loc;
    loc.comment("common/rebel_types/01_factions.txt");
    for (std::size_t i = 0; i < world.rebel_factions.size(); ++i) {
        const std::string& key = world.rebel_factions[i];
        t += faction_text(world, writer, random, key, i);
        // Names, titles and descriptions, now and then one of them left out.
        const std::string name = i == 0 ? "Noble" : make_name(random);
        if (i % 5 != 4) loc.add(key + "_name", name + " Rebels");
        loc.add(key + "_title", name + " " + make_words(random, 1));
        if (i % 3 != 2) loc.add(key + "_desc", make_words(random, 12));
        loc.add(key + "_demands", make_words(random, 6));
    }
    game.write("common/rebel_types/01_factions.txt", t);
    // The mod replaces the folder: it keeps the factions beside its own.
    mod.write("common/rebel_types/01_factions.txt", "# kept by the mod\n" + t);
    game.write("localisation/rebel_factions_l_english.yml", loc.text);
}

}  // namespace gen_install
