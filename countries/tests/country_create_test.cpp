// The new-country planner: its texts byte for byte, the flag, the province
// edits, the errors in their order and what each fallback gives.
#include "countries/src/country_create.hpp"

#include <gtest/gtest.h>

#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::countries {
namespace {

using gamefiles::test::InstallTree;
using gamefiles::test::TreeFiles;

// Uppland is owned by SWE from the start; Gotland has no history file; the
// sea, the lake and the wasteland take no country; Finland's owner comes
// only in a dated block; Hedmark's owner is a republic with unit and
// technology statements.
TreeFiles base_files() {
    // Province 4 is a sea start, a lake and impassable at once, so the error it draws shows which
    // test comes first.
    return {
        {"map/definition.csv",
         "province;red;green;blue;x;x\n1;1;1;1;Uppland;x\n2;2;2;2;Gotland;x\n3;3;3;3;Sea;x\n"
         "4;4;4;4;Lake;x\n5;5;5;5;Waste;x\n6;6;6;6;Finland;x\n7;7;7;7;Hedmark;x\n8;8;8;8;Novgorod;x\n"},
        {"map/default.map", "sea_starts = { 3 4 }\nlakes = { 4 }\n"},
        {"map/climate.txt", "impassable = { 4 5 }\n"},
        {"history/provinces/1 - Uppland.txt",
         "owner = SWE\ncontroller = SWE\nadd_core = SWE\nreligion = catholic\nculture = swedish\n"},
        {"history/provinces/6 - Finland.txt", "religion = shiite\n1500.1.1 = { owner = SWE }\n"},
        {"history/provinces/7 - Hedmark.txt", "owner = NOR\ncontroller = NOR\nreligion = orthodox\nculture = norse\n"},
        {"history/provinces/8 - Novgorod.txt", "owner = NOV\nreligion = orthodox\nculture = russian\n"},
        {"history/countries/SWE - Sweden.txt", "government = monarchy\ntechnology_group = nordic\n"},
        {"history/countries/NOR - Norway.txt",
         "government = republic\ntechnology_group = { x }\ntechnology_group = western\nunit_type = western\n"},
        {"history/countries/NOV - Novgorod.txt", "government = native\n"},
        {"common/country_tags/00_countries.txt",
         "SWE = \"countries/Sweden.txt\"\nNOR = \"countries/Norway.txt\"\nNOV = \"countries/Novgorod.txt\"\n"},
        {"common/countries/Sweden.txt", "color = { 10 20 200 }\n"},
        {"common/countries/Norway.txt", "color = { 200 20 10 }\n"},
        {"common/cultures/00_cultures.txt",
         "scandinavian = {\n\tgraphical_culture = northerngfx\n"
         "\tmale_names = { Erik Gustav Karl Magnus Olof Sten Birger Knut Johan Sigurd Harald Eystein Haakon Ivar }\n"
         "\tdynasty_names = { Vasa \"af Bonde\" Sture }\n"
         "\tswedish = { male_names = { Eric Sten Nils } }\n"
         "\tnorse = { }\n}\n"
         "east_slavic = {\n\trussian = { dynasty_names = { Rurikid } }\n}\n"},
    };
}

// The default adjective is valid, so tests about other inputs can leave it out.
Result<CountryScaffold> plan(const InstallTree& tree, std::uint32_t capital, const std::string& name,
                             const std::string& adjective = "Adj", const std::vector<std::string>& exclude = {}) {
    // The caches may still hold what an earlier call read. Clearing them lets a test write a file
    // between two plans, or use another tree, and have the next plan read the files as they are.
    gamefiles::clear_all_caches();
    return prepare_country_scaffold(tree.open(true), capital, name, adjective, exclude);
}

// The answer as JSON with the flag's bytes left out, for the golden texts.
Json without_flag_bytes(const CountryScaffold& scaffold) {
    // The flag must stay the last edit for this to strip the right one. Its 49170 bytes would
    // swamp the golden file, and the flag has a test of its own.
    Json j = scaffold;
    j["edits"].back().erase("bytes");
    return j;
}

// Parsing the golden file makes the comparison one of values, so its layout and indentation do not
// matter.
Json golden(const std::string& name) {
    return Json::parse(gamefiles::test::read_text(std::filesystem::path(RK_COUNTRIES_GOLDEN) / name));
}

TEST(CountryScaffold, owned_capital_against_its_golden_answer) {
    InstallTree tree(base_files());
    // The double blank in the name is deliberate: the golden answer fixes what becomes of it in
    // the name and in the file names.
    Result<CountryScaffold> scaffold = plan(tree, 1, "Kingdom  of Svea", "Svean");
    ASSERT_TRUE(scaffold.ok()) << scaffold.error();
    EXPECT_EQ(without_flag_bytes(*scaffold), golden("owned_capital.json"));
}

TEST(CountryScaffold, every_fallback_against_its_golden_answer) {
    InstallTree tree(base_files());
    // Gotland has no history file, so there is no owner, religion or culture to copy and the plan
    // has to supply its own.
    Result<CountryScaffold> scaffold = plan(tree, 2, "Gotland", "Gotlandic");
    ASSERT_TRUE(scaffold.ok()) << scaffold.error();
    EXPECT_EQ(without_flag_bytes(*scaffold), golden("fallbacks.json"));
}

TEST(CountryScaffold, errors_in_their_order) {
    InstallTree tree(base_files());
    // The rows mix faults to fix the order of the checks. Province 99999 with a bad adjective
    // reports the adjective, so texts are checked before the capital is looked up. Province 4 is
    // both water and impassable and reports water, so that test precedes the wasteland one.
    const struct {
        std::uint32_t capital;
        // A name made of blanks counts as missing, and the bytes E3 80 80, the ideographic space
        // U+3000, count as a blank too.
        std::string name;
        // This is a std::string because one row holds a zero byte; given as a plain literal, the
        // text would end before it. The row passes the length 2 explicitly for the same reason.
        std::string adjective;
        // Positions count from 1 in the text as given, before trimming: in " Tab\there" the blank
        // is character 1 and the tab character 5, where the trimmed name would give 4.
        std::string error;
    } cases[] = {
        {1, "", "Adj", "The new country needs a name"},
        {1, " \xE3\x80\x80 ", "Adj", "The new country needs a name"},
        {99999, "A", "Line\nbreak", "The country adjective holds a line break at character 5; a name must be plain text on one line"},
        {1, " Tab\there", "Adj", "The country name holds a tab at character 5; a name must be plain text on one line"},
        {1, "Nul", std::string("A\0", 2), "The country adjective holds a control character (U+0000) at character 2; a name must be plain text on one line"},
        {99999, "Nowhere", "Adj", "Capital province 99999 not found in map definitions"},
        {3, "Sea", "Adj", "Capital must be a land province (a water province was selected)"},
        {4, "Lake", "Adj", "Capital must be a land province (a water province was selected)"},
        {5, "Waste", "Adj", "Capital must be a land province (an impassable wasteland was selected)"},
    };
    for (const auto& c : cases) {
        Result<CountryScaffold> scaffold = plan(tree, c.capital, c.name, c.adjective);
        // The error may be read only from a failed result, so a row that succeeds ends the test
        // here.
        ASSERT_FALSE(scaffold.ok()) << c.name;
        EXPECT_EQ(scaffold.error(), c.error) << c.name;
    }
}

// std::get throws if the edit is of another kind, so using this also checks that the edit at that
// index creates a file.
std::string text_of(const edits::CountryScaffoldEdit& edit) {
    return std::get<edits::CreateFile>(edit.edit).text;
}

TEST(CountryScaffold, names_are_trimmed_and_a_double_quote_is_written_as_an_apostrophe) {
    InstallTree tree(base_files());
    Result<CountryScaffold> scaffold = plan(tree, 1, "  Say \"hi\" ", " \"Quoted\" ");
    ASSERT_TRUE(scaffold.ok()) << scaffold.error();
    // The answer keeps the double quotes and loses only the outer blanks; the apostrophe appears
    // just in the script text, where a double quote would end the quoted string early.
    EXPECT_EQ(scaffold->name, "Say \"hi\"");
    EXPECT_EQ(scaffold->adjective, "\"Quoted\"");
    // Plans open with a fixed order that these tests index by: 0 appends the tag line, 1 creates
    // the country file, 2 creates the history file.
    const std::string country = text_of(scaffold->edits[1]);
    EXPECT_NE(country.find("fleet_names = {\n\t\"'Quoted' Fleet\"\n}\n"), std::string::npos) << country;
}

TEST(CountryScaffold, a_value_copied_from_the_mod_that_is_no_script_word_ends_the_plan) {
    TreeFiles files = base_files();
    // The quoted value holds a closing brace, a line break and an owner statement. Written without
    // its quotes into the new history file it would become script of its own, so the whole plan is
    // refused.
    files["history/provinces/2 - Gotland.txt"] = "religion = \"catholic }\nowner = EVIL\"\n";
    InstallTree tree(files);
    Result<CountryScaffold> scaffold = plan(tree, 2, "Gotland");
    ASSERT_FALSE(scaffold.ok());
    // The error shows the line break as a backslash and n, so the message stays on one line.
    EXPECT_EQ(scaffold.error(),
              "Invalid religion \"catholic }\\nowner = EVIL\": a word written into a script cannot hold white space");
}

TEST(CountryScaffold, character_from_the_owner_and_the_religion) {
    InstallTree tree(base_files());
    // Finland's file gives a religion but no culture, so the saxon expected there is the fallback
    // culture, while its religion still decides the technology group.
    const struct {
        std::uint32_t capital;
        const char* name;
        std::vector<std::string> lines;  // in the history text, in this order
        std::vector<std::string> absent;
    } cases[] = {
        // A republic owner; its first technology_group is a block, so the
        // orthodox capital decides; its unit type is kept.
        {7, "Hedmark",
         {"government = republic\nadd_government_reform = oligarchy_reform\n",
          "technology_group = eastern\nunit_type = western\nreligion = orthodox\nprimary_culture = norse\n"},
         {}},
        // An unknown government falls back; no unit type line.
        {8, "Novgorod",
         {"government = monarchy\nadd_government_reform = feudalism_reform\n",
          "technology_group = eastern\nreligion = orthodox\n"},
         {"unit_type"}},
        // The owner's technology group is taken as written.
        {1, "Svea", {"technology_group = nordic\nreligion = catholic\nprimary_culture = swedish\n"}, {"unit_type"}},
        // Owned only in a dated block: no owner at the start.
        {6, "Finland", {"technology_group = muslim\nreligion = shiite\nprimary_culture = saxon\n"}, {}},
    };
    for (const auto& c : cases) {
        Result<CountryScaffold> scaffold = plan(tree, c.capital, c.name);
        ASSERT_TRUE(scaffold.ok()) << scaffold.error();
        const std::string history = text_of(scaffold->edits[2]);
        // Each search starts where the previous text was found, so texts in the wrong order fail
        // even when all are present.
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            const std::size_t found = history.find(line, at);
            EXPECT_NE(found, std::string::npos) << c.name << ": " << line << "\n" << history;
            // After a miss the position stays put, so the remaining texts are still looked for and
            // one fault does not hide the others.
            at = found == std::string::npos ? at : found;
        }
        for (const std::string& word : c.absent) EXPECT_EQ(history.find(word), std::string::npos) << c.name;
    }
}

