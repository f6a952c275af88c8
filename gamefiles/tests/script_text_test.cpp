// The tree's word and key types: a word at each side of the 15 bytes kept
// inline, a long word moved out of its tree and kept past later parses, and
// an absent key that reads as std::optional's would.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "gamefiles/src/northgate.hpp"

namespace rk::gamefiles {
namespace {

TEST(script_text, words_on_each_side_of_the_inline_size_keep_their_bytes) {
    // 15 bytes is the longest word kept inline and 16 the shortest that is not; 0 and 300 are the
    // far ends.
    for (const std::size_t n : {0u, 1u, 14u, 15u, 16u, 17u, 300u}) {
        const std::string word(n, 'k');
        ScriptText text(word);
        EXPECT_EQ(text.size(), n);
        EXPECT_EQ(text, word);
        // Reading through c_str stops at the first zero byte, so equality shows the terminator is
        // right after the word, also when all 15 inline bytes are used.
        EXPECT_EQ(std::string(text.c_str()), word) << "terminated after " << n << " bytes";
        ScriptText copy = text;
        ScriptText moved = std::move(text);
        EXPECT_EQ(copy, word);
        EXPECT_EQ(moved, word);
        // A moved-from word must be empty at every size, even where moving an inline word only
        // copies bytes.
        EXPECT_TRUE(text.empty());
        // Assignment is tried in both directions: a word of n bytes gives way to a short one, then
        // n bytes replace that.
        copy = "other";
        moved = copy;
        EXPECT_EQ(moved, "other");
        moved = std::string(n, 'z');
        EXPECT_EQ(moved.str(), std::string(n, 'z'));
    }
}

TEST(script_text, a_long_word_moved_out_of_its_tree_outlives_later_parses) {
    const std::string word = "a_word_well_past_the_inline_bytes";
    ScriptText kept;
    ScriptKey kept_key;
    {
        ScriptEntries tree = parse_script("key_well_past_the_inline_bytes = " + word + "\n");
        // The tree is destroyed at the end of this block, so both words must hold their bytes
        // without it.
        kept = std::move(tree[0].value.scalar);
        kept_key = std::move(tree[0].key);
    }
    // Later parses take the arena chunks that are free again.
    for (int round = 0; round < 20; ++round) {
        std::string text;
        for (int i = 0; i < 200; ++i) text += "other_key_number_" + std::to_string(i) + " = other_long_value_text\n";
        ASSERT_EQ(parse_script(text).size(), 200u);
    }
    EXPECT_EQ(kept, word);
    ASSERT_TRUE(kept_key);
    EXPECT_EQ(*kept_key, "key_well_past_the_inline_bytes");
}

TEST(script_key, an_absent_key_reads_as_an_empty_optional) {
    // The word and the block are two separate entries, neither with a key.
    const ScriptEntries tree = parse_script("bare { inner }");
    ASSERT_EQ(tree.size(), 2u);
    for (const ScriptEntry& entry : tree) {
        EXPECT_FALSE(entry.key.has_value());
        EXPECT_TRUE(entry.key == std::nullopt);
        // An absent key is not the same as an empty one.
        EXPECT_FALSE(entry.key == "");
        EXPECT_EQ(std::optional<std::string>(entry.key), std::nullopt);
        EXPECT_EQ(entry.key.value_or("-"), "-");
        EXPECT_THROW((void)entry.key.value(), std::bad_optional_access);
    }
    ScriptKey key;
    ScriptKey copy = key;
    EXPECT_FALSE(copy);
    key = "owner";
    EXPECT_EQ(key, "owner");
    EXPECT_EQ(std::optional<std::string>(key), "owner");
    ScriptKey moved = std::move(key);
    EXPECT_EQ(moved, std::string("owner"));
    ScriptKey from_absent = std::move(copy);
    EXPECT_FALSE(from_absent);
    // Moving from an absent key leaves it absent.
    EXPECT_FALSE(copy);
    moved.reset();
    EXPECT_TRUE(moved == ScriptKey());
    // 21 bytes, so the text emplaced after the reset is past the inline size.
    EXPECT_EQ(moved.emplace("x" + std::string(20, 'y')), "x" + std::string(20, 'y'));
}

}  // namespace
}  // namespace rk::gamefiles
