// The mercenary companies of common/mercenary_companies, a company to about
// twenty land provinces, in files of uneven size as mods split them; a few
// provinces home several companies, so the province panel has lists to show.
// Their names are localised. From a generator of their own, so that no other
// file changes when they change.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "script_content.hpp"

namespace gen_install {

namespace {

const std::vector<std::string> kSpritePacks = {"westerngfx_sprite_pack", "easterngfx_sprite_pack",
                                               "muslimgfx_sprite_pack", "asiangfx_sprite_pack",
                                               "northamericagfx_sprite_pack", "africangfx_sprite_pack"};
const std::vector<std::string> kBands = {"Company", "Free Lances", "Band", "Guard", "Host", "Army", "Riders"};
const std::vector<std::string> kModifiers = {"land_morale", "discipline", "infantry_power", "cavalry_power",
                                             "artillery_power", "siege_ability", "movement_speed"};

// Hundredths as "0.05"; a whole number keeps one decimal, as "1.0".
std::string decimal(int hundredths) {
    std::string t = std::to_string(hundredths / 100) + ".";
    const int rest = hundredths % 100;
    if (rest == 0) return t + "0";
    return t + (rest < 10 ? "0" : "") + std::to_string(rest % 10 == 0 ? rest / 10 : rest);
}

std::string trigger_text(const World& world, Random& r) {
    std::string body = "\t\tis_allowed_to_recruit_mercenaries = yes\n";
    const double roll = r.unit();
    if (roll < 0.3) {
        body += "\t\tculture_group = " + r.pick(world.culture_groups).key + "\n";
    } else if (roll < 0.5) {
        body += "\t\treligion_group = " + r.pick(world.religion_groups).key + "\n";
    } else if (roll < 0.6) {
        body += "\t\tNOT = { tag = " + r.pick(world.countries).tag + " }\n";
    } else if (roll < 0.7) {
        body += "\t\tcapital_scope = {\n\t\t\tcontinent = " + r.pick(continent_keys()) + "\n\t\t}\n";
    }
    return block_text("trigger", body);
}

std::string company_text(const World& world, Random& r, const std::string& key, std::uint32_t home) {
    std::string t = key + " = {\n";
    t += line_text("regiments_per_development", decimal(r.between(2, 6)));
    t += line_text("cavalry_weight", decimal(5 * r.between(1, 8)));
    if (r.chance(0.3)) t += line_text("artillery_weight", decimal(5 * r.between(1, 4)));
    if (r.chance(0.7)) t += line_text("cavalry_cap", std::to_string(r.between(2, 12)));
    if (r.chance(0.2)) t += line_text("artillery_cap", std::to_string(r.between(1, 6)));
    // Now and then written with a sign, as some mods copy it from tables.
    t += line_text("home_province", (r.chance(0.03) ? "+" : "") + std::to_string(home));
    if (r.chance(0.6)) t += line_text("cost_modifier", decimal(5 * r.between(15, 30)));
    if (r.chance(0.15)) {
        const int min = r.between(2, 6);
        t += line_text("min_size", std::to_string(min)) + line_text("max_size", std::to_string(min + r.between(4, 20)));
    }
    if (r.chance(0.15)) t += line_text("manpower_pool", std::to_string(1000 * r.between(2, 20)));
    if (r.chance(0.1)) t += line_text("counts_towards_force_limit", r.chance(0.5) ? "yes" : "no");
    if (r.chance(0.05)) t += line_text("no_additional_manpower_from_max_size", "yes");
    if (r.chance(0.1)) t += line_text("mercenary_desc_key", "\"FREE_OF_ARMY_PROFESSIONALISM_COST\"");
    if (r.chance(0.05)) t += "\t# " + make_words(r, 4) + "\n";
    std::string sprites = r.pick(kSpritePacks);
    if (r.chance(0.3)) sprites = "dlc" + std::to_string(r.between(100, 130)) + "_" + make_words(r, 1) + "_sprite_pack " + sprites;
    t += line_text("sprites", "{ " + sprites + " }");
    if (r.chance(0.9)) t += trigger_text(world, r);
    if (r.chance(0.8)) {
        std::string body;
        std::set<std::string> used;
        for (int n = r.between(1, 3); n > 0; --n) {
            const std::string& modifier = r.pick(kModifiers);
            if (used.insert(modifier).second) body += "\t\t" + modifier + " = " + decimal(r.between(1, 15)) + "\n";
        }
        t += block_text("modifier", body);
    }
    return t + "}\n\n";
}

}  // namespace

void write_mercenary_companies(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x4D455243ull};
    std::vector<std::uint32_t> land;
    for (const Province& p : world.provinces)
        if (!p.sea) land.push_back(p.id);
    if (land.empty()) return;
    const std::size_t count = std::max<std::size_t>(land.size() / 20, 6);
    // One company in five shares the home of an earlier one.
    std::vector<std::uint32_t> homes;
    for (std::size_t i = 0; i < count; ++i) {
        homes.push_back(!homes.empty() && random.chance(0.2) ? random.pick(homes) : random.pick(land));
    }
    std::vector<std::string> keys = make_keys(random, static_cast<int>(count), "");
    for (std::string& key : keys) key = "merc_" + key;

    // Files of uneven size: each takes a share of the companies, the last the rest.
    const std::size_t files = std::max<std::size_t>(count / 12, 2);
    const std::vector<std::string> stems = content_file_stems(random, static_cast<int>(files), "_mercenaries");
    LocFile loc;
    std::size_t next = 0;
    for (std::size_t f = 0; f < files; ++f) {
        const std::size_t left = count - next;
        const std::size_t fair = left / (files - f);
        const std::size_t take =
            f + 1 == files ? left : std::min(left, std::max<std::size_t>(1, fair / 2 + random.below(static_cast<std::uint32_t>(fair + 1))));
        const std::string stem = (f < 10 ? "0" : "") + std::to_string(f) + "_" + stems[f];
        const std::string rel = "common/mercenary_companies/" + content_file_name(stem, f, files);
        loc.comment(rel);
        std::string text = content_file_head(random, f);
        for (std::size_t i = next; i < next + take; ++i) {
            text += company_text(world, random, keys[i], homes[i]);
            // Now and then a company goes without a name.
            if (!random.chance(0.05)) loc.add(keys[i], make_name(random) + " " + random.pick(kBands));
        }
        next += take;
        game.write(rel, content_file_text(text, f));
    }
    game.write("localisation/mercenaries_l_english.yml", loc.text);
}

}  // namespace gen_install
