// The empires beyond the undated member and elector flags and the dated
// emperors the history writers give them: dated hre and elector flags (two
// of one date, dates out of file order, a quoted " yes ", a flag written as
// a block), an undated emperor, two successions of one date and a vacancy in
// history/diplomacy/hre.txt, the celestial empire's successions, and the
// reforms of both empires, imperial incidents and decrees, which no other
// writer makes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "world.hpp"

namespace gen_install {

namespace {

// Adds text to the end of a file the history writers made, in its line ends.
void append_to(const OutputTree& tree, const std::string& rel, const std::string& text) {
    // A history file that was not written is skipped, so this adds to existing files and does not
    // start new ones.
    std::ifstream in(tree.root / rel, std::ios::binary);
    if (!in) return;
    std::string content(std::istreambuf_iterator<char>(in), {});
    // Closed first, because tree.write is then handed the same relative path.
    in.close();
    // One CRLF anywhere makes the whole file count as CRLF. What was read goes back unchanged and
    // just the added text is converted.
    const bool crlf = content.find("\r\n") != std::string::npos;
    // Without this, a file that ends in the middle of a line would have the new text joined to its
    // last statement. An empty file needs no break.
    if (!content.empty() && content.back() != '\n') content += crlf ? "\r\n" : "\n";
    tree.write(rel, content + (crlf ? with_crlf(text) : text));
}

// Each form opens with a line break, which leaves a blank line after the existing text. Case 1
// repeats a date with opposite values, case 2 puts 1600 before 1520, case 3 pads a quoted value
// and writes a date with leading zeros, and the default gives the key twice under one date, first
// as a block. Callers draw from 0 to 4, so 4 lands in the default.
std::string dated_flags(const std::string& key, std::uint32_t pick) {
    switch (pick) {
    case 0: return "\n1500.1.1 = { " + key + " = yes }\n";
    case 1: return "\n1550.1.1 = { " + key + " = no }\n1550.1.1 = { " + key + " = yes }\n";
    case 2: return "\n1600.1.1 = { " + key + " = yes }\n1520.1.1 = { " + key + " = no }\n";
    case 3: return "\n1480.6.1 = {\n\t" + key + " = \" yes \"\n}\n1700.01.01 = { " + key + " = no }\n";
    default: return "\n1530.1.1 = { " + key + " = { yes } " + key + " = no }\n";
    }
}

// Land provinces whose id divides by 5 get a flag. The form is drawn before append_to looks for
// the file, so a missing file does not shift the later draws.
void add_province_flags(const World& world, const OutputTree& game, Random& random) {
    for (const Province& p : world.provinces) {
        if (p.sea || p.id % 5 != 0) continue;
        append_to(game, "history/provinces/" + province_history_file_name(p), dated_flags("hre", random.below(5)));
    }
}

// Picks countries by position in the list, not by tag: indexes 5, 17, 29 and so on.
void add_elector_flags(const World& world, const OutputTree& game, Random& random) {
    for (std::size_t i = 0; i < world.countries.size(); ++i) {
        if (i % 12 != 5) continue;
        append_to(game, "history/countries/" + country_history_file_name(world.countries[i]),
                  dated_flags("elector", random.below(5)));
    }
}

// The Roman successions are appended to what the history writers left in hre.txt, while the
// celestial file is built here whole and needs no earlier one. The two holders of 1711.4.17 are
// drawn separately and can turn out to be the same country.
void add_emperors(const World& world, const OutputTree& game, Random& random) {
    const std::string& first = random.pick(world.countries).tag;
    append_to(game, "history/diplomacy/hre.txt",
              "\n# The emperor at the start, undated, and the last ones\nemperor = " + first + "\n"
              "1711.4.17 = { emperor = " + random.pick(world.countries).tag + " }\n"
              "1711.4.17 = { emperor = " + random.pick(world.countries).tag + " }\n"
              "1806.8.6 = { emperor = --- }\n");
    std::string t = "# Emperors of the celestial empire\ncelestial_emperor = " + random.pick(world.countries).tag + "\n";
    // The first succession falls in 1368 and the step is drawn anew each time. Steps of 10 years
    // would give 46 entries, steps of 60 would give 8. Days stop at 28 so that the date exists in
    // any month.
    for (int year = 1368; year < 1821; year += random.between(10, 60)) {
        t += date_text(year, random.between(1, 12), random.between(1, 28)) + " = { celestial_emperor = " +
             random.pick(world.countries).tag + " }\n";
    }
    // The loop ends before 1821, so the vacancy is the latest date in the file. Its value is
    // quoted here and bare in hre.txt.
    t += "1821.1.1 = { celestial_emperor = \"---\" }\n";
    game.write("history/diplomacy/celestial_empire.txt", t);
}

// A chain of reforms, each requiring the one before it.
std::string reform_chain(Random& random, const std::string& empire, const std::string& prefix, int count) {
    const std::vector<std::string> modifiers = {"imperial_authority_value", "legitimacy", "global_tax_modifier",
                                                "prestige", "diplomatic_reputation"};
    std::string t = "# " + empire + "\n";
    for (int n = 1; n <= count; ++n) {
        t += prefix + std::to_string(n) + " = {\n\tempire = " + empire + "\n";
        // The first reform has nothing to require; number 3 requires number 2 under the same
        // prefix. Numbering must stay without gaps for the chain to hold.
        if (n > 1) t += "\trequired_reform = " + prefix + std::to_string(n - 1) + "\n";
        t += "\tpotential = {\n\t\talways = yes\n\t}\n";
        for (const char* part : {"emperor", "member", "elector"}) {
            // The emperor block is in every reform, and the other two are each left out about half
            // the time. Comparing through std::string compares the text; two bare pointers would
            // compare addresses.
            if (part != std::string("emperor") && random.chance(0.5)) continue;
            t += std::string("\t") + part + " = {\n\t\t" + random.pick(modifiers) + " = " +
                 std::to_string(random.between(1, 3)) + "\n\t}\n";
        }
        t += "}\n\n";
    }
    return t;
}

void add_reforms_incidents_and_decrees(const OutputTree& game, Random& random) {
    game.write("common/imperial_reforms/00_hre.txt", reform_chain(random, "hre", "imperial_reform_", 12));
    game.write("common/imperial_reforms/01_celestial.txt",
               reform_chain(random, "celestial_empire", "celestial_reform_", 8));
    std::string incidents;
    for (int n = 1; n <= 6; ++n) {
        // The default option is drawn from 0 to 2, matching the three options written below, so it
        // names one that exists.
        incidents += "incident_" + std::to_string(n) + " = {\n\tevent = imperial_incidents." + std::to_string(n) +
                     "\n\tdefault_option = " + std::to_string(random.below(3)) +
                     "\n\tcan_stop = {\n\t\talways = no\n\t}\n";
        for (int option = 0; option < 3; ++option) {
            incidents += "\t" + std::to_string(option) + " = {\n\t\tfactor = " + std::to_string(random.between(1, 5)) +
                         "\n\t}\n";
        }
        incidents += "}\n\n";
    }
    game.write("common/imperial_incidents/00_incidents.txt", incidents);
    std::string decrees;
    for (int n = 1; n <= 10; ++n) {
        // Costs run in tens from 10 to 50. Cost and AI factor vary; the rest is the same in all
        // ten decrees.
        decrees += "decree_" + std::to_string(n) + " = {\n\tcost = " + std::to_string(random.between(1, 5) * 10) +
                   "\n\tduration = 3650\n\tpotential = {\n\t\talways = yes\n\t}\n\tmodifier = {\n\t\t"
                   "development_cost = -0.1\n\t}\n\tai_will_do = {\n\t\tfactor = " +
                   std::to_string(random.between(1, 10)) + "\n\t}\n}\n\n";
    }
    game.write("common/decrees/00_decrees.txt", decrees);
}

}  // namespace

void write_empires(const World& world, const OutputTree& game) {
    // One stream, seeded from the world, runs through all four steps by reference. An extra draw
    // or a changed order in one step alters the output of those after it. The history files must
    // already be written, or append_to has nothing to extend.
    Random random{world.seed ^ 0x454D5049ull};
    add_province_flags(world, game, random);
    add_elector_flags(world, game, random);
    add_emperors(world, game, random);
    add_reforms_incidents_and_decrees(game, random);
}

}  // namespace gen_install
