// The line diff, checked against the plain table of counts on many random
// pairs, and the comparison of one project file with the installation's.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "edits/src/file_diff.hpp"
#include "gamefiles/tests/in_context.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::edits {
namespace {

using gamefiles::test::in_context;

namespace fs = std::filesystem;

using Views = std::vector<std::string_view>;

// Writes a diff as one string, each line as its mark and its text, with a space between lines. The
// text is not quoted, so spaces of its own show up as they are: deleting "a " and adding "a" reads
// "-a  +a" with two spaces.
std::string tagged(const std::vector<DiffLine>& lines) {
    std::string out;
    for (const DiffLine& l : lines) {
        if (!out.empty()) out += ' ';
        out += l.tag == DiffTag::Same ? "=" : l.tag == DiffTag::Del ? "-" : "+";
        out += l.text;
    }
    return out;
}

// The walk over the full table of (n+1) x (m+1) counts, as the rule reads.
std::vector<DiffLine> reference_diff(const Views& a, const Views& b) {
    const std::size_t n = a.size(), m = b.size();
    std::vector<DiffLine> out;
    std::size_t i = 0, j = 0;
    if (n > 0 && m > 0) {
        // L[x][y] is the length of the longest common subsequence of a from x on and b from y on.
        // The extra last row and column stay 0 for an empty rest, so the reads at x + 1 and y + 1
        // stay in bounds.
        std::vector<std::vector<std::uint32_t>> L(n + 1, std::vector<std::uint32_t>(m + 1, 0));
        // Filled from the end because each cell needs the next row and the next column. The test
        // comes before the decrement, so the unsigned index handles 0 and then stops without
        // wrapping round in the body.
        for (std::size_t x = n; x-- > 0;)
            for (std::size_t y = m; y-- > 0;)
                L[x][y] = a[x] == b[y] ? L[x + 1][y + 1] + 1 : std::max(L[x + 1][y], L[x][y + 1]);
        // Equal lines are kept at once; otherwise the side whose removal leaves the longer common
        // rest is taken, and a tie goes to the deletion. For {a, b} against {b, a}, both L[1][0]
        // and L[0][1] are 1, so a is deleted, b is kept and a is added.
        while (i < n && j < m) {
            if (a[i] == b[j]) out.push_back({DiffTag::Same, std::string(a[i])}), ++i, ++j;
            else if (L[i + 1][j] >= L[i][j + 1]) out.push_back({DiffTag::Del, std::string(a[i++])});
            else out.push_back({DiffTag::Add, std::string(b[j++])});
        }
    }
    // At most one of these two loops has work left, since the walk ends when one side is used up.
    // They also give the whole result when one side is empty and no table was made.
    for (; i < n; ++i) out.push_back({DiffTag::Del, std::string(a[i])});
    for (; j < m; ++j) out.push_back({DiffTag::Add, std::string(b[j])});
    return out;
}

// Lines are compared byte for byte, so case and trailing spaces make a difference. In the last
// case every common subsequence has length 1; the ties delete p and x first, then q is kept, and x
// and p are added.
TEST(DiffLines, lines_are_kept_deleted_and_added) {
    struct Case {
        Views base;
        Views mod;
        const char* diff;
    } cases[] = {
        {{"x", "a", "y"}, {"x", "b", "y"}, "=x -a +b =y"},
        // The tie at the start resolves to the deletion.
        {{"a", "b"}, {"b", "a"}, "-a =b +a"},
        {{}, {"a", "b", "c"}, "+a +b +c"},
        {{"a", "b", "c"}, {}, "-a -b -c"},
        {{}, {}, ""},
        {{"a", "b", "c"}, {"a", "b", "c"}, "=a =b =c"},
        {{"a"}, {"A"}, "-a +A"},
        {{"a "}, {"a"}, "-a  +a"},
        {{"a", "b", "c", "d"}, {"a", "c", "d", "e"}, "=a -b =c =d +e"},
        {{"p", "x", "q"}, {"q", "x", "p"}, "-p -x =q +x +p"},
    };
    for (const Case& c : cases) {
        auto diff = diff_lines(c.base, c.mod);
        ASSERT_TRUE(diff);
        EXPECT_EQ(tagged(*diff), c.diff);
        // The reference is held to the same hand-written cases here, which is what gives it weight
        // in the random test below.
        EXPECT_EQ(*diff, reference_diff(c.base, c.mod));
    }
}

TEST(DiffLines, the_bit_table_walks_as_the_table_of_counts) {
    // Small alphabets give many equal lines and many ties; lengths around
    // the 64-line word size reach the carries between words.
    std::mt19937 random(7);
    // The views made below point into these strings, so the vector must outlive them and must not
    // change.
    const std::vector<std::string> words{"a", "b", "c", "d", "e", "f"};
    // The fixed seed gives the same pairs on every run, so the round number in a failure is enough
    // to find its pair again. One more or one fewer draw changes the pairs that follow.
    for (int round = 0; round < 1500; ++round) {
        // From 1 to 6 different words; with 1, all lines of both sides are equal.
        const std::size_t alphabet = 1 + random() % words.size();
        auto make = [&](std::size_t size) {
            Views v;
            for (std::size_t k = 0; k < size; ++k) v.push_back(words[random() % alphabet]);
            return v;
        };
        // 63, 64 and 65 lie on both sides of one 64-bit word, 130 is two words and 2 lines, and
        // 200 is three words and 8 lines.
        const std::size_t sizes[] = {0, 1, 2, 5, 63, 64, 65, 130, 200};
        // One round in three takes a's size from the list, the next takes b's, and the third takes
        // neither; the other sizes are random from 0 to 149.
        const Views a = make(round % 3 == 0 ? sizes[random() % 9] : random() % 150);
        Views b = make(round % 3 == 1 ? sizes[random() % 9] : random() % 150);
        // Some pairs share a long first run, which is walked without a table.
        if (round % 5 == 0) b.insert(b.begin(), a.begin(), a.begin() + static_cast<std::ptrdiff_t>(a.size() / 2));
        auto diff = diff_lines(a, b);
        ASSERT_TRUE(diff);
        ASSERT_EQ(*diff, reference_diff(a, b)) << "round " << round;
    }
}

// At one bit for each pair of lines, 70000 x 70000 is 4.9 billion bits, or about 584.1 MB of
// 1048576 bytes, in line with the 585 of the message when rounded up.
TEST(DiffLines, a_table_over_256_mb_is_refused_but_a_long_common_start_is_not) {
    const std::vector<std::string_view> a(70000, "a"), b(70000, "b");
    auto refused = diff_lines(a, b);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(),
              "The files are too large to compare: 70000 lines against 70000 make a table of 585 MB, over the limit "
              "of 256 MB");

