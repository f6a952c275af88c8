// Tests of the shared history queries: which dated blocks count at a date,
// and the scalar values of one key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/src/history_queries.hpp"

namespace rk::gamedata {
namespace {

TEST(dated_blocks_up_to, dated_blocks_on_or_before_the_date_in_file_order) {
    const gamefiles::ScriptEntries entries = gamefiles::parse_script(
        "1444.11.11 = { a = 1 }\n1400.1.1 = { b = 1 }\n1444.11.12 = { c = 1 }\n1300.1.1 = x\n"
        "capital = 1\nnot.a.date = { d = 1 }\n{ e = 1 }\n01400.01.01 = { f = 1 }");
    std::vector<std::string> dates;
    for (const DatedEntries& block : dated_blocks_up_to(entries, {1444, 11, 11})) {
        dates.push_back(block.date);
        EXPECT_EQ(block.entries->size(), 1u) << block.date;
    }
    EXPECT_EQ(dates, (std::vector<std::string>{"1444.11.11", "1400.1.1", "01400.01.01"}));
}

TEST(keyed_scalar_values, every_scalar_of_the_key_with_repeats) {
    const gamefiles::ScriptEntries entries =
        gamefiles::parse_script("a = 1\nA = 2\na = { 3 }\nb = 4\na = 1\n1 = { a = 5 }");
    EXPECT_EQ(keyed_scalar_values(entries, "a"), (std::vector<std::string>{"1", "1"}));
    EXPECT_TRUE(keyed_scalar_values(entries, "c").empty());
}

}  // namespace
}  // namespace rk::gamedata
