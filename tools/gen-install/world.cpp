// Building the synthetic world from the seed: names, tags, colours, culture
// and religion groups, and which country owns which province.
#include "world.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <stdexcept>

#include "core/src/ascii_case.hpp"

namespace gen_install {

// The state moves on by a fixed odd step, so it passes through all 2^64 values before it repeats,
// and the shifts and multiplications only scramble a copy for the result. One call is one step, so
// adding, removing or reordering a draw anywhere changes what every later draw from the same
// generator gives.
std::uint64_t Random::next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Takes the remainder, so n = 0 would divide by zero. One draw is used whatever n is, even for n =
// 1.
std::uint32_t Random::below(std::uint32_t n) { return static_cast<std::uint32_t>(next() % n); }

// The range counts both ends: between(1, 3) draws below(3), which is 0 to 2, and adds 1. Equal
// bounds still use up a draw.
int Random::between(int low, int high) { return low + static_cast<int>(below(static_cast<std::uint32_t>(high - low + 1))); }

// Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53. The result
// can be 0 but never 1, so chance(0) is never true and chance(1) always is.
double Random::unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

bool Random::chance(double p) { return unit() < p; }

// Cuts three 21-bit fields from one draw and keeps the least remainder. With n = 80, index 0 comes
// up about 3.7 times in a hundred instead of 1.25. A field ends at 2^21 - 1, so for a larger n the
// results past that could not occur.
std::uint32_t Random::skewed_below(std::uint32_t n) {
    const std::uint64_t bits = next();
    std::uint32_t least = n;
    for (int part = 0; part < 3; ++part)
        least = std::min(least, static_cast<std::uint32_t>(((bits >> (21 * part)) & 0x1FFFFFu) % n));
    return least;
}

// The values fill Scale by position, so they must stay in the order of its fields: a field added
// in the middle of the struct needs its value at the same place in all three functions. The
// closing 0 is definition_rows.
Scale full_scale() {
    // 108 x 50 cells = 5,400 provinces, 400 of them sea: 5,000 history files.
    return Scale{108, 50, 400, 900, 5632, 2048, 60u * 1000 * 1000, 300, 10, 200, 30, 3000, 3u * 1000 * 1000, 300,
                 600, 1000u * 1000, 300, 400, 20, 6000, 300, 1500, 60, 300, 5000, 100, 250, 600, 0};
}

// 12 x 5 cells give 60 provinces, 8 of them sea; of the 52 on land, make_world offers 47 to the 12
// countries.
Scale small_scale() {
    return Scale{12, 5, 8, 12, 352, 128, 120u * 1000, 6, 1, 5, 2, 120, 40u * 1000, 12, 12, 20u * 1000, 12, 40, 5,
                 120, 12, 40, 4, 12, 80, 5, 20, 30, 0};
}

Scale large_scale() {
    // 136 x 55 cells = 7,480 provinces, 560 of them sea, and 520 reserve rows
    // to 8,000.
    return Scale{136, 55, 560, 1500, 5632, 2048, 76u * 1000 * 1000, 450, 20, 300, 50, 3000, 6u * 1000 * 1000, 300,
                 1000, 2000u * 1000, 300, 1000, 20, 20000, 1000, 4000, 150, 800, 14000, 250, 600, 1500, 8000};
}

namespace {

// Entries are lower-case ASCII, since make_name upper-cases a single byte and looks for plain
// vowels to replace. The length and order of the list decide what each draw picks, so editing it
// renames the whole world.
const std::vector<std::string> kSyllables = {
    "ka", "lo", "mir", "ta", "ven", "dor", "al", "is", "ur", "gan", "mel", "sa", "bor", "ri",
    "eth", "tho", "nia", "ster", "vik", "hol", "ber", "gen", "ra", "shan", "tu", "ko", "lan",
    "mar", "zen", "qui", "fel", "dra", "ox", "pel", "rin", "sol", "wen", "yar", "bel", "cor"};

// Replacements that put letters outside ASCII into some names.
const std::vector<std::pair<std::string, std::string>> kAccents = {
    {"o", "\xC3\xB6"}, {"a", "\xC3\xA5"}, {"e", "\xC3\xA9"}, {"u", "\xC3\xBC"}};

// Already capitalised, because accented_name does not touch the first letter. The accented letters
// all lie between U+00C0 and U+00FF, where to_windows_1252 can turn them into single bytes.
const std::vector<std::string> kAccentedNames = {
    "K\xC3\xA5rl", "\xC3\x89ric", "Bj\xC3\xB6rn", "J\xC3\xB6ran", "M\xC3\xA5ns", "Ren\xC3\xA9",
    "Fran\xC3\xA7ois", "J\xC3\xBCrgen", "S\xC3\xB8ren", "\xC3\x85sa"};

}  // namespace

// Joins two or three syllables. Nothing here prevents a repeat, so a caller that needs distinct
// names must check for itself, as make_world does for countries.
std::string make_name(Random& random) {
    std::string name;
    int parts = 2 + static_cast<int>(random.below(2));
    for (int i = 0; i < parts; ++i) name += random.pick(kSyllables);
    if (random.chance(0.04)) {
        const auto& [plain, accented] = random.pick(kAccents);
        // The search starts at the second byte so that the first stays ASCII for the upper-casing
        // below. Only the first match is replaced: "kalo" with the pair for "a" becomes "kålo". A
        // name without that vowel past its first letter stays plain.
        if (auto at = name.find(plain, 1); at != std::string::npos) name.replace(at, plain.size(), accented);
    }
    name[0] = rk::core::ascii_upper(name[0]);
    return name;
}

// Multiplying by an odd constant is a bijection modulo 2^24, so ids below
// 2^24 never share a colour and none is black.
Rgb province_color(std::uint32_t id) {
    // The product wraps at 2^32, which leaves the low 24 bits intact. Id 1 gives 0x3779B1, that is
    // 55, 121, 177. Id 0 would be black, which is why ids have to start at 1.
    std::uint32_t v = (id * 2654435761u) & 0xFFFFFFu;
    return Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

std::string accented_name(Random& random) {
    std::string name = random.pick(kAccentedNames);
    if (random.chance(0.5)) name += random.pick(kSyllables);
    return name;
}

// Each word has one to three syllables, with a space between words and none at the ends. A count
// of 0 gives an empty text and draws nothing.
std::string make_words(Random& random, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i) text += ' ';
        int parts = 1 + static_cast<int>(random.below(3));
        for (int p = 0; p < parts; ++p) text += random.pick(kSyllables);
    }
    return text;
}

