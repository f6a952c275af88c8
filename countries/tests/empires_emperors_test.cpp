// get_emperor_timeline: the successions of both empires in date order, who
// holds the title at the view date, and how each holder is flagged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "countries/tests/countries_rows.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::countries {
namespace {

using gamefiles::test::GameTree;
using gamefiles::test::InstallTree;
using gamefiles::test::TreeFiles;

// "{date}#{occurrenceIndex} {tag} {file}" per entry, marks for post-selected
// (">"), undated ("u"), invalid tag ("!") and subject ("s"); then the
// current holder.
std::vector<std::string> timeline_of(const Json& args) {
    // As with the wars, an error comes back as text and is returned as the one row, before any
    // parsing.
    const std::string answer = test::call("get_emperor_timeline", args);
    if (answer.rfind("ERROR ", 0) == 0) return {answer};
    const Json timeline = Json::parse(answer);
    std::vector<std::string> rows;
    for (const Json& e : timeline["entries"]) {
        // Marks are added in a fixed order, so an undated entry with an undefined tag reads "u!"
        // and not "!u". Expected rows must keep to that order, and an entry without marks ends
        // right after its file name.
        std::string marks;
        if (e["postSelected"].get<bool>()) marks += ">";
        if (e["undated"].get<bool>()) marks += "u";
        if (!e["validTag"].get<bool>()) marks += "!";
        if (e["isSubject"].get<bool>()) marks += "s";
        // The cut of 18 characters removes "history/diplomacy/", 8 for the first folder and 10 for
        // the second, each with its slash. A path shorter than that would make substr throw.
        rows.push_back(e["date"].get<std::string>() + "#" + std::to_string(e["occurrenceIndex"].get<int>()) + " " +
                       e["tag"].get<std::string>() + " " + e["file"].get<std::string>().substr(18) +
                       (marks.empty() ? "" : " " + marks));
    }
    // The closing row is added even when there are no entries. A null holder is shown as "-",
    // otherwise the tag is followed by its display name, as in "current HAB Habsburg".
    rows.push_back("current " + (timeline["current"].is_null() ? std::string("-")
                                                                : timeline["current"].get<std::string>() + " " +
                                                                      timeline["currentName"].get<std::string>()));
    return rows;
}

// The entries are the whole history, including those after the view date, while the last row tells
// who holds the title at that date.
TEST(get_emperor_timeline, successions_in_date_order_with_the_holder_at_the_view_date) {
    struct Case {
        const char* behaviour;
        const char* file;
        const char* date;
        std::vector<std::string> expected;
    };
    // An undated emperor is given the date 1444.11.11 and goes before a block of that date. The
    // index counts blocks by the text of their key: with 1500.1.1, 1500.01.01, 1500.1.1 in the
    // file the indexes are 0, 0 and 1, yet all three sort as one day and the last, SAX, is in
    // office. A block that holds no succession still uses up an index. An undefined tag is marked
    // but can hold the title, as INB does.
    const Case cases[] = {
        {"an undated emperor before a block of the same date",
         "emperor = HAB\n1444.11.11 = { emperor = BOH }\n",
         "1444.11.11",
         {"1444.11.11#0 HAB hre.txt u", "1444.11.11#0 BOH hre.txt", "current BOH BOH"}},
        {"only the first undated statement counts; a block statement adds nothing",
         "emperor = HAB\nemperor = BOH\n1500.1.1 = { emperor = { x } emperor = SAX }\n",
         "1600.1.1",
         {"1444.11.11#0 HAB hre.txt u", "current HAB Habsburg"}},
        {"blocks of one key text are counted, those without a succession too",
         "1500.1.1 = { owner = x }\n1500.1.1 = { emperor = HAB }\n",
         "1500.1.1",
         {"1500.1.1#1 HAB hre.txt", "current HAB Habsburg"}},
        {"1500.1.1 and 1500.01.01 are counted apart and sort as one date",
         "1500.1.1 = { emperor = HAB }\n1500.01.01 = { emperor = BOH }\n1500.1.1 = { emperor = SAX }\n",
         "1500.1.1",
         {"1500.1.1#0 HAB hre.txt", "1500.01.01#0 BOH hre.txt", "1500.1.1#1 SAX hre.txt", "current SAX SAX"}},
        {"dates sorted, file order aside; later ones post-selected",
         "1600.1.1 = { emperor = BOH }\n1493.8.19 = { emperor = HAB }\n",
         "1500.1.1",
         {"1493.8.19#0 HAB hre.txt", "1600.1.1#0 BOH hre.txt >", "current HAB Habsburg"}},
        {"a vacancy last leaves nobody in office",
         "1493.8.19 = { emperor = HAB }\n1500.1.1 = { emperor = \"---\" }\n",
         "1500.1.1",
         {"1493.8.19#0 HAB hre.txt", "1500.1.1#0 --- hre.txt", "current -"}},
        {"an empty value is a vacancy as well",
         "1493.8.19 = { emperor = HAB }\n1500.1.1 = { emperor = \" \" }\n",
         "1600.1.1",
         {"1493.8.19#0 HAB hre.txt", "1500.1.1#0  hre.txt", "current -"}},
        {"a tag in lower case keeps its form; its checks use it raised",
         "1493.8.19 = { emperor = hab }\n",
         "1500.1.1",
         {"1493.8.19#0 hab hre.txt", "current hab Habsburg"}},
        {"an undefined tag, and one defined only inside a block",
         "1493.8.19 = { emperor = XXX }\n1494.1.1 = { emperor = INB }\n",
         "1500.1.1",
         {"1493.8.19#0 XXX hre.txt !", "1494.1.1#0 INB hre.txt !", "current INB INB"}},
        {"nested blocks and non-date keys are not searched",
         "1500.1.1 = { sub = { emperor = HAB } }\nold = { emperor = BOH }\n1500.1 = { emperor = SAX }\n",
         "1500.1.1",
         {"current -"}},
    };
    for (const Case& c : cases) {
        // Just HAB has a localised name; BOH and SAX are defined but unnamed, so their tag stands
        // in as the name. INB sits inside a block of the tag file and does not count as defined.
        const InstallTree tree(TreeFiles{
            {"common/country_tags/tags.txt", "HAB = \"countries/Austria.txt\"\nBOH = x\nSAX = x\nblock = { INB = x }\n"},
            {"localisation/names_l_english.yml", "l_english:\n HAB: \"Habsburg\"\n"},
            {"history/diplomacy/hre.txt", c.file}});
        EXPECT_EQ(timeline_of({{"installPath", tree.path("game")}, {"kind", "hre"}, {"date", c.date}}), c.expected)
            << c.behaviour;
    }
}

// No tag file is written here, which is why every entry carries "!".
TEST(get_emperor_timeline, files_in_listing_order_mod_over_base_and_the_celestial_key) {
    GameTree t;
    // b.txt is written before a.txt, so the order of creation cannot pass for the listing order.
    // On the shared date 1500.1.1, QIN from a.txt comes before MNG from b.txt, and MNG, the later
    // of the two, holds the title.
    t.write("game/history/diplomacy/b.txt", "celestial_emperor = MNG\n1500.1.1 = { celestial_emperor = MNG }\n");
    // The plain emperor statement belongs to the other empire and must not appear in a celestial
    // timeline.
    t.write("game/history/diplomacy/a.txt", "1500.1.1 = { celestial_emperor = QIN }\nemperor = HAB\n");
    t.write("game/history/diplomacy/c.txt", "celestial_emperor = YUA\n");
    // The mod's c.txt replaces the base file of that name as a whole: YUA disappears and is not
    // merged with ZHO.
    t.write("mod/history/diplomacy/c.txt", "1400.1.1 = { celestial_emperor = ZHO }\n");
    // A name that does not end in .txt is not read, so BAK must be missing from the rows.
    t.write("game/history/diplomacy/d.txt.bak", "celestial_emperor = BAK\n");
    // One unreadable file is passed over and does not turn the whole answer into an error.
    t.unreadable("game/history/diplomacy/e.txt");
    const Json args = {{"installPath", t.path("game")}, {"modPath", t.path("mod")}, {"kind", "celestial"},
                       {"date", "1500.1.1"}};
    EXPECT_EQ(timeline_of(args),
              (std::vector<std::string>{"1400.1.1#0 ZHO c.txt !", "1444.11.11#0 MNG b.txt u!",
                                        "1500.1.1#0 QIN a.txt !", "1500.1.1#0 MNG b.txt !", "current MNG MNG"}));
    // These fields are not part of the rows above. The write file is a fixed name for the kind and
    // not one of the files where entries were found, so it can be missing while the timeline is
    // full.
    const Json answer = Json::parse(test::call("get_emperor_timeline", args));
    EXPECT_EQ(answer["emperorKey"], "celestial_emperor");
    EXPECT_EQ(answer["writeFile"], "history/diplomacy/celestial_empire.txt");
    EXPECT_EQ(answer["writeFileExists"], false);
}

// The second country of a relation is the subject. boh is marked through a vassalage open since
// 1400, with its lower-case tag matched on both sides. SAX is not, as its union ended in 1444, nor
// BRA, whose march starts in 1600, after the view date of 1500.1.1. An alliance makes nobody a
// subject.
TEST(get_emperor_timeline, an_emperor_is_a_subject_while_a_subject_relation_is_in_force_at_the_view_date) {
    const InstallTree tree(TreeFiles{
        {"common/country_tags/tags.txt", "HAB = x\nBOH = x\nSAX = x\nBRA = x\n"},
        {"history/diplomacy/hre.txt",
         "1444.1.1 = { emperor = HAB }\n1445.1.1 = { emperor = boh }\n1446.1.1 = { emperor = SAX }\n"
         "1447.1.1 = { emperor = BRA }\n"},
        {"history/diplomacy/subjects.txt",
         "vassal = { first = HUN second = boh start_date = 1400.1.1 }\n"
         "union = { first = HUN second = SAX start_date = 1400.1.1 end_date = 1444.1.1 }\n"
         "alliance = { first = HUN second = HAB }\n"
         "march = { first = HUN second = BRA start_date = 1600.1.1 }\n"}});
    EXPECT_EQ(timeline_of({{"installPath", tree.path("game")}, {"kind", "hre"}, {"date", "1500.1.1"}}),
              (std::vector<std::string>{"1444.1.1#0 HAB hre.txt", "1445.1.1#0 boh hre.txt s",
                                        "1446.1.1#0 SAX hre.txt", "1447.1.1#0 BRA hre.txt", "current BRA BRA"}));
}

TEST(get_emperor_timeline, the_record_in_its_field_order_with_the_write_file_found) {
    const InstallTree tree(TreeFiles{{"history/diplomacy/hre.txt", "1493.8.19 = { emperor = HAB }\n"}});
    // With neither a date nor a bookmark the view date is 1444.11.11. The succession of 1493 lies
    // after it, so the entry is post-selected and both current fields are null. The name falls
    // back to the tag, since nothing localises HAB.
    EXPECT_EQ(test::call("get_emperor_timeline", {{"installPath", tree.path("game")}, {"kind", "hre"}}),
              R"({"kind":"hre","emperorKey":"emperor","writeFile":"history/diplomacy/hre.txt","writeFileExists":true,)"
              R"("entries":[{"date":"1493.8.19","tag":"HAB","name":"HAB","file":"history/diplomacy/hre.txt",)"
              R"("occurrenceIndex":0,"postSelected":true,"validTag":false,"isSubject":false,"undated":false}],)"
              R"("date":"1444.11.11","current":null,"currentName":null})");
}

// The last three cases combine a bad path or date with the bad kind "HRE", and the path or date
// error is the one reported. Kinds are matched exactly: "hre" is known, "HRE" is not.
TEST(get_emperor_timeline, path_and_date_errors_come_before_an_unknown_kind) {
    const InstallTree tree;
    const std::string game = tree.path("game");
    const std::string missing = tree.path("nowhere");
    struct Case {
        Json args;
        std::string expected;
    };
    const Case cases[] = {
        {{{"installPath", game}, {"kind", "HRE"}}, "ERROR Unknown empire kind: HRE"},
        {{{"installPath", game}, {"kind", "celestial_empire"}}, "ERROR Unknown empire kind: celestial_empire"},
        {{{"installPath", missing}, {"kind", "HRE"}}, "ERROR Base game not found: " + missing},
        {{{"installPath", game}, {"modPath", missing}, {"kind", "HRE"}}, "ERROR Mod project not found: " + missing},
        {{{"installPath", game}, {"date", "soon"}, {"kind", "HRE"}}, "ERROR Invalid date: soon"},
    };
    for (const Case& c : cases) EXPECT_EQ(test::call("get_emperor_timeline", c.args), c.expected) << c.args;
    // A known kind without any history files is no error: the lists are empty, and the write file
    // is still named so that the caller knows where a first entry belongs.
    EXPECT_EQ(test::call("get_emperor_timeline", {{"installPath", game}, {"kind", "hre"}}),
              R"({"kind":"hre","emperorKey":"emperor","writeFile":"history/diplomacy/hre.txt","writeFileExists":false,)"
              R"("entries":[],"date":"1444.11.11","current":null,"currentName":null})");
}

}  // namespace
}  // namespace rk::countries
