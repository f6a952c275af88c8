// The blast radius of a country and the plan of its deletion, on small trees:
// the records, the plan with and without a transfer and with shared files,
// and that applying the plan leaves exactly what the blast radius promised.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "countries/src/country_blast_radius.hpp"
#include "countries/src/country_deletion.hpp"
#include "edits/src/apply_edits.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/province_political.hpp"

namespace rk::countries {
namespace {

using gamefiles::GameDate;
using gamefiles::test::GameTree;

// Both helpers use this date. Fixtures dated 1400 or 1440 lie before it and those dated 1500 after
// it, which decides what counts as active.
const GameDate kStart{1444, 11, 11};

// Provinces 1-6 and the files every case shares; a case adds its own.
void write_world(const GameTree& t) {
    t.write("game/map/definition.csv",
            "province;red;green;blue;x;x\n1;1;0;0;One;x\n2;2;0;0;Two;x\n3;3;0;0;Three;x\n4;4;0;0;Four;x\n"
            "5;5;0;0;Five;x\n6;6;0;0;Six;x\n");
    // One path is quoted and the other is not, so both spellings of a tag line are read in these
    // tests. Only AAA gets a country file and a history file below.
    t.write("game/common/country_tags/00_countries.txt",
            "AAA = \"countries/Aland.txt\"\nBBB = countries/Bravia.txt\n");
    t.write("game/common/countries/Aland.txt", "color = { 1 2 3 }\n");
    t.write("game/history/countries/AAA - Aland.txt", "government = monarchy\n");
}

std::string edits_json(const std::vector<edits::TypedEdit>& list) { return Json(list).dump(); }

// A failed plan is reported and gives an empty list, so the caller's comparison fails as well and
// no error result is dereferenced. EXPECT is used because a gtest ASSERT cannot return from a
// function that has a value to return.
std::vector<edits::TypedEdit> plan(const GameTree& t, bool with_mod, const char* tag,
                                   std::optional<std::string> transfer = std::nullopt) {
    // Tests build several trees and also change files between calls, so whatever the caches hold
    // from before must go first.
    gamefiles::clear_all_caches();
    auto planned = plan_country_deletion(t.open(with_mod), tag, kStart, transfer);
    EXPECT_TRUE(planned.ok()) << planned.error();
    return planned.ok() ? *planned : std::vector<edits::TypedEdit>{};
}

// The date matters to wars and relations with an end date; a case passes another one to show what
// moves with it.
CountryBlastRadius radius(const GameTree& t, bool with_mod, const char* tag, GameDate date = kStart) {
    gamefiles::clear_all_caches();
    return country_blast_radius(t.open(with_mod), tag, date);
}

TEST(country_blast_radius, answers_every_field_in_its_order) {
    GameTree t;
    write_world(t);
    // AAA also has a core here, yet province 1 is expected among the owned provinces alone; the
    // core reference in the answer is province 2, which BBB owns.
    t.write("game/history/provinces/1 - One.txt", "owner = AAA\ncontroller = AAA\nadd_core = AAA\n");
    t.write("game/history/provinces/2 - Two.txt", "owner = BBB\nadd_core = AAA\ntribal_owner = AAA\n");
    // AAA stands first in one record and second in the other, so the partner must be read from the
    // opposite side. The alliance ended in 1400, before the start date, and is listed as inactive;
    // the vassalage has no end date and is active.
    t.write("game/history/diplomacy/a.txt",
            "dependency = { subject_type = vassal first = AAA second = BBB }\n"
            "alliance = { first = BBB second = AAA end_date = 1400.1.1 }\n");
    t.write("game/history/wars/w.txt",
            "name = \"Border War\"\n1440.1.1 = { add_attacker = AAA add_defender = BBB }\n");
    const Json answer = radius(t, false, "AAA");
    // The comparison is of the dumped text, so it fixes the order of the fields as well as their
    // values. No flag is written in this case, yet flagFile is given: the path is built from the
    // tag.
    EXPECT_EQ(answer.dump(),
              R"({"tag":"AAA","isDiverarCreated":false,"tagFile":"common/country_tags/00_countries.txt",)"
              R"("tagFiles":["common/country_tags/00_countries.txt"],)"
              R"("ownedProvinces":[1],"relations":[{"relationType":"dependency","subjectType":"vassal",)"
              R"("role":"overlord","partner":"BBB","active":true},{"relationType":"alliance","subjectType":null,)"
              R"("role":"alliance","partner":"BBB","active":false}],"activeWars":[{"file":"history/wars/w.txt",)"
              R"("name":"Border War","active":true,"side":"attacker","enemy":"BBB"}],"historicalWars":[],)"
              R"("coreReferences":[2],"tribalOwnerReferences":[2],"countryFile":"common/countries/Aland.txt",)"
              R"("historyFile":"history/countries/AAA - Aland.txt","flagFile":"gfx/flags/AAA.tga","diverarFiles":[]})");
}

TEST(country_blast_radius, edge_cases_of_its_lists) {
    GameTree t;
    write_world(t);
    // The second declaration sits in a later file, so the first file must stay the country's tag
    // file.
    t.write("game/common/country_tags/01_more.txt", "AAA = countries/Second.txt\n");
    // Owned only from a dated block: not owned at the start.
    t.write("game/history/provinces/1 - One.txt", "owner = BBB\n1500.1.1 = { owner = AAA }\n");
    // Owned and cored: owned only.
    t.write("game/history/provinces/2 - Two.txt", "owner = AAA\nadd_core = AAA\n");
    // A first tribal owner naming another tag hides a later one naming AAA.
    t.write("game/history/provinces/3 - Three.txt", "tribal_owner = BBB\ntribal_owner = AAA\n");
    t.write("game/history/provinces/4 - Four.txt", "1400.1.1 = { tribal_owner = AAA }\n");
    // As the second party of a dependency AAA is the subject. The guarantee has no first party, so
    // the record is kept with no partner.
    t.write("game/history/diplomacy/a.txt",
            "dependency = { subject_type = vassal first = BBB second = AAA }\nguarantee = { second = AAA }\n");
    // This war names no opponent, so it is recorded with an empty enemy.
    t.write("game/history/wars/a.txt", "1400.1.1 = { add_defender = AAA }\n");
    // The war begins after the start date; at that date it is filed under the historical wars,
    // though it has not begun yet.
    t.write("game/history/wars/b.txt", "1500.1.1 = { add_attacker = BBB add_defender = AAA }\n");
    const CountryBlastRadius r = radius(t, false, "AAA");
    EXPECT_EQ(r.tag_file, "common/country_tags/00_countries.txt");
    EXPECT_EQ(r.owned_provinces, (std::vector<std::uint32_t>{2}));
    EXPECT_TRUE(r.core_references.empty());
    // The dated block in province 4 lies before the start date and is still not counted: tribal
    // owners come from top-level statements.
    EXPECT_TRUE(r.tribal_owner_references.empty());
    // The size is asserted before the elements are indexed, since a shorter list would be read
    // past its end.
    ASSERT_EQ(r.relations.size(), 2u);
    EXPECT_EQ(r.relations[0].role, "subject");
    EXPECT_EQ(r.relations[0].partner, "BBB");
    EXPECT_EQ(r.relations[1].partner, std::nullopt);
    ASSERT_EQ(r.historical_wars.size(), 2u);
    EXPECT_EQ(r.historical_wars[0].enemy, std::nullopt);
    EXPECT_EQ(r.historical_wars[1].side, "defender");
    EXPECT_EQ(r.historical_wars[1].enemy, "BBB");
    // A later date moves the war, nothing else.
    const CountryBlastRadius later = radius(t, false, "AAA", GameDate{1600, 1, 1});
    EXPECT_EQ(later.active_wars.size(), 1u);
    // Province 1 passes to AAA in 1500 by its dated block, yet it is not owned in 1600 either:
    // ownership ignores the date that is passed.
    EXPECT_EQ(later.owned_provinces, r.owned_provinces);

    // A lower-case tag finds its line and history file but nothing compared exactly.
    const CountryBlastRadius lower = radius(t, false, "aaa");
    EXPECT_EQ(lower.country_file, "common/countries/Aland.txt");
    EXPECT_EQ(lower.history_file, "history/countries/AAA - Aland.txt");
    // The flag path repeats the tag exactly as it was passed, without changing its case.
    EXPECT_EQ(lower.flag_file, "gfx/flags/aaa.tga");
    EXPECT_TRUE(lower.owned_provinces.empty());
    EXPECT_TRUE(lower.relations.empty());
}

TEST(country_blast_radius, only_the_programs_tag_file_lists_files_to_delete) {
    struct Case {
        const char* behaviour;
        const char* tag_file;
        // The OLD line spells the path as Countries/NEWLAND.txt, so whether a country file is
        // shared is judged without regard to case.
        const char* other_lines;
        // The country file and the flag are never written in these trees, so the list is of paths
        // that belong to the country, whether or not a file is there.
        std::vector<std::string> files;
    };
    const std::vector<Case> cases = {
        {"the program's country", "common/country_tags/zz_rktoolkit_countries.txt", "",
         {"common/countries/Newland.txt", "history/countries/NEW - Newland.txt", "gfx/flags/NEW.tga"}},
        {"a country file another line still names stays",
         "common/country_tags/zz_rktoolkit_countries.txt", "OLD = Countries/NEWLAND.txt\n",
         {"history/countries/NEW - Newland.txt", "gfx/flags/NEW.tga"}},
        {"the same line in another file", "common/country_tags/50_mine.txt", "", {}},
    };
    for (const Case& c : cases) {
        GameTree t;
        write_world(t);
        t.write("game/common/country_tags/01_other.txt", c.other_lines);
        t.write(std::string("mod/") + c.tag_file, "NEW = countries/Newland.txt\n");
        t.write("mod/history/countries/NEW - Newland.txt", "government = monarchy\n");
        const CountryBlastRadius r = radius(t, true, "NEW");
        EXPECT_EQ(r.diverar_files, c.files) << c.behaviour;
        // The expected flag follows from the file name: the row using 50_mine.txt is the one not
        // made by the program. Sharing the country file does not change the answer.
        EXPECT_EQ(r.is_diverar_created, !std::string(c.tag_file).starts_with("common/country_tags/50")) << c.behaviour;
    }
}

TEST(plan_country_deletion, lists_the_edits_of_each_case) {
    struct Case {
        const char* behaviour;
        const char* province;
        std::optional<std::string> transfer;
        // This is the start of the expected JSON array and ends in a comma; the common tail adds
        // the last edit and the closing bracket.
        const char* edits;
    };
    // A key carries "#n" when the file repeats it, counting from 0. The count ignores case, so in
    // CCC, Owner = x, AAA the last line is owner#2. Repeats are removed from the highest index
    // down, because each removal renumbers those behind it. Without a transfer the earlier owner
    // lines go too, or CCC would become the owner.
    const std::vector<Case> cases = {
        {"owner, controller and core without a transfer",
         "owner = AAA\ncontroller = AAA\nadd_core = AAA\nadd_core = BBB\n", std::nullopt,
         R"([{"kind":"removeStatement","file":"history/provinces/1 - One.txt","blockPath":[],"key":"owner","value":null},)"
         R"({"kind":"removeStatement","file":"history/provinces/1 - One.txt","blockPath":[],"key":"controller","value":null},)"
         R"({"kind":"removeStatement","file":"history/provinces/1 - One.txt","blockPath":[],"key":"add_core#0","value":"AAA"},)"},
        {"a transfer sets owner and controller",
         "owner = AAA\ncontroller = AAA\nadd_core = AAA\n", "BBB",
         R"([{"kind":"setScalar","file":"history/provinces/1 - One.txt","path":["owner"],"value":"BBB","quoted":false},)"
         R"({"kind":"setScalar","file":"history/provinces/1 - One.txt","path":["controller"],"value":"BBB","quoted":false},)"
         R"({"kind":"removeStatement","file":"history/provinces/1 - One.txt","blockPath":[],"key":"add_core","value":"AAA"},)"},
        {"a transfer inserts a missing controller", "owner = AAA\n", "BBB",
         R"([{"kind":"setScalar","file":"history/provinces/1 - One.txt","path":["owner"],"value":"BBB","quoted":false},)"
         R"({"kind":"insertStatement","file":"history/provinces/1 - One.txt","blockPath":[],"statement":"controller = BBB"},)"},
        {"repeated owner lines: the deciding one is set", "owner = CCC\nOwner = x\nowner = AAA\nadd_core = AAA\nadd_core = AAA\n",
         "BBB",
         R"([{"kind":"setScalar","file":"history/provinces/1 - One.txt","path":["owner#2"],"value":"BBB","quoted":false},)"
         R"({"kind":"insertStatement","file":"history/provinces/1 - One.txt","blockPath":[],"statement":"controller = BBB"},)"
         R"({"kind":"removeStatement","file":"history/provinces/1 - One.txt","blockPath":[],"key":"add_core#1","value":"AAA"},)"
         R"({"kind":"removeStatement","file":"history/provinces/1 - One.txt","blockPath":[],"key":"add_core#0","value":"AAA"},)"},
        {"repeated owner lines without a transfer: all go, highest first", "owner = CCC\nowner = AAA\n", std::nullopt,
         R"([{"kind":"removeStatement","file":"history/provinces/1 - One.txt","blockPath":[],"key":"owner#1","value":null},)"
         R"({"kind":"removeStatement","file":"history/provinces/1 - One.txt","blockPath":[],"key":"owner#0","value":null},)"},
    };
    for (const Case& c : cases) {
        GameTree t;
        write_world(t);
        t.write("game/history/provinces/1 - One.txt", c.province);
        // The tag line goes last in each case. AAA is declared in the game's own tag file, so no
        // file is deleted and no localisation key is removed.
        const std::string tail =
            R"({"kind":"removeStatement","file":"common/country_tags/00_countries.txt","blockPath":[],"key":"AAA","value":null}])";
        EXPECT_EQ(edits_json(plan(t, false, "AAA", c.transfer)), std::string(c.edits) + tail) << c.behaviour;
    }
}

TEST(plan_country_deletion, a_cased_block_counts_in_a_relations_address) {
    GameTree t;
    write_world(t);
    // "Alliance" is no relation, but the edit model counts it among the alliance blocks.
    t.write("game/history/diplomacy/a.txt", "Alliance = { first = AAA }\nalliance = { first = AAA }\n");
    std::vector<std::string> keys;
    // The variant is probed with get_if, so edits of other kinds are passed over and just the
    // removals are compared.
    for (const edits::TypedEdit& e : plan(t, false, "AAA"))
        if (const auto* remove = std::get_if<edits::RemoveStatement>(&e.edit)) keys.push_back(remove->file + ":" + remove->key);
    // The capitalised block takes index 0, so the real alliance is alliance#1. Using index 0 would
    // delete the wrong block.
    EXPECT_EQ(keys, (std::vector<std::string>{"history/diplomacy/a.txt:alliance#1",
                                              "common/country_tags/00_countries.txt:AAA"}));
}

TEST(plan_country_deletion, relations_go_by_file_then_last_block_first) {
    GameTree t;
    write_world(t);
    // AAA is in alliance blocks 0, 2 and 5. Block 5 ended in 1300 and is removed all the same,
    // since an expired record still names the tag.
    t.write("game/history/diplomacy/b.txt",
            "alliance = { first = AAA }\nalliance = { first = X }\nalliance = { second = AAA }\n"
            "alliance = { first = X }\nalliance = { first = X }\nalliance = { first = AAA end_date = 1300.1.1 }\n"
            "guarantee = { first = AAA }\n");
    // This file is written after b.txt but its edits must come first, so the order follows the
    // file names.
    t.write("game/history/diplomacy/a.txt", "royal_marriage = { first = AAA }\n");
    std::vector<std::string> keys;
    for (const edits::TypedEdit& e : plan(t, false, "AAA"))
        if (const auto* remove = std::get_if<edits::RemoveStatement>(&e.edit)) keys.push_back(remove->file + ":" + remove->key);
    // Going 5, 2, 0 keeps the lower indexes valid while blocks disappear. A relation carries its
    // index even when it is the only one of its kind, as royal_marriage#0 shows.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "history/diplomacy/a.txt:royal_marriage#0", "history/diplomacy/b.txt:alliance#5",
                        "history/diplomacy/b.txt:alliance#2", "history/diplomacy/b.txt:alliance#0",
                        "history/diplomacy/b.txt:guarantee#0", "common/country_tags/00_countries.txt:AAA"}));
}

TEST(plan_country_deletion, the_programs_country_takes_its_files_and_keys) {
    GameTree t;
    write_world(t);
    t.write("mod/common/country_tags/zz_rktoolkit_countries.txt", "NEW = \"countries/Newland.txt\"\n");
    t.write("mod/history/countries/NEW - Newland.txt", "government = monarchy\n");
    // The tag line goes first, then the files, then the name and adjective keys. Newland.txt and
    // the flag do not exist in this tree, and their deletion is planned anyway.
    EXPECT_EQ(edits_json(plan(t, true, "NEW")),
              R"([{"kind":"removeStatement","file":"common/country_tags/zz_rktoolkit_countries.txt","blockPath":[],"key":"NEW","value":null},)"
              R"({"kind":"deleteFile","file":"common/countries/Newland.txt"},)"
              R"({"kind":"deleteFile","file":"history/countries/NEW - Newland.txt"},)"
              R"({"kind":"deleteFile","file":"gfx/flags/NEW.tga"},{"kind":"locRemove","key":"NEW"},)"
              R"({"kind":"locRemove","key":"NEW_ADJ"}])");
    // Undefined: no tag line edit, even with provinces.
    t.write("game/history/provinces/3 - Three.txt", "owner = QQQ\n");
    EXPECT_EQ(edits_json(plan(t, true, "QQQ")),
              R"([{"kind":"removeStatement","file":"history/provinces/3 - Three.txt","blockPath":[],"key":"owner","value":null}])");
}

// Merged mods declare a tag again, in another tag file or the same one: the
// blast radius names every declaration, the first is the country's, and the
// deletion takes them all, so that the saved files declare it no more.
TEST(plan_country_deletion, a_tag_declared_twice_is_deleted_whole) {
    GameTree t;
    write_world(t);
    // The lower-case aaa counts as a declaration of AAA, so this file holds two of them and
    // appears twice in tag_files.
    t.write("mod/common/country_tags/50_merged.txt", "CCC = countries/C.txt\naaa = countries/Other.txt\nAAA = countries/Third.txt\n");
    t.write("mod/common/country_tags/60_more.txt", "# merged\nAAA = countries/Aland.txt\n");
    const CountryBlastRadius before = radius(t, true, "AAA");
    EXPECT_EQ(before.tag_file, "common/country_tags/00_countries.txt");
    EXPECT_EQ(before.country_file, "common/countries/Aland.txt");
    EXPECT_EQ(before.tag_files, (std::vector<std::string>{"common/country_tags/00_countries.txt",
                                                          "common/country_tags/50_merged.txt",
                                                          "common/country_tags/50_merged.txt",
                                                          "common/country_tags/60_more.txt"}));
    EXPECT_EQ(Json(before)["tagFiles"].size(), 4u);

    const std::vector<edits::TypedEdit> planned = plan(t, true, "AAA");
    std::vector<std::string> keys;
    for (const edits::TypedEdit& e : planned)
        if (const auto* remove = std::get_if<edits::RemoveStatement>(&e.edit)) keys.push_back(remove->file + ":" + remove->key);
    // The order is the reverse of tag_files. Inside 50_merged.txt the later line is AAA#1 and goes
    // first; after that one declaration is left, so the plain key AAA finds it although it is
    // written aaa.
    EXPECT_EQ(keys, (std::vector<std::string>{"common/country_tags/60_more.txt:AAA",
                                              "common/country_tags/50_merged.txt:AAA#1",
                                              "common/country_tags/50_merged.txt:AAA",
                                              "common/country_tags/00_countries.txt:AAA"}));

    gamefiles::clear_all_caches();
    // The edits are applied to the project in the mod folder, where the saved texts are read back
    // below.
    auto saved = edits::apply_edits_to_project(t.open(true), t.root / "mod", planned, edits::game_file_writers());
    ASSERT_TRUE(saved.ok()) << saved.error();
    const CountryBlastRadius after = radius(t, true, "AAA");
    EXPECT_EQ(after.tag_file, std::nullopt);
    EXPECT_TRUE(after.tag_files.empty());
    // Both spellings of the tag are gone and the unrelated line is untouched.
    EXPECT_EQ(t.read("mod/common/country_tags/50_merged.txt"), "CCC = countries/C.txt\n");
    EXPECT_EQ(t.read("mod/common/country_tags/60_more.txt"), "# merged\n");
    // This file did not exist in the mod before: changing a game file saves a changed copy in the
    // mod, and the next check shows the game's own file unaltered.
    EXPECT_EQ(t.read("mod/common/country_tags/00_countries.txt"), "BBB = countries/Bravia.txt\n");
    EXPECT_EQ(t.read("game/common/country_tags/00_countries.txt"),
              "AAA = \"countries/Aland.txt\"\nBBB = countries/Bravia.txt\n");
}

TEST(plan_country_deletion, refuses_a_transfer_that_is_no_tag) {
    GameTree t;
    write_world(t);
    // A tag must have three characters, so the empty, two-letter and four-letter values fail by
    // length, while the quote and the blank fail although the length is right.
    for (const char* bad : {"", "BB", "BB\"", "B B", "BBBB"}) {
        gamefiles::clear_all_caches();
        // An empty string is passed as a transfer that was given; it must be refused and not taken
        // for a deletion without one.
        auto planned = plan_country_deletion(t.open(false), "AAA", kStart, std::string(bad));
        ASSERT_FALSE(planned.ok()) << bad;
        EXPECT_EQ(planned.error(), std::string("Invalid country tag: ") + bad);
    }
}

// The applied plan takes out exactly what the blast radius showed and
// leaves what it lists but the deletion keeps (cores elsewhere, tribal
// owners, wars).
TEST(plan_country_deletion, applied_leaves_what_the_blast_radius_promised) {
    // The whole world is rebuilt for each run, because applying the plan changes the mod's files.
    for (const std::optional<std::string> transfer : {std::optional<std::string>{}, std::optional<std::string>{"BBB"}}) {
        GameTree t;
        write_world(t);
        // OLD uses the same country file as NEW, so Shared.txt must outlive the deletion of NEW.
        t.write("mod/common/country_tags/zz_rktoolkit_countries.txt",
                "NEW = countries/Shared.txt\nOLD = countries/Shared.txt\n");
        t.write("mod/common/countries/Shared.txt", "color = { 1 2 3 }\n");
        t.write("mod/history/countries/NEW - Newland.txt", "government = monarchy\n");
        t.write("mod/gfx/flags/NEW.tga", "flag");
        // Earlier owner and controller lines, a cased Owner, a quoted core and a dated block stand
        // together here. The last owner and controller lines name NEW and decide. Counted without
        // case the owner lines are 0 to 3, so the deciding one is owner#3.
        t.write("game/history/provinces/1 - One.txt",
                "owner = NEW\nowner = CCC\nOwner = z\nowner = NEW\ncontroller = CCC\ncontroller = NEW\n"
                "add_core = NEW\nadd_core = BBB\nadd_core = \"NEW\"\n1500.1.1 = { owner = NEW }\n");
        // There is no controller line here, so a transfer has to insert one for the check of the
        // controllers below to hold.
        t.write("game/history/provinces/2 - Two.txt", "owner = NEW\n");
        // NEW does not own this province, so its core and its tribal ownership are reported but
        // must stay.
        t.write("game/history/provinces/3 - Three.txt", "owner = BBB\nadd_core = NEW\ntribal_owner = NEW\n");
        // Counting the cased block, the alliances are numbered 0 to 3 and NEW's are 0 and 3. A
        // plan that left out the cased one would address the last as 2 and remove the wrong block
        // or fail.
        t.write("game/history/diplomacy/d.txt",
                "alliance = { first = NEW second = BBB }\nAlliance = { first = NEW second = BBB }\n"
                "guarantee = { first = BBB second = CCC }\nalliance = { first = BBB second = CCC }\n"
                "alliance = { first = CCC second = NEW }\n");
        t.write("game/history/wars/w.txt", "1440.1.1 = { add_attacker = NEW add_defender = BBB }\n");

        const CountryBlastRadius before = radius(t, true, "NEW");
        ASSERT_EQ(before.owned_provinces, (std::vector<std::uint32_t>{1, 2}));
        ASSERT_EQ(before.relations.size(), 2u);
        // Shared.txt is missing from the list because the OLD line still names it.
        ASSERT_EQ(before.diverar_files, (std::vector<std::string>{"history/countries/NEW - Newland.txt", "gfx/flags/NEW.tga"}));

        const std::vector<edits::TypedEdit> planned = plan(t, true, "NEW", transfer);
        // Planning has filled the caches; they are cleared so that the edits are applied to files
        // read anew.
        gamefiles::clear_all_caches();
        auto saved = edits::apply_edits_to_project(t.open(true), t.root / "mod", planned, edits::game_file_writers());
        ASSERT_TRUE(saved.ok()) << saved.error();

        const CountryBlastRadius after = radius(t, true, "NEW");
        EXPECT_EQ(after.tag_file, std::nullopt);
        EXPECT_TRUE(after.owned_provinces.empty());
        EXPECT_TRUE(after.relations.empty());
        // This also guards province 1: it is no longer owned by NEW, so a core of NEW left behind
        // there would now turn up as a new reference.
        EXPECT_EQ(after.core_references, before.core_references);
        EXPECT_EQ(after.tribal_owner_references, before.tribal_owner_references);
        EXPECT_EQ(after.active_wars.size(), before.active_wars.size());
        // The history file is found by looking in the tree, so its absence here shows that it was
        // deleted.
        EXPECT_EQ(after.history_file, std::nullopt);
        EXPECT_FALSE(t.exists("mod/gfx/flags/NEW.tga"));
        EXPECT_TRUE(t.exists("mod/common/countries/Shared.txt"));
        EXPECT_EQ(t.read("mod/common/country_tags/zz_rktoolkit_countries.txt"), "OLD = countries/Shared.txt\n");
        // The other relations and the cased block stay, in place.
        EXPECT_EQ(t.read("mod/history/diplomacy/d.txt"),
                  "Alliance = { first = NEW second = BBB }\n"
                  "guarantee = { first = BBB second = CCC }\nalliance = { first = BBB second = CCC }\n");

        gamefiles::clear_all_caches();
        // The result is read again through the map's own loader, so the check does not rest on the
        // blast radius alone.
        for (const map::ProvincePolitical& row : map::load_province_political(t.open(true), std::nullopt)) {
            if (row.id != 1 && row.id != 2) continue;
            // Without a transfer the expected value is empty, meaning no owner. The line Owner = z
            // that remains in province 1 must therefore not be read as one.
            EXPECT_EQ(row.owner, transfer) << row.id;
            EXPECT_EQ(row.controller, transfer) << row.id;
            // The quoted "NEW" core must be gone as well as the bare one.
            EXPECT_TRUE(std::find(row.cores.begin(), row.cores.end(), "NEW") == row.cores.end()) << row.id;
        }
        // With a transfer just the deciding lines change, owner#3 and controller#1, and the lines
        // before them stay because they have no effect. Without one, each exactly spelled owner
        // and controller line goes, CCC's included. The cased line, the core of BBB and the dated
        // block survive both ways.
        EXPECT_EQ(t.read("mod/history/provinces/1 - One.txt"),
                  transfer ? "owner = NEW\nowner = CCC\nOwner = z\nowner = BBB\ncontroller = CCC\ncontroller = BBB\n"
                             "add_core = BBB\n1500.1.1 = { owner = NEW }\n"
                           : "Owner = z\nadd_core = BBB\n1500.1.1 = { owner = NEW }\n");
    }
}

}  // namespace
}  // namespace rk::countries
