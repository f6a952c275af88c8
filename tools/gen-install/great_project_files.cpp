// The great projects of common/great_projects: about 80 monuments with their
// four tiers and about 10 canals, started in land provinces (the first land
// province holds two monuments and a canal), their GFX_great_project_*
// sprites in an interface file of their own with tiny textures (a few
// projects have none), and their English names.
#include <string>
#include <vector>

#include "dds_file.hpp"
#include "script_content.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

// Indices below this count are monuments and the rest canals; the file split in
// write_great_projects is worked out from it too.
constexpr int kGreatProjectMonuments = 80;
constexpr int kGreatProjectCanals = 10;
// Shared by the sprite entries, which cycle through this many textures, and the loop that writes
// them, so each texture a sprite names exists.
constexpr int kGreatProjectTextures = 6;

const std::vector<std::string> kGreatProjectProvinceModifiers = {
    "local_defensiveness", "local_development_cost", "local_tax_modifier", "local_manpower_modifier",
    "local_unrest", "province_trade_power_modifier", "local_missionary_strength"};
const std::vector<std::string> kGreatProjectCountryModifiers = {
    "prestige", "global_tax_modifier", "legitimacy", "tolerance_own", "land_morale", "naval_forcelimit_modifier"};

// Builds the number as text, so no float formatting is involved: a draw of 3 gives 0.3 or, half
// the time, 0.35. It is never zero or negative, whatever the modifier.
std::string gp_amount(Random& random) {
    return "0." + std::to_string(random.between(1, 9)) + (random.chance(0.5) ? "5" : "");
}

// Each line picks its key independently, so a block can hold the same key twice. With zero lines
// the block is still written, but empty.
std::string gp_modifier_block(Random& random, const std::string& name, const std::vector<std::string>& keys,
                              int lines) {
    std::string t = "\t\t" + name + " = {\n";
    for (int i = 0; i < lines; ++i) t += "\t\t\t" + random.pick(keys) + " = " + gp_amount(random) + "\n";
    return t + "\t\t}\n";
}

// Tier 0 is the unimproved state: no time, no cost and empty modifier blocks. Later tiers scale
// with their number, so tier 3 takes 180 months and a factor of 3000.
std::string gp_tier_text(Random& random, int tier, bool full) {
    std::string t = "\ttier_" + std::to_string(tier) + " = {\n";
    t += "\t\tupgrade_time = {\n\t\t\tmonths = " + std::to_string(tier == 0 ? 0 : 60 * tier) + "\n\t\t}\n";
    t += "\t\tcost_to_upgrade = {\n\t\t\tfactor = " + std::to_string(tier == 0 ? 0 : 1000 * tier) + "\n\t\t}\n";
    // Drawn once and used for both the province and the country block, so the two have equally
    // many lines within a tier.
    const int lines = tier == 0 ? 0 : random.between(1, 3);
    t += gp_modifier_block(random, "province_modifiers", kGreatProjectProvinceModifiers, lines);
    t += gp_modifier_block(random, "area_modifier", kGreatProjectProvinceModifiers, tier == 0 ? 0 : 1);
    t += gp_modifier_block(random, "country_modifiers", kGreatProjectCountryModifiers, lines);
    t += "\t\ton_upgraded = {\n";
    if (full && tier > 0 && random.chance(0.4)) t += "\t\t\tadd_prestige = " + std::to_string(5 * tier) + "\n";
    return t + "\t\t}\n\t}\n";
}

// Canals take fixed values where monuments draw theirs, so a canal uses up fewer random numbers.
// Adding or dropping a draw here changes all the text generated after it.
std::string gp_project_text(Random& random, const std::string& key, std::uint32_t start, bool canal) {
    std::string t = key + " = {\n";
    t += "\tstart = " + std::to_string(start) + "\n";
    // The year stays at or below 1440, ahead of the 1444 start the province histories use.
    t += "\tdate = " + date_text(random.between(1, 1440), random.between(1, 12), random.between(1, 28)) + "\n";
    t += "\ttime = {\n\t\tmonths = " + std::to_string(canal ? 0 : 12 * random.between(0, 10)) + "\n\t}\n";
    t += "\tbuild_cost = " + std::to_string(canal ? 0 : 1000 * random.between(1, 5)) + "\n";
    t += std::string("\tcan_be_moved = ") + (canal || random.chance(0.7) ? "no" : "yes") + "\n";
    t += "\tmove_days_per_unit_distance = " + std::to_string(random.between(1, 10)) + "\n";
    // Stays below 3, the highest tier a monument gets, so the starting tier always has its block
    // and can still be upgraded.
    t += "\tstarting_tier = " + std::to_string(canal ? 0 : random.between(0, 2)) + "\n";
    t += std::string("\ttype = ") + (canal ? "canal" : "monument") + "\n";
    t += "\tbuild_trigger = {\n" + std::string(canal ? "\t\tis_owned_by_trade_company = no\n" : "") + "\t}\n";
    t += "\ton_built = {\n\t}\n\ton_destroyed = {\n\t}\n";
    t += "\tcan_use_modifiers_trigger = {\n\t\tOR = {\n\t\t\thas_owner_culture = yes\n\t\t\thas_owner_religion = yes\n"
         "\t\t}\n\t}\n";
    t += "\tcan_upgrade_trigger = {\n\t}\n\tkeep_trigger = {\n\t}\n";
    // Canals are upgraded no further than their first tier.
    const int tiers = canal ? 1 : 4;
    for (int tier = 0; tier < tiers; ++tier) t += gp_tier_text(random, tier, !canal);
    return t + "}\n\n";
}

