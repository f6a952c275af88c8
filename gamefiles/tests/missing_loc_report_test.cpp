// Tests of the missing-localisation report: which entities and keys it
// lists and in what order, and the seam through which the script content
// readers are plugged in (here small readers of the tests' own over
// decisions/ and events/ folders of a temporary tree).
#include "gamefiles/src/missing_loc_report.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/src/command_table.hpp"
#include "core/tests/no_app.hpp"
#include "gamefiles/src/commands.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "in_context.hpp"
#include "temp_tree.hpp"

namespace rk::gamefiles {
namespace {

using test::TempTree;
using test::in_context;

// Checks the missing-localisation report from its core up to the command. One test passes
// hand-made entity lists straight to missing_loc_entries. The others build a temporary game and
// mod, where the test readers find decisions and events and look up their texts in the
// localisation map they are given. The report then keeps what the mod lacks, reached once through
// in_context and once through the command table. Row comparisons use flattened strings in
// sequence, so they check the order as well as the content.
std::vector<MissingLocEntry> report_with(const GameContext& context, const LocReportReaders& readers) {
    return build_missing_loc_report(context, *cached_localisation(context), readers);
}

// Gives nullopt only for an absent key. A present but empty text comes back as "", which the
// report counts as there.
std::optional<std::string> in_map(const LocMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::vector<std::string> rows(const std::vector<MissingLocEntry>& entries) {
    std::vector<std::string> out;
    for (const MissingLocEntry& e : entries) out.push_back(e.kind + " " + e.entity + " " + e.key + " " + e.file);
    return out;
}

TEST(missing_loc_entries, mod_entities_only_in_kind_order_title_first) {
    // The last two fields are the title and description texts found, with nullopt for missing. Of
    // these four decisions, base_dec is skipped for its origin and empty_texts because empty
    // strings count as present; no_text gives two rows and titled one.
    const std::vector<DecisionLoc> decisions = {
        {"base_dec", "decisions/base.txt", FileOrigin::Base, "base_dec_title", "base_dec_desc", std::nullopt,
         std::nullopt},
        {"no_text", "decisions/mod.txt", FileOrigin::Mod, "no_text_title", "no_text_desc", std::nullopt, std::nullopt},
        {"titled", "decisions/mod.txt", FileOrigin::Mod, "titled_title", "titled_desc", "Titled", std::nullopt},
        {"empty_texts", "decisions/mod.txt", FileOrigin::Mod, "empty_texts_title", "empty_texts_desc", "", ""},
    };
    // An event may name no title or description key at all, and a key that was never named cannot
    // lack its text. So mod.1 gives only a description row and mod.2 only a title row.
    const std::vector<EventLoc> events = {
        {"base.1", "events/base.txt", FileOrigin::Base, "base.1.t", "base.1.d", std::nullopt, std::nullopt},
        {"mod.1", "events/mod.txt", FileOrigin::Mod, std::nullopt, "mod.1.d", std::nullopt, std::nullopt},
        {"mod.2", "events/mod.txt", FileOrigin::Mod, "mod.2.t", std::nullopt, std::nullopt, std::nullopt},
        {"mod.3", "events/mod.txt", FileOrigin::Mod, "shared_key", "mod.3.d", std::nullopt, "Described"},
    };
    // File and origin belong to the series, not to the mission, so each mission row takes its file
    // from the series around it.
    const std::vector<MissionSeriesLoc> series = {
        {"missions/base.txt", FileOrigin::Base, {{"base_m", "base_m_title", "base_m_desc", std::nullopt, std::nullopt}}},
        {"missions/mod.txt",
         FileOrigin::Mod,
         {{"m1", "m1_title", "m1_desc", std::nullopt, std::nullopt}, {"m2", "m2_title", "m2_desc", "M2", std::nullopt}}},
    };
    const std::vector<DecisionLoc> shared_key_decision = {
        {"again", "decisions/x.txt", FileOrigin::Mod, "shared_key", "again_desc", std::nullopt, "D"}};
    // Kinds follow each other as decisions, events, missions. Within a kind the input order is
    // kept, with an entity's title before its description.
    EXPECT_EQ(rows(missing_loc_entries(decisions, events, series)),
              (std::vector<std::string>{
                  "decision no_text no_text_title decisions/mod.txt",
                  "decision no_text no_text_desc decisions/mod.txt",
                  "decision titled titled_desc decisions/mod.txt",
                  "event mod.1 mod.1.d events/mod.txt",
                  "event mod.2 mod.2.t events/mod.txt",
                  "event mod.3 shared_key events/mod.txt",
                  "mission m1 m1_title missions/mod.txt",
                  "mission m1 m1_desc missions/mod.txt",
                  "mission m2 m2_desc missions/mod.txt",
              }));
    // A key missing for two entities is listed twice.
    EXPECT_EQ(rows(missing_loc_entries(shared_key_decision, {events[3]}, {})),
              (std::vector<std::string>{"decision again shared_key decisions/x.txt",
                                        "event mod.3 shared_key events/mod.txt"}));
    // Pins the JSON field names and their order, which differs from the order used by rows.
    EXPECT_EQ(Json(missing_loc_entries(decisions, {}, {})[0]).dump(),
              R"({"key":"no_text_title","kind":"decision","entity":"no_text","file":"decisions/mod.txt"})");
}

// Test readers: every top-level block of a decisions/*.txt file is a
// decision; every block of an events/*.txt file is an event whose title and
// desc statements name its keys.
std::vector<DecisionLoc> read_test_decisions(const GameContext& context, const LocMap& map) {
    std::vector<DecisionLoc> out;
    for (const LayeredTreeEntry& file : list_layered_tree(context, "decisions")) {
        // A file that cannot be read or parsed counts as having no blocks, so it adds no decisions
        // and does not make the reader fail.
        for (const std::string& key : keyed_block_keys(read_and_parse_file(file.path).value_or(ScriptEntries{}))) {
            // The keys are derived from the block name: bare gives bare_title and bare_desc,
            // whether or not the map holds them.
            out.push_back({key, file.rel, file.origin, key + "_title", key + "_desc", in_map(map, key + "_title"),
                           in_map(map, key + "_desc")});
        }
    }
    return out;
}

std::vector<EventLoc> read_test_events(const GameContext& context, const LocMap& map) {
    std::vector<EventLoc> out;
    for (const LayeredTreeEntry& file : list_layered_tree(context, "events")) {
        for (const ScriptEntry& entry : read_and_parse_file(file.path).value_or(ScriptEntries{})) {
            // Skips bare values and plain key = value statements, since only a keyed block is an
            // event here.
            if (!entry.key || !entry.value.is_block) continue;
            // find_scalar gives nothing when the statement is absent or its value is a block. For
            // ev3, title = { a = b } thus leaves no title key, and the event adds no row.
            EventLoc e{*entry.key, file.rel, file.origin, find_scalar(entry.value.block, "title"),
                       find_scalar(entry.value.block, "desc"), std::nullopt, std::nullopt};
            // Only a named key can be looked up; without one the text stays nullopt, and the
            // missing key keeps it out of the report.
            if (e.title_key) e.title_loc = in_map(map, *e.title_key);
            if (e.desc_key) e.desc_loc = in_map(map, *e.desc_key);
            out.push_back(std::move(e));
        }
    }
    return out;
}

// Each entity covers one outcome. in_base has its title from the game and an empty description
// from the mod, and in_replace has both texts from the replace folder, so neither is listed. bare
// lacks both texts, ev1 its title and ev2 its description, which makes four rows. base_decision
// has no texts either, but it belongs to the game.
struct ReportTree : TempTree {
    ReportTree() {
        write("game/decisions/base.txt", "base_decision = { }\n");
        write("game/localisation/base_l_english.yml", "l_english:\n in_base_title:0 \"From the game\"\n");
        write("mod/decisions/mod.txt", "in_base = { }\nin_replace = { }\nbare = { }\n");
        write("mod/events/mod.txt",
              "ev1 = { title = ev1.t desc = ev1.d }\nev2 = { desc = ev2.d }\nev3 = { title = { a = b } }\n");
        write("mod/localisation/mod_l_english.yml", "l_english:\n in_base_desc:0 \"\"\n ev1.d:0 \"Described\"\n");
        write("mod/localisation/replace/zz_rktoolkit_l_english.yml",
              "l_english:\n in_replace_title:0 \"T\"\n in_replace_desc:0 \"D\"\n");
    }
};

TEST(build_missing_loc_report, readers_see_the_context_and_the_cached_localisation) {
    ReportTree t;
    LocReportReaders readers;
    readers.read_decisions = read_test_decisions;
    readers.read_events = read_test_events;
    Result<std::vector<MissingLocEntry>> report = in_context(t.path("game"), t.path("mod"), report_with, readers);
    ASSERT_TRUE(report.ok()) << report.error();
    EXPECT_EQ(rows(*report), (std::vector<std::string>{
                                 "decision bare bare_title decisions/mod.txt",
                                 "decision bare bare_desc decisions/mod.txt",
                                 "event ev1 ev1.t events/mod.txt",
                                 "event ev2 ev2.d events/mod.txt",
                             }));

    // Without readers nothing is listed; context errors are the only errors.
    Result<std::vector<MissingLocEntry>> none = in_context(t.path("game"), t.path("mod"), report_with, LocReportReaders{});
    // A default LocReportReaders has no readers set, and the report must take that as nothing to
    // list instead of calling them.
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->empty());
    // The folder gone is never created, so opening the context fails and its message comes through
    // unchanged.
    Result<std::vector<MissingLocEntry>> bad = in_context(t.path("game"), t.path("gone"), report_with, readers);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), "Mod project not found: " + t.path("gone"));
}

TEST(missing_loc_report_command, reads_through_the_readers_given_to_the_table) {
    ReportTree t;
    LocReportReaders readers;
    readers.read_decisions = read_test_decisions;
    readers.read_events = read_test_events;
    core::CommandTable table;
    // The readers are bound when the commands are registered; the call below carries only the two
    // paths.
    register_gamefiles_commands(table, readers);
    core::test::NoApp app;
    core::CallArgs args = Json{{"installPath", t.path("game")}, {"modPath", t.path("mod")}};
    Result<core::Answer> answer = table.find("missing_loc_report")->run(core::CommandCall{"missing_loc_report", args, app});
    ASSERT_TRUE(answer.ok()) << answer.error();
    // The same four rows as the direct build gives for this tree. Without the readers the list
    // would be empty, so the count shows that they reached the command.
    EXPECT_EQ(std::get<Json>(*answer).size(), 4u);
}

}  // namespace
}  // namespace rk::gamefiles
