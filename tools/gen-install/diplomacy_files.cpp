// history/diplomacy: the relations between countries at the start (the eight
// relation blocks, each with its two tags and dates) in region files of
// uneven size, sound at the default start, the faults planted for the
// diplomacy check in a file of their own, and the emperors of the empire as
// dated blocks in a file of their own.
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "planted_faults.hpp"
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

struct DrawnDate {
    int year, month, day;
    bool padded;
    std::string text() const { return padded ? zero_padded_date_text(year, month, day) : date_text(year, month, day); }
};

// The draws of random_date_text, kept as numbers.
DrawnDate draw_date(Random& random, int year) {
    const int month = random.between(1, 12);
    const int day = random.between(1, 28);
    return {year, month, day, random.chance(1.0 / 7)};
}

// Against the default start, 1444.11.11: negative before it, 0 on it.
int against_start(const DrawnDate& d) {
    const auto date = std::tuple(d.year, d.month, d.day);
    const auto start = std::tuple(1444, 11, 11);
    return date < start ? -1 : date == start ? 0 : 1;
}

bool is_subject_relation(const std::string& kind) {
    return kind == "dependency" || kind == "vassal" || kind == "march" || kind == "union";
}

// The relations in force at the default start (1444.11.11), kept so that
// the generated ones add nothing the diplomacy check reports there: no pair
// twice, one overlord per subject and no chains of them (so no loops), no
// alliance of a subject.
class StartRelations {
public:
    bool fits(const std::string& kind, const std::string& first, const std::string& second) const {
        if (keys_.count(key(kind, first, second))) return false;
        if (is_subject_relation(kind)) {
            return !subjects_.count(second) && !overlords_.count(second) && !subjects_.count(first) &&
                   !allied_.count(second);
        }
        return kind != "alliance" || (!subjects_.count(first) && !subjects_.count(second));
    }
    void add(const std::string& kind, const std::string& first, const std::string& second) {
        keys_.insert(key(kind, first, second));
        if (is_subject_relation(kind)) {
            subjects_.insert(second);
            overlords_.insert(first);
        } else if (kind == "alliance") {
            allied_.insert(first);
            allied_.insert(second);
        }
    }

private:
    static std::string key(const std::string& kind, const std::string& first, const std::string& second) {
        const std::string type = is_subject_relation(kind) ? "dependency" : kind;
        const bool symmetric = kind == "alliance" || kind == "royal_marriage";
        return type + " " + (symmetric && second < first ? second + " " + first : first + " " + second);
    }
    std::set<std::string> keys_, subjects_, overlords_, allied_;
};

std::string relation_block(const World& world, Random& random, StartRelations& at_start) {
    const std::string& kind = random.pick(kRelations);
    const std::string& first = random.pick(world.countries).tag;
    std::string second = random.pick(world.countries).tag;
    while (second == first && world.countries.size() > 1) second = random.pick(world.countries).tag;
    const int start = random.between(1350, 1700);
    DrawnDate start_date = draw_date(random, start);
    // A relation that lasts past every start has no end.
    std::optional<DrawnDate> end_date;
    if (!random.chance(0.25)) end_date = draw_date(random, start + random.between(1, 150));
    std::string subject_type;
    if (kind == "dependency") {
        subject_type = random.pick(kSubjectTypes);
        if (random.chance(0.5)) subject_type = "\"" + subject_type + "\"";
    }
    // Both days count.
    const bool in_force = against_start(start_date) <= 0 && (!end_date || against_start(*end_date) >= 0);
    if (in_force && at_start.fits(kind, first, second)) {
        at_start.add(kind, first, second);
    } else if (in_force) {
        // Moved to begin after the start, as long as it was.
        const int delta = 1445 - start + (start - 1350) % 200;
        start_date.year += delta;
        if (end_date) end_date->year += delta;
    }
    const std::string start_text = start_date.text();
    const std::string end_text = end_date ? end_date->text() : "";
    // Now and then the whole block on one line.
    if (random.chance(0.1)) {
        std::string t = kind + " = { first = " + first + " second = " + second;
        if (!subject_type.empty()) t += " subject_type = " + subject_type;
        t += " start_date = " + start_text;
        if (!end_text.empty()) t += " end_date = " + end_text;
        return t + " }\n";
    }
    std::string t = kind + " = {\n";
    if (!subject_type.empty()) t += "\tsubject_type = " + subject_type + "\n";
    t += "\tfirst = " + first + "\n\tsecond = " + second + "\n\tstart_date = " + start_text + "\n";
    if (!end_text.empty()) t += "\tend_date = " + end_text + "\n";
    return t + "}\n";
}