TEST(CountryScaffold, owner_and_controller_set_where_written_added_where_not) {
    // The three capitals cover the mixes: Hedmark has both lines, Novgorod lacks the controller,
    // and Finland has an owner only inside a dated block, which does not count as a line to set.
    InstallTree tree(base_files());
    Result<CountryScaffold> hedmark = plan(tree, 7, "Hedmark");
    Result<CountryScaffold> novgorod = plan(tree, 8, "Novgorod");
    Result<CountryScaffold> finland = plan(tree, 6, "Finland");
    ASSERT_TRUE(hedmark.ok() && novgorod.ok() && finland.ok());
    const std::string h = "history/provinces/7 - Hedmark.txt", n = "history/provinces/8 - Novgorod.txt",
                      f = "history/provinces/6 - Finland.txt";
    // The tags are taken from the answers, so this test does not depend on how a tag is chosen.
    const std::string ht = hedmark->tag, nt = novgorod->tag, ft = finland->tag;
    // The empty list in an insertion is the block path, meaning the top level of the file; the
    // false in SetScalar writes the tag without quotes.
    const std::vector<std::vector<edits::CountryScaffoldEdit>> expected{
        {{edits::SetScalar{h, {"owner"}, ht, false}}, {edits::SetScalar{h, {"controller"}, ht, false}},
         {edits::InsertStatement{h, {}, "add_core = " + ht}}},
        {{edits::SetScalar{n, {"owner"}, nt, false}}, {edits::InsertStatement{n, {}, "controller = " + nt}},
         {edits::InsertStatement{n, {}, "add_core = " + nt}}},
        {{edits::InsertStatement{f, {}, "owner = " + ft}}, {edits::InsertStatement{f, {}, "controller = " + ft}},
         {edits::InsertStatement{f, {}, "add_core = " + ft}}},
    };
    const CountryScaffold* answers[] = {&*hedmark, &*novgorod, &*finland};
    // Edits 3 to 5 are the province's, after the tag line and the two created files: owner,
    // controller, then core.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::vector<edits::CountryScaffoldEdit>(answers[i]->edits.begin() + 3, answers[i]->edits.begin() + 6),
                  expected[i])
            << i;
}

