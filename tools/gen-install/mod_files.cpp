// The mod on top of the installation: a descriptor with replace paths, files
// that shadow base files of the same name, new country tags with a bookmark
// of their own, a country the program founded, and localisation in the mod and in its localisation/replace
// folder.
#include <set>
#include <string>

#include "tga_file.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

// The i-th country whose file and name the mod replaces.
std::size_t renamed_country(const World& world, int i) {
    return static_cast<std::size_t>(i) * 7 % world.countries.size();
}

}  // namespace

bool mod_renames_country(const World& world, std::size_t index) {
    for (int i = 0; i < world.scale.mod_shadowed_countries && i < static_cast<int>(world.countries.size()); ++i) {
        if (renamed_country(world, i) == index) return true;
    }
    return false;
}

void write_mod(const World& world, const OutputTree& mod) {
    Random random{world.seed ^ 0x4D4F4444ull};
    mod.write("descriptor.mod",
              "version=\"1.0.0\"\ntags={\n\t\"Historical\"\n}\nname=\"Generated Overhaul\"\n"
              "supported_version=\"1.37.*\"\nreplace_path=\"common/rebel_types\"\n"
              "replace_path=\"history/diplomacy\"\n");

    const Scale& s = world.scale;
    std::string loc = "\xEF\xBB\xBFl_english:\n";
    auto entry = [&loc](const std::string& key, const std::string& text) { loc += " " + key + ":0 \"" + text + "\"\n"; };

    // Shadowing province histories: every eleventh land province.
    int shadowed = 0;
    for (const Province& p : world.provinces) {
        if (p.sea || p.id % 11 != 0 || shadowed >= s.mod_shadowed_provinces) continue;
        ++shadowed;
        mod.write("history/provinces/" + province_history_file_name(p),
                  "# changed by the mod\n" + province_history_text(world, p, random));
        entry("PROV" + std::to_string(p.id), "New " + p.name);
    }
    for (int i = 0; i < s.mod_shadowed_countries && i < static_cast<int>(world.countries.size()); ++i) {
        const Country& c = world.countries[renamed_country(world, i)];
        mod.write("common/countries/" + c.name + ".txt", country_file_text(world, c, random));
        entry(c.tag, c.name + " Reborn");
    }

    // Three new countries with tags the base game does not use.
    std::set<std::string> used;
    for (const Country& c : world.countries) used.insert(c.tag);
    std::string tags, first_tag;
    int added = 0;
    for (char third = 'A'; third <= 'Z' && added < 3; ++third) {
        Country c = world.countries[0];
        c.tag = std::string("ZZ") + third;
        if (used.count(c.tag)) continue;
        c.name = "Modland" + std::string(1, third);
        c.adjective = c.name + "ish";
        tags += c.tag + " = \"countries/" + c.name + ".txt\"\n";
        if (first_tag.empty()) first_tag = c.tag;
        mod.write("common/countries/" + c.name + ".txt", country_file_text(world, c, random));
        mod.write("history/countries/" + country_history_file_name(c), country_history_text(world, c, random));
        entry(c.tag, c.name);
        entry(c.tag + "_ADJ", c.adjective);
        ++added;
    }
    mod.write("common/country_tags/zz_mod_tags.txt", tags);

    // A country the program founded: its tag line in the program's tags
    // file, its country, history and flag files and its two texts in the
    // program's localisation replace file.
    std::string made_tag;
    for (char third = 'A'; third <= 'Z'; ++third) {
        made_tag = std::string("ZR") + third;
        if (!used.count(made_tag)) break;
    }
    Country made = world.countries[0];
    made.tag = made_tag;
    made.name = "Founded Realm";
    mod.write("common/country_tags/zz_rktoolkit_countries.txt", made.tag + " = \"countries/" + made.name + ".txt\"\n");
    mod.write("common/countries/" + made.name + ".txt", country_file_text(world, made, random));
    mod.write("history/countries/" + made.tag + " - " + made.name + ".txt", country_history_text(world, made, random));
    RgbaImage flag(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int tenths = y < 85 ? 10 : 6;
            std::uint8_t* p = flag.at(x, y);
            p[0] = std::uint8_t(made.color.r * tenths / 10), p[1] = std::uint8_t(made.color.g * tenths / 10);
            p[2] = std::uint8_t(made.color.b * tenths / 10), p[3] = 255;
        }
    mod.write("gfx/flags/" + made.tag + ".tga", tga_file(flag, false, false));

    // Registry: new buildings (one redefines a base key), a shadowed event
    // modifier file and the replaced rebel_types folder.
    mod.write("common/buildings/zz_mod_buildings.txt",
              registry_block_text("marketplace", random) + registry_block_text("mod_guildhall", random));
    for (const RegistryFile& file : registry_files(world)) {
        if (file.rel.rfind("common/event_modifiers/", 0) == 0) {
            mod.write(file.rel, registry_block_text(file.keys[0], random) + registry_block_text("mod_blessing", random));
            break;
        }
    }
    mod.write("common/rebel_types/00_mod_rebels.txt",
              registry_block_text("pretender_rebels", random) + registry_block_text("mod_zealot_rebels", random));
    // A start of the mod's own beside the installation's bookmarks.
    mod.write("common/bookmarks/zz_mod_bookmarks.txt",
              "bookmark = {\n\tname = \"BM_MODLAND_NAME\"\n\tdesc = \"BM_MODLAND_DESC\"\n\tdate = 1500.1.1\n"
              "\tcenter = 1\n\tcountry = " + first_tag + "\n}\n");
    entry("BM_MODLAND_NAME", "The Rise of Modland");
    entry("BM_MODLAND_DESC", "A new power in the north.");
    entry("mod_guildhall", "Guildhall");
    entry("mod_zealot_rebels_title", "Zealots");
    mod.write("localisation/zz_mod_l_english.yml", loc);

    // The replace folder wins over both layers.
    std::string replace = "\xEF\xBB\xBFl_english:\n";
    for (std::uint32_t id = 11; id <= 11u * 20 && id <= world.provinces.size(); id += 11)
        replace += " PROV" + std::to_string(id) + ":0 \"Replaced " + world.provinces[id - 1].name + "\"\n";
    replace += " mod_guildhall:0 \"Great Guildhall\"\n";
    mod.write("localisation/replace/zz_mod_replace_l_english.yml", replace);
    mod.write("localisation/replace/zz_rktoolkit_l_english.yml", "\xEF\xBB\xBFl_english:\n " + made.tag + ":0 \"" +
                                                                     made.name + "\"\n " + made.tag +
                                                                     "_ADJ:0 \"Founded\"\n");
}

}  // namespace gen_install
