// The new country's tag from its name and the used tags, and its colour
// against the colours in use.
#include "countries/src/country_tag_choice.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "gamedata/src/key_color.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::countries {
namespace {

using gamefiles::test::InstallTree;
using gamefiles::test::TreeFiles;

// The expected lists fit four patterns in turn: the first three letters; the first word's initial
// with two letters from the next words; the initial with the next two consonants; the first three
// consonants. "New Spain" gives NEW, N+SP, N+WS and NWS. With three words the second pattern takes
// the initials, as in KOL. "Ost Land" tells the last two apart: OST keeps the vowel O, STL does
// not.
TEST(CountryTagChoice, candidates_follow_the_name_rules_in_order) {
    const struct {
        const char* name;
        // Repeated candidates stay in the list, and a pattern that runs short of letters adds
        // nothing: "Ab" has two letters and yields an empty list.
        std::vector<std::string> candidates;
    } cases[] = {
        {"Saxony", {"SAX", "SXN", "SXN"}},
        {"New Spain", {"NEW", "NSP", "NWS", "NWS"}},
        {"Kingdom of Lower Saxony", {"KIN", "KOL", "KNG", "KNG"}},
        {"Rebellion", {"REB", "RBL", "RBL"}},
        {"O Y", {"OYO"}},
        // The second word lends no second letter: the first word's second.
        {"Ab C", {"ABC", "ACB", "ABC"}},
        {"Ab", {}},
        {"1234", {}},
        {"", {}},
        // Digits and accented letters are no letters; a tab separates words.
        {"\xC3\x86r\xC3\xB8!\tBay", {"RBA", "RBA", "RBY", "RBY"}},
        // Unicode blanks (a no-break space) separate words too.
        {"Ost\xC2\xA0Land", {"OST", "OLA", "OST", "STL"}},
    };
    for (const auto& c : cases) EXPECT_EQ(tag_candidates(c.name), c.candidates) << c.name;
}

struct TagCase {
    const char* label;
    TreeFiles files;
    const char* name;
    // Tags ruled out by the caller, on top of those that the files declare.
    TagSet excluded;
    const char* tag;
};

TEST(CountryTagChoice, first_free_candidate_then_the_alphabet) {
    const std::string sax = "SAX = \"countries/Saxony.txt\"\n";
    // REB is skipped although no file here declares it, so "Rebellion" gets RBL. Once the
    // candidates run out, the search starts at AAA: with AAA and AAB declared, an empty name gets
    // AAC.
    const TagCase cases[] = {
        {"free", {}, "Saxony", {}, "SAX"},
        {"used", {{"common/country_tags/00.txt", sax}}, "Saxony", {}, "SXN"},
        {"used in lower case", {{"common/country_tags/00.txt", "sax = \"countries/Saxony.txt\"\n"}}, "Saxony", {},
         "SXN"},
        {"excluded", {}, "Saxony", {"SAX"}, "SXN"},
        {"a block value declares nothing", {{"common/country_tags/00.txt", "SAX = { x }\n"}}, "Saxony", {}, "SAX"},
        {"upper-case extension counts", {{"common/country_tags/EXTRA.TXT", sax}}, "Saxony", {}, "SXN"},
        {"other extensions do not", {{"common/country_tags/notes.md", sax}}, "Saxony", {}, "SAX"},
        {"reserved is skipped", {}, "Rebellion", {}, "RBL"},
        {"no candidate", {}, "Ab", {}, "AAA"},
        {"alphabet skips used", {{"common/country_tags/00.txt", "AAA = \"a.txt\"\nAAB = \"b.txt\"\n"}}, "", {},
         "AAC"},
        {"alphabet after used candidates", {{"common/country_tags/00.txt", "OYO = \"a.txt\"\n"}}, "O Y", {}, "AAA"},
    };
    for (const TagCase& c : cases) {
        InstallTree tree(c.files);
        Result<std::string> tag = choose_country_tag(tree.open(false), c.name, c.excluded);
        // The assertion must precede the dereference below, since an error holds no tag. A failure
        // here also ends the test, leaving the later cases unrun.
        ASSERT_TRUE(tag.ok()) << c.label << ": " << tag.error();
        EXPECT_EQ(*tag, c.tag) << c.label;
    }
}

// First the base file takes SAX and the mod takes SXN, which is every candidate for Saxony, so the
// alphabet gives AAA. Then the mod's own 00.txt hides the base one, and SAX is free again.
TEST(CountryTagChoice, mod_tags_count_and_shadow_base_files) {
    InstallTree tree(TreeFiles{{"common/country_tags/00.txt", "SAX = \"countries/Saxony.txt\"\n"}});
    tree.write("mod/common/country_tags/01.txt", "SXN = \"countries/Saxony2.txt\"\n");
    EXPECT_EQ(*choose_country_tag(tree.open(true), "Saxony", {}), "AAA");
    tree.write("mod/common/country_tags/00.txt", "BRA = \"countries/Brandenburg.txt\"\n");
    EXPECT_EQ(*choose_country_tag(tree.open(true), "Saxony", {}), "SAX");
}

// All 26 * 26 * 26 = 17576 tags are declared, so both the candidates and the alphabet fail, and
// the answer must be an error rather than an empty tag.
TEST(CountryTagChoice, every_text_used_is_an_error) {
    std::string all;
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b)
            for (char c = 'A'; c <= 'Z'; ++c) all += std::string{a, b, c} + " = \"x.txt\"\n";
    InstallTree tree(TreeFiles{{"common/country_tags/00.txt", all}});
    Result<std::string> tag = choose_country_tag(tree.open(false), "Saxony", {});
    ASSERT_FALSE(tag.ok());
    EXPECT_EQ(tag.error(), "No unused 3-letter tag is available");
}

