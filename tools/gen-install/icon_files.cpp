// The icon files under gfx/interface as the icon atlases and the modifier
// icons read them: four strips (religions, trade goods, idea modifiers,
// estates), the single development and trade-detail icons, one modifier
// icon per key in gfx/interface/ideas_RK4, and in the mod a DXT5 copy of the
// trade-goods strip, which the strip reader refuses, so the atlas falls back
// to the game's.
#include <set>
#include <string>
#include <vector>

#include "dds_file.hpp"
#include "icon_pictures.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

constexpr int kReligionFrame = 32;
constexpr int kSpareReligionFrames = 4;
// Frames of 64 px, one per trade good, as the game's strip.
constexpr int kResourceFrame = 64;
constexpr int kModifierFrames = 18;
constexpr int kEstateFrames = 12;
// Beside the keys the generated files use, the game ships icons of many
// modifiers no file of ours names.
constexpr std::size_t kUnusedModifierIcons = 270;

// "global_tax_modifier" -> "GTM": the first letters of up to three words.
std::string initials(const std::string& key) {
    std::string label;
    for (std::size_t i = 0; i < key.size() && label.size() < 3; ++i)
        if (i == 0 || key[i - 1] == '_')
            if (key[i] >= 'a' && key[i] <= 'z') label += static_cast<char>(key[i] - 'a' + 'A');
    return label;
}

std::vector<std::string> modifier_icon_keys(Random& random) {
    std::set<std::string> seen;
    std::vector<std::string> keys;
    for (const auto* list : {&idea_modifier_keys(), &religion_modifier_keys(), &registry_modifier_keys()})
        for (const std::string& key : *list)
            if (seen.insert(key).second) keys.push_back(key);
    for (std::size_t unused = 0; unused < kUnusedModifierIcons;) {
        std::string key = make_words(random, 1) + "_" + make_words(random, 1) + (random.chance(0.3) ? "_modifier" : "");
        if (seen.insert(key).second) keys.push_back(key), ++unused;
    }
    return keys;
}

}  // namespace

void write_icon_files(const World& world, const OutputTree& game, const OutputTree& mod) {
    Random random{world.seed ^ 0x49434F4Eull};
    const std::string dir = "gfx/interface/";

    // religion_files.cpp numbers the religions' icons 1 to the count.
    const int religion_frames = static_cast<int>(world.religions.size()) + kSpareReligionFrames;
    game.write(dir + "icon_religion.dds", dds_bgra_file(numbered_strip(kReligionFrame, religion_frames, 0)));
    const RgbaImage resources = numbered_strip(kResourceFrame, static_cast<int>(trade_good_count(world)), 1);
    game.write(dir + "resources.dds", dds_bgra_file(resources));
    mod.write(dir + "resources.dds", dds_bc3_file(resources));
    game.write(dir + "modifiers.dds", dds_bgra_file(numbered_strip(32, kModifierFrames, 2)));
    game.write(dir + "estates_icons.dds", dds_bgra_file(numbered_strip(32, kEstateFrames, 4)));

    // The development buttons in the game's sizes: the atlas frame is the
    // largest side, so the narrow one is centred.
    game.write(dir + "development_button_base_tax.dds", dds_bgra_file(badge_picture(48, 48, {230, 190, 40}, "T")));
    game.write(dir + "development_button_base_production.dds",
               dds_bgra_file(badge_picture(40, 52, {60, 170, 70}, "P")));
    game.write(dir + "development_button_base_manpower.dds", dds_bgra_file(badge_picture(48, 48, {200, 50, 50}, "M")));
    for (int level = 1; level <= 3; ++level) {
        const std::string n = std::to_string(level);
        game.write(dir + "cot_icons/cot_inland_" + n + ".dds",
                   dds_bgra_file(badge_picture(40, 40, badge_color(level, 5), "I" + n)));
        game.write(dir + "cot_icons/cot_coastal_" + n + ".dds",
                   dds_bgra_file(badge_picture(40, 40, badge_color(level + 3, 5), "C" + n)));
    }
    game.write(dir + "icon_trade_power.dds", dds_bgra_file(badge_picture(32, 32, {250, 220, 60}, "TP")));

    const std::vector<std::string> keys = modifier_icon_keys(random);
    for (std::size_t i = 0; i < keys.size(); ++i)
        game.write(dir + "ideas_RK4/" + keys[i] + ".dds",
                   dds_bgra_file(badge_picture(32, 32, badge_color(static_cast<int>(i), 6), initials(keys[i]))));
}

}  // namespace gen_install