// One relation block of the planted faults; without dates of its own it is
// in force from before the start on.
std::string planted_block(StartRelations& at_start, const std::string& kind, const Country& first,
                          const Country& second, const char* dates = nullptr) {
    if (!dates) at_start.add(kind, first.tag, second.tag);
    return kind + " = {\n\tfirst = " + first.tag + "\n\tsecond = " + second.tag + "\n\t" +
           (dates ? dates : "start_date = 1440.1.1") + "\n}\n";
}

// The faults of the diplomacy check, one or more of each of its messages,
// in a file of their own that sorts first; countries of their own for the
// rules that compare relations in force, so that no two faults meet.
std::string planted_relations(const World& world, StartRelations& at_start, PlantedFaults& faults) {
    if (world.countries.size() < 11) return "";
    const std::vector<Country>& c = world.countries;
    auto fault = [&faults](std::string message) { faults.add("game", "diplomacy", "error", message); };
    std::string t = "# Disputed relations\n\n";

    t += planted_block(at_start, "royal_marriage", c[2], c[2], "start_date = 1600.1.1");
    fault("royal_marriage relation has the same country on both sides (" + country_label(c[2]) + ")");

    t += planted_block(at_start, "warning", c[3], c[4], "start_date = 1600.5.10\n\tend_date = 1600.05.09");
    fault("warning relation between " + country_label(c[3]) + " and " + country_label(c[4]) +
          " ends (1600.05.09) before it starts (1600.5.10)");

    t += planted_block(at_start, "guarantee", c[0], c[1]) + planted_block(at_start, "guarantee", c[0], c[1]);
    fault("Duplicate active guarantee between " + country_label(c[0]) + " and " + country_label(c[1]));

    // Two loops of overlords: two countries, and three.
    t += planted_block(at_start, "vassal", c[0], c[1]) + planted_block(at_start, "vassal", c[1], c[0]);
    t += planted_block(at_start, "vassal", c[2], c[3]) + planted_block(at_start, "march", c[3], c[4]) +
         planted_block(at_start, "vassal", c[4], c[2]);
    for (int i = 0; i < 5; ++i) fault("Subject overlord chain loops through " + country_label(c[static_cast<std::size_t>(i)]));

    t += planted_block(at_start, "vassal", c[6], c[5]) + planted_block(at_start, "march", c[7], c[5]);
    fault(country_label(c[5]) + " is a subject of 2 overlords at once (" + country_label(c[6]) + ", " +
          country_label(c[7]) + ")");

    t += planted_block(at_start, "union", c[8], c[9]) + planted_block(at_start, "alliance", c[9], c[10]);
    faults.add("game", "diplomacy", "warning",
               "Alliance between " + country_label(c[9]) + " and " + country_label(c[10]) + " \xE2\x80\x94 " +
                   country_label(c[9]) + " is a subject, so the game ignores this alliance");
    return t;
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

void write_diplomacy(const World& world, const OutputTree& game, PlantedFaults& faults) {
    Random random{world.seed ^ 0x44495050ull};
    StartRelations at_start;
    game.write("history/diplomacy/00_Disputes.txt", planted_relations(world, at_start, faults));
    int shares = 0;
    for (const RegionFile& file : kFiles) shares += file.share;
    for (const RegionFile& file : kFiles) {
        const std::size_t target = world.scale.diplomacy_bytes * static_cast<std::size_t>(file.share) / shares;
        std::string t = "# " + make_words(random, 5) + "\n\n";
        while (t.size() < target) {
            if (random.chance(0.05)) t += "\n# " + make_name(random) + " and " + make_name(random) + "\n";
            t += relation_block(world, random, at_start);
        }
        game.write(std::string("history/diplomacy/") + file.name, file.crlf ? with_crlf(t) : t);
    }
    game.write("history/diplomacy/hre.txt", emperors_text(world, random));
}

}  // namespace gen_install