gamefiles::Rgb color_of(const std::string& key) { return gamedata::unpack_rgb(gamedata::key_color(key)); }

// The squared distance to the closest colour in use, which ranks colours as the true distance
// would. From {3, 4, 0} to black it is 9 + 16 + 0 = 25. With no colours in use it stays at the
// maximum.
std::int64_t nearest(const gamefiles::Rgb& c, const std::vector<gamefiles::Rgb>& in_use) {
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (const gamefiles::Rgb& o : in_use) {
        const std::int64_t dr = c.r - o.r, dg = c.g - o.g, db = c.b - o.b;
        best = std::min(best, dr * dr + dg * dg + db * db);
    }
    return best;
}

// Countries whose files give the colours.
TreeFiles colored_countries(const std::vector<gamefiles::Rgb>& colors) {
    TreeFiles tree;
    std::string tags;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Index 0 gives CAA, 25 gives CAZ and 26 gives CBA. Tags stay distinct for up to 676
        // colours; the largest list here has 256.
        const std::string tag = "C" + std::string(1, static_cast<char>('A' + i / 26 % 26)) +
                                std::string(1, static_cast<char>('A' + i % 26));
        tags += tag + " = \"countries/" + tag + ".txt\"\n";
        tree["common/countries/" + tag + ".txt"] = "color = { " + std::to_string(colors[i].r) + " " +
                                                     std::to_string(colors[i].g) + " " +
                                                     std::to_string(colors[i].b) + " }\n";
    }
    tree["common/country_tags/00.txt"] = tags;
    return tree;
}

TEST(CountryColorChoice, without_colours_in_use_the_first_key_colour) {
    // Caches outlive a single test, so they are emptied before the colours of this tree are read.
    gamefiles::clear_all_caches();
    InstallTree tree;
    EXPECT_EQ(choose_country_color(tree.open(false), "SAX"), color_of("SAX#0"));
}

TEST(CountryColorChoice, farthest_from_every_colour_in_use) {
    gamefiles::clear_all_caches();
    // SAX#0 is itself in use and so scores 0, which forces the choice on to a later index.
    const std::vector<gamefiles::Rgb> in_use{color_of("SAX#0"), {0, 0, 0}, {255, 255, 255}};
    InstallTree tree(colored_countries(in_use));
    const gamefiles::Rgb chosen = choose_country_color(tree.open(false), "SAX");
    EXPECT_NE(chosen, color_of("SAX#0"));
    // The chosen colour must score at least as high as each of the 256 candidates. An equal score
    // passes; which index wins a tie is left to the next test.
    for (int j = 0; j < 256; ++j)
        EXPECT_GE(nearest(chosen, in_use), nearest(color_of("SAX#" + std::to_string(j)), in_use)) << j;
}

TEST(CountryColorChoice, a_tie_goes_to_the_lowest_index) {
    gamefiles::clear_all_caches();
    // Every candidate is in use: all score 0.
    std::vector<gamefiles::Rgb> in_use;
    // The colours are added from index 255 down, so SAX#0 belongs to the last country. Picking by
    // the order of the countries would give SAX#255, as would letting a later equal score replace
    // an earlier one.
    for (int j = 255; j >= 0; --j) in_use.push_back(color_of("SAX#" + std::to_string(j)));
    InstallTree tree(colored_countries(in_use));
    EXPECT_EQ(choose_country_color(tree.open(false), "SAX"), color_of("SAX#0"));
}

}  // namespace
}  // namespace rk::countries
