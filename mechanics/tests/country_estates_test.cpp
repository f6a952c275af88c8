// A country's granted privileges and the holders of one privilege, on
// small trees the tests write: the records against their golden texts, the
// two passes at view dates, the owner rule, the errors and the scan of every
// history.
#include "mechanics/src/country_estates.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "mechanics_rows.hpp"

namespace rk::mechanics {
namespace {

using gamefiles::test::GameTree;
using gamefiles::test::TreeFiles;

// Two estates, the second offering p_shared too, and the privilege objects
// of all but p_missing.
const TreeFiles kCatalog = {
    {"common/estates/00_estates.txt",
     "estate_nobles = { icon = 3 privileges = { p_x p_shared p_missing } }\n"
     "estate_church = { privileges = { p_y p_shared } }\n"},
    {"common/estate_privileges/00_privileges.txt", "p_x = { }\np_y = { }\np_shared = { }\n"},
    {"common/estate_privileges/01_more.txt", "p_x = { }\n"},
    {"localisation/estates_l_english.yml", "l_english:\n p_x:0 \"Grant X\"\n SWE:0 \"Sweden\"\n"},
};

// Each test writes its own small tree: the shared catalog always goes into the base game, the
// given histories go into the base game's country folder, and the optional second set goes into
// the mod's. Grants are therefore matched with the same estates in every test, and only the
// histories vary.
struct HistoryTree : GameTree {
    explicit HistoryTree(const TreeFiles& histories, const TreeFiles& mod = {}) {
        for (const auto& [rel, bytes] : kCatalog) write("game/" + rel, bytes);
        for (const auto& [name, bytes] : histories) write("game/history/countries/" + name, bytes);
        for (const auto& [name, bytes] : mod) write("mod/history/countries/" + name, bytes);
    }
    // Takes the arguments by value, so a test table's row stays unchanged when the two paths are
    // added. Both paths overwrite what the caller set, so a test that needs another installation
    // path has to build its arguments without this helper.
    Json args(Json more) const {
        more["installPath"] = path("game");
        more["modPath"] = path("mod");
        return more;
    }
};

// "privilege@date>estate" per grant, "-" for null.
std::vector<std::string> grants(const Json& answer) {
    // The answer must already be known to be an object: indexing a const Json with a key it lacks
    // is undefined, so callers assert the type first. The order of the records is kept, which lets
    // a comparison check the order of the grants too.
    std::vector<std::string> out;
    for (const Json& s : answer["starting"]) {
        // Null is tested before the conversion because get throws on a null value. A top-level
        // grant of p_x gives "p_x@->estate_nobles", and a privilege that no estate offers ends in
        // ">-".
        out.push_back(s["privilege"].get<std::string>() + "@" + (s["date"].is_null() ? "-" : s["date"].get<std::string>()) +
                      ">" + (s["estate"].is_null() ? "-" : s["estate"].get<std::string>()));
    }
    return out;
}

// "tag@date" per holder.
std::vector<std::string> holders(const Json& answer) {
    std::vector<std::string> out;
    for (const Json& h : answer) {
        out.push_back(h["tag"].get<std::string>() + "@" + (h["date"].is_null() ? "-" : h["date"].get<std::string>()));
    }
    return out;
}

Json golden(const char* name) {
    // Parsing runs with exceptions off, so malformed text gives a discarded value instead of a
    // throw. The caller must check is_discarded before it indexes the result.
    return Json::parse(gamefiles::test::read_text(gamefiles::test::testdata_root().parent_path() /
                                                  "mechanics/tests/golden" / name),
                       nullptr, false);
}

// Covers the whole record of both commands at once. The lower-case "swe" must find the file named
// SWE, and p_gone, which no estate in the catalog offers, must still be listed as a grant. The
// French history matters only to the second command, where its dated grant of p_x stands beside
// Sweden's top-level one.
TEST(CountryEstates, answers_match_their_golden_records) {
    const HistoryTree tree(TreeFiles{{"SWE - Sweden.txt", "set_estate_privilege = p_x\n1500.01.01 = { set_estate_privilege = p_gone }\n"},
                            {"FRA - France.txt", "1600.1.1 = { set_estate_privilege = p_x }\n"}});
    const Json expected = golden("country_estates.json");
    // Stops the test on a malformed golden file, since the lookups below need a real object.
    ASSERT_FALSE(expected.is_discarded());
    // Compared as text, so that the order of the fields counts.
    EXPECT_EQ(test::call("get_country_estates", tree.args({{"tag", "swe"}, {"date", "1600.1.1"}})),
              expected["countryEstates"].dump());
    EXPECT_EQ(test::call("get_privilege_holders", tree.args({{"privilege", "p_x"}})),
              expected["privilegeHolders"].dump());
}

// Each row is one Swedish history seen on one date. The expected list is in answer order:
// top-level grants first, then the grants of dated blocks up to and including the view date.
TEST(CountryEstates, grants_at_the_view_date) {
    struct Case {
        const char* name;
        std::string history;
        const char* date;
        std::vector<std::string> grants;
    };
    // Shared by the first two rows, which differ only in the view date. On 1444.11.11 the block of
    // 1500.1.1 is still ahead, so p_x stands alone; on 1500.1.1 the block counts and p_y follows
    // it.
    const std::string two_passes = "set_estate_privilege = p_x\n1500.1.1 = { set_estate_privilege = p_y }\n";
    // The zero-padded rows separate the date reported from the date compared: 1500.01.01 is shown
    // as written but takes effect on 1500.1.1, and not on 1499.12.31. In the last row a comparison
    // as text would put "1500.10.1" before "1500.9.30", because "1" sorts before "9", and p_y
    // would wrongly appear; as numbers, month 10 is after month 9 and only p_x is left.
    const Case cases[] = {
        {"before the block only the top-level grant", two_passes, "1444.11.11", {"p_x@->estate_nobles"}},
        {"a block dated on the view date counts", two_passes, "1500.1.1",
         {"p_x@->estate_nobles", "p_y@1500.1.1>estate_church"}},
        {"the date as written, counted from its day", "1500.01.01 = { set_estate_privilege = p_y }\n", "1500.1.1",
         {"p_y@1500.01.01>estate_church"}},
        {"a day before a zero-padded date", "1500.01.01 = { set_estate_privilege = p_y }\n", "1499.12.31", {}},
        {"top-level grants come first whatever their place",
         "1450.1.1 = { set_estate_privilege = p_y }\nset_estate_privilege = p_x\n", "1600.1.1",
         {"p_x@->estate_nobles", "p_y@1450.1.1>estate_church"}},
        {"a privilege granted twice is listed twice",
         "set_estate_privilege = p_x\n1450.1.1 = { set_estate_privilege = p_x }\n", "1600.1.1",
         {"p_x@->estate_nobles", "p_x@1450.1.1>estate_nobles"}},
        {"blocks that are no date are not searched, nor blocks inside a date",
         "if = { set_estate_privilege = p_x }\n1450.1.1 = { if = { set_estate_privilege = p_y } }\n", "1600.1.1", {}},
        {"only the exact key with a word", "Set_estate_privilege = p_x\nset_estate_privilege = { p_x }\n", "1600.1.1",
         {}},
        {"the first estate offering it owns it; none owns an unknown one",
         "set_estate_privilege = p_shared\nset_estate_privilege = p_other\n", "1444.11.11",
         {"p_shared@->estate_nobles", "p_other@->-"}},
        {"dates compare as numbers", "1500.10.1 = { set_estate_privilege = p_y }\n1500.9.30 = { set_estate_privilege = p_x }\n",
         "1500.9.30", {"p_x@1500.9.30>estate_nobles"}},
    };
    for (const Case& c : cases) {
        // A new tree for each row keeps one row's history out of the next.
        const HistoryTree tree(TreeFiles{{"SWE - Sweden.txt", c.history}});
        const Json answer = Json::parse(test::call("get_country_estates", tree.args({{"tag", "SWE"}, {"date", c.date}})),
                                        nullptr, false);
        // A refusal is plain text starting with ERROR, which parses to a discarded value and fails
        // here instead of inside grants. Being an assertion, it ends the whole test, so the rows
        // after a failing one do not run.
        ASSERT_TRUE(answer.is_object()) << c.name;
        EXPECT_EQ(grants(answer), c.grants) << c.name;
    }
}

// The history is empty and no date is given, so the list of estates must depend on neither. Three
// rules show in the result: p_shared appears under both estates although a grant of it belongs to
// the first, p_x names 00_privileges.txt although 01_more.txt defines it again, and p_missing
// stays listed although it has no object.
TEST(CountryEstates, the_estates_list_their_privileges_in_catalog_order) {
    const HistoryTree tree(TreeFiles{{"SWE - Sweden.txt", ""}});
    const Json answer =
        Json::parse(test::call("get_country_estates", tree.args({{"tag", "SWE"}})), nullptr, false);
    ASSERT_TRUE(answer.is_object());
    std::vector<std::string> listed;
    for (const Json& estate : answer["estates"]) {
        for (const Json& p : estate["privileges"]) {
            // Name and file are read as strings, and get would throw on null, so p_missing must
            // answer with an empty file, not a null one. Its name is made from the key, "P
            // Missing", as the localisation has no entry for it; p_x takes "Grant X" from there.
            listed.push_back(estate["key"].get<std::string>() + ":" + p["key"].get<std::string>() + ":" +
                             p["name"].get<std::string>() + ":" + p["file"].get<std::string>());
        }
    }
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "estate_nobles:p_x:Grant X:common/estate_privileges/00_privileges.txt",
                          "estate_nobles:p_shared:P Shared:common/estate_privileges/00_privileges.txt",
                          "estate_nobles:p_missing:P Missing:",
                          "estate_church:p_y:P Y:common/estate_privileges/00_privileges.txt",
                          "estate_church:p_shared:P Shared:common/estate_privileges/00_privileges.txt",
                      }));
}

