// Tests of the diplomatic relation loader: which blocks are relations, their
// types and fields, being in force at a date, the block addresses and file
// layering.
#include "gamedata/src/diplomatic_relations.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::GameDate;
using gamefiles::test::GameTree;

// The date most tests load at. The cases on dates in force are built around it, one day before and
// one day after, so changing it changes their answers.
constexpr GameDate kDate{1444, 11, 11};

// The relations of a base game whose history/diplomacy holds one file with text.
std::vector<DiplomaticRelation> relations_of(const std::string& text, const GameDate& date = kDate) {
    // A new tree for every call keeps the block indexes of one text from depending on another.
    GameTree t;
    t.write("game/history/diplomacy/relations.txt", text);
    return load_diplomatic_relations(t.open(false), date);
}

std::optional<std::string> none() { return std::nullopt; }

// The keys vassal, march and union all become a dependency with the key itself as subject type,
// and a subject_type written inside does not override it. Only a dependency block reads that
// field, and only its first entry: with { x } first, the later scalar is not used.
TEST(load_diplomatic_relations, the_block_key_decides_the_relation_and_subject_type) {
    struct Case {
        const char* text;
        std::string relation_type;
        std::optional<std::string> subject_type;
    };
    const Case cases[] = {
        {"alliance = { first = AAA second = BBB }", "alliance", none()},
        {"royal_marriage = { first = AAA second = BBB }", "royal_marriage", none()},
        {"guarantee = { first = AAA second = BBB }", "guarantee", none()},
        {"warning = { first = AAA second = BBB }", "warning", none()},
        {"dependency = { subject_type = colony first = AAA }", "dependency", "colony"},
        {"dependency = { first = AAA }", "dependency", none()},
        {"dependency = { subject_type = { x } subject_type = later }", "dependency", none()},
        {"vassal = { first = AAA second = BBB }", "dependency", "vassal"},
        {"march = { first = AAA second = BBB }", "dependency", "march"},
        {"union = { first = AAA second = BBB }", "dependency", "union"},
        {"vassal = { subject_type = march }", "dependency", "vassal"},
        {"alliance = { subject_type = vassal }", "alliance", none()},
    };
    for (const Case& c : cases) {
        const std::vector<DiplomaticRelation> relations = relations_of(c.text);
        ASSERT_EQ(relations.size(), 1u) << c.text;
        EXPECT_EQ(relations[0].relation_type, c.relation_type) << c.text;
        EXPECT_EQ(relations[0].subject_type, c.subject_type) << c.text;
        // A subject_type counts as a known field in every relation, even in an alliance that makes
        // no use of it, so it must not turn up among the extra entries.
        EXPECT_TRUE(relations[0].raw_extra.empty()) << c.text;
    }
}

// Five entries fail for different reasons: a scalar value, a block nested under a date, a capital
// letter in the key, an unknown key, and no key at all. Only the guarantee is left, which also
// shows that the refused entries do not stop the reading.
TEST(load_diplomatic_relations, only_blocks_of_the_relation_keys_are_relations) {
    const std::vector<DiplomaticRelation> relations = relations_of(
        "alliance = AAA\n1444.1.1 = { alliance = { first = AAA } }\nAlliance = { first = AAA }\n"
        "personal_union = { first = AAA }\n{ first = AAA }\nguarantee = { first = GGG }\n");
    ASSERT_EQ(relations.size(), 1u);
    EXPECT_EQ(relations[0].first, "GGG");
}

// Two counters run side by side. block_index counts blocks with exactly this key, edit_block_index
// counts blocks whose key is equal without regard to case. For A1 the first gives 1, after A0
// alone. The second gives 3, after A0, Alliance and ALLIANCE. The scalar counts in neither, and
// guarantee has counters of its own.
TEST(load_diplomatic_relations, the_edit_index_counts_every_block_of_the_key_with_case_folded) {
    const std::vector<DiplomaticRelation> relations = relations_of(
        "alliance = { first = A0 }\nAlliance = { first = X }\nalliance = scalar\nguarantee = { first = G0 }\n"
        "ALLIANCE = { }\nalliance = { first = A1 }\n");
    std::vector<std::string> rows;
    for (const DiplomaticRelation& r : relations)
        rows.push_back(r.block_key + " " + std::to_string(r.block_index) + " " + std::to_string(r.edit_block_index));
    EXPECT_EQ(rows, (std::vector<std::string>{"alliance 0 0", "guarantee 0 0", "alliance 1 3"}));
}

// Only the first entry of a key is looked at, so second is null although DDD follows the block,
// and the later start_date is ignored without becoming an extra.
TEST(load_diplomatic_relations, fields_are_the_first_scalar_of_their_key_as_written) {
    const std::vector<DiplomaticRelation> relations = relations_of(
        "alliance = { first = aaa first = BBB second = { CCC } second = DDD start_date = 1444.01.05 "
        "end_date = \"1500.1.1\" note = kept block = { x = y } start_date = 1300.1.1 }\n"
        "alliance = { }\n");
    ASSERT_EQ(relations.size(), 2u);
    // The tag keeps its lower case and the start date its zero, while the quotes around the end
    // date are removed. Among the unknown keys the scalar note is kept and the block is dropped.
    EXPECT_EQ(relations[0], (DiplomaticRelation{"alliance", none(), "aaa", none(), "1444.01.05", "1500.1.1", true,
                                                "history/diplomacy/relations.txt", "alliance", 0, {{"note", "kept"}}, 0}));
    // An empty block is still a relation. Having no dates it counts as in force, and its index
    // goes on from the block before it.
    EXPECT_EQ(relations[1], (DiplomaticRelation{"alliance", none(), none(), none(), none(), none(), true,
                                                "history/diplomacy/relations.txt", "alliance", 1, {}, 1}));
}