// An 8 by 8 opaque gradient whose colours depend on n. The first channel can pass 255 and wraps in
// the cast: n = 6 at x = 7 gives 380, stored as 124. The other two stay in range for n up to 6,
// the highest value used.
RgbaImage gp_badge(int n) {
    RgbaImage image(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = static_cast<std::uint8_t>(40 * n + 20 * x);
            p[1] = static_cast<std::uint8_t>(200 - 25 * y);
            p[2] = static_cast<std::uint8_t>(60 + 30 * n);
            p[3] = 255;
        }
    return image;
}

}  // namespace

void write_great_projects(const World& world, const OutputTree& game) {
    // A generator of its own, seeded from the world, so the same seed repeats these files and
    // draws here do not shift those of other writers.
    Random random{world.seed ^ 0x4752545052ull};
    std::vector<std::uint32_t> land;
    for (const Province& p : world.provinces)
        if (!p.sea) land.push_back(p.id);
    // Without land nothing at all is written; land.front() and the picks below need a non-empty
    // list.
    if (land.empty()) return;

    std::string files[3] = {"# Monuments of the world\n\n", "# Monuments added later\n\n", "# Canals\n\n"};
    std::string sprites = "spriteTypes = {\n";
    LocFile loc;
    loc.comment("common/great_projects");
    // Monuments and canals share one list of keys, the canals being its last ten; the suffix added
    // below tells them apart.
    std::vector<std::string> keys = make_keys(random, kGreatProjectMonuments + kGreatProjectCanals, "");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const bool canal = static_cast<int>(i) >= kGreatProjectMonuments;
        const std::string key = keys[i] + (canal ? "_canal" : "_monument");
        // Two monuments and a canal in the first land province, the others anywhere.
        const std::uint32_t start =
            i < 2 || static_cast<int>(i) == kGreatProjectMonuments ? land.front() : random.pick(land);
        // Slot 2 takes the canals. Monuments split at 80 * 5 / 8 = 50, so 0 to 49 go to the first
        // file and 50 to 79 to the second.
        const int file = canal ? 2 : static_cast<int>(i) < kGreatProjectMonuments * 5 / 8 ? 0 : 1;
        files[file] += gp_project_text(random, key, start, canal);
        // Every ninth project, from index 8 on, goes without a sprite; that includes the first
        // canal, index 80.
        if (i % 9 != 8) {
            sprites += "\tspriteType = {\n\t\tname = \"GFX_great_project_" + key + "\"\n\t\ttexturefile = "
                       "\"gfx/interface/great_projects/gp_" +
                       std::to_string(i % kGreatProjectTextures) + ".dds\"\n\t}\n";
        }
        // Indices 10, 21, 32 and so on get no name, only the description below, so a reader meets
        // keys with a missing title.
        if (i % 11 != 10) loc.add(key, make_name(random) + (canal ? " Canal" : " Monument"));
        loc.add(key + "_desc", make_words(random, 8));
    }
    game.write("common/great_projects/00_great_projects.txt", files[0]);
    game.write("common/great_projects/01_more_great_projects.txt", files[1]);
    game.write("common/great_projects/02_canals.txt", files[2]);
    game.write("interface/great_project_pictures.gfx", sprites + "}\n");
    for (int n = 0; n < kGreatProjectTextures; ++n) {
        game.write("gfx/interface/great_projects/gp_" + std::to_string(n) + ".dds", dds_bgra_file(gp_badge(n)));
    }
    // The picture copies of a monument without a sprite point at.
    game.write("gfx/interface/great_projects/great_project_place_holder.dds",
               dds_bgra_file(gp_badge(kGreatProjectTextures)));
    game.write("localisation/great_projects_l_english.yml", loc.text);
}

}  // namespace gen_install