// The messages repeat the input unchanged: "xyz" is not turned into capitals, although tags are
// matched without regard to case.
TEST(CountryEstates, errors_name_the_tag_and_date_as_given) {
    const HistoryTree tree(TreeFiles{{"SWE - Sweden.txt", ""}});
    struct Case {
        Json args;
        std::string answer;
    };
    // An empty date counts as a given date and is refused, while leaving the field out is
    // accepted, as the catalog order test does. An empty tag likewise gets the error for a history
    // that is not found.
    const Case cases[] = {
        {{{"tag", "xyz"}}, "ERROR No history file for xyz"},
        {{{"tag", "SWE"}, {"date", "1444.x.1"}}, "ERROR Invalid date: 1444.x.1"},
        {{{"tag", "SWE"}, {"date", ""}}, "ERROR Invalid date: "},
        {{{"tag", ""}}, "ERROR No history file for "},
    };
    for (const Case& c : cases) EXPECT_EQ(test::call("get_country_estates", tree.args(c.args)), c.answer) << c.args;
    const std::string missing = tree.path("none");
    // Built without tree.args, which would replace the missing installation path with the existing
    // one.
    EXPECT_EQ(test::call("get_country_estates", {{"installPath", missing}, {"tag", "SWE"}}),
              "ERROR Base game not found: " + missing);
}