// Both limits are inclusive: a relation that starts and ends on the date itself is in force.
TEST(load_diplomatic_relations, a_relation_is_in_force_from_its_start_day_to_its_end_day) {
    struct Case {
        const char* behaviour;
        const char* dates;
        bool active;
    };
    // A value that cannot be read as a date sets no limit. "always" therefore counts as started,
    // and 1444.11, which lacks a day, never ends the relation. Dates are compared as numbers, so
    // 011 equals 11 and 01444 equals 1444.
    const Case cases[] = {
        {"start and end on the date", "start_date = 1444.11.11 end_date = 1444.11.11", true},
        {"no dates", "", true},
        {"started the day after", "start_date = 1444.11.12", false},
        {"ended the day before", "end_date = 1444.11.10", false},
        {"a start that is a word has started", "start_date = always end_date = 1500.1.1", true},
        {"an end that is no date never ends", "start_date = 1400.1.1 end_date = 1444.11", true},
        {"zeros written in the dates", "start_date = 1444.011.011 end_date = 01444.11.11", true},
        {"only a start before", "start_date = 1444.1.1", true},
    };
    for (const Case& c : cases) {
        const std::vector<DiplomaticRelation> relations =
            relations_of(std::string("alliance = { first = AAA second = BBB ") + c.dates + " }");
        // The size is asserted first because the next line reads element 0, which must not be
        // touched in an empty vector.
        ASSERT_EQ(relations.size(), 1u) << c.behaviour;
        EXPECT_EQ(relations[0].active_at_start, c.active) << c.behaviour;
    }
}

// In a.txt neither the scalar nor the block inside the dated entry raises the alliance count, so
// A2 gets index 1. The vassal counts apart from the alliances, and b.txt starts again at 0. An
// index therefore points to a block only together with its file and key.
TEST(load_diplomatic_relations, block_indexes_count_the_blocks_of_a_key_per_file) {
    GameTree t;
    t.write("game/history/diplomacy/a.txt",
            "alliance = { first = A1 }\nalliance = scalar\nvassal = { first = V1 }\n"
            "1444.1.1 = { alliance = { first = X } }\nalliance = { first = A2 }\n");
    t.write("game/history/diplomacy/b.txt", "alliance = { first = B1 }\n");
    std::vector<std::string> seen;
    for (const DiplomaticRelation& r : load_diplomatic_relations(t.open(false), kDate))
        seen.push_back(r.file + " " + r.block_key + " " + std::to_string(r.block_index) + " " + r.first.value_or("-"));
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "history/diplomacy/a.txt alliance 0 A1",
                        "history/diplomacy/a.txt vassal 0 V1",
                        "history/diplomacy/a.txt alliance 1 A2",
                        "history/diplomacy/b.txt alliance 0 B1",
                    }));
}

// The base files are written out of order, so the sorted result cannot come from the order of
// writing. The extension matches in either case, c.csv is left out, and the unreadable e.txt is
// skipped without losing the others.
TEST(load_diplomatic_relations, files_in_name_order_a_mod_file_replacing_the_base_file_of_its_name) {
    GameTree t;
    t.write("game/history/diplomacy/b.txt", "alliance = { first = B }\n");
    t.write("game/history/diplomacy/a.TXT", "alliance = { first = A }\n");
    t.write("game/history/diplomacy/c.csv", "alliance = { first = C }\n");
    t.write("game/history/diplomacy/d.txt", "alliance = { first = D }\nvassal = { first = D }\n");
    // This file holds no relation, yet it hides both of the base file's, because replacing works
    // on whole files and not on single blocks.
    t.write("mod/history/diplomacy/d.txt", "1444.1.1 = { emperor = AAA }\n");
    t.unreadable("game/history/diplomacy/e.txt");
    std::vector<std::string> seen;
    for (const DiplomaticRelation& r : load_diplomatic_relations(t.open(true), kDate))
        seen.push_back(r.file + " " + r.first.value_or("-"));
    EXPECT_EQ(seen, (std::vector<std::string>{"history/diplomacy/a.TXT A", "history/diplomacy/b.txt B"}));
}

// A tree with nothing written to it: the absent folder is an ordinary empty result, not an error.
TEST(load_diplomatic_relations, no_diplomacy_folder_gives_no_relations) {
    GameTree t;
    EXPECT_TRUE(load_diplomatic_relations(t.open(true), kDate).empty());
}

// The capitalised March gives no relation but still raises the case-folded count, so the one
// relation has block_index 0 and edit_block_index 1.
TEST(load_diplomatic_relations, json_keys_in_record_order_with_absent_values_as_null) {
    const std::vector<DiplomaticRelation> relations =
        relations_of("March = { }\nmarch = { first = AAA second = BBB start_date = 1400.1.1 extra = 2 }");
    ASSERT_EQ(relations.size(), 1u);
    // The text is compared exactly, so the order of the keys matters, and the absent end date must
    // be written as null and not left out.
    EXPECT_EQ(Json(relations[0]).dump(),
              R"({"relation_type":"dependency","subject_type":"march","first":"AAA","second":"BBB",)"
              R"("start_date":"1400.1.1","end_date":null,"active_at_start":true,)"
              R"("file":"history/diplomacy/relations.txt","block_key":"march","block_index":0,)"
              R"("raw_extra":[{"key":"extra","value":"2"}],"edit_block_index":1})");
}

}  // namespace
}  // namespace rk::gamedata