    // A table over all 200001 lines of each side would be far over the limit as well. The diff
    // succeeds because the shared first run needs no table, which leaves one line against one.
    std::vector<std::string_view> long_a(200000, "same"), long_b(200000, "same");
    long_a.push_back("old");
    long_b.push_back("new");
    auto diff = diff_lines(long_a, long_b);
    ASSERT_TRUE(diff) << diff.error();
    // 200000 kept lines, one deleted and one added.
    ASSERT_EQ(diff->size(), 200002u);
    EXPECT_EQ((*diff)[200000], (DiffLine{DiffTag::Del, "old"}));
    EXPECT_EQ((*diff)[200001], (DiffLine{DiffTag::Add, "new"}));
}

class FileDiffTest : public ::testing::Test {
protected:
    void SetUp() override {
        put("mod/descriptor.mod", "name = \"m\"\nreplace_path = \"history/provinces\"\n");
    }
    void put(std::string_view rel, std::string_view bytes) const { tree_.write(rel, bytes); }
    void both(std::string_view rel, std::string_view base, std::string_view mod) const {
        put("game/" + std::string(rel), base);
        put("mod/" + std::string(rel), mod);
    }
    Result<FileDiff> diff(std::string_view rel) const {
        return in_context((root_ / "game").string(), (root_ / "mod").string(), diff_project_file, rel);
    }

    gamefiles::test::GameTree tree_;
    // Read from tree_, so it must be declared after it.
    const fs::path root_ = tree_.root;
};