// Each row asks for the holders of p_x, so its histories differ in how, where and under what file
// name that grant is written. One file gives at most one holder, however many times it grants the
// privilege.
TEST(CountryEstates, holders_of_a_privilege) {
    struct Case {
        const char* name;
        TreeFiles histories;
        std::vector<std::string> holders;
    };
    // The tag is the first three bytes of the file name. "A\xC3\x84 x.txt" gives A and a complete
    // two-byte character, while "AB\xC3\x84.txt" would be cut after the first byte of that
    // character and is skipped. Sorting is by byte, so "RUS" comes before "swe". Where two files
    // share the prefix SWE, "SWE a.txt" is listed before "SWE b.txt" whatever order they were
    // written in, so the undated holder comes first.
    const Case cases[] = {
        {"sorted by tag, whatever the listing",
         {{"FRA - France.txt", "set_estate_privilege = p_x\n"}, {"ENG - England.txt", "set_estate_privilege = p_x\n"},
          {"SWE - Sweden.txt", "set_estate_privilege = p_y\n"}},
         {"ENG@-", "FRA@-"}},
        {"a dated grant gives its date over a top-level one",
         {{"SWE.txt", "set_estate_privilege = p_x\n1600.1.1 = { set_estate_privilege = p_x }\n"}}, {"SWE@1600.1.1"}},
        {"the first dated grant of the file, not the earliest date",
         {{"SWE.txt", "1700.1.1 = { set_estate_privilege = p_x }\n1500.1.1 = { set_estate_privilege = p_x }\n"}},
         {"SWE@1700.1.1"}},
        {"no date limits the scan", {{"SWE.txt", "2500.1.1 = { set_estate_privilege = p_x }\n"}}, {"SWE@2500.1.1"}},
        {"other values, blocks that are no date and nested grants do not count",
         {{"SWE.txt", "set_estate_privilege = p_xy\nif = { set_estate_privilege = p_x }\n"
                      "1500.1.1 = { if = { set_estate_privilege = p_x } }\n# set_estate_privilege = p_x\n"}},
         {}},
        {"the tag keeps its case; other names are passed over",
         {{"swe - sweden.txt", "set_estate_privilege = p_x\n"}, {"ENG.txt.bak", "set_estate_privilege = p_x\n"},
          {"RUS.TXT", "set_estate_privilege = p_x\n"}},
         {"RUS@-", "swe@-"}},
        {"a name whose third byte ends inside a character is passed over",
         {{"AB\xC3\x84.txt", "set_estate_privilege = p_x\n"}, {"A\xC3\x84 x.txt", "set_estate_privilege = p_x\n"}},
         {"A\xC3\x84@-"}},
        {"files of one prefix keep their listing order",
         {{"SWE b.txt", "1500.1.1 = { set_estate_privilege = p_x }\n"}, {"SWE a.txt", "set_estate_privilege = p_x\n"}},
         {"SWE@-", "SWE@1500.1.1"}},
    };
    for (const Case& c : cases) {
        const HistoryTree tree(c.histories);
        const Json answer =
            Json::parse(test::call("get_privilege_holders", tree.args({{"privilege", "p_x"}})), nullptr, false);
        // An empty array is a valid answer, for the row where no grant counts; an error text is
        // not an array and stops the test here.
        ASSERT_TRUE(answer.is_array()) << c.name;
        EXPECT_EQ(holders(answer), c.holders) << c.name;
    }
}