// Expects bare "\n" line ends: a text that already has "\r\n" would come out with "\r\r\n".
std::string with_crlf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 40);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string to_windows_1252(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if ((lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[i + 1]);
            // The low two bits of the lead byte become the top two of the result, and the second
            // byte gives the other six: C3 A9 (é) becomes C0 | 29 = E9. Sequences with other lead
            // bytes, such as a dash of three bytes, are copied unchanged.
            out += static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F));
            ++i;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

std::string date_text(int year, int month, int day) {
    return std::to_string(year) + "." + std::to_string(month) + "." + std::to_string(day);
}

// Pads the month and day but not the year: 1443, 6, 1 gives "1443.06.01".
std::string zero_padded_date_text(int year, int month, int day) {
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(year) + "." + two(month) + "." + two(day);
}

std::string any_date_text(Random& random, int year, int month, int day) {
    return random.chance(1.0 / 7) ? zero_padded_date_text(year, month, day) : date_text(year, month, day);
}

std::string color_line(Random& random, const std::string& indent) {
    return indent + "color = { " + std::to_string(random.below(256)) + " " + std::to_string(random.below(256)) + " " +
           std::to_string(random.below(256)) + " }\n";
}

std::string color_block(Random& random) {
    if (random.chance(0.5))
        return "color = { " + std::to_string(random.below(256)) + " " + std::to_string(random.below(256)) + " " +
               std::to_string(random.below(256)) + " }";
    // The number is put after the point without padding, so a draw of 7 reads 0.7 and a draw of 70
    // reads 0.70. Each fraction stays below 1.
    return "color = { 0." + std::to_string(random.below(100)) + " 0." + std::to_string(random.below(100)) + " 0." +
           std::to_string(random.below(100)) + " }";
}