TEST(CountryScaffold, name_lists_from_the_culture_or_its_group) {
    InstallTree tree(base_files());
    // norse has no names of its own: the group's 14 first names (12 monarch
    // lines, 10 ship lines) and its dynasties, one with a blank quoted.
    Result<CountryScaffold> hedmark = plan(tree, 7, "Hedmark");
    ASSERT_TRUE(hedmark.ok());
    const std::string country = text_of(hedmark->edits[1]);
    EXPECT_NE(country.find("graphical_culture = northerngfx\n"), std::string::npos);
    // Eystein is the 12th of the group's 14 names, and the closing brace right after it shows that
    // the list stops there.
    EXPECT_NE(country.find("\t\"Eystein #0\" = 12\n}\n"), std::string::npos) << country;
    // Haakon is the 13th name and falls past the limit.
    EXPECT_EQ(country.find("Haakon #0"), std::string::npos);
    EXPECT_NE(country.find("leader_names = {\n\tVasa\n\t\"af Bonde\"\n\tSture\n}\n"), std::string::npos);
    EXPECT_NE(country.find("ship_names = {\n\tErik\n"), std::string::npos);
    // Sigurd is the 10th name, so the ship list ends with it.
    EXPECT_NE(country.find("\tSigurd\n}\n"), std::string::npos) << country;
    // russian has dynasties but no first names anywhere: the fixed first
    // names, and the group names no graphical culture.
    Result<CountryScaffold> novgorod = plan(tree, 8, "Novgorod");
    ASSERT_TRUE(novgorod.ok());
    const std::string russian = text_of(novgorod->edits[1]);
    EXPECT_NE(russian.find("graphical_culture = westerngfx\n"), std::string::npos);
    EXPECT_NE(russian.find("\t\"Otto #0\" = 12\n"), std::string::npos);
    EXPECT_NE(russian.find("leader_names = {\n\tRurikid\n}\n"), std::string::npos) << russian;
}

