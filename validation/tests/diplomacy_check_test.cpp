// The diplomacy check on small history/diplomacy trees: each rule's edge
// cases, the labels, and the overlord loops on long chains and in any order.
#include "validation/src/diplomacy_check.hpp"

#include <algorithm>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"
#include "validation/src/country_labels.hpp"
#include "validation/src/overlord_loops.hpp"
#include "validation/tests/reference_loop_tags.hpp"

namespace rk::validation {
namespace diplomacy_cases {

using gamefiles::test::InstallTree;

// The odd entries serve the label cases: NOR's text equals its key and EMP's is empty. XYZ, AAA,
// BBB and CCC are left out on purpose, so they appear as bare tags.
const gamefiles::LocMap kLoc{{"SWE", "Sweden"}, {"DAN", "Denmark"}, {"FIN", "Finland"}, {"RUS", "Russia"},
                             {"NOR", "NOR"},    {"EMP", ""}};
// Decides which relations count as active: one starting 1400.1.1 without an end is active, one
// starting 1500.1.1 is not yet, and one ending 1400.1.1 is over.
const gamefiles::GameDate kDate{1444, 11, 11};

// The jump is optional because a relation that names neither country has nowhere to lead; that
// case passes std::nullopt.
Issue error(std::string message, std::optional<JumpTarget> jump) {
    return {Severity::Error, std::move(message), std::move(jump)};
}

// Puts the whole text in one file of history/diplomacy, so relations keep the order in which a
// case joins them. That order decides which overlord comes first and which of two equal relations
// is the duplicate.
std::vector<Issue> check(const std::string& diplomacy) {
    InstallTree tree({{"history/diplomacy/00_test.txt", diplomacy}});
    return validate_diplomacy(tree.open(false), kLoc, kDate);
}

// For the dependency types first is the overlord and second the subject: ("vassal", "SWE", "FIN")
// puts FIN under SWE. The default start makes the relation active at kDate. A caller's rest
// replaces that default entirely, so one that gives an end_date must repeat the start_date.
std::string relation(const std::string& type, const std::string& first, const std::string& second,
                     const std::string& rest = "start_date = 1400.1.1") {
    return type + " = { first = " + first + " second = " + second + " " + rest + " }\n";
}

TEST(DiplomacyCheck, labels_name_the_country_beside_its_key) {
    const struct {
        const char* key;
        const char* label;
    } cases[] = {
        {"SWE", "Sweden (SWE)"},
        {"XYZ", "XYZ"},   // no localisation
        {"NOR", "NOR"},   // localised as itself
        {"EMP", " (EMP)"},  // an empty text differs from the key
    };
    // The key is added in brackets only when the text differs from it, so NOR stays "NOR" and the
    // empty text of EMP gives " (EMP)" with its leading space.
    for (const auto& c : cases) EXPECT_EQ(display_name_with_key(kLoc, c.key), c.label) << c.key;
    EXPECT_EQ(pair_label(kLoc, "DAN", "XYZ"), "Denmark (DAN) and XYZ");
}

// Some rules ignore the date and others need active relations. A relation of a country with
// itself, or one that ends before it starts, is reported even when it begins in 1500; duplicates,
// overlords and loops look only at relations active at kDate.
TEST(DiplomacyCheck, each_rule_and_its_edge_cases) {
    const struct {
        const char* name;
        // Alliances and royal marriages match in either direction, guarantees only in the same
        // one: SWE-DAN and DAN-SWE is a duplicate alliance but two separate guarantees. Vassal,
        // march and dependency count as one type, so a vassal and a march over the same subject
        // are duplicates.
        std::string files;
        // The order matters: duplicates come before subjects with several overlords, and those
        // before loops. When FIN is under SWE and then RUS, and SWE is under FIN, the walk takes
        // SWE and returns to FIN; taking RUS, which has no overlord, would have ended it without a
        // loop.
        std::vector<Issue> issues;
    } cases[] = {
        {"nothing to check", "", {}},
        {"SWE-SWE alliance, active",
         relation("alliance", "SWE", "SWE"),
         {error("alliance relation has the same country on both sides (Sweden (SWE))", country_jump("SWE"))}},
        {"SWE-SWE alliance, not active",
         relation("alliance", "SWE", "SWE", "start_date = 1500.1.1"),
         {error("alliance relation has the same country on both sides (Sweden (SWE))", country_jump("SWE"))}},
        {"SWE over SWE loops",
         relation("vassal", "SWE", "SWE"),
         {error("dependency relation has the same country on both sides (Sweden (SWE))", country_jump("SWE")),
          error("Subject overlord chain loops through Sweden (SWE)", country_jump("SWE"))}},
        {"ends on its start day", relation("guarantee", "SWE", "DAN", "start_date = 1400.1.1 end_date = 1400.1.1"), {}},
        {"ends the day before, dates as written",
         relation("guarantee", "SWE", "DAN", "start_date = 1500.01.02 end_date = 1500.01.01"),
         {error("guarantee relation between Sweden (SWE) and Denmark (DAN) ends (1500.01.01) before it starts (1500.01.02)",
                country_jump("SWE"))}},
        {"a start that is no date", relation("guarantee", "SWE", "DAN", "start_date = abc end_date = 1300.1.1"), {}},
        {"no first: the jump goes to second",
         "warning = { second = DAN start_date = 1400.1.1 end_date = 1300.1.1 }\n",
         {error("warning relation between ? and Denmark (DAN) ends (1300.1.1) before it starts (1400.1.1)",
                country_jump("DAN"))}},
        {"no country: no jump",
         "warning = { start_date = 1400.1.1 end_date = 1300.1.1 }\n",
         {error("warning relation between ? and ? ends (1300.1.1) before it starts (1400.1.1)", std::nullopt)}},
        {"alliance written both ways: the second is named in its own order",
         relation("alliance", "SWE", "DAN") + relation("alliance", "DAN", "SWE"),
         {error("Duplicate active alliance between Denmark (DAN) and Sweden (SWE)", country_jump("DAN"))}},
        {"royal marriage twice",
         relation("royal_marriage", "SWE", "DAN") + relation("royal_marriage", "SWE", "DAN"),
         {error("Duplicate active royal_marriage between Sweden (SWE) and Denmark (DAN)", country_jump("SWE"))}},
        {"guarantees both ways are no duplicate", relation("guarantee", "SWE", "DAN") + relation("guarantee", "DAN", "SWE"), {}},
        {"guarantee twice",
         relation("guarantee", "SWE", "DAN") + relation("guarantee", "SWE", "DAN"),
         {error("Duplicate active guarantee between Sweden (SWE) and Denmark (DAN)", country_jump("SWE"))}},
        {"a vassal and a march are both dependencies",
         relation("vassal", "SWE", "FIN") + relation("march", "SWE", "FIN"),
         {error("Duplicate active dependency between Sweden (SWE) and Finland (FIN)", country_jump("SWE")),
          error("Finland (FIN) is a subject of 2 overlords at once (Sweden (SWE), Sweden (SWE))", country_jump("FIN"))}},
        {"inactive relations are never compared",
         relation("alliance", "SWE", "DAN", "start_date = 1500.1.1") +
             relation("alliance", "SWE", "DAN", "start_date = 1300.1.1 end_date = 1400.1.1") +
             relation("vassal", "SWE", "DAN", "start_date = 1500.1.1") +
             relation("vassal", "DAN", "SWE", "start_date = 1500.1.1") +
             relation("vassal", "RUS", "DAN", "start_date = 1500.1.1"),
         {}},
        {"two overlords: the loop walk follows the first",
         relation("dependency", "SWE", "FIN") + relation("dependency", "RUS", "FIN") + relation("vassal", "FIN", "SWE"),
         {error("Finland (FIN) is a subject of 2 overlords at once (Sweden (SWE), Russia (RUS))", country_jump("FIN")),
          error("Subject overlord chain loops through Finland (FIN)", country_jump("FIN")),
          error("Subject overlord chain loops through Sweden (SWE)", country_jump("SWE"))}},
        {"several subjects by ascending tag",
         relation("vassal", "SWE", "RUS") + relation("vassal", "DAN", "RUS") + relation("vassal", "SWE", "FIN") +
             relation("vassal", "DAN", "FIN"),
         {error("Finland (FIN) is a subject of 2 overlords at once (Sweden (SWE), Denmark (DAN))", country_jump("FIN")),
          error("Russia (RUS) is a subject of 2 overlords at once (Sweden (SWE), Denmark (DAN))", country_jump("RUS"))}},
        {"A over B and B over A, C under A adds nothing",
         relation("vassal", "AAA", "BBB") + relation("vassal", "BBB", "AAA") + relation("vassal", "AAA", "CCC"),
         {error("Subject overlord chain loops through AAA", country_jump("AAA")),
          error("Subject overlord chain loops through BBB", country_jump("BBB"))}},
        {"alliance of two subjects names first, once",
         relation("vassal", "RUS", "SWE") + relation("vassal", "RUS", "DAN") + relation("alliance", "SWE", "DAN") +
             relation("alliance", "DAN", "SWE"),
         {error("Duplicate active alliance between Denmark (DAN) and Sweden (SWE)", country_jump("DAN")),
          {Severity::Warning,
           "Alliance between Sweden (SWE) and Denmark (DAN) \u2014 Sweden (SWE) is a subject, so the game ignores this "
           "alliance",
           country_jump("SWE")}}},
        {"a subject without overlord still counts; royal marriages are left alone",
         "dependency = { second = DAN start_date = 1400.1.1 }\n" + relation("royal_marriage", "SWE", "DAN") +
             relation("alliance", "SWE", "DAN"),
         {{Severity::Warning,
           "Alliance between Sweden (SWE) and Denmark (DAN) \u2014 Denmark (DAN) is a subject, so the game ignores this "
           "alliance",
           country_jump("DAN")}}},
    };
    for (const auto& c : cases) EXPECT_EQ(check(c.files), c.issues) << c.name;
}

TEST(DiplomacyCheck, a_mod_replacing_the_folder_with_nothing_leaves_no_issue) {
    // The fault is a self-alliance, which is reported whatever the date, so only the mod can make
    // it go away.
    InstallTree tree({{"history/diplomacy/00_test.txt", relation("alliance", "SWE", "SWE")}});
    // The mod has no diplomacy files of its own; replace_path alone hides those of the game.
    tree.write("mod/descriptor.mod", "name=\"m\"\nreplace_path=\"history/diplomacy\"\n");
    // First shows that the fault is found without the mod; otherwise the empty answer below would
    // prove nothing.
    EXPECT_EQ(validate_diplomacy(tree.open(false), kLoc, kDate).size(), 1u);
    EXPECT_EQ(validate_diplomacy(tree.open(true), kLoc, kDate), std::vector<Issue>{});
}

// The tags the plain walk reports, starting from the subjects in the order
// given.
std::unordered_set<std::string> reference_loop_tags(const OverlordOf& overlord_of, const std::vector<std::string>& starts) {
    // The qualifier is needed: without it the name would find this function and call itself. The
    // result becomes a set because the order of the tags may depend on the starts, while which
    // tags are named may not.
    const std::vector<std::string> tags = test::reference_loop_tags(overlord_of, starts);
    return {tags.begin(), tags.end()};
}

// Compares overlord_loop_tags on small random tables with the plain walk. Small tables make loops,
// chains into loops and chains that end all likely to turn up over the 300 rounds.
TEST(OverlordLoops, match_the_walk_from_every_subject_in_any_order) {
    // A fixed seed, so a failing round comes up again on the next run.
    std::mt19937 random(47);
    for (int round = 0; round < 300; ++round) {
        const int countries = 1 + static_cast<int>(random() % 12);
        OverlordOf overlord_of;
        std::vector<std::string> subjects;
        for (int s = 0; s < countries; ++s) {
            // About one country in four gets no overlord and so ends any chain that reaches it.
            if (random() % 4 == 0) continue;
            const std::string subject = "T" + std::to_string(s);
            // The range goes one past the last country: with 3 countries the overlords are T0 to
            // T3, and T3 is never a subject, so a chain can also end at a tag missing from the
            // table. A country may draw itself, which is the shortest loop.
            overlord_of.emplace(subject, "T" + std::to_string(random() % (countries + 1)));
            subjects.push_back(subject);
        }
        const std::vector<std::string> tags = overlord_loop_tags(overlord_of);
        const std::unordered_set<std::string> as_set(tags.begin(), tags.end());
        // The set drops repeats, so equal sizes mean that no tag was returned twice.
        EXPECT_EQ(as_set.size(), tags.size()) << "each tag once";
        std::vector<std::string> starts = subjects;
        for (int order = 0; order < 4; ++order) {
            std::shuffle(starts.begin(), starts.end(), random);
            // The same set has to come out of every shuffled order of starts; a result that
            // depended on where the walk began would fail here.
            EXPECT_EQ(reference_loop_tags(overlord_of, starts), as_set) << "round " << round;
        }
        // The order of the answer does not follow the order of the table.
        OverlordOf rebuilt;
        // Copied out because the entries of a map cannot be shuffled in place.
        std::vector<std::pair<std::string, std::string>> rows(overlord_of.begin(), overlord_of.end());
        std::shuffle(rows.begin(), rows.end(), random);
        // Reserving three times the rows changes the number of buckets, which together with the
        // shuffled insertion can give the table another iteration order.
        rebuilt.reserve(rows.size() * 3);
        for (const auto& row : rows) rebuilt.insert(row);
        // Compared as lists, not sets, so the order of the tags must match too.
        EXPECT_EQ(overlord_loop_tags(rebuilt), tags);
    }
}

TEST(OverlordLoops, errors_come_in_ascending_tag_of_the_starting_subject) {
    // ABB enters the loop of AAA and BBB at BBB, after AAA's walk named AAA.
    const OverlordOf overlord_of = {{"AAA", "BBB"}, {"BBB", "AAA"}, {"ABB", "BBB"}, {"ZZZ", "ZZY"}, {"ZZY", "ZZZ"}};
    // Walks start at AAA, ABB, BBB, ZZY and ZZZ in turn, and each names the first tag it meets
    // twice. AAA names itself; ABB goes to BBB, AAA and back to BBB, so it names BBB; BBB would
    // name itself again and adds nothing.
    EXPECT_EQ(overlord_loop_tags(overlord_of), (std::vector<std::string>{"AAA", "BBB", "ZZY", "ZZZ"}));
    const OverlordOf entered_first = {{"AAA", "CCC"}, {"CCC", "BBB"}, {"BBB", "CCC"}};
    // The order follows the starting subject, not the tag named: AAA goes to CCC, BBB and CCC
    // again and names CCC, and only then does the walk from BBB name BBB.
    EXPECT_EQ(overlord_loop_tags(entered_first), (std::vector<std::string>{"CCC", "BBB"}));
}

// A recursive walk would go 100,000 calls deep here, and a separate full walk from each subject of
// the loop would take about 10,000,000,000 steps, so each subject's result has to be reused.
TEST(OverlordLoops, a_long_chain_neither_recurses_nor_walks_twice) {
    // 200,000 subjects: a chain into a loop of the whole length, and a chain to a top.
    OverlordOf overlord_of;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        // The remainder closes the loop: L99999 is under L0.
        overlord_of.emplace("L" + std::to_string(i), "L" + std::to_string((i + 1) % n));
        // No remainder here, so C99999 is under C100000, which has no overlord, and the chain ends
        // there.
        overlord_of.emplace("C" + std::to_string(i), "C" + std::to_string(i + 1));
    }
    // Every L tag lies on the loop and is named once, and no C tag is, which gives exactly n.
    EXPECT_EQ(overlord_loop_tags(overlord_of).size(), static_cast<std::size_t>(n));
}

}  // namespace diplomacy_cases
}  // namespace rk::validation
