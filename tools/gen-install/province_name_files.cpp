// common/province_names: one file per country tag, culture and culture
// group (about 1,000 files of very uneven length), naming the provinces each
// holds or lives in; names in Latin-1 as the game stores them, some quoted
// with blanks, some with a capital; a few files with CRLF line ends.
#include <map>
#include <string>
#include <vector>

#include "world.hpp"

namespace gen_install {

namespace {

std::string quoted_or_bare(const std::string& name) {
    return name.find(' ') == std::string::npos ? name : "\"" + name + "\"";
}

std::string names_file(Random& random, const std::string& heading, const std::vector<std::uint32_t>& ids) {
    std::string t;
    if (random.chance(0.6)) t += "# " + heading + "\n\n";
    for (std::uint32_t id : ids) {
        std::string name = make_name(random);
        if (random.chance(0.08)) name += " " + make_name(random);
        t += std::to_string(id) + " = ";
        if (random.chance(0.12)) t += "{ \"" + name + "\" \"" + make_name(random) + "\" }";
        else t += quoted_or_bare(name);
        if (random.chance(0.05)) t += " # " + make_words(random, 2);
        t += "\n";
    }
    const std::string bytes = to_windows_1252(t);
    return random.chance(0.1) ? with_crlf(bytes) : bytes;
}

}  // namespace

void write_province_names(const World& world, const OutputTree& game) {
    Random random{world.seed ^ 0x504E414Dull};
    std::map<std::string, std::vector<std::uint32_t>> by_culture;
    std::vector<std::vector<std::uint32_t>> by_owner(world.countries.size());
    for (const Province& p : world.provinces) {
        if (p.sea) continue;
        if (!p.culture.empty()) by_culture[p.culture].push_back(p.id);
        if (p.owner >= 0) by_owner[static_cast<std::size_t>(p.owner)].push_back(p.id);
    }
    for (std::size_t c = 0; c < world.countries.size(); ++c) {
        const Country& country = world.countries[c];
        std::vector<std::uint32_t> ids = by_owner[c];
        // Neighbours' land too, as a country names what it wants.
        for (int n = random.between(0, 12); n > 0; --n)
            ids.push_back(world.provinces[random.below(static_cast<std::uint32_t>(world.provinces.size()))].id);
        game.write("common/province_names/" + country.tag + ".txt", names_file(random, country.name, ids));
    }
    // A culture names its own land and some beyond it; a group names all
    // its cultures' land, so the group files are the long ones.
    for (const std::string& culture : world.cultures) {
        std::vector<std::uint32_t> ids = by_culture[culture];
        for (int n = random.between(0, 200); n > 0; --n)
            ids.push_back(world.provinces[random.below(static_cast<std::uint32_t>(world.provinces.size()))].id);
        game.write("common/province_names/" + culture + ".txt", names_file(random, culture, ids));
    }
    for (const Group& group : world.culture_groups) {
        std::vector<std::uint32_t> ids;
        for (const std::string& culture : group.members)
            ids.insert(ids.end(), by_culture[culture].begin(), by_culture[culture].end());
        game.write("common/province_names/" + group.key + ".txt", names_file(random, group.key, ids));
    }
}

}  // namespace gen_install
