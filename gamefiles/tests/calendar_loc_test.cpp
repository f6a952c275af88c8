// Tests of the calendar localisation: month names with the key as fallback,
// and the year label, null only when the key is missing.
#include "gamefiles/src/calendar_loc.hpp"

#include <gtest/gtest.h>

#include <string>

#include "in_context.hpp"
#include "temp_tree.hpp"

namespace rk::gamefiles {
namespace {

using test::TempTree;
using test::in_context;

// Feeds calendar_loc hand-built maps, with no files involved, and compares the dumped JSON. A key
// that is present with an empty value counts as found: December mapped to "" gives "", while a
// missing WORLD_YEAR gives null.
TEST(calendar_loc, months_fall_back_to_their_keys_year_label_to_null) {
    struct Case {
        const char* name;
        LocMap map;
        std::string json;
    };
    const std::string keys =
        R"(["January","February","March","April","May","June","July","August","September","October","November","December"])";
    // Keys match by exact case: the "march" entry in the last case leaves the third month at its
    // fallback, "March".
    const Case cases[] = {
        {"empty_map", {}, R"({"months":)" + keys + R"(,"worldYear":null})"},
        {"empty_year_label_kept", {{"WORLD_YEAR", ""}}, R"({"months":)" + keys + R"(,"worldYear":""})"},
        {"names_and_label",
         {{"January", "Ianuarius"}, {"December", ""}, {"march", "lower-case key"}, {"WORLD_YEAR", "$YEAR$ AUC"}},
         R"({"months":["Ianuarius","February","March","April","May","June","July","August","September","October","November",""],"worldYear":"$YEAR$ AUC"})"},
    };
    // Comparing the dumped text keeps null and "" apart and also pins the order of the months.
    for (const Case& c : cases) EXPECT_EQ(Json(calendar_loc(c.map)).dump(), c.json) << c.name;
}

TEST(load_calendar_loc, reads_the_layered_localisation) {
    TempTree t;
    t.write("game/localisation/months_l_english.yml", "l_english:\n March:0 \"Martius\"\n WORLD_YEAR:0 \"$YEAR$\"\n");
    t.write("mod/localisation/replace/zz_rktoolkit_l_english.yml", "l_english:\n March:0 \"Mars\"\n");
    // The mod overrides March alone, so the year label must still come from the game's file.
    Result<CalendarLoc> with_mod = in_context(t.path("game"), t.path("mod"), load_calendar_loc);
    ASSERT_TRUE(with_mod.ok());
    // Months are indexed from zero, so 2 is March.
    EXPECT_EQ(with_mod->months.at(2), "Mars");
    EXPECT_EQ(with_mod->world_year, "$YEAR$");
    Result<CalendarLoc> base = in_context(t.path("game"), std::nullopt, load_calendar_loc);
    ASSERT_TRUE(base.ok());
    EXPECT_EQ(base->months.at(2), "Martius");
    // The game's file names one month; the other eleven are filled from their keys.
    EXPECT_EQ(base->months.size(), 12u);
    Result<CalendarLoc> bad = in_context(t.path("nope"), std::nullopt, load_calendar_loc);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), "Base game not found: " + t.path("nope"));
}

// The date bar reads the calendar from its keys alone: the answer must be the
// one the whole localisation gives.
TEST(load_calendar_loc, equals_the_calendar_of_the_whole_localisation) {
    TempTree t;
    t.write("game/localisation/months_l_english.yml",
            "l_english:\n January:0 \"Januar\"\n February:0 \"F\xC3\xA9vrier\"\n March:0 \"Martius\"\n"
            " WORLD_YEAR:0 \"AD\"\n May:0 \"Maius\"\n");
    // May is set to an empty text here, which must hide the game's "Maius" and not fall back to it
    // or to the key.
    t.write("mod/localisation/mod_l_english.yml", "l_english:\n March:0 \"Mars\"\n May:0 \"\"\n");
    t.write("mod/localisation/replace/zz_l_english.yml", "l_english:\n WORLD_YEAR:0 \"anno $YEAR$\"\n");
    // Both passes use the same tree, so the first also shows that the mod's files count only when
    // its path is given.
    for (bool with_mod : {false, true}) {
        const std::optional<std::string> mod = with_mod ? std::optional(t.path("mod")) : std::nullopt;
        Result<CalendarLoc> keyed = in_context(t.path("game"), mod, load_calendar_loc);
        Result<CalendarLoc> whole = in_context(t.path("game"), mod, [](const GameContext& context) {
            return calendar_loc(load_localisation(context));
        });
        ASSERT_TRUE(keyed.ok());
        ASSERT_TRUE(whole.ok());
        // Covers the months not checked below; the literal values that follow catch an error both
        // ways of loading would share.
        EXPECT_EQ(Json(*keyed).dump(), Json(*whole).dump()) << "with mod " << with_mod;
        EXPECT_EQ(keyed->months.at(1), "F\xC3\xA9vrier");
        EXPECT_EQ(keyed->months.at(2), with_mod ? "Mars" : "Martius");
        EXPECT_EQ(keyed->months.at(4), with_mod ? "" : "Maius");
        EXPECT_EQ(keyed->world_year, with_mod ? "anno $YEAR$" : "AD");
    }
}

}  // namespace
}  // namespace rk::gamefiles
