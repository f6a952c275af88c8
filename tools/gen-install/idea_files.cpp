// common/ideas: the idea groups a country picks from (each with its
// category), a national idea set per tag, sets shared by several tags through
// their trigger, and historical sets up to the scale's size.
#include <string>

#include "world.hpp"

namespace gen_install {

namespace {

const std::vector<std::string> kIdeaModifiers = {
    "global_tax_modifier",   "production_efficiency", "land_morale",         "naval_morale",
    "discipline",            "stability_cost_modifier", "trade_efficiency",  "global_trade_power",
    "tolerance_own",         "diplomatic_reputation", "manpower_recovery_speed", "infantry_power",
    "cavalry_power",         "global_unrest",         "development_cost",    "advisor_cost",
    "idea_cost",             "core_creation",         "colonist_placement_chance", "merchants"};

// The groups the generated country files list as historical idea groups.
const std::vector<std::string> kNamedGroups = {"economic_ideas", "offensive_ideas", "trade_ideas"};
const char* const kCategories[] = {"ADM", "DIP", "MIL"};

std::string modifier_lines(Random& random, const std::string& indent, int count) {
    std::string t;
    for (int i = 0; i < count; ++i) {
        const std::string& key = random.pick(kIdeaModifiers);
        if (key == "merchants") t += indent + key + " = 1\n";
        else t += indent + key + " = " + (random.chance(0.15) ? "-" : "") + "0." + std::to_string(5 + random.below(25)) + "\n";
    }
    return t;
}

// start, seven ideas and bonus: what an idea group and a national set share.
std::string idea_body(Random& random, const std::string& stem) {
    std::string t = "\tstart = {\n" + modifier_lines(random, "\t\t", 1 + static_cast<int>(random.below(3))) + "\t}\n";
    for (int i = 0; i < 7; ++i) {
        if (random.chance(0.05)) t += "\t# " + make_words(random, 3 + static_cast<int>(random.below(6))) + "\n";
        t += "\t" + stem + "_" + make_words(random, 1) + "_" + std::to_string(i + 1) + " = {\n" +
             modifier_lines(random, "\t\t", 1 + static_cast<int>(random.below(5))) + "\t}\n";
    }
    return t + "\tbonus = {\n" + modifier_lines(random, "\t\t", 1 + static_cast<int>(random.below(2))) + "\t}\n";
}

std::string idea_group(Random& random, const std::string& key, const char* category) {
    std::string t = key + " = {\n\tcategory = " + category + "\n";
    t += "\ttrigger = {\n\t\tNOT = { has_idea_group = " + key + " }\n\t}\n";
    t += idea_body(random, key.substr(0, key.size() - 6));
    return t + "\tai_will_do = {\n\t\tfactor = " + std::to_string(random.below(10)) +
           "\n\t\tmodifier = {\n\t\t\tfactor = 0.5\n\t\t\tis_at_war = no\n\t\t}\n\t}\n}\n\n";
}

std::string national_set(Random& random, const std::string& key, const std::string& trigger) {
    return key + " = {\n" + idea_body(random, key.substr(0, key.size() - 6)) + "\ttrigger = {\n" + trigger +
           "\t}\n\tfree = yes\n}\n\n";
}

}  // namespace

const std::vector<std::string>& idea_modifier_keys() { return kIdeaModifiers; }

void write_ideas(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x49444541ull};
    const std::size_t countries = world.countries.size();

    // A dozen groups per category at full scale; the named ones first.
    std::string basic = "# Idea groups\n\n";
    const int per_category = 1 + world.scale.registry_factor;
    std::vector<std::string> group_keys = kNamedGroups;
    for (const std::string& k : make_keys(random, 3 * per_category, "_ideas")) group_keys.push_back(k);
    for (std::size_t g = 0; g < group_keys.size(); ++g) basic += idea_group(random, group_keys[g], kCategories[g % 3]);
    game.write("common/ideas/00_basic_ideas.txt", basic);

    // One tag in five has no set of its own: the shared sets of the group
    // file name it in their triggers (some only inside NOT, as "every tag of
    // the culture but these" sets do).
    std::string first = "# National ideas\n\n", second = "# More national ideas\n\n";
    std::string shared = "# Ideas shared by several countries\n\n";
    std::vector<std::string> pending;
    for (std::size_t i = 0; i < countries; ++i) {
        const Country& c = world.countries[i];
        if (i % 5 == 4) {
            pending.push_back(c.tag);
            if (pending.size() == 3 || i + 5 >= countries) {
                std::string trigger = "\t\tOR = {\n";
                for (const std::string& tag : pending) trigger += "\t\t\ttag = " + tag + "\n";
                trigger += "\t\t}\n";
                if (random.chance(0.3)) trigger += "\t\tNOT = { tag = " + random.pick(world.countries).tag + " }\n";
                shared += national_set(random, make_words(random, 1) + "_shared_ideas", trigger);
                pending.clear();
            }
            continue;
        }
        std::string& file = i < countries / 2 ? first : second;
        file += national_set(random, c.tag + "_ideas", "\t\ttag = " + c.tag + "\n");
    }
    game.write("common/ideas/00_country_ideas.txt", first);
    // Saved on Windows, as a second file from another author would be.
    game.write("common/ideas/01_more_country_ideas.txt", with_crlf(second));

    // Sets for nations that form later, chosen by culture: they fill the
    // folder to its real size.
    std::string historical = "# Sets chosen by culture\n\n";
    const std::size_t room = first.size() + second.size() + shared.size() + basic.size();
    while (room + historical.size() < world.scale.idea_bytes)
        historical += national_set(random, make_words(random, 1) + "_historical_ideas",
                                   "\t\tprimary_culture = " + random.pick(world.cultures) + "\n");
    game.write("common/ideas/zz_group_ideas.txt", shared + historical);
}

}  // namespace gen_install
