// Tests of the game date: which texts are dates, the text form, the order.
#include "gamefiles/src/game_date.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace rk::gamefiles {
namespace {

// Each row goes through parse_game_date, and a mismatch prints its text. The parser checks form
// and number size, not the calendar: 1444.13.40 is a date. Each number must fit 32 unsigned bits
// after leading zeros, so 4294967295 passes and 4294967296 gives none. White space may stand
// around a number but not within it or after its sign: "1444.1 1.1" and "1444.+ 1.1" are refused.
TEST(parse_game_date, accepts_and_rejects) {
    struct Case {
        std::string text;
        std::optional<GameDate> expected;
    };
    // Some literals are split in two because a hex escape takes in every hex digit after it:
    // "\xA0" followed by 11 in one literal would be read as one oversized escape.
    const Case cases[] = {
        {"1444.11.11", GameDate{1444, 11, 11}},
        {" 1444.11.11 ", GameDate{1444, 11, 11}},
        {" 1444 . 11 . 11 ", GameDate{1444, 11, 11}},
        {"57.1.1", GameDate{57, 1, 1}},
        {"1444.13.1", GameDate{1444, 13, 1}},
        {"\t1444\r\n.11.\xC2\xA0" "11\xE3\x80\x80", GameDate{1444, 11, 11}},
        {"\xE2\x80\x83" "1.2.3\xE2\x80\xA9", GameDate{1, 2, 3}},
        {"1444.01.01", GameDate{1444, 1, 1}},
        {"+1444.+11.+11", GameDate{1444, 11, 11}},
        {"1444.13.40", GameDate{1444, 13, 40}},
        {"0.0.0", GameDate{0, 0, 0}},
        {"4294967295.1.1", GameDate{4294967295u, 1, 1}},
        {"0000000000004294967295.1.1", GameDate{4294967295u, 1, 1}},
        {"", std::nullopt},
        {"1444.11", std::nullopt},
        {"1492.10", std::nullopt},
        {"\"1444.11.11\"", std::nullopt},
        {"1444.11.11.1", std::nullopt},
        {"1444.11.11.", std::nullopt},
        {".1444.11.11", std::nullopt},
        {"1444..11", std::nullopt},
        {"1444-11-11", std::nullopt},
        {"1444.11.x", std::nullopt},
        {"1444.-1.1", std::nullopt},
        {"1444.-0.1", std::nullopt},
        {"4294967296.1.1", std::nullopt},
        {"99999999999999999999.1.1", std::nullopt},
        {"1444.+.1", std::nullopt},
        {"1444.++1.1", std::nullopt},
        {"1444.1 1.1", std::nullopt},
        {"1444.+ 1.1", std::nullopt},
        {"1444.1\xC2\xA0" "1.1", std::nullopt},
        {"\xEF\xBC\x91.1.1", std::nullopt},  // a full-width digit is not ASCII
        {"1444.\v1.1", GameDate{1444, 1, 1}},
        {"1444.\xC2\x85" "1.1", GameDate{1444, 1, 1}},
        {"1444.\xE2\x80\x8B" "1.1", std::nullopt},  // zero-width space is not white space
        {"\xEF\xBB\xBF" "1444.1.1", std::nullopt},  // nor is a byte-order mark
    };
    for (const Case& c : cases) EXPECT_EQ(parse_game_date(c.text), c.expected) << c.text;
}

TEST(game_date, text_form_has_no_leading_zeros) {
    EXPECT_EQ(to_string(GameDate{1444, 11, 11}), "1444.11.11");
    // The parsed date holds numbers only, so the zeros of 01 cannot come back.
    EXPECT_EQ(to_string(*parse_game_date("1444.01.01")), "1444.1.1");
    EXPECT_EQ(to_string(GameDate{0, 0, 0}), "0.0.0");
    EXPECT_EQ(to_string(GameDate{4294967295u, 4294967295u, 4294967295u}), "4294967295.4294967295.4294967295");
    // The JSON form is a string, hence the quotes in the dump.
    EXPECT_EQ(Json(GameDate{1444, 11, 11}).dump(), "\"1444.11.11\"");
}

TEST(game_date, ordered_field_by_field_as_numbers) {
    // Comparing the texts would fail here: month 2 comes before month 10, though "2" sorts after
    // "10". An earlier field settles the order whatever follows, so 9.99.99 comes before 10.0.0.
    const std::pair<GameDate, GameDate> ascending[] = {
        {{1444, 11, 11}, {1444, 12, 1}},
        {{1444, 12, 1}, {1445, 1, 1}},
        {{1444, 2, 1}, {1444, 10, 1}},
        {{1444, 12, 31}, {1444, 13, 40}},
        {{9, 99, 99}, {10, 0, 0}},
        {{1, 1, 2}, {1, 1, 10}},
        {{1, 1, 4294967294u}, {1, 1, 4294967295u}},
    };
    for (const auto& [a, b] : ascending) {
        EXPECT_LT(a, b) << to_string(a) << " " << to_string(b);
        // The reverse comparison rules out an order that holds both ways.
        EXPECT_FALSE(b < a);
        EXPECT_NE(a, b);
    }
    EXPECT_EQ((GameDate{1, 2, 3}), *parse_game_date("1.02.003"));
}

TEST(game_date, hash_uses_every_field) {
    // The first four dates permute the same three numbers, and the fifth differs in its day alone.
    // Equal dates must hash alike, or the count of 1.2.3 below would be 0.
    std::unordered_set<GameDate> dates{{1, 2, 3}, {3, 2, 1}, {1, 3, 2}, {2, 1, 3}, {1, 2, 4}};
    EXPECT_EQ(dates.size(), 5u);
    EXPECT_EQ(dates.count(GameDate{1, 2, 3}), 1u);
    EXPECT_EQ(dates.count(GameDate{1, 2, 5}), 0u);
}

}  // namespace
}  // namespace rk::gamefiles
