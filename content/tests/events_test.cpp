// The event reader on small trees: ids split into namespace and number, the
// paths of events and options counted the way the edit model resolves them,
// flags, the mean time to happen, and the files that are read.
#include <gtest/gtest.h>

#include <string>

#include "content/src/events.hpp"
#include "edits/src/span_parser.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::content {
namespace {

using gamefiles::test::GameTree;
using gamefiles::test::InstallTree;

// One row of the id table: the id as written, and the two parts split_event_id must give for it.
// The namespace is compared as text, the number as an optional, so "no number" is a result of its
// own and differs from zero.
struct EventIdSplitCase {
    const char* id;
    const char* event_namespace;
    // Empty where the text after the last dot is not a whole decimal number that fits 64 bits.
    std::optional<std::uint64_t> number;
};

class SplitEventId : public ::testing::TestWithParam<EventIdSplitCase> {};

// An id without a dot is taken whole for both parts: "1234" gives the namespace "1234" and the
// number 1234.
TEST_P(SplitEventId, takes_the_number_after_the_last_dot) {
    const EventIdParts parts = split_event_id(GetParam().id);
    EXPECT_EQ(parts.event_namespace, GetParam().event_namespace);
    EXPECT_EQ(parts.number, GetParam().number);
}

// The cut is at the last dot, so "a.b.7" has the namespace "a.b". One leading plus and leading
// zeros are accepted ("+3" is 3, "007" is 7), while a minus, a lone plus, a letter or a trailing
// space leaves no number. 18446744073709551615 is the largest 64-bit value and still counts; one
// more gives no number and does not wrap round to 0. The namespace is kept whether or not the
// number reads.
INSTANTIATE_TEST_SUITE_P(events, SplitEventId, ::testing::Values(
    EventIdSplitCase{"test.5", "test", 5},
    EventIdSplitCase{"a.b.7", "a.b", 7},
    EventIdSplitCase{"1234", "1234", 1234},
    EventIdSplitCase{"test.", "test", std::nullopt},
    EventIdSplitCase{"test.+3", "test", 3},
    EventIdSplitCase{"test.007", "test", 7},
    EventIdSplitCase{"test.-3", "test", std::nullopt},
    EventIdSplitCase{"test.+", "test", std::nullopt},
    EventIdSplitCase{"test.x", "test", std::nullopt},
    EventIdSplitCase{"test.3x", "test", std::nullopt},
    EventIdSplitCase{"test.3 ", "test", std::nullopt},
    EventIdSplitCase{".5", "", 5},
    EventIdSplitCase{"", "", std::nullopt},
    EventIdSplitCase{"test.18446744073709551615", "test", 18446744073709551615ull},
    EventIdSplitCase{"test.18446744073709551616", "test", std::nullopt},
    EventIdSplitCase{"test.99999999999999999999", "test", std::nullopt}));

// Texts for the keys of the event test.5. Rows that expect a null or a fallback to the id use keys
// missing here, such as a.1.t, or put a known key where the reader does not look it up, such as
// inside a title block.
const gamefiles::LocMap kEventLoc = {{"test.5.t", "The Fifth"}, {"test.5.d", "Described"}, {"test.5.a", "Fine"}};

// The JSON of every event of one file "events/e.txt", or of one field of each.
Json events_of(std::string_view text, const char* field = nullptr) {
    // The text goes through a real file in a temporary tree, so these tests cover the folder walk
    // and the parsing together. Opening with false leaves the mod layer out.
    const InstallTree tree({{"events/e.txt", std::string(text)}});
    Json all = Json::array();
    for (const GameEvent& event : read_events(tree.open(false), kEventLoc)) {
        // The conversion to JSON happens here, so what the tests compare is the output form of an
        // event and not the members of GameEvent.
        Json j = event;
        // Without a field the whole object is added; with one, just that value. The array has one
        // element per listed event either way, so a wrongly listed or dropped event shows up in
        // single-field rows too.
        all.push_back(field ? j[field] : j);
    }
    return all;
}

// Covers what a small event gives for things it lacks: picture and the mean time fields are null
// and the modifier count is 0. The trigger and mean time paths are still filled in, with
// hasTrigger and hasMtth telling that no such block is there.
TEST(events, a_localised_event_reads_whole_with_keys_in_order) {
    const Json events = events_of(
        "namespace = test\n"
        "country_event = { id = test.5 title = test.5.t desc = test.5.d is_triggered_only = yes\n"
        "  option = { name = test.5.a } }\n");
    // The dumped text is compared, not the JSON values, so the order of the keys is part of what
    // is checked. A field added, renamed or moved in the event's JSON needs the same change here.
    EXPECT_EQ(events.dump(),
              R"([{"id":"test.5","namespace":"test","number":5,"file":"events/e.txt","origin":"base","kind":"country",)"
              R"("isTriggeredOnly":true,"fireOnlyOnce":false,"hidden":false,"major":false,"titleKey":"test.5.t",)"
              R"("descKey":"test.5.d","title":"The Fifth","titleLoc":"The Fifth","descLoc":"Described",)"
              R"("picture":null,"mtthBaseUnit":null,"mtthBaseValue":null,"mtthModifierCount":0,)"
              R"("options":[{"nameKey":"test.5.a","nameLoc":"Fine","path":["country_event","option"]}],)"
              R"("path":["country_event"],"triggerPath":["country_event","trigger"],)"
              R"("mtthPath":["country_event","mean_time_to_happen"],"hasTrigger":false,"hasMtth":false}])");
}

// One row: a file's text, the JSON field to look at and what it must hold. The name becomes part
// of the test's name, so it has to be unique in the table and made of letters, digits and
// underscores.
struct EventFieldCase {
    const char* name;
    const char* text;   // of events/e.txt
    const char* field;  // a key of the event's JSON
    const char* value;  // that field of every listed event, as a JSON array
};

class EventFields : public ::testing::TestWithParam<EventFieldCase> {};

// events_of gathers the field over the whole file, so a row also fixes how many events are listed:
// "[]" means that the file gave none.
TEST_P(EventFields, read_as_written) {
    EXPECT_EQ(events_of(GetParam().text, GetParam().field).dump(), GetParam().value);
}

// Paths number the blocks of one key from 0, ignoring letter case, and the first has no suffix. A
// block without an id takes a number but is not listed, so the event after it is country_event#2;
// scalars take no number. For a field, the first entry with that key decides: with "months = { 2 }
// months = 3 days = 4" the first months is a block, so the base falls to days and the value is
// "4". The base value stays text, as "1.5" shows.
INSTANTIATE_TEST_SUITE_P(events, EventFields, ::testing::Values(
    EventFieldCase{"paths_count_each_key", "country_event = { id = a.1 }\ncountry_event = { id = a.2 }\n"
              "province_event = { id = a.3 }\n", "path",
              R"([["country_event"],["country_event#1"],["province_event"]])"},
    EventFieldCase{"idless_block_keeps_its_place", "country_event = { id = a.1 }\ncountry_event = { title = x }\n"
              "country_event = { id = a.2 }\nprovince_event = { id = a.3 }\n", "path",
              R"([["country_event"],["country_event#2"],["province_event"]])"},
    EventFieldCase{"scalars_and_keyless_blocks_are_not_counted", "country_event = a.0\n{ id = a.9 }\n"
              "country_event = { id = a.1 }\nnamespace = a\ncountry_event = { id = a.2 }\n", "path",
              R"([["country_event"],["country_event#1"]])"},
    EventFieldCase{"other_spellings_are_counted_not_listed", "Country_Event = { id = a.0 }\ncountry_event = { id = a.1 }\n"
              "PROVINCE_EVENT = { id = a.2 }\nprovince_event = { id = a.3 }\n", "path",
              R"([["country_event#1"],["province_event#1"]])"},
    EventFieldCase{"other_top_level_blocks_are_no_events", "namespace = a\nevent = { id = a.0 }\n"
              "country_event = { id = a.1 }\n", "id", R"(["a.1"])"},
    EventFieldCase{"id_block_gives_no_record", "country_event = { id = { a.1 } }\ncountry_event = { id = a.2 id = a.3 }\n",
              "id", R"(["a.2"])"},
    EventFieldCase{"first_id_block_hides_a_later_scalar", "country_event = { id = { x } id = a.1 }\n", "id", "[]"},
    EventFieldCase{"quoted_id", "country_event = { id = \"a.1\" }\n", "id", R"(["a.1"])"},
    EventFieldCase{"kind", "country_event = { id = a.1 }\nprovince_event = { id = a.2 }\n", "kind",
              R"(["country","province"])"},
    EventFieldCase{"title_block_falls_back_to_id", "country_event = { id = a.1 title = { test.5.t } }\n", "title",
              R"(["a.1"])"},
    EventFieldCase{"title_block_has_no_key", "country_event = { id = a.1 title = { test.5.t } }\n", "titleKey", "[null]"},
    EventFieldCase{"unlocalised_title_falls_back_to_id", "country_event = { id = a.1 title = a.1.t }\n", "title",
              R"(["a.1"])"},
    EventFieldCase{"unlocalised_title_has_no_text", "country_event = { id = a.1 title = a.1.t }\n", "titleLoc", "[null]"},
    EventFieldCase{"desc_text", "country_event = { id = a.1 desc = test.5.d }\ncountry_event = { id = a.2 desc = x }\n"
              "country_event = { id = a.3 desc = { trigger = { } desc = test.5.d } }\n", "descLoc",
              R"(["Described",null,null])"},
    EventFieldCase{"picture_scalar_only", "country_event = { id = a.1 picture = P }\n"
              "country_event = { id = a.2 picture = { P } picture = Q }\n", "picture", R"(["P",null])"},
    EventFieldCase{"flag_is_only_lower_case_yes", "country_event = { id = a.1 hidden = YES }\n"
              "country_event = { id = a.2 hidden = no }\ncountry_event = { id = a.3 hidden = yes }\n"
              "country_event = { id = a.4 hidden = { yes } }\n", "hidden", "[false,false,true,false]"},
    EventFieldCase{"major_yes", "country_event = { id = a.1 major = yes }\n", "major", "[true]"},
    EventFieldCase{"first_flag_entry_decides", "country_event = { id = a.1 fire_only_once = no fire_only_once = yes }\n",
              "fireOnlyOnce", "[false]"},
    EventFieldCase{"mtth_months_over_days", "country_event = { id = a.1 mean_time_to_happen = { days = 30 months = 2 } }\n",
              "mtthBaseUnit", R"(["months"])"},
    EventFieldCase{"mtth_value_of_months", "country_event = { id = a.1 mean_time_to_happen = { days = 30 months = 2 } }\n",
              "mtthBaseValue", R"(["2"])"},
    EventFieldCase{"mtth_years_kept_as_text", "country_event = { id = a.1 mean_time_to_happen = { years = 1.5 } }\n",
              "mtthBaseValue", R"(["1.5"])"},
    EventFieldCase{"mtth_years_over_days", "country_event = { id = a.1 mean_time_to_happen = { days = 3 years = x } }\n",
              "mtthBaseUnit", R"(["years"])"},
    EventFieldCase{"mtth_months_block_gives_way", "country_event = { id = a.1 mean_time_to_happen = { months = { 2 } "
              "months = 3 days = 4 } }\n", "mtthBaseValue", R"(["4"])"},
    EventFieldCase{"mtth_only_modifiers_has_no_unit", "country_event = { id = a.1 mean_time_to_happen = { "
              "modifier = { factor = 2 } } }\n", "mtthBaseUnit", "[null]"},
    EventFieldCase{"mtth_only_modifiers_is_there", "country_event = { id = a.1 mean_time_to_happen = { "
              "modifier = { factor = 2 } } }\n", "hasMtth", "[true]"},
    EventFieldCase{"mtth_modifier_blocks_directly_inside", "country_event = { id = a.1 mean_time_to_happen = { months = 1 "
              "modifier = { factor = 2 } modifier = x modifier = { factor = 3 } "
              "OR = { modifier = { factor = 4 } } } }\n", "mtthModifierCount", "[2]"},
    EventFieldCase{"mtth_scalar_is_none", "country_event = { id = a.1 mean_time_to_happen = 12 }\n", "hasMtth", "[false]"},
    EventFieldCase{"mtth_scalar_has_no_count", "country_event = { id = a.1 mean_time_to_happen = 12 }\n",
              "mtthModifierCount", "[0]"},
    EventFieldCase{"has_trigger_first_entry", "country_event = { id = a.1 trigger = { } }\n"
              "country_event = { id = a.2 trigger = x trigger = { } }\ncountry_event = { id = a.3 }\n", "hasTrigger",
              "[true,false,false]"},
    EventFieldCase{"trigger_path_reaches_past_other_spellings", "country_event = { id = a.1 Trigger = { } trigger = { } }\n"
              "country_event = { id = a.2 }\n", "triggerPath",
              R"([["country_event","trigger#1"],["country_event#1","trigger"]])"},
    EventFieldCase{"options_skip_scalar_option", "country_event = { id = a.1 option = { name = o1 } option = x "
              "option = { name = o2 } option = { } }\n", "options",
              R"([[{"nameKey":"o1","nameLoc":null,"path":["country_event","option"]},)"
              R"({"nameKey":"o2","nameLoc":null,"path":["country_event","option#1"]},)"
              R"({"nameKey":null,"nameLoc":null,"path":["country_event","option#2"]}]])"},
    EventFieldCase{"options_count_other_spellings", "country_event = { id = a.1 Option = { name = o0 } "
              "option = { name = { o1 } } }\n", "options",
              R"([[{"nameKey":null,"nameLoc":null,"path":["country_event","option#1"]}]])"},
    EventFieldCase{"invalid_utf8_in_title_key", "country_event = { id = a.1 title = a\xff.t }\n", "titleKey",
              "[\"a\xef\xbf\xbd.t\"]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every path a listing gives must reach the block it was read from, even
// where keys differ only in letter case: the block's marker is inside the
// span the path resolves to.
TEST(events, every_listed_path_reaches_its_block) {
    // Twins in other letter case stand before the blocks that matter, so a path that ignored them
    // would reach the wrong one. Country_Event takes number 0, which puts a.1 at country_event#1;
    // COUNTRY_EVENT takes 2, which puts a.3 at country_event#3. The scalar province_event takes
    // none, so a.2 is province_event#1. Inside a.1 the two options are option#1 and option#3.
    const std::string text =
        "Country_Event = { id = x.0 Option = { name = no } }\n"
        "country_event = { id = a.1 OPTION = { name = no } option = { name = a.1.a } Option = { name = no }\n"
        "  option = { name = a.1.b } TRIGGER = { tag = NO } trigger = { tag = A1 }\n"
        "  Mean_Time_To_Happen = { months = 99 } mean_time_to_happen = { months = 11 } }\n"
        "province_event = a.9\n"
        "PROVINCE_EVENT = { id = x.1 }\n"
        "province_event = { id = a.2 option = { name = a.2.a } }\n"
        "COUNTRY_EVENT = { id = x.2 }\n"
        "country_event = { id = a.3 }\n";
    // The same string is written to the file and later handed to locate_block, so the reader and
    // the path resolver work on the same text and their counts can be compared.
    const InstallTree tree(gamefiles::test::TreeFiles{{"events/e.txt", text}});
    const std::vector<GameEvent> events = read_events(tree.open(false), {});
    // Must stop the test on a mismatch: the loop below uses the event's index in ids, which has
    // three entries, and the last checks use events[0].
    ASSERT_EQ(events.size(), 3u);
    // Resolves a path in the text and returns a copy of the block with its braces. A path that
    // leads nowhere gives "(none)", which makes the comparison fail with readable text instead of
    // dereferencing an empty result.
    auto reached = [&](const std::vector<std::string>& path) -> std::string {
        auto span = edits::locate_block(text, path);
        return span ? std::string(edits::span_text(text, *span)) : "(none)";
    };
    // In file order, the order in which the events are listed: the province event stands between
    // the two country events and is not grouped apart.
    const char* ids[] = {"id = a.1", "id = a.2", "id = a.3"};
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The twins carry ids x.0 to x.2, so a path that lands on one of them finds a block
        // without the marker.
        EXPECT_NE(reached(events[i].path).find(ids[i]), std::string::npos) << events[i].id;
        for (const EventOption& option : events[i].options) {
            // The block is rebuilt from the name the reader took out of it and compared whole. The
            // options of a.1 and a.2 have scalar names, so name_key holds a value here; a twin
            // would show "{ name = no }".
            EXPECT_EQ(reached(option.path), "{ name = " + *option.name_key + " }");
        }
    }
    // Of the four option blocks in a.1 just the two in lower case are listed. The count also keeps
    // the loop above from passing on an empty list.
    EXPECT_EQ(events[0].options.size(), 2u);
    // The twin TRIGGER holds "tag = NO", so the text tells which of the two was reached.
    EXPECT_EQ(reached(events[0].trigger_path), "{ tag = A1 }");
    // The twin holds 99 months; reaching 11 needs the path mean_time_to_happen#1.
    EXPECT_EQ(reached(events[0].mtth_path), "{ months = 11 }");
}

TEST(events, reads_txt_files_of_any_case_in_name_order) {
    // Written out of order, so the expected list shows that the reader sorts by name. The ending
    // is matched in any letter case, "d.txt.bak" does not count as a .txt file, and a file in a
    // subfolder is not read.
    const InstallTree tree({{"events/b.TXT", "country_event = { id = b.1 }\n"},
                            {"events/a.txt", "country_event = { id = same.1 }\n"},
                            {"events/c.txt", "country_event = { id = same.1 }\n"},
                            {"events/d.txt.bak", "country_event = { id = d.1 }\n"},
                            {"events/e.md", "country_event = { id = e.1 }\n"},
                            {"events/sub/f.txt", "country_event = { id = f.1 }\n"}});
    std::string listed;
    // The file is reported with its own spelling, "events/b.TXT". An id used in two files is
    // listed once for each, as same.1 is; nothing is merged by id.
    for (const GameEvent& event : read_events(tree.open(false), {})) listed += event.file + " " + event.id + "; ";
    EXPECT_EQ(listed, "events/a.txt same.1; events/b.TXT b.1; events/c.txt same.1; ");
}

TEST(events, a_mod_file_replaces_the_base_file_of_its_name) {
    GameTree tree;
    tree.write("game/events/a.txt", "country_event = { id = base.1 }\n");
    tree.write("game/events/b.txt", "country_event = { id = base.2 }\n");
    // Same path below its root as the base file, which is what makes it a replacement. The whole
    // file gives way, so base.1 is gone although the mod file does not mention that id.
    tree.write("mod/events/a.txt", "country_event = { id = mod.1 }\n");
    std::string with_mod;
    // With the mod layer open, the replaced file keeps its place in name order: mod.1 comes from
    // a.txt and so stands before base.2 from b.txt.
    for (const GameEvent& event : read_events(tree.open(true), {})) {
        with_mod += event.id + " " + std::string(gamefiles::origin_text(event.origin)) + "; ";
    }
    EXPECT_EQ(with_mod, "mod.1 mod; base.2 base; ");
    std::string without;
    // The tree on disk is unchanged; opening it without the mod brings base.1 back. Which layers
    // are read is decided when the tree is opened.
    for (const GameEvent& event : read_events(tree.open(false), {})) {
        without += event.id + " " + std::string(gamefiles::origin_text(event.origin)) + "; ";
    }
    EXPECT_EQ(without, "base.1 base; base.2 base; ");
}

TEST(events, an_unreadable_file_is_passed_over) {
    InstallTree tree(gamefiles::test::TreeFiles{{"events/b.txt", "country_event = { id = b.1 }\n"}});
    // The name sorts before b.txt, so the reader meets the unreadable file first. If it stopped
    // there, b.1 would be missing from the list.
    tree.unreadable("game/events/a.txt");
    const std::vector<GameEvent> events = read_events(tree.open(false), {});
    // Guards the access to events[0] below when nothing was read.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, "b.1");
}

}  // namespace
}  // namespace rk::content