// Writes zero to two blocks with a trigger, then always the one without. The same country can be
// picked twice.
std::string names_blocks(const World& world, Random& random, const std::string& loc_key) {
    std::string t;
    for (int n = random.between(0, 2); n > 0; --n) {
        const Country& country = random.pick(world.countries);
        const bool by_tag = random.chance(0.6);
        t += "\tnames = {\n\t\ttrigger = {\n\t\t\t";
        // The trigger tests the culture group, while the name key below ends in the country's own
        // culture, so two cultures of one group give the same trigger with different names.
        t += by_tag ? "tag = " + country.tag : "primary_culture_group = " + group_of(world.culture_groups, country.culture).key;
        t += "\n\t\t}\n\t\tname = \"" + loc_key + "_" + (by_tag ? country.tag : country.culture) + "\"\n\t}\n";
    }
    return t + "\tnames = {\n\t\tname = \"" + loc_key + "_Root_Culture_GetName\"\n\t}\n";
}

std::string id_lines(const std::vector<std::uint32_t>& ids, const std::string& indent) {
    std::string t;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        t += i % 12 == 0 ? indent : " ";
        t += std::to_string(ids[i]);
        // One test ends both a full line and the last one, so exactly 12 ids get a single line
        // break, and 14 ids make a line of 12 and a line of 2. An empty list gives an empty text.
        if (i % 12 == 11 || i + 1 == ids.size()) t += "\n";
    }
    return t;
}