// A "\r\n" against a "\n" and a missing last line end make no difference, and an empty file has no
// lines at all. In a new case, mind that a \x escape takes in every hex digit after it: "\xBFl"
// ends before the l, but an a to f there would be swallowed.
TEST_F(FileDiffTest, text_files_are_compared_line_by_line) {
    struct Case {
        const char* rel;
        std::string base;
        std::string mod;
        const char* diff;
    } cases[] = {
        {"common/a.txt", "x\ny\n", "x\r\ny", "=x =y"},
        {"common/b.txt", "x\na\ny\n", "x\nb\ny\n", "=x -a +b =y"},
        {"common/c.txt", "", "a\nb\nc\n", "+a +b +c"},
        {"common/d.txt", "a\nb\nc", "", "-a -b -c"},
        {"common/e.txt", "", "", ""},
        // A byte-order mark counts in a text file, not in localisation.
        {"localisation/x_l_english.yml", "\xEF\xBB\xBFl_english:\n a:0 \"A\"\n", "l_english:\n a:0 \"A\"\n",
         "=l_english: = a:0 \"A\""},
        {"common/bom.txt", "\xEF\xBB\xBFl_english:\n a:0 \"A\"\n", "l_english:\n a:0 \"A\"\n",
         "-\xEF\xBB\xBFl_english: +l_english: = a:0 \"A\""},
        // The same character in Windows-1252 and in UTF-8 is the same line.
        {"common/enc.txt", "name = \"Caf\xE9\"\n", "name = \"Caf\xC3\xA9\"\n", "=name = \"Caf\xC3\xA9\""},
        // The installation's file is compared even inside a replaced folder.
        {"history/provinces/1.txt", "owner = SWE\n", "owner = DAN\n", "-owner = SWE +owner = DAN"},
    };
    for (const Case& c : cases) {
        both(c.rel, c.base, c.mod);
        auto d = diff(c.rel);
        ASSERT_TRUE(d) << c.rel << ": " << d.error();
        // An empty base file still exists, so the project's file does not count as added.
        EXPECT_FALSE(d->added);
        EXPECT_FALSE(d->binary);
        // Sizes are those of the bytes on disk, before any decoding. In the Café case the line is
        // the same on both sides, but the project's file is one byte longer.
        EXPECT_EQ(d->base_size, c.base.size());
        EXPECT_EQ(d->mod_size, c.mod.size());
        EXPECT_EQ(tagged(d->lines), c.diff) << c.rel;
    }
}

// A file without a counterpart in the installation is marked as added with a base size of 0, and
// its lines stay empty even when it is text.
TEST_F(FileDiffTest, new_and_binary_files_have_no_lines) {
    put("mod/common/new.txt", "a\nb\n");
    // The content is plain digits, so it is the name that makes this file binary, not its bytes.
    both("gfx/thumbnail.png", "12345", "1234567");
    put("mod/gfx/new.dds", "xx");
    struct Case {
        const char* rel;
        bool added;
        bool binary;
        std::uint64_t base_size;
        std::uint64_t mod_size;
    } cases[] = {
        {"common/new.txt", true, false, 0, 4},
        {"gfx/thumbnail.png", false, true, 5, 7},
        {"gfx/new.dds", true, true, 0, 2},
    };
    for (const Case& c : cases) {
        auto d = diff(c.rel);
        ASSERT_TRUE(d) << d.error();
        EXPECT_EQ(d->rel, c.rel);
        EXPECT_EQ(d->added, c.added) << c.rel;
        EXPECT_EQ(d->binary, c.binary) << c.rel;
        EXPECT_EQ(d->base_size, c.base_size) << c.rel;
        EXPECT_EQ(d->mod_size, c.mod_size) << c.rel;
        EXPECT_TRUE(d->lines.empty()) << c.rel;
    }
    // Dereferenced without a check because the loop above has already asserted that this file
    // gives a diff. The JSON keys are in camel case, unlike the members.
    EXPECT_EQ(Json(*diff("common/new.txt")).dump(),
              R"({"rel":"common/new.txt","added":true,"binary":false,"baseSize":0,"modSize":4,"lines":[]})");
}

// Two kinds of refusal: a path that stays inside but names no file of the project is "Not a
// project file", a folder included; a path that leads out, or an absolute one, is "File not
// found".
TEST_F(FileDiffTest, files_that_are_not_the_projects_are_refused) {
    put("game/common/only_base.txt", "x\n");
    put("mod/common/inside/a.txt", "x\n");
    // Lies beside the game and mod folders, so "../outside.txt" would reach a real file from
    // either of them. The refusal therefore comes from the path itself.
    put("outside.txt", "secret\n");
    // Names a real file of the project, which is still refused when given as an absolute path.
    const std::string absolute = (root_ / "mod/common/inside/a.txt").string();
    struct Case {
        std::string rel;
        std::string message;
    } cases[] = {
        {"common/only_base.txt", "Not a project file: common/only_base.txt"},
        {"common/inside", "Not a project file: common/inside"},
        {"common/missing.txt", "Not a project file: common/missing.txt"},
        {"../outside.txt", "File not found: ../outside.txt"},
        {"common/../../outside.txt", "File not found: common/../../outside.txt"},
        {"..\\outside.txt", "File not found: ..\\outside.txt"},
        {absolute, "File not found: " + absolute},
    };
    for (const Case& c : cases) {
        auto d = diff(c.rel);
        ASSERT_FALSE(d) << c.rel;
        EXPECT_EQ(d.error(), c.message);
    }
    // The file exists in the installation, yet the message is about the session: without a project
    // there is nothing to compare.
    auto without_project = in_context((root_ / "game").string(), std::nullopt, diff_project_file, "common/only_base.txt");
    ASSERT_FALSE(without_project);
    EXPECT_EQ(without_project.error(), "No mod project in this session");
}

}  // namespace
}  // namespace rk::edits
