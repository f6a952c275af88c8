// common/religions: every religion group of the world with its group-wide
// settings and its religions (colour as integers or as fractions, icon,
// modifiers, conversion effects), beside blocks of a group that are no
// religion (emblem ranges, schools), in two files of uneven length.
#include <string>
#include <vector>

#include "world.hpp"

namespace gen_install {

namespace {

const std::vector<std::string> kReligionModifiers = {"tolerance_own", "tolerance_heretic", "tolerance_heathen",
                                             "missionaries", "global_unrest", "prestige", "stability_cost_modifier",
                                             "church_power_modifier", "religious_unity", "devotion"};

// Writes one named block with its braces at the given indent. Keys are picked independently, so
// the same modifier can come up twice in a block.
std::string modifiers(Random& random, const std::string& key, const std::string& indent) {
    std::string t = indent + key + " = {\n";
    const int n = 2 + static_cast<int>(random.below(4));
    for (int i = 0; i < n; ++i) {
        // The part after the point is not padded: a draw of 5 after a 1 gives "1.5", not "1.05".
        t += indent + "\t" + random.pick(kReligionModifiers) + " = " + (random.chance(0.3) ? "-" : "") + std::to_string(random.below(3)) +
             "." + std::to_string(random.below(100)) + "\n";
    }
    return t + indent + "}\n";
}

// Conversion effects as the game writes them: plain effects and limited
// branches nested a few levels deep.
std::string effect_body(const World& world, Random& random, int depth, const std::string& indent) {
    std::string t;
    const int n = 3 + static_cast<int>(random.below(5));
    for (int i = 0; i < n; ++i) {
        // Branches are possible only at depths 0 to 2. At depth 3 the draw is limited to the two
        // plain effects, which ends the recursion whatever the random sequence.
        switch (depth < 3 ? random.below(4) : random.below(2)) {
        case 0: t += indent + "add_prestige = -" + std::to_string(random.below(100)) + "\n"; break;
        case 1: t += indent + "add_stability = -" + std::to_string(1 + random.below(2)) + "\n"; break;
        case 2:
            t += indent + "if = {\n" + indent + "\tlimit = {\n" + indent + "\t\thas_country_flag = " +
                 make_words(random, 1) + "_flag\n" + indent + "\t\treligion_group = " +
                 random.pick(world.religion_groups).key + "\n" + indent + "\t}\n";
            // The nested body is written one tab deeper, and the closing brace returns to this
            // level's indent, so each call leaves its braces balanced.
            t += effect_body(world, random, depth + 1, indent + "\t") + indent + "}\n";
            break;
        default:
            // A province scope at the top; deeper down a branch on the country.
            t += indent + (depth == 0 ? "every_owned_province" : "else_if") + " = {\n" + indent +
                 "\tlimit = { religion = " + random.pick(world.religions) + " }\n";
            t += effect_body(world, random, depth + 1, indent + "\t") + indent + "}\n";
            break;
        }
    }
    return t;
}

}  // namespace

// Shares the list modifiers() draws from, so that other code can use the same keys without a copy
// to keep in step.
const std::vector<std::string>& religion_modifier_keys() { return kReligionModifiers; }

void write_religions(const World& world, const OutputTree& game) {
    // One generator feeds the whole function, so an added or removed draw changes everything
    // written after it, in both files.
    Random random{world.seed ^ 0x52454C49ull};
    std::string texts[2];
    // Counts on across groups and both files, so no two religions share an icon number.
    int icon = 1;
    const std::size_t groups = world.religion_groups.size();
    for (std::size_t g = 0; g < groups; ++g) {
        const Group& group = world.religion_groups[g];
        // The last group goes to the second file and those before it to the first: of three
        // groups, 0 and 1 go to texts[0] and 2 to texts[1]. A single group leaves the first file
        // empty.
        std::string& t = texts[g + 1 < groups ? 0 : 1];
        t += "# " + make_words(random, 6) + "\n" + group.key + " = {\n";
        t += "\tdefender_of_faith = yes\n\tcan_form_personal_unions = yes\n";
        // Draws a province id from 1 up to the number of provinces, which relies on ids being
        // numbered without gaps from 1.
        t += "\tcenter_of_religion = " + std::to_string(1 + random.below(static_cast<std::uint32_t>(world.provinces.size()))) + "\n";
        t += "\tflags_with_emblem_percentage = " + std::to_string(random.below(100)) + "\n";
        // The two draws cannot cross: the lower bound stays within 100 to 119 and the upper within
        // 120 to 139.
        t += "\tflag_emblem_index_range = { " + std::to_string(100 + random.below(20)) + " " +
             std::to_string(120 + random.below(20)) + " }\n";
        if (random.chance(0.5)) t += "\tcrusade_name = " + make_words(random, 1) + "_war\n";
        if (random.chance(0.4)) {
            t += "\treligious_schools = {\n";
            for (int s = 0; s < 3; ++s) t += "\t\t" + make_words(random, 1) + "_school = {\n" + modifiers(random, "modifier", "\t\t\t") + "\t\t}\n";
            t += "\t}\n";
        }
        for (std::size_t r = 0; r < group.members.size(); ++r) {
            t += "\n\t" + group.members[r] + " = {\n";
            // The second religion of every other group has an icon and no colour.
            if (!(r == 1 && g % 2 == 0)) t += "\t\t" + color_block(random) + "\n";
            t += "\t\ticon = " + std::to_string(icon++) + "\n";
            t += "\t\tallowed_conversion = {\n";
            // Lists the group's other religions and leaves out the religion itself; a group with
            // one member gets an empty block.
            for (const std::string& other : group.members)
                if (other != group.members[r]) t += "\t\t\t" + other + "\n";
            t += "\t\t}\n";
            t += modifiers(random, "country", "\t\t") + modifiers(random, "country_as_secondary", "\t\t") +
                 modifiers(random, "province", "\t\t");
            // The names are converted one by one as they are added, since the finished text is
            // written without a conversion of the whole.
            t += "\t\theretic = { " + to_windows_1252(make_name(random)) + " " + to_windows_1252(make_name(random)) + " }\n";
            t += "\t\ton_convert = {\n" + effect_body(world, random, 0, "\t\t\t") + "\t\t}\n";
            t += "\t\twill_get_center = {\n" + effect_body(world, random, 0, "\t\t\t") + "\t\t}\n";
            if (random.chance(0.5)) t += "\t\tai_will_propagate_through_trade = yes\n";
            t += "\t}\n";
        }
        t += "}\n\n";
    }
    game.write("common/religions/00_religion.txt", texts[0]);
    // Only the second file gets CRLF line ends, added once the text is complete, so the code above
    // can write plain "\n" for both.
    game.write("common/religions/01_religion_extra.txt", with_crlf(texts[1]));
}

}  // namespace gen_install
