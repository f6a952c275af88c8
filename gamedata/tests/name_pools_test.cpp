// Tests of the name pools: where a pool's block is found in the raw text,
// how its tokens become names, and how the file's bytes are decoded.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamedata/src/name_pools.hpp"

namespace rk::gamedata {
namespace {

using Tokens = std::vector<std::string>;

struct ScanCase {
    // Printed when the case fails; it plays no part in the scan.
    const char* behaviour;
    const char* text;
    // No value means that no opening was found for the key. Otherwise these are the raw tokens of
    // the block, with quotes and = signs still in them.
    std::optional<Tokens> tokens;
};

class ScanTable : public ::testing::TestWithParam<ScanCase> {};

// The key is leader_names in each case; only the text around it changes.
TEST_P(ScanTable, the_first_key_followed_by_an_opening_counts) {
    const ScanCase& c = GetParam();
    EXPECT_EQ(scan_name_pool(c.text, "leader_names"), c.tokens) << c.behaviour;
}

// An occurrence of the key counts when = and { follow it, with white space and comments allowed
// between them. In "x = leader_names" the key is a value, so the scan goes on and finds the block
// on the next line. Quoted strings and comments are skipped whole, the key must match in full and
// in case, and a body without a closing brace yields its tokens up to the end of the text.
INSTANTIATE_TEST_SUITE_P(
    scan_name_pool, ScanTable,
    ::testing::Values(
        ScanCase{"written against = and {", "leader_names={Olof Erik}", Tokens{"Olof", "Erik"}},
        ScanCase{"comment lines between key, = and {", "leader_names # a\n=\n# b\n{ Olof }", Tokens{"Olof"}},
        ScanCase{"used as a value first", "x = leader_names\nleader_names = { Olof }", Tokens{"Olof"}},
        ScanCase{"inside a quoted string", "x = \"leader_names = { A }\"", std::nullopt},
        ScanCase{"inside a comment", "# leader_names = { A }\nx = 1", std::nullopt},
        ScanCase{"nested at any depth", "a = { b = { leader_names = { A } } }", Tokens{"A"}},
        ScanCase{"another key that starts the same", "leader_names_x = { A }", std::nullopt},
        ScanCase{"letter case differs", "Leader_names = { A }", std::nullopt},
        ScanCase{"a comment running to the end", "x = 1 # leader_names = { A }", std::nullopt},
        ScanCase{"no opening after =", "leader_names = A", std::nullopt},
        ScanCase{"quoted names and =", "leader_names = { \"A b\" = \"C#d\" }", Tokens{"\"A b\"", "=", "\"C#d\""}},
        ScanCase{"body runs to the end", "leader_names = { A B", Tokens{"A", "B"}}));

// A name needs both an = and a weight after it. Stray is followed by Olof instead of =, so it is
// dropped and Olof = 0 still pairs up; "Last =" meets the end of the block and is dropped too. The
// # inside the quotes starts no comment.
TEST(read_name_pools, monarch_names_pair_names_with_their_weights_as_written) {
    const NamePools pools = read_name_pools(
        "monarch_names = {\n\t\"Erik #1\" = 100\n\t\"Karl #0\" = -10\n\tStray\n\tOlof = 0\n\tLast =\n}\n");
    // Weights stay text, so "-10" and "0" come through unjudged, and the names keep their quotes.
    EXPECT_EQ(pools.monarch_names, (std::vector<WeightedName>{{"\"Erik #1\"", "100"}, {"\"Karl #0\"", "-10"},
                                                              {"Olof", "0"}}));
}

TEST(read_name_pools, plain_pools_drop_only_the_equals_tokens) {
    const NamePools pools = read_name_pools(
        "leader_names = { \"A a\" \"B b\" = \"C c\" }\nship_names = { X X }\narmy_names = { }\n");
    // Unlike the monarch pool, a plain pool keeps the tokens on both sides of an =, so "C c"
    // counts as a name here and not as a weight.
    EXPECT_EQ(pools.leader_names, (Tokens{"\"A a\"", "\"B b\"", "\"C c\""}));
    // Repeated names are kept.
    EXPECT_EQ(pools.ship_names, (Tokens{"X", "X"}));
    // An empty block and a pool that the text lacks, such as fleet_names, both give an empty list.
    EXPECT_TRUE(pools.army_names.empty());
    EXPECT_TRUE(pools.fleet_names.empty());
    EXPECT_TRUE(pools.monarch_names.empty());
}

struct EncodingCase {
    const char* behaviour;
    // The raw bytes of the file, whereas the expected name below is UTF-8.
    std::string bytes;
    const char* name;
};

class EncodingTable : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTable, names_are_decoded_as_the_file_is_encoded) {
    const EncodingCase& c = GetParam();
    EXPECT_EQ(read_name_pools(c.bytes).leader_names, Tokens{c.name}) << c.behaviour;
}

// A lone E5 byte before a plain letter is not valid UTF-8, so that text is read as Windows-1252
// and gives U+00E5. The pair C3 A5 is valid and gives the same single letter instead of two. Byte
// 80 is the euro sign in Windows-1252 but a control code in Latin-1, which tells the two encodings
// apart.
INSTANTIATE_TEST_SUITE_P(read_name_pools, EncodingTable,
                         ::testing::Values(EncodingCase{"Windows-1252", "leader_names = { K\xE5rl }", "K\u00E5rl"},
                                           EncodingCase{"Windows-1252 only code", "leader_names = { \x80x }",
                                                        "\u20ACx"},
                                           EncodingCase{"valid UTF-8", "leader_names = { K\xC3\xA5rl }", "K\u00E5rl"}));

TEST(to_json, name_pools_write_every_pool_in_order) {
    NamePools pools;
    pools.monarch_names = {{"\"Erik #1\"", "100"}};
    // Empty pools are written as [] instead of being left out, and the quotes kept in a name are
    // escaped.
    EXPECT_EQ(Json(pools).dump(),
              R"({"monarch_names":[{"name":"\"Erik #1\"","weight":"100"}],"leader_names":[],"ship_names":[],)"
              R"("army_names":[],"fleet_names":[]})");
}

}  // namespace
}  // namespace rk::gamedata
