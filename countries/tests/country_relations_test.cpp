// get_diplomacy: which relations of the diplomatic history belong to a
// country, judged at which date, and the record as the panel reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "countries/tests/countries_rows.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::countries {
namespace {

using gamefiles::test::GameTree;
using gamefiles::test::InstallTree;

// "{block_key} {first}-{second} {active}" per relation of the answer, or its error.
std::vector<std::string> relations_of(const Json& args) {
    const std::string answer = test::call("get_diplomacy", args);
    // An error answer is plain text, not JSON, so it is caught before the parse and returned as
    // the only row. A test expecting relations then fails with the error text in its message
    // instead of stopping on a parse exception.
    if (answer.rfind("ERROR ", 0) == 0) return {answer};
    std::vector<std::string> rows;
    for (const Json& r : Json::parse(answer)) {
        // A null side is written as "-", which stands next to the separating "-": a null first
        // with DAN gives "alliance --DAN active", and SWE with a null second gives "alliance SWE--
        // active". The null test comes first because get<std::string> throws on a null value.
        rows.push_back(r["block_key"].get<std::string>() + " " +
                       (r["first"].is_null() ? "-" : r["first"].get<std::string>()) + "-" +
                       (r["second"].is_null() ? "-" : r["second"].get<std::string>()) + " " +
                       (r["active_at_start"].get<bool>() ? "active" : "inactive"));
    }
    return rows;
}

// Both ends of a relation count as inside it. Against the view date 1444.11.11, an end on
// 1444.11.11 or a start on 1444.11.11 is active, while an end on 1444.11.10 or a start on
// 1444.11.12 is not. An inactive relation is still returned, marked as such; an empty list means
// that the block names the tag on neither side or that its key is no relation.
TEST(get_diplomacy, keeps_the_relations_naming_the_tag_on_either_side_judged_at_the_view_date) {
    struct Case {
        const char* behaviour;
        const char* block;
        const char* tag;
        std::vector<std::string> expected;
    };
    // With two first statements, DAN is read and SWE is dropped, so asking for SWE finds nothing.
    // The block-valued first is asked for by DAN, the side that can still match, which shows that
    // the record survives with a null first.
    const Case cases[] = {
        {"the tag first", "alliance = { first = SWE second = DAN }", "SWE", {"alliance SWE-DAN active"}},
        {"the tag second only: a subject", "vassal = { first = DAN second = SWE }", "SWE", {"vassal DAN-SWE active"}},
        {"a relation of two other countries", "alliance = { first = DAN second = NOR }", "SWE", {}},
        {"a tag in lower case matches nothing written in upper case",
         "alliance = { first = SWE second = DAN }",
         "swe",
         {}},
        {"no trimming of the tag", "alliance = { first = SWE second = DAN }", " SWE", {}},
        {"only the first first statement counts", "alliance = { first = DAN first = SWE second = NOR }", "SWE", {}},
        {"a first statement with a block is no tag",
         "alliance = { first = { SWE } second = DAN }",
         "DAN",
         {"alliance --DAN active"}},
        {"ended before the view date",
         "guarantee = { first = SWE second = DAN end_date = 1444.11.10 }",
         "SWE",
         {"guarantee SWE-DAN inactive"}},
        {"ends on the view date",
         "guarantee = { first = SWE second = DAN end_date = 1444.11.11 }",
         "SWE",
         {"guarantee SWE-DAN active"}},
        {"starts on the view date",
         "warning = { first = SWE second = DAN start_date = 1444.11.11 }",
         "SWE",
         {"warning SWE-DAN active"}},
        {"starts the day after",
         "warning = { first = SWE second = DAN start_date = 1444.11.12 }",
         "SWE",
         {"warning SWE-DAN inactive"}},
        {"an unparsable start date counts as begun",
         "royal_marriage = { first = SWE second = DAN start_date = soon }",
         "SWE",
         {"royal_marriage SWE-DAN active"}},
        {"no end date never ends",
         "union = { first = SWE second = DAN start_date = 1000.1.1 }",
         "SWE",
         {"union SWE-DAN active"}},
        {"not a relation key", "friendship = { first = SWE second = DAN }", "SWE", {}},
        {"a relation key written in capitals", "Alliance = { first = SWE second = DAN }", "SWE", {}},
    };
    for (const Case& c : cases) {
        // Each case gets its own tree, so its one relation is the only one that the call can find
        // in the diplomacy folder.
        const InstallTree tree(
            gamefiles::test::TreeFiles{{"history/diplomacy/relations.txt", std::string(c.block) + "\n"}});
        // The date is passed explicitly, so no bookmark has a say in these cases.
        EXPECT_EQ(relations_of({{"installPath", tree.path("game")}, {"tag", c.tag}, {"date", "1444.11.11"}}),
                  c.expected)
            << c.behaviour;
    }
}

// The expected order is a.txt, b.txt, c.txt, and within a file the order of the blocks. Sorting by
// date would move the alliance that ended in 1400 ahead of the one starting in 1600, and grouping
// by kind would pull the warning away from the end or the march from between the others. The
// NOR-DAN alliance drops out because it does not name SWE.
TEST(get_diplomacy, answers_every_kind_and_date_in_file_and_block_order_without_sorting) {
    GameTree t;
    // b.txt is written before a.txt, so an answer in order of creation would fail.
    t.write("game/history/diplomacy/b.txt",
            "alliance = { first = SWE second = NOR end_date = 1400.1.1 }\nmarch = { first = SWE second = FIN }\n");
    t.write("game/history/diplomacy/a.txt",
            "union = { first = DAN second = SWE }\nalliance = { first = NOR second = DAN }\n"
            "alliance = { first = NOR second = SWE start_date = 1600.1.1 }\n");
    // The mod's file of the same name replaces the base one.
    t.write("game/history/diplomacy/c.txt", "guarantee = { first = SWE second = NOR }\n");
    // The base file's guarantee must vanish from the answer and the warning take its place;
    // merging the two files would give both rows.
    t.write("mod/history/diplomacy/c.txt", "warning = { first = SWE second = NOR }\n");
    EXPECT_EQ(
        relations_of(
            {{"installPath", t.path("game")}, {"modPath", t.path("mod")}, {"tag", "SWE"}, {"date", "1444.11.11"}}),
        (std::vector<std::string>{"union DAN-SWE active", "alliance NOR-SWE inactive", "alliance SWE-NOR inactive",
                                  "march SWE-FIN active", "warning SWE-NOR active"}));
}

// The relation starts in 1450, between the bookmark's 1500.1.1 and the explicit 1444.11.11, so the
// same block is active under one date and inactive under the other.
TEST(get_diplomacy, without_a_date_judges_at_the_default_bookmark) {
    const InstallTree tree(gamefiles::test::TreeFiles{
        {"common/bookmarks/a.txt", "bookmark = { date = 1500.1.1 default = yes }\n"},
        {"history/diplomacy/relations.txt", "alliance = { first = SWE start_date = 1450.1.1 }\n"}});
    for (const Json& date : {Json(nullptr), Json("1444.11.11")}) {
        Json args = {{"installPath", tree.path("game")}, {"modPath", nullptr}, {"tag", "SWE"}};
        // The null entry of the loop stands for an argument left out: the "date" key is then not
        // set at all. modPath, by contrast, is passed as an explicit null and must be accepted as
        // having no mod.
        if (!date.is_null()) args["date"] = date;
        EXPECT_EQ(relations_of(args),
                  (std::vector<std::string>{date.is_null() ? "alliance SWE-- active" : "alliance SWE-- inactive"}))
            << date;
    }
}

// The record as the diplomacy panel reads it: its keys in this order, the
// dates as written and the other scalar statements of the block.
TEST(get_diplomacy, a_relation_record_in_its_field_order) {
    // The second block repeats second: SWE comes first and counts, NOR is ignored. Its start date
    // has leading zeros, which must come back as 1400.01.02 and not be normalised.
    const InstallTree tree(gamefiles::test::TreeFiles{
        {"history/diplomacy/relations.txt",
         "alliance = { first = SWE second = DAN }\n"
         "dependency = { subject_type = appanage first = DAN second = SWE start_date = 1400.01.02 note = kept\n"
         "  end_date = 1500.1.1 extra = { x } second = NOR }\n"}});
    // The comparison is on the raw text, so key order and the nulls for absent fields count too.
    // block_index is 0 in both records although the dependency is the second block of the file, so
    // it is not the position among all blocks. raw_extra holds note but neither the block-valued
    // extra nor the repeated second.
    EXPECT_EQ(
        test::call("get_diplomacy", {{"installPath", tree.path("game")}, {"tag", "SWE"}, {"date", "1444.11.11"}}),
        R"([{"relation_type":"alliance","subject_type":null,"first":"SWE","second":"DAN","start_date":null,)"
        R"("end_date":null,"active_at_start":true,"file":"history/diplomacy/relations.txt","block_key":"alliance",)"
        R"("block_index":0,"raw_extra":[],"edit_block_index":0},)"
        R"({"relation_type":"dependency","subject_type":"appanage","first":"DAN","second":"SWE",)"
        R"("start_date":"1400.01.02","end_date":"1500.1.1","active_at_start":true,)"
        R"("file":"history/diplomacy/relations.txt","block_key":"dependency","block_index":0,)"
        R"("raw_extra":[{"key":"note","value":"kept"}],"edit_block_index":0}])");
}

// A malformed view date in the arguments is an error, unlike an unparsable start date inside a
// file, which merely counts as begun. A tag that no relation names is no error either: the last
// case expects an empty array.
TEST(get_diplomacy, errors_are_those_of_the_context_and_the_date) {
    const InstallTree tree;
    struct Case {
        Json args;
        std::string expected;
    };
    const Case cases[] = {
        {{{"installPath", tree.path("nowhere")}, {"tag", "SWE"}}, "ERROR Base game not found: " + tree.path("nowhere")},
        {{{"installPath", tree.path("game")}, {"modPath", tree.path("nomod")}, {"tag", "SWE"}},
         "ERROR Mod project not found: " + tree.path("nomod")},
        {{{"installPath", tree.path("game")}, {"tag", "SWE"}, {"date", "1444.11"}}, "ERROR Invalid date: 1444.11"},
        {{{"installPath", tree.path("game")}, {"tag", "XYZ"}}, "[]"},
    };
    // This compares the untouched answer rather than going through relations_of, so "[]" is
    // checked literally.
    for (const Case& c : cases) EXPECT_EQ(test::call("get_diplomacy", c.args), c.expected) << c.args;
}

// Neither a date nor a mod is passed, so the result hangs on the default bookmark of testdata as
// well as on its diplomacy files; changing either can change these rows.
TEST(get_diplomacy, testdata_gives_sweden_a_relation_of_each_date_case) {
    const std::string testdata = gamefiles::test::testdata_root().string();
    EXPECT_EQ(relations_of({{"installPath", testdata + "/install"}, {"tag", "SWE"}}),
              (std::vector<std::string>{"union DAN-SWE active", "alliance SWE-NOR inactive", "guarantee SWE-NOR active",
                                        "warning SWE-DAN active", "royal_marriage NOR-SWE active"}));
}

}  // namespace
}  // namespace rk::countries