TEST(CountryScaffold, file_stems_from_the_name) {
    // Runs of blanks become one and outer blanks go; hyphen and underscore stay. Other punctuation
    // and non-ASCII letters are dropped, so "../x/y" gives "xy" and the stem can name no other
    // folder.
    const struct {
        std::string name;
        // The tag serves twice: it takes up room in the longest file name, and it becomes the stem
        // when nothing of the name is left, as with "!?!".
        const char* tag;
        // With the tag ABC the fixed parts are "ABC - " with 6 bytes and " ABC.txt" with 8, so 255
        // - 14 = 241 bytes remain. A name of 240 letters, a blank and more is cut at 241, and the
        // blank left at the end is then trimmed, giving 240.
        std::string stem;
    } cases[] = {
        {"Holy  Roman Empire", "HOL", "Holy Roman Empire"},
        // "{tag} - {stem} {tag}.txt" within the file system's 255 bytes.
        {std::string(300, 'a'), "ABC", std::string(241, 'a')},
        {std::string(240, 'a') + " bbbb", "ABC", std::string(240, 'a')},
        {"\xC3\x86r\xC3\xB8!", "RRR", "r"},
        {"!?!", "AAA", "AAA"},
        {"  a-b_c  d\t", "ABC", "a-b_c d"},
        {"../x/y", "XYZ", "xy"},
    };
    for (const auto& c : cases) EXPECT_EQ(country_file_stem(c.name, c.tag), c.stem) << c.name;
}