void OutputTree::write(std::string_view rel, std::string_view content) const {
    std::filesystem::path path = root / std::filesystem::path(std::string(rel));
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the line ends as the caller made them, on Windows too. Writing the same
    // path again replaces the earlier file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // A failed open also leaves the stream in a failed state, so this test covers it as well.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Draws until there are count distinct keys, kept in the order drawn. One to three of the 40
// syllables make at most 65,640 words, so a larger count would never finish.
std::vector<std::string> make_keys(Random& random, int count, std::string_view suffix) {
    std::set<std::string> seen;
    std::vector<std::string> keys;
    while (static_cast<int>(keys.size()) < count) {
        std::string key = make_words(random, 1) + std::string(suffix);
        if (seen.insert(key).second) keys.push_back(key);
    }
    return keys;
}

bool is_lake(const Province& province) { return province.sea && province.id % 25 == 0; }

bool is_impassable(const Province& province) {
    // Ids 7, 60, 113 and so on qualify, all but 7 only while nobody owns them. The answer
    // therefore depends on owner and is final only once make_world has handed out the land.
    return !province.sea && province.id % 53 == 7 && (province.owner < 0 || province.id == 7);
}

// Undoes the placing in make_world: a centre lies 0.15 to 0.85 of the way across its cell, so
// dividing by the cell width and truncating gives the column back, with room to spare for float
// rounding.
int column_of(const World& world, const Province& province) {
    const double cell_w = static_cast<double>(world.scale.map_width) / world.scale.grid_columns;
    return static_cast<int>(province.seed_x / cell_w);
}

int row_of(const World& world, const Province& province) {
    const double cell_h = static_cast<double>(world.scale.map_height) / world.scale.grid_rows;
    return static_cast<int>(province.seed_y / cell_h);
}

// Groups must not be empty, since the fallback takes the first one. The result refers into the
// caller's vector and lives no longer than it.
const Group& group_of(const std::vector<Group>& groups, const std::string& key) {
    for (const Group& group : groups)
        for (const std::string& member : group.members)
            if (member == key) return group;
    return groups.front();
}

namespace {

// Cuts the keys into consecutive groups of min_size to max_size members (the
// last one takes what is left), each group named by a fresh key.
std::vector<Group> make_groups(Random& random, const std::vector<std::string>& keys, int min_size, int max_size,
                               std::string_view suffix) {
    std::vector<Group> groups;
    for (std::size_t at = 0; at < keys.size();) {
        std::size_t size = static_cast<std::size_t>(min_size) + random.below(static_cast<std::uint32_t>(max_size - min_size + 1));
        Group group;
        // Stops when the keys run out, so the last group can be smaller than min_size.
        for (; size > 0 && at < keys.size(); --size) group.members.push_back(keys[at++]);
        groups.push_back(std::move(group));
    }
    // The names wait until the number of groups is known, and are drawn together so that no two
    // groups share a key.
    std::vector<std::string> names = make_keys(random, static_cast<int>(groups.size()), suffix);
    for (std::size_t g = 0; g < groups.size(); ++g) groups[g].key = names[g];
    return groups;
}

// Records the tag in used before returning it. There are 26^3 = 17,576 tags, and once all are used
// the loop would not end.
std::string make_tag(Random& random, std::set<std::string>& used) {
    for (;;) {
        std::string tag(3, 'A');
        for (char& c : tag) c = static_cast<char>('A' + random.below(26));
        if (used.insert(tag).second) return tag;
    }
}

}  // namespace

// The steps build on each other: the sea cells fix the ids, the ids fix which land each country
// gets, and ownership then overwrites culture and religion. Everything up to the countries draws
// from one generator, so a new random property belongs in a generator of its own, as in the steps
// at the end.
World make_world(const Scale& scale, std::uint64_t seed) {
    World world{scale, seed, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    Random random{seed};
    world.cultures = make_keys(random, 80, "ish");
    world.religions = make_keys(random, 20, "ism");
    // "unknown" is in the list, so the pick for a land province can already give it, before the
    // later step adds more.
    world.trade_goods = {"grain", "wine", "wool", "cloth", "fish", "fur", "salt", "naval_supplies", "copper",
                         "gold", "iron", "ivory", "tea", "chinaware", "spices", "coffee", "cotton", "sugar",
                         "tobacco", "cocoa", "silk", "dyes", "tropical_wood", "livestock", "incense", "glass",
                         "paper", "gems", "coal", "cloves", "unknown"};
    world.governments = {"monarchy", "republic", "theocracy", "tribal", "native"};
    world.technology_groups = make_keys(random, 15, "_tech");

    // Sea cells are those where a smooth wave is lowest, so seas form bands
    // rather than scattered single cells.
    const int cells = scale.grid_columns * scale.grid_rows;
    std::vector<std::pair<double, int>> depth;
    for (int c = 0; c < cells; ++c) {
        double x = c % scale.grid_columns, y = c / scale.grid_columns;
        // The small random term roughens the edges of the bands.
        depth.push_back({std::sin(x * 0.21) + std::cos(y * 0.37 + x * 0.05) + random.unit() * 0.2, c});
    }
    // Pairs compare by depth and then by cell number, so equal depths still have one fixed order.
    std::sort(depth.begin(), depth.end());
    std::vector<bool> sea_cell(cells, false);
    // Needs sea_provinces to be no more than the number of cells, or the index runs past the end.
    for (int i = 0; i < scale.sea_provinces; ++i) sea_cell[depth[i].second] = true;

    // Land ids 1.. in row order, then the sea ids.
    std::vector<int> cell_of_id;
    // The first pass collects land cells, the second sea cells. With four cells and cell 1 as sea,
    // the list is 0, 2, 3, 1: province 2 lies in cell 2 and province 4 is the sea.
    for (int pass = 0; pass < 2; ++pass)
        for (int c = 0; c < cells; ++c)
            if (sea_cell[c] == (pass == 1)) cell_of_id.push_back(c);

    const double cell_w = static_cast<double>(scale.map_width) / scale.grid_columns;
    const double cell_h = static_cast<double>(scale.map_height) / scale.grid_rows;
    for (int i = 0; i < cells; ++i) {
        Province p;
        p.id = static_cast<std::uint32_t>(i + 1);
        // Holds only because the sea cells were listed last: with 60 cells and 8 of them sea, ids
        // 53 to 60 are sea.
        p.sea = i >= cells - scale.sea_provinces;
        p.name = p.sea ? "Sea of " + make_name(random) : make_name(random);
        p.color = province_color(p.id);
        int c = cell_of_id[i];
        // Keeping 0.15 of a cell free on each side holds centres of neighbouring cells apart and
        // lets column_of and row_of find the cell again.
        p.seed_x = static_cast<float>((c % scale.grid_columns + 0.15 + 0.7 * random.unit()) * cell_w);
        p.seed_y = static_cast<float>((c / scale.grid_columns + 0.15 + 0.7 * random.unit()) * cell_h);
        if (!p.sea) {
            // For owned land, the culture and religion are replaced further down, but these draws
            // must stay, as later ones depend on them. Sea provinces keep all three texts empty.
            p.culture = random.pick(world.cultures);
            p.religion = random.pick(world.religions);
            p.trade_goods = random.pick(world.trade_goods);
        }
        world.provinces.push_back(std::move(p));
    }

    // Countries own runs of consecutive land ids (neighbours on the map),
    // leaving about a tenth of the land uncolonised.
    std::set<std::string> tags, names;
    const int land = cells - scale.sea_provinces;
    const int owned = land - land / 10;
    int next_id = 1;
    for (int k = 0; k < scale.countries; ++k) {
        Country country;
        country.tag = make_tag(random, tags);
        // The name is also the stem of the country's file, so a repeat would make two countries
        // share one.
        do country.name = make_name(random);
        while (!names.insert(country.name).second);
        country.adjective = country.name + "ian";
        country.color = Rgb{static_cast<std::uint8_t>(random.below(256)), static_cast<std::uint8_t>(random.below(256)),
                            static_cast<std::uint8_t>(random.below(256))};
        // Favours the front of the list, so the order of world.cultures decides which cultures are
        // common.
        country.culture = random.skewed_pick(world.cultures);
        country.religion = random.skewed_pick(world.religions);
        country.government = random.pick(world.governments);
        country.technology_group = random.pick(world.technology_groups);
        int remaining = scale.countries - k;
        // The share is worked out afresh from what is left, which evens out earlier luck. At full
        // scale the first country has 4500 / 900 = 5 and gets 3 to 7 provinces; if it takes 7, the
        // next share is 4493 / 899 = 4.
        int share = std::max(1, (owned - next_id + 1) / remaining);
        int size = std::max(1, share + static_cast<int>(random.below(5)) - 2);
        // The first province of the run is the capital. A country that comes after the land has
        // run out owns nothing and points at province 1, which belongs to the first country.
        country.capital = next_id <= owned ? static_cast<std::uint32_t>(next_id) : 1;
        for (int n = 0; n < size && next_id <= owned; ++n, ++next_id) {
            Province& p = world.provinces[next_id - 1];
            // k is the index this country gets when it is pushed below, one push per round.
            p.owner = k;
            p.culture = country.culture;
            p.religion = country.religion;
        }
        world.countries.push_back(std::move(country));
    }

    // The uncolonised land and a scattering of colonised provinces get their
    // trade good only when the game starts; from a generator of their own,
    // so every draw above stays where it was.
    Random unknown{seed ^ 0x554E4B4Eull};
    for (Province& p : world.provinces)
        if (!p.sea && (unknown.chance(0.08) || p.owner < 0)) p.trade_goods = "unknown";

    // A generator of its own, so the groups leave every draw above as it was.
    Random grouping{seed ^ 0x47525053ull};
    // The 80 cultures make 10 to 27 groups. Both calls share one generator, so the cultures must
    // stay first for the religion groups to remain the same.
    world.culture_groups = make_groups(grouping, world.cultures, 3, 8, "ic");
    world.religion_groups = make_groups(grouping, world.religions, 2, 7, "ian");
    // Passes the world while it is still being built: whatever registry_files reads from it must
    // be filled in above this line. The rfind test means "starts with", and a second matching file
    // would replace the keys of the first.
    for (const RegistryFile& file : registry_files(world))
        if (file.rel.rfind("common/ruler_personalities/", 0) == 0) world.ruler_personalities = file.keys;
    world.estates = plan_estates(scale, seed);
    // Flattens the privileges in estate order without removing repeats, so the estates have to be
    // planned first.
    for (const Estate& estate : world.estates)
        world.estate_privileges.insert(world.estate_privileges.end(), estate.privilege_objects.begin(),
                                       estate.privilege_objects.end());
    world.rebel_factions = plan_rebel_factions(seed);
    return world;
}

}  // namespace gen_install
