// English localisation: the names of provinces, countries and registry keys,
// then filler text in a few hundred files up to the scale's size, written
// with the variations real files have (byte-order marks, CRLF, comments,
// optional version numbers, inner quotes, escapes).
#include <string>

#include "core/src/ascii_case.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string entry(const std::string& key, int version, const std::string& text) {
    std::string line = " " + key + ":";
    if (version >= 0) line += std::to_string(version);
    return line + " \"" + text + "\"\n";
}

const int kVersions[] = {-1, 0, 0, 0, 1, 12};

std::string filler_text(Random& random) {
    std::string text = make_words(random, 3 + static_cast<int>(random.below(14)));
    text[0] = rk::core::ascii_upper(text[0]);
    switch (random.below(12)) {
    case 0: text += "\\n\\n" + make_words(random, 6); break;
    case 1: text = "\xC2\xA7Y" + text + "\xC2\xA7!"; break;
    case 2: text += " $COUNTRY$ " + make_words(random, 2); break;
    case 3: text += " \"" + make_name(random) + "\" " + make_words(random, 2); break;
    case 4: text += " " + make_name(random); break;
    default: break;
    }
    return text;
}

}  // namespace

std::string country_label(const Country& country) { return country.name + " (" + country.tag + ")"; }

void write_localisation(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x4C4F4341ull};

    std::string provinces = std::string(kBom) + "l_english:\n";
    for (const Province& p : world.provinces) {
        provinces += entry("PROV" + std::to_string(p.id), 0, p.name);
        if (!p.sea) provinces += entry("PROV_ADJ" + std::to_string(p.id), 0, p.name + "ian");
    }
    game.write("localisation/provinces_l_english.yml", provinces);

    std::string countries = std::string(kBom) + "l_english:\n";
    for (const Country& c : world.countries) {
        countries += entry(c.tag, 0, c.name);
        countries += entry(c.tag + "_ADJ", 0, c.adjective);
    }
    game.write("localisation/countries_l_english.yml", countries);

    // About one registry key in ten has no name, so readers fall back to
    // the humanized key.
    std::string registry = std::string(kBom) + "l_english:\n";
    for (const RegistryFile& file : registry_files(world)) {
        registry += " # " + file.rel + "\n";
        for (const std::string& key : file.keys) {
            if (random.chance(0.1)) continue;
            std::string loc_key = key;
            if (file.loc_upper) loc_key = rk::core::to_ascii_upper(loc_key);
            registry += entry(loc_key + file.loc_suffix, 0, make_name(random) + " " + make_words(random, 1));
        }
    }
    game.write("localisation/registry_l_english.yml", registry);

    const char* folders[] = {"", "events/", "decisions/", "missions/", "modifiers/"};
    const int files = world.scale.filler_loc_files;
    const std::size_t per_file = world.scale.filler_loc_bytes / static_cast<std::size_t>(files);
    for (int f = 0; f < files; ++f) {
        std::string stem = make_words(random, 1) + "_" + std::to_string(f);
        std::string text = std::string(kBom) + "l_english:\n";
        int n = 0;
        while (text.size() < per_file) {
            if (n % 40 == 0) text += "\n # " + make_words(random, 4) + "\n";
            std::string key = stem + "." + std::to_string(n);
            int version = kVersions[random.below(6)];
            text += entry(key + ".t", version, filler_text(random));
            text += entry(key + ".d", version, filler_text(random) + " " + filler_text(random));
            // Now and then a key twice in one file: the later line wins.
            if (random.chance(0.01)) text += entry(key + ".t", 0, filler_text(random));
            ++n;
        }
        std::string name = std::string(folders[f % 5]) + stem + "_l_english.yml";
        if (f % 50 == 7) name = std::string(folders[f % 5]) + stem + "_L_ENGLISH.YML";
        game.write("localisation/" + name, f % 7 == 3 ? with_crlf(text) : text);
    }

    // Other languages are never read; one file stands for them.
    game.write("localisation/french/provinces_l_french.yml",
               std::string(kBom) + "l_french:\n" + entry("PROV1", 0, "Ne pas lire"));
}

}  // namespace gen_install
