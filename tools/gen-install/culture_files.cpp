// common/cultures: every culture group of the world with its settings
// (graphical cultures, name lists, country and province modifiers) and its
// cultures, in a few files of uneven length. The game stores these files in
// Windows-1252, so names outside ASCII are single bytes such as 0xE9; one
// file is UTF-8, as a mod saved by a modern editor has it.
#include <map>
#include <string>
#include <vector>

#include "world.hpp"

namespace gen_install {

namespace {

const std::vector<std::string> kCountryModifiers = {"tolerance_own", "global_unrest", "land_morale", "discipline",
                                                    "global_tax_modifier", "stability_cost_modifier"};
const std::vector<std::string> kProvinceModifiers = {"local_defensiveness", "local_tax_modifier",
                                                     "local_manpower_modifier", "local_unrest"};

// Gaelic names for the UTF-8 file, letters outside ASCII in most.
const std::vector<std::string> kGaelicNames = {
    "Chryin\xC3\xADus", "\xC3\x89" "adaoin", "Caoimh\xC3\xADn", "D\xC3\xB3nall", "S\xC3\xA9" "amus", "\xC3\x93rlaith",
    "Ciar\xC3\xA1n", "Br\xC3\xAD" "d", "Ma\xC3\xADre", "Tadhg", "\xC3\x93 Briain", "Mac Cart\xC3\xA1in"};

// Names are made in UTF-8; the files in Windows-1252 are converted whole.
std::string culture_name(Random& random) {
    std::string name = make_name(random);
    if (random.chance(0.05))
        if (auto at = name.find('e', 1); at != std::string::npos) name.replace(at, 1, "\xC3\xA9");
    return name;
}

// About `count` names (half to one and a half times), ten to a line; now and
// then a quoted name of two words. A Gaelic block has a name of kGaelicNames
// in every fourth place.
std::string name_block(Random& random, const std::string& key, int count, const std::string& indent, bool gaelic) {
    const int n = count / 2 + static_cast<int>(random.below(static_cast<std::uint32_t>(count) + 1));
    std::string t = indent + key + " = {\n";
    for (int i = 0; i < n; ++i) {
        t += i % 10 == 0 ? indent + "\t" : " ";
        if (gaelic && i % 4 == 0) {
            const std::string& name = random.pick(kGaelicNames);
            t += name.find(' ') == std::string::npos ? name : "\"" + name + "\"";
        } else if (random.chance(0.08)) {
            t += "\"" + culture_name(random) + " " + culture_name(random) + "\"";
        } else {
            t += culture_name(random);
        }
        if (i % 10 == 9 || i + 1 == n) t += "\n";
    }
    return t + indent + "}\n";
}

std::string modifier_block(Random& random, const std::string& key, const std::vector<std::string>& modifiers) {
    std::string t = "\t" + key + " = {\n";
    const int n = 1 + static_cast<int>(random.below(3));
    for (int i = 0; i < n; ++i) t += "\t\t" + random.pick(modifiers) + " = 0." + std::to_string(1 + random.below(9)) + "\n";
    return t + "\t}\n";
}

std::vector<std::string> graphical_cultures(const World& world) {
    for (const RegistryFile& file : registry_files(world))
        if (file.rel == "common/graphicalculturetype.txt") return file.keys;
    return {"westerngfx"};
}

}  // namespace

void write_cultures(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x43554C54ull};
    const std::vector<std::string> gfx = graphical_cultures(world);
    std::map<std::string, std::string> primary_tag;
    for (const Country& c : world.countries) primary_tag.emplace(c.culture, c.tag);

    // Most groups in the first file, as in the game; the rest in smaller ones,
    // one group in the UTF-8 file.
    const char* files[] = {"00_cultures.txt", "01_eastern_cultures.txt", "02_new_world_cultures.txt",
                           "zz_extra_cultures.txt", "03_gaelic_cultures.txt"};
    constexpr std::size_t kUtf8File = 4;
    std::string texts[5];
    const std::size_t groups = world.culture_groups.size();
    for (std::size_t g = 0; g < groups; ++g) {
        const Group& group = world.culture_groups[g];
        const std::size_t file = g < groups * 6 / 10 ? 0 : g < groups * 8 / 10 ? 1 : g == groups * 8 / 10 ? kUtf8File : g + 1 < groups ? 2 : 3;
        const bool gaelic = file == kUtf8File;
        std::string& t = texts[file];
        if (random.chance(0.5)) t += "# " + make_words(random, 5) + "\n";
        t += group.key + " = {\n";
        t += "\tgraphical_culture = " + random.pick(gfx) + "\n";
        if (random.chance(0.3)) t += "\tsecond_graphical_culture = " + random.pick(gfx) + "\n";
        t += "\n" + name_block(random, "male_names", 260, "\t", gaelic);
        t += name_block(random, "female_names", 160, "\t", gaelic);
        t += name_block(random, "dynasty_names", 190, "\t", gaelic) + "\n";
        if (random.chance(0.6)) t += modifier_block(random, "country", kCountryModifiers);
        if (random.chance(0.6)) t += modifier_block(random, "province", kProvinceModifiers);
        for (const std::string& culture : group.members) {
            t += "\n\t" + culture + " = {\n";
            // Now and then a culture with nothing of its own.
            if (!random.chance(0.1)) {
                if (auto tag = primary_tag.find(culture); tag != primary_tag.end())
                    t += "\t\tprimary = " + tag->second + "\n";
                t += name_block(random, "male_names", 120, "\t\t", gaelic);
                t += name_block(random, "female_names", 85, "\t\t", gaelic);
                t += name_block(random, "dynasty_names", 110, "\t\t", gaelic);
            }
            t += "\t}\n";
        }
        t += "}\n\n";
    }
    for (std::size_t f = 0; f < 5; ++f) {
        if (texts[f].empty()) continue;
        const std::string bytes = f == kUtf8File ? texts[f] : to_windows_1252(texts[f]);
        game.write(std::string("common/cultures/") + files[f], f == 2 ? with_crlf(bytes) : bytes);
    }
}

}  // namespace gen_install
