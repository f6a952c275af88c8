// dated_flag_at: which statement of a history file decides a yes/no flag at
// a date.
#include <gtest/gtest.h>

#include <string>

#include "countries/src/empires_dated_flag.hpp"
#include "gamefiles/src/northgate.hpp"

namespace rk::countries {
namespace {

// Undated and dated statements follow opposite rules. Among undated ones the first in the file
// decides, and it serves as the starting value. Among dated blocks up to and including the date,
// the latest one decides, and for equal dates the one later in the file.
TEST(dated_flag_at, the_first_undated_statement_then_the_latest_dated_flag_on_or_before_the_date) {
    struct Case {
        const char* behaviour;
        const char* file;
        const char* date;
        bool expected;
    };
    // Two cases show the sorting with the same file, 1600.1.1 yes written before 1550.1.1 no. At
    // 1700.1.1 both blocks apply and 1600 wins, giving yes; at 1599.1.1 just 1550 applies, giving
    // no. Since 1500.01.01 and 1500.1.1 are one date, their order in the file must survive the
    // sort.
    const Case cases[] = {
        {"undated yes", "hre = yes", "1444.11.11", true},
        {"no statement", "owner = SWE", "1444.11.11", false},
        {"a dated no, the day before it", "hre = yes 1500.1.1 = { hre = no }", "1499.12.31", true},
        {"a dated no, on its own date", "hre = yes 1500.1.1 = { hre = no }", "1500.1.1", false},
        {"a dated yes overrides an undated no", "hre = no 1500.1.1 = { hre = yes }", "1600.1.1", true},
        {"two blocks of one date: the later in the file wins",
         "1500.1.1 = { hre = yes } 1500.1.1 = { hre = no }", "1500.1.1", false},
        {"two blocks of one date, the other way round",
         "1500.1.1 = { hre = no } 1500.1.1 = { hre = yes }", "1500.1.1", true},
        {"dates sorted, not file order", "1600.1.1 = { hre = yes } 1550.1.1 = { hre = no }", "1700.1.1", true},
        {"dates sorted, the later one out of range", "1600.1.1 = { hre = yes } 1550.1.1 = { hre = no }", "1599.1.1",
         false},
        {"written dates compare as numbers", "1500.01.01 = { hre = yes } 1500.1.1 = { hre = no }", "1500.1.1", false},
        {"the first undated statement decides", "hre = no hre = yes", "1444.11.11", false},
        {"an undated block is no", "hre = { yes }", "1444.11.11", false},
        {"Yes is not yes", "hre = Yes", "1444.11.11", false},
        {"true is not yes", "hre = true", "1444.11.11", false},
        {"a quoted yes with spaces is trimmed", "hre = \" yes \"", "1444.11.11", true},
        {"a quoted yes with spaces in a dated block", "1400.1.1 = { hre = \" yes \" }", "1444.11.11", true},
        {"inside a dated block's nested block: not seen", "1400.1.1 = { sub = { hre = yes } }", "1444.11.11", false},
        {"inside a block whose key is not a date: not seen", "other = { hre = yes }", "1444.11.11", false},
        {"a dated block whose first statement is a block adds nothing",
         "hre = yes 1400.1.1 = { hre = { no } hre = no }", "1444.11.11", true},
        {"only the first statement of a dated block counts", "1400.1.1 = { hre = yes hre = no }", "1444.11.11",
         true},
        {"a dated block without the key keeps the earlier flag",
         "1400.1.1 = { hre = yes } 1410.1.1 = { owner = SWE }", "1444.11.11", true},
        {"a block key that is not a date is an ordinary block", "1400.1 = { hre = yes }", "1444.11.11", false},
        {"a scalar keyed with a date is no dated flag", "hre = yes 1400.1.1 = no", "1444.11.11", true},
        {"keys compare case-sensitively", "HRE = yes", "1444.11.11", false},
    };
    for (const Case& c : cases) {
        // The case text is parsed directly, without a file on disk, so these cases depend on the
        // parser and the flag rule alone.
        const gamefiles::ScriptEntries entries = gamefiles::parse_script(c.file);
        // The parsed date is dereferenced without a check, so every case must carry a valid full
        // date such as "1444.11.11".
        EXPECT_EQ(dated_flag_at(entries, "hre", *gamefiles::parse_game_date(c.date)), c.expected) << c.behaviour;
    }
}

}  // namespace
}  // namespace rk::countries