TEST(CountryScaffold, a_country_file_of_the_stem_that_exists_gets_the_tag) {
    InstallTree tree(base_files());
    Result<CountryScaffold> scaffold = plan(tree, 2, "Sweden");
    ASSERT_TRUE(scaffold.ok());
    // Sweden.txt is already in the game, and reusing the path would replace another country's
    // file.
    EXPECT_EQ(scaffold->country_file, "common/countries/Sweden " + scaffold->tag + ".txt");
    EXPECT_EQ(scaffold->history_file, "history/countries/" + scaffold->tag + " - Sweden " + scaffold->tag + ".txt");
    // The tag line gives the path from inside common, so it lacks the "common/" that country_file
    // carries.
    EXPECT_EQ(std::get<edits::AppendText>(scaffold->edits[0].edit).text,
              scaffold->tag + " = \"countries/Sweden " + scaffold->tag + ".txt\"\n");
    // In the mod too.
    tree.write("mod/common/countries/Gotland.txt", "color = { 1 2 3 }\n");
    // This plan sees the file just written because the helper clears the caches first.
    Result<CountryScaffold> gotland = plan(tree, 2, "Gotland");
    ASSERT_TRUE(gotland.ok());
    EXPECT_EQ(gotland->country_file, "common/countries/Gotland " + gotland->tag + ".txt");
}

TEST(CountryScaffold, excluded_tags_are_upper_cased_and_the_answer_repeats) {
    InstallTree tree(base_files());
    Result<CountryScaffold> first = plan(tree, 2, "Gotland");
    Result<CountryScaffold> again = plan(tree, 2, "Gotland");
    ASSERT_TRUE(first.ok() && again.ok());
    // The whole answer is compared here, flag bytes and colour included, so nothing in a plan may
    // vary from run to run.
    EXPECT_EQ(Json(*first), Json(*again));
    Result<CountryScaffold> excluded = plan(tree, 2, "Gotland", "Adj", {"got", "GOT"});
    ASSERT_TRUE(excluded.ok());
    EXPECT_EQ(first->tag, "GOT");
    // GOT is the start of the name; once it is excluded, the next choice still draws its letters
    // from the name in order, G, T and L.
    EXPECT_EQ(excluded->tag, "GTL");
}

TEST(CountryScaffold, flag_is_a_top_first_tga_of_the_colour_and_its_shade) {
    InstallTree tree(base_files());
    Result<CountryScaffold> scaffold = plan(tree, 2, "Gotland");
    ASSERT_TRUE(scaffold.ok());
    const auto& flag = std::get<edits::BinaryAsset>(scaffold->edits[8].edit);
    EXPECT_EQ(flag.file, "gfx/flags/" + scaffold->tag + ".tga");
    // 18 header bytes and 128 x 128 pixels of 3 bytes: 18 + 49152 = 49170.
    ASSERT_EQ(flag.bytes.size(), 49170u);
    const std::vector<std::uint8_t> header(flag.bytes.begin(), flag.bytes.begin() + 18);
    // The 2 means uncompressed true colour, the pairs 128, 0 are width and height with the low
    // byte first, 24 is the bits per pixel, and 32 sets the bit that puts the first row at the
    // top.
    EXPECT_EQ(header, (std::vector<std::uint8_t>{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 128, 0, 128, 0, 24, 32}));
    const gamefiles::Rgb c = scaffold->color;
    const std::size_t row = 128 * 3;
    // The offsets sit on both sides of the change of colour: the last pixel of row 84 is plain and
    // the next one, the first of row 85, is shaded. The shade is six tenths in whole numbers,
    // rounded down, so 255 gives 153. The product is computed as int and does not overflow a byte.
    const struct {
        std::size_t offset;
        std::uint8_t b, g, r;
    } pixels[] = {
        {18, c.b, c.g, c.r},
        {18 + 84 * row + 127 * 3, c.b, c.g, c.r},
        {18 + 85 * row, static_cast<std::uint8_t>(c.b * 6 / 10), static_cast<std::uint8_t>(c.g * 6 / 10),
         static_cast<std::uint8_t>(c.r * 6 / 10)},
        {18 + 127 * row + 127 * 3, static_cast<std::uint8_t>(c.b * 6 / 10), static_cast<std::uint8_t>(c.g * 6 / 10),
         static_cast<std::uint8_t>(c.r * 6 / 10)},
    };
    for (const auto& p : pixels) {
        // TGA stores a pixel as blue, green, red.
        EXPECT_EQ(flag.bytes[p.offset], p.b) << p.offset;
        EXPECT_EQ(flag.bytes[p.offset + 1], p.g) << p.offset;
        EXPECT_EQ(flag.bytes[p.offset + 2], p.r) << p.offset;
    }
}

}  // namespace
}  // namespace rk::countries
