// history/diplomacy: the relations between countries at the start (the eight
// relation blocks, each with its two tags and dates) in region files of
// uneven size, and the emperors of the empire as dated blocks in a file of
// their own.
#include <string>
#include <vector>

#include "world.hpp"

namespace gen_install {

namespace {

std::string random_date_text(Random& random, int year) {
    const int month = random.between(1, 12);
    return any_date_text(random, year, month, random.between(1, 28));
}

const std::vector<std::string> kRelations = {"alliance", "royal_marriage", "guarantee", "warning",
                                             "dependency", "vassal", "march", "union"};
const std::vector<std::string> kSubjectTypes = {"tributary_state", "appanage", "daimyo_vassal", "client_vassal",
                                                "vassal", "march"};

struct RegionFile {
    const char* name;
    int share;  // parts of the whole size
    bool crlf;
};

// Most relations in a few large files, as the game has them.
const RegionFile kFiles[] = {
    {"Europe.txt", 9, false},     {"Asia.txt", 6, true},     {"MiddleEast.txt", 3, false},
    {"Africa.txt", 2, false},     {"India.txt", 4, false},   {"Americas.txt", 1, true},
    {"Misc.txt", 1, false},
};

std::string relation_block(const World& world, Random& random) {
    const std::string& kind = random.pick(kRelations);
    const std::string& first = random.pick(world.countries).tag;
    std::string second = random.pick(world.countries).tag;
    while (second == first && world.countries.size() > 1) second = random.pick(world.countries).tag;
    const int start = random.between(1350, 1700);
    std::string start_date = random_date_text(random, start);
    // A relation that lasts past every start has no end.
    std::string end_date = random.chance(0.25) ? "" : random_date_text(random, start + random.between(1, 150));
    std::string subject_type;
    if (kind == "dependency") {
        subject_type = random.pick(kSubjectTypes);
        if (random.chance(0.5)) subject_type = "\"" + subject_type + "\"";
    }
    // Now and then the whole block on one line.
    if (random.chance(0.1)) {
        std::string t = kind + " = { first = " + first + " second = " + second;
        if (!subject_type.empty()) t += " subject_type = " + subject_type;
        t += " start_date = " + start_date;
        if (!end_date.empty()) t += " end_date = " + end_date;
        return t + " }\n";
    }
    std::string t = kind + " = {\n";
    if (!subject_type.empty()) t += "\tsubject_type = " + subject_type + "\n";
    t += "\tfirst = " + first + "\n\tsecond = " + second + "\n\tstart_date = " + start_date + "\n";
    if (!end_date.empty()) t += "\tend_date = " + end_date + "\n";
    return t + "}\n";
}

std::string emperors_text(const World& world, Random& random) {
    std::string t = "# Emperors of the empire\n";
    for (int year = 1356; year < 1806; year += random.between(5, 40)) {
        if (random.chance(0.1)) t += "# " + accented_name(random) + "\n";
        t += random_date_text(random, year) + " = { emperor = " + random.pick(world.countries).tag + " }\n";
    }
    return t;
}

}  // namespace

void write_diplomacy(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x44495050ull};
    int shares = 0;
    for (const RegionFile& file : kFiles) shares += file.share;
    for (const RegionFile& file : kFiles) {
        const std::size_t target = world.scale.diplomacy_bytes * static_cast<std::size_t>(file.share) / shares;
        std::string t = "# " + make_words(random, 5) + "\n\n";
        while (t.size() < target) {
            if (random.chance(0.05)) t += "\n# " + make_name(random) + " and " + make_name(random) + "\n";
            t += relation_block(world, random);
        }
        game.write(std::string("history/diplomacy/") + file.name, file.crlf ? with_crlf(t) : t);
    }
    game.write("history/diplomacy/hre.txt", emperors_text(world, random));
}

}  // namespace gen_install
