// common/government_names: a few hundred naming schemes in three files, most
// limited by triggers the evaluator judges (tag, religion, culture,
// government, their groups), some by keys it cannot judge, a few written the
// odd ways mods write them (a scalar column before its block, and late in
// the list `trigger = yes` or no trigger), and one scheme without trigger
// last, as the game's default. The mod shadows one file. Half the titles have English names; the
// rest show their keys humanised.
#include <algorithm>
#include <string>
#include <vector>

#include "core/src/ascii_case.hpp"
#include "script_content.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

constexpr int kGovernmentNameSchemes = 300;

const std::vector<std::string> kColumns = {"rank", "ruler_male", "ruler_female", "consort_male", "consort_female"};
const std::vector<std::string> kUnjudgedKeys = {"has_reform", "adm_tech", "has_idea_group", "prestige"};

std::string judged_condition(const World& world, Random& random) {
    switch (random.below(7)) {
        case 0: return "tag = " + random.pick(world.countries).tag;
        case 1: return "religion = " + random.skewed_pick(world.religions);
        case 2: return "primary_culture = " + random.skewed_pick(world.cultures);
        case 3: return "government = " + random.pick(world.governments);
        case 4: return "technology_group = " + random.pick(world.technology_groups);
        case 5: return "culture_group = " + random.pick(world.culture_groups).key;
        default: return "religion_group = " + random.pick(world.religion_groups).key;
    }
}

std::string trigger_block(const World& world, Random& random) {
    std::string t = "\ttrigger = {\n";
    if (random.chance(0.15)) {
        const std::string& key = random.pick(kUnjudgedKeys);
        t += "\t\t" + key + " = " + (key == "has_reform" ? "monarchy_reform" : std::to_string(random.between(1, 30))) +
             "\n";
    }
    if (random.chance(0.3)) {
        t += "\t\tOR = {\n";
        for (int i = random.between(2, 4); i > 0; --i) t += "\t\t\ttag = " + random.pick(world.countries).tag + "\n";
        t += "\t\t}\n";
    } else {
        t += "\t\t" + judged_condition(world, random) + "\n";
    }
    return t + "\t}\n";
}

std::string scheme_text(const World& world, const std::string& key, bool late, Random& random, LocFile& loc) {
    std::string t = key + " = {\n";
    // A scalar column hides the block of the same column after it.
    if (random.chance(0.03)) t += "\trank = DUCHY_" + key + "\n";
    for (const std::string& column : kColumns) {
        if (column != "rank" && random.chance(0.2)) continue;
        t += "\t" + column + " = {\n";
        for (int rank = 1; rank <= 3; ++rank) {
            if (random.chance(0.1)) continue;
            const std::string loc_key = key + "_" + column + "_" + std::to_string(rank);
            t += "\t\t" + std::to_string(rank) + " = " + (random.chance(0.1) ? "\"" + loc_key + "\"" : loc_key) + "\n";
            if (random.chance(0.5)) loc.add(loc_key, make_name(random));
        }
        t += "\t}\n";
    }
    // Only late in the list, so that a preview judges most triggers before
    // a scheme that applies to everyone ends its walk.
    if (late && random.chance(0.2)) {
        t += "\ttrigger = yes\n";
    } else if (!late || random.chance(0.9)) {
        t += trigger_block(world, random);
    }
    if (random.chance(0.05)) t += "\tcolor = { " + std::to_string(random.below(256)) + " 40 40 }\n";
    return t + "}\n\n";
}

}  // namespace

void write_government_names(const World& world, const OutputTree& game, const OutputTree& mod) {
    Random random{world.seed ^ 0x676f765f6e616d65ull};
    LocFile loc;
    const std::vector<std::string> files = {"00_government_names.txt", "01_regional_names.txt", "02_tag_names.txt"};
    std::vector<std::string> texts(files.size());
    for (int i = 0; i < kGovernmentNameSchemes; ++i) {
        const std::string name = rk::core::to_ascii_lower(make_name(random));
        const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return c > 0; });
        const std::string key = "gn_" + std::to_string(i) + (ascii ? "_" + name : "");
        texts[i % files.size()] += scheme_text(world, key, i >= kGovernmentNameSchemes - 30, random, loc);
    }
    texts.back() += "default_names = {\n\trank = {\n\t\t1 = default_duchy\n\t\t2 = default_kingdom\n\t\t3 = default_empire\n"
                    "\t}\n\truler_male = {\n\t\t1 = default_duke\n\t\t2 = default_king\n\t\t3 = default_emperor\n\t}\n}\n";
    for (std::size_t f = 0; f < files.size(); ++f) game.write("common/government_names/" + files[f], texts[f]);
    game.write("localisation/government_names_l_english.yml", loc.text);
    mod.write("common/government_names/01_regional_names.txt",
              "mod_names = {\n\trank = {\n\t\t1 = mod_duchy\n\t}\n\ttrigger = {\n\t\ttag = " + world.countries[0].tag +
                  "\n\t}\n}\n");
}

}  // namespace gen_install
