// The folders and files of the sixteen registry categories (governments,
// buildings, cb_types, map/terrain.txt, ...), a few thousand blocks in all.
#include <set>
#include <string>

#include "world.hpp"

namespace gen_install {

namespace {

const std::vector<std::string> kRegistryModifiers = {
    "global_tax_modifier", "production_efficiency", "land_morale", "discipline", "stability_cost_modifier",
    "trade_efficiency", "global_unrest", "tolerance_own", "diplomatic_reputation", "manpower_recovery_speed"};

std::vector<std::string> fresh_keys(Random& random, std::set<std::string>& used, int count, const std::string& suffix) {
    std::vector<std::string> keys;
    while (static_cast<int>(keys.size()) < count) {
        std::string key = make_words(random, 1) + "_" + make_words(random, 1) + suffix;
        if (used.insert(key).second) keys.push_back(key);
    }
    return keys;
}

RegistryFile plain(std::string rel, std::vector<std::string> keys) {
    RegistryFile file;
    file.rel = std::move(rel);
    file.keys = std::move(keys);
    return file;
}

std::vector<RegistryFile> folder(Random& random, std::set<std::string>& used, const std::string& dir, int files,
                                 int keys_per_file, const std::string& suffix) {
    std::vector<RegistryFile> out;
    for (int f = 0; f < files; ++f) {
        std::string name = (f < 10 ? "0" : "") + std::to_string(f) + "_" + make_words(random, 1) + ".txt";
        out.push_back(plain(dir + "/" + name, fresh_keys(random, used, keys_per_file, suffix)));
    }
    return out;
}

}  // namespace

const std::vector<std::string>& registry_modifier_keys() { return kRegistryModifiers; }

std::vector<RegistryFile> registry_files(const World& world) {
    Random random{world.seed ^ 0x52454749ull};
    const int f = world.scale.registry_factor;
    std::set<std::string> used;
    std::vector<RegistryFile> all;
    auto add = [&](std::vector<RegistryFile> files) {
        for (auto& file : files) all.push_back(std::move(file));
    };

    RegistryFile governments{"common/governments/00_governments.txt", world.governments, true, ""};
    for (auto& k : fresh_keys(random, used, 2 * f, "_government")) governments.keys.push_back(k);
    governments.keys.push_back("pre_dharma_mapping");
    all.push_back(governments);
    add(folder(random, used, "common/government_reforms", f, 6 * f, "_reform"));
    all.push_back(plain("common/ruler_personalities/00_core.txt", fresh_keys(random, used, 6 * f, "_personality")));
    all.push_back(plain("common/advisortypes/00_advisortypes.txt", fresh_keys(random, used, 4 * f, "")));
    RegistryFile buildings = plain("common/buildings/00_buildings.txt", {"marketplace", "temple", "workshop"});
    for (auto& k : fresh_keys(random, used, 5 * f, "_building")) buildings.keys.push_back(k);
    all.push_back(buildings);
    all.push_back(plain("common/tradegoods/00_tradegoods.txt", world.trade_goods));
    add(folder(random, used, "common/event_modifiers", 3 * f, 6 * f, ""));
    all.push_back(plain("common/province_triggered_modifiers/00_triggered.txt", fresh_keys(random, used, 10 * f, "")));
    RegistryFile subjects{"common/subject_types/00_subject_types.txt", {"default", "dummy"}, false, "_title"};
    for (auto& k : fresh_keys(random, used, 15, "_subject")) subjects.keys.push_back(k);
    all.push_back(subjects);
    add(folder(random, used, "common/cb_types", 2, 4 * f, "_cb"));
    add(folder(random, used, "common/wargoal_types", 2, 4 * f, "_wargoal"));
    all.push_back(plain("common/peace_treaties/00_peace_treaties.txt", fresh_keys(random, used, 4 * f, "_treaty")));
    RegistryFile rebels{"common/rebel_types/00_rebel_types.txt", {"pretender_rebels"}, false, "_title"};
    for (auto& k : fresh_keys(random, used, 4 * f - 1, "_rebels")) rebels.keys.push_back(k);
    all.push_back(rebels);
    // The three single files: their keys sit inside a block or are bare words.
    all.push_back(plain("common/technology.txt", world.technology_groups));
    all.push_back(plain("common/graphicalculturetype.txt", fresh_keys(random, used, 30, "gfx")));
    // The categories the terrain bitmap's indices stand for, then the mod-like
    // ones that only force their terrain on listed provinces.
    RegistryFile terrain = plain("map/terrain.txt", terrain_palette_categories());
    for (auto& k : fresh_keys(random, used, 25, "_terrain")) terrain.keys.push_back(k);
    all.push_back(terrain);
    return all;
}

std::string registry_block_text(const std::string& key, Random& random) {
    std::string t = key + " = {\n";
    if (random.chance(0.5)) t += "\tpotential = {\n\t\thas_dlc = \"" + make_name(random) + "\"\n\t}\n";
    t += "\tmodifier = {\n";
    const int n = 1 + static_cast<int>(random.below(4));
    for (int i = 0; i < n; ++i)
        t += "\t\t" + random.pick(kRegistryModifiers) + " = 0." + std::to_string(1 + random.below(9)) + "\n";
    t += "\t}\n";
    if (random.chance(0.3)) t += "\tai_will_do = {\n\t\tfactor = " + std::to_string(random.below(5)) + "\n\t}\n";
    t += "}\n\n";
    return t;
}

namespace {

// The modifier values of a terrain category, from its position alone so
// that the generator's random sequence, and every file after this one, stay
// as they were. Water is written the game's way and, now and then, with a
// capital Y that the game does not read as water.
std::string terrain_category_values(const std::string& key, std::size_t k) {
    std::string t;
    if (key == "ocean" || key == "inland_ocean") t += "\t\tis_water = yes\n";
    else if (k % 11 == 4) t += "\t\tis_water = Yes\n";
    if (k % 2 == 0) t += "\t\tdefence = " + std::to_string(k % 3) + "\n";
    if (k % 4 == 1) t += "\t\tlocal_defensiveness = 0." + std::to_string(k % 10) + "\n";
    if (k % 3 == 0) t += "\t\tlocal_development_cost = 0." + std::to_string(5 + k % 5) + "\n";
    t += "\t\tsupply_limit = " + std::to_string(2 + k % 7) + "\n";
    if (k % 5 == 2) t += "\t\tallowed_num_of_buildings = " + std::to_string(static_cast<int>(k % 3) - 1) + "\n";
    if (k % 6 == 3) t += "\t\tnation_designer_cost_multiplier = 0." + std::to_string(7 + k % 3) + "\n";
    return t;
}

}  // namespace

void write_registry_folders(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x424C4F43ull};
    for (const RegistryFile& file : registry_files(world)) {
        std::string t;
        if (file.rel == "common/technology.txt") {
            t = "tables = {\n\tadm_tech = \"technologies/adm.txt\"\n}\n\ngroups = {\n";
            for (const auto& key : file.keys)
                t += "\t" + key + " = {\n\t\tstart_level = " + std::to_string(random.below(4)) +
                     "\n\t\tstart_cost_modifier = 0." + std::to_string(random.below(10)) + "\n\t}\n";
            t += "}\n";
        } else if (file.rel == "common/graphicalculturetype.txt") {
            for (const auto& key : file.keys) t += key + "\n";
        } else if (file.rel == "map/terrain.txt") {
            t = "categories = {\n";
            for (std::size_t k = 0; k < file.keys.size(); ++k) {
                t += "\t" + file.keys[k] + " = {\n\t\tcolor = { " + std::to_string(random.below(256)) + " " +
                     std::to_string(random.below(256)) + " " + std::to_string(random.below(256)) +
                     " }\n\t\tmovement_cost = 1." + std::to_string(random.below(10)) + "\n";
                t += terrain_category_values(file.keys[k], k);
                // Every third category forces its terrain on a scattering of
                // land provinces, as the game's mountains and marshes do.
                if (k % 3 == 1) {
                    std::vector<std::uint32_t> ids;
                    for (const Province& p : world.provinces)
                        if (!p.sea && (p.id * 7 + k) % 89 == 0) ids.push_back(p.id);
                    t += "\t\tterrain_override = {\n" + id_lines(ids, "\t\t\t") + "\t\t}\n";
                }
                t += "\t}\n";
            }
            t += "}\n\n" + terrain_block_text() +
                 "\ngraphical_terrain = {\n\tgrasslands = { type = plains color = { 0 } }\n}\n";
        } else if (file.rel == "common/tradegoods/00_tradegoods.txt") {
            t = "# " + file.rel + "\n\n";
            // Colours from a generator of their own, so that the files after
            // this one stay as they were.
            Random colors{world.seed ^ 0x434F4C52ull};
            const std::vector<std::string> chances = trade_good_chance_blocks(world, file.keys);
            for (std::size_t k = 0; k < file.keys.size(); ++k) {
                std::string block = registry_block_text(file.keys[k], random);
                const std::size_t after_opening = block.find('\n') + 1;
                // The goods' map colours, as fractions the way the game writes
                // them; one good in seven has none and takes its key colour.
                if (k % 7 != 3) block.insert(after_opening, trade_good_color_line(colors));
                block.insert(block.rfind("}\n"), chances[k]);
                t += block;
            }
        } else {
            t = "# " + file.rel + "\n\n";
            for (const auto& key : file.keys) t += registry_block_text(key, random);
        }
        game.write(file.rel, t);
    }
}

}  // namespace gen_install
