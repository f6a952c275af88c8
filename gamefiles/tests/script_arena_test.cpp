// Trees whose blocks come from parse arenas, used the ways readers use them:
// a block kept after its tree is gone, a tree edited after the parse, freed
// on another thread or after the thread that parsed it has ended. Each case
// checks the tree's text against the plain reference parser's.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gamefiles/src/northgate.hpp"
#include "reference_script_parser.hpp"

namespace rk::gamefiles {
namespace {

// A text with nested blocks; `n` top-level blocks of a few entries each.
std::string nested_text(int n, const std::string& tag) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += tag + std::to_string(i) + " = { owner = SWE cores = { SWE DAN } a_rather_long_scalar_value_" +
                std::to_string(i) + " }\n";
    }
    return text;
}

TEST(script_arena, a_block_kept_after_its_tree_outlives_later_parses) {
    const std::string text = nested_text(50, "first_");
    ScriptEntries kept;
    {
        ScriptEntries tree = parse_script(text);
        kept = std::move(tree[7].value.block);
    }
    // Later parses take the chunks that are free again; the kept block's must not be among them.
    for (int round = 0; round < 20; ++round) {
        ScriptEntries other = parse_script(nested_text(200, "other_"));
        ASSERT_EQ(other.size(), 200u);
    }
    EXPECT_TRUE(kept == reference::parse(text)[7].value.block);
}

TEST(script_arena, a_parsed_tree_grows_and_shrinks_like_any_list) {
    const std::string text = nested_text(30, "grow_");
    ScriptEntries tree = parse_script(text);
    ScriptEntries expected = reference::parse(text);
    // Small and large growth of a nested block and of the top level, after the parse.
    for (int i = 0; i < 5000; ++i) {
        ScriptEntry e;
        e.key = "added_" + std::to_string(i);
        e.value = script_scalar(std::to_string(i));
        tree[3].value.block.push_back(e);
        expected[3].value.block.push_back(e);
        tree.push_back(e);
        expected.push_back(std::move(e));
    }
    tree[3].value.block.erase(tree[3].value.block.begin());
    expected[3].value.block.erase(expected[3].value.block.begin());
    std::swap(tree[1].value.block, tree[2].value.block);
    std::swap(expected[1].value.block, expected[2].value.block);
    EXPECT_TRUE(tree == expected);
    const ScriptEntries copy = tree;
    tree.clear();
    EXPECT_TRUE(copy == expected);
}

TEST(script_arena, trees_freed_on_other_threads_and_after_their_thread_ended) {
    const std::string text = nested_text(400, "thread_");
    const ScriptEntries expected = reference::parse(text);
    // Parsed on a thread that ends before the tree is freed here.
    ScriptEntries from_thread;
    std::thread([&] { from_thread = parse_script(text); }).join();
    EXPECT_TRUE(from_thread == expected);
    // Parsed here, freed on threads that end while parsing alongside.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([tree = parse_script(text), &text, &expected]() mutable {
            for (int round = 0; round < 10; ++round) {
                ScriptEntries again = parse_script(text);
                if (!(again == expected)) ADD_FAILURE() << "a tree parsed beside others differs";
            }
            if (!(tree == expected)) ADD_FAILURE() << "a tree moved to a thread differs";
        });
    }
    for (std::thread& t : threads) t.join();
    from_thread.clear();
    EXPECT_TRUE(parse_script(text) == expected);
}

TEST(script_arena, large_blocks_inside_and_outside_a_parse) {
    // A block of 20000 entries takes a chunk of its own, in a parse and out of one.
    std::string text = "big = {";
    for (int i = 0; i < 20000; ++i) text += " v" + std::to_string(i);
    text += " }";
    const ScriptEntries expected = reference::parse(text);
    ScriptEntries built;
    for (int round = 0; round < 3; ++round) {
        ScriptEntries tree = parse_script(text);
        ASSERT_TRUE(tree == expected);
        built = tree;
        built[0].value.block.resize(1);
        built[0].value.block.shrink_to_fit();
    }
    ASSERT_EQ(built[0].value.block.size(), 1u);
    EXPECT_EQ(built[0].value.block[0].value.scalar, "v0");
}

}  // namespace
}  // namespace rk::gamefiles