// The mod's Swedish file replaces the base one as a whole, so the base grant of p_x is gone and
// SWE is no holder. DAN exists only in the mod and ENG only in the base game, and both are found;
// the quotes around Denmark's value make no difference.
TEST(CountryEstates, holders_come_from_the_merged_folder_and_skip_what_cannot_be_read) {
    HistoryTree tree(TreeFiles{{"SWE - Sweden.txt", "set_estate_privilege = p_x\n"}, {"ENG - England.txt", "set_estate_privilege = p_x\n"}},
                     TreeFiles{{"SWE - Sweden.txt", "set_estate_privilege = p_y\n"}, {"DAN - Denmark.txt", "set_estate_privilege = \"p_x\"\n"}});
    // One history that cannot be read must cost only its own entry: FRA is absent from the result
    // while the other countries are still answered.
    tree.unreadable("game/history/countries/FRA - France.txt");
    EXPECT_EQ(holders(Json::parse(test::call("get_privilege_holders", tree.args({{"privilege", "p_x"}})))),
              (std::vector<std::string>{"DAN@-", "ENG@-"}));
    // A privilege that nobody holds, even one the catalog does not know, gives an empty list and
    // no error.
    EXPECT_EQ(test::call("get_privilege_holders", tree.args({{"privilege", "nothing"}})), "[]");
}

// The byte FF can never occur in UTF-8. It becomes the replacement character, written EF BF BD,
// before the grant is compared or reported, so the rest of the file remains usable and the dated
// p_x is still found. The changed name matches no estate's list, hence its null owner.
TEST(CountryEstates, a_history_of_bad_bytes_is_read_with_them_replaced) {
    const HistoryTree tree(TreeFiles{{"SWE.txt", "set_estate_privilege = p\xFF\n1500.1.1 = { set_estate_privilege = p_x }\n"}});
    const Json answer =
        Json::parse(test::call("get_country_estates", tree.args({{"tag", "swe"}, {"date", "1500.1.1"}})), nullptr, false);
    ASSERT_TRUE(answer.is_object());
    EXPECT_EQ(grants(answer), (std::vector<std::string>{"p\xEF\xBF\xBD@->-", "p_x@1500.1.1>estate_nobles"}));
    // The scan reads the histories with the same replacement, so the name as the first command
    // reports it can be used to search for its holders.
    EXPECT_EQ(holders(Json::parse(test::call("get_privilege_holders", tree.args({{"privilege", "p\xEF\xBF\xBD"}})))),
              (std::vector<std::string>{"SWE@-"}));
}

}  // namespace
}  // namespace rk::mechanics
