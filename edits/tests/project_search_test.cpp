// Text search over the layered game files and the reading of one file for
// the preview, on folders made in a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "edits/src/project_files.hpp"
#include "edits/src/project_search.hpp"
#include "gamefiles/src/text_case.hpp"
#include "gamefiles/tests/in_context.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::edits {
namespace {

using gamefiles::test::in_context;

namespace fs = std::filesystem;

// Tests put files under game/ and mod/, call search() with the defaults they need, and compare the
// page through hit_rows(). The tests for refused folders and for the preview call in_context
// themselves, because they need the error or another function.
class ProjectSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With this descriptor the base game's history/provinces is hidden in searches made with
        // the project. Tests that leave the project out see it again.
        put("mod/descriptor.mod", "name = \"m\"\nreplace_path = \"history/provinces\"\n");
    }
    void put(std::string_view rel, std::string_view bytes) const { tree_.write(rel, bytes); }
    std::string game() const { return (root_ / "game").string(); }
    std::optional<std::string> mod() const { return (root_ / "mod").string(); }
    ProjectSearchPage search(std::string_view query, std::string_view scope = "base_mod",
                             std::optional<std::string> folder = std::nullopt, std::uint64_t offset = 0,
                             std::uint64_t limit = 100, bool with_project = true) const {
        // The scope and folder are passed on untouched. A failed search is recorded as a test
        // failure and turned into an empty page, so callers can use the result without checking
        // it.
        auto page = in_context(game(), with_project ? mod() : std::nullopt, search_project_files, query, scope, folder, offset, limit);
        EXPECT_TRUE(page) << page.error();
        return page ? std::move(page).value() : ProjectSearchPage{};
    }

    // root_ is copied from tree_ during construction, so the order of these two members matters.
    gamefiles::test::GameTree tree_;
    const fs::path root_ = tree_.root;
};

// Writes a hit as "file:line:col origin [text]", with lines counted from 1 and columns from 0. The
// brackets make blanks at either end of the text visible.
std::vector<std::string> hit_rows(const ProjectSearchPage& page) {
    std::vector<std::string> out;
    for (const ProjectSearchHit& h : page.hits)
        out.push_back(h.file + ":" + std::to_string(h.line) + ":" + std::to_string(h.col) + " " +
                      (h.origin == gamefiles::FileOrigin::Mod ? "mod" : "base") + " [" + h.text + "]");
    return out;
}

using Rows = std::vector<std::string>;

// A line gives one hit at its first match, as "ab Culture culture" shows with column 3 alone. The
// text keeps its leading tabs and loses its trailing blanks.
TEST_F(ProjectSearchTest, matching_lines_ignore_case_and_white_space_around_the_query) {
    put("game/common/cultures/a.txt",
        "culture = x\n"
        "\t\tCULTURE_group = y   \n"
        "cul ture = z\n"
        "ab Culture culture\n"
        "nothing\n");
    // The query is trimmed at both ends, line ends included, but a line end inside it can never
    // match, since lines are compared one by one. A query that is blank after trimming finds
    // nothing rather than every line. For "= y" the column is 16: two tabs, the 13 letters of
    // CULTURE_group and a space come before it.
    struct Case {
        const char* query;
        Rows hits;
    } cases[] = {
        {"  Culture ",
         {"common/cultures/a.txt:1:0 base [culture = x]", "common/cultures/a.txt:2:2 base [\t\tCULTURE_group = y]",
          "common/cultures/a.txt:4:3 base [ab Culture culture]"}},
        {"cul ture", {"common/cultures/a.txt:3:0 base [cul ture = z]"}},
        {"= Y   ", {"common/cultures/a.txt:2:16 base [\t\tCULTURE_group = y]"}},
        {"= y\n", {"common/cultures/a.txt:2:16 base [\t\tCULTURE_group = y]"}},
        {"= y\ncul", {}},
        {"   ", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const ProjectSearchPage page = search(c.query);
        EXPECT_EQ(hit_rows(page), c.hits) << c.query;
        EXPECT_EQ(page.total, c.hits.size()) << c.query;
        EXPECT_FALSE(page.capped);
    }
}

TEST_F(ProjectSearchTest, lines_are_numbered_alike_for_crlf_and_lf) {
    put("game/common/lf.txt", "a\nneedle one  \n\nneedle two\n");
    put("game/common/crlf.txt", "a\r\nneedle one  \r\n\r\nneedle two\r\n");
    put("game/common/cr.txt", "needle\rstill the first line\n");
    EXPECT_EQ(hit_rows(search("NEEDLE")),
              (Rows{"common/cr.txt:1:0 base [needle\rstill the first line]", "common/crlf.txt:2:0 base [needle one]",
                    "common/crlf.txt:4:0 base [needle two]", "common/lf.txt:2:0 base [needle one]",
                    "common/lf.txt:4:0 base [needle two]"}));
}

TEST_F(ProjectSearchTest, columns_count_characters_of_the_lowered_line) {
    // Windows-1252 bytes: é is one character before the match.
    put("game/common/a.txt", "\xE9t\xE9 = Needle\n");
    // The same kind of text in UTF-8: each accented letter takes two bytes but counts as one
    // character, so the match is at column 4, not at byte 6.
    put("game/common/b.txt", "\xC3\x89T\xC3\x89 needle\n");
    EXPECT_EQ(hit_rows(search("needle")),
              (Rows{"common/a.txt:1:6 base [\xC3\xA9t\xC3\xA9 = Needle]", "common/b.txt:1:4 base [\xC3\x89T\xC3\x89 needle]"}));
    // The query mixes cases differently from both files, so the accented letters have to be
    // lowered too, not only the ASCII ones.
    EXPECT_EQ(hit_rows(search("\xC3\xA9T\xC3\xA9")),
              (Rows{"common/a.txt:1:0 base [\xC3\xA9t\xC3\xA9 = Needle]", "common/b.txt:1:0 base [\xC3\x89T\xC3\x89 needle]"}));
}

TEST_F(ProjectSearchTest, texts_are_decoded_by_kind) {
    // A lone E9 byte is not valid UTF-8, so this text file can only be found by reading it as
    // Windows-1252. The same byte in a localisation file is not given that second reading.
    put("game/common/w.txt", "caf\xE9\n");
    put("game/common/u.txt", "caf\xC3\xA9\n");
    put("game/localisation/a_l_english.yml", "\xEF\xBB\xBFl_english:\n k:0 \"caf\xC3\xA9\"\n");
    put("game/localisation/bad_l_english.yml", "l_english:\n k:0 \"caf\xE9\"\n");
    // é is found in a Windows-1252 text file, in a UTF-8 one and in
    // localisation; an invalid byte of localisation is U+FFFD.
    EXPECT_EQ(hit_rows(search("\xC3\x89")),
              (Rows{"common/u.txt:1:3 base [caf\xC3\xA9]", "common/w.txt:1:3 base [caf\xC3\xA9]",
                    "localisation/a_l_english.yml:2:9 base [ k:0 \"caf\xC3\xA9\"]"}));
    // The byte order mark is no part of the first line: the match is at column 0 with the mark and
    // without it.
    EXPECT_EQ(hit_rows(search("l_english")),
              (Rows{"localisation/a_l_english.yml:1:0 base [l_english:]",
                    "localisation/bad_l_english.yml:1:0 base [l_english:]"}));
    // Searching for the replacement character itself shows that the invalid byte was replaced in
    // the line and not dropped.
    EXPECT_EQ(hit_rows(search("\xEF\xBF\xBD")), (Rows{"localisation/bad_l_english.yml:2:9 base [ k:0 \"caf\xEF\xBF\xBD\"]"}));
}

TEST_F(ProjectSearchTest, files_that_only_hold_the_needle_in_another_encoding_or_case_are_found) {
    // The bytes are looked through for the needle's plain ASCII part before
    // anything is decoded: every way a line can match in its decoded, lowered
    // text must still be found.
    put("game/common/latin1.txt", "Ville de Qu\xC9" "BEC\r\nqu\xE9" "bec\n");
    // The literals are split after the escape because B, E and C are hexadecimal digits and would
    // otherwise be read as part of it.
    put("game/common/utf8.txt", "QU\xC3\x89" "BEC = 1\r\n");
    put("game/common/kelvin.txt", "deg\xE2\x84\xAA = 2\n");            // the Kelvin sign lowers to k
    put("game/common/dotted.txt", "D\xC4\xB0STANBUL = 3\n");            // I with a dot lowers to i and a dot
    put("game/common/start.txt", "Quebec");                             // no line end at all
    put("game/common/end.txt", "x\n\n   \nend QUEBEC");
    // The word is broken once by a line end and once by a space, so "bec" finds it here and
    // "quebec" must not.
    put("game/common/split.txt", "que\nbec\nQUE BEC\n");
    put("game/localisation/q_l_english.yml", "\xEF\xBB\xBFl_english:\r\n q:0 \"Qu\xC3\xA9" "bec\"\r\n");
    struct Case {
        const char* query;
        Rows hits;
    } cases[] = {
        {"QU\xC3\xA9" "BEC",
         {"common/latin1.txt:1:9 base [Ville de Qu\xC3\x89" "BEC]", "common/latin1.txt:2:0 base [qu\xC3\xA9" "bec]",
          "common/utf8.txt:1:0 base [QU\xC3\x89" "BEC = 1]", "localisation/q_l_english.yml:2:6 base [ q:0 \"Qu\xC3\xA9" "bec\"]"}},
        {"bec", {"common/end.txt:4:7 base [end QUEBEC]", "common/latin1.txt:1:12 base [Ville de Qu\xC3\x89" "BEC]",
                 "common/latin1.txt:2:3 base [qu\xC3\xA9" "bec]", "common/split.txt:2:0 base [bec]",
                 "common/split.txt:3:4 base [QUE BEC]", "common/start.txt:1:3 base [Quebec]",
                 "common/utf8.txt:1:3 base [QU\xC3\x89" "BEC = 1]", "localisation/q_l_english.yml:2:9 base [ q:0 \"Qu\xC3\xA9" "bec\"]"}},
        {"quebec", {"common/end.txt:4:4 base [end QUEBEC]", "common/start.txt:1:0 base [Quebec]"}},
        {"ec\n", {"common/end.txt:4:8 base [end QUEBEC]", "common/latin1.txt:1:13 base [Ville de Qu\xC3\x89" "BEC]",
                  "common/latin1.txt:2:4 base [qu\xC3\xA9" "bec]", "common/split.txt:2:1 base [bec]",
                  "common/split.txt:3:5 base [QUE BEC]", "common/start.txt:1:4 base [Quebec]",
                  "common/utf8.txt:1:4 base [QU\xC3\x89" "BEC = 1]", "localisation/q_l_english.yml:2:10 base [ q:0 \"Qu\xC3\xA9" "bec\"]"}},
        {"DEGK", {"common/kelvin.txt:1:0 base [deg\xE2\x84\xAA = 2]"}},
        {"k =", {"common/kelvin.txt:1:3 base [deg\xE2\x84\xAA = 2]"}},
        {"di", {"common/dotted.txt:1:0 base [D\xC4\xB0STANBUL = 3]"}},
        {"stanbul", {"common/dotted.txt:1:3 base [D\xC4\xB0STANBUL = 3]"}},
        {"i\xCC\x87stanbul", {"common/dotted.txt:1:1 base [D\xC4\xB0STANBUL = 3]"}},
        {"que\nbec", {}},
        {"\xC3\xA9", {"common/latin1.txt:1:11 base [Ville de Qu\xC3\x89" "BEC]", "common/latin1.txt:2:2 base [qu\xC3\xA9" "bec]",
                      "common/utf8.txt:1:2 base [QU\xC3\x89" "BEC = 1]", "localisation/q_l_english.yml:2:8 base [ q:0 \"Qu\xC3\xA9" "bec\"]"}},
    };
    for (const Case& c : cases) EXPECT_EQ(hit_rows(search(c.query)), c.hits) << c.query;
}

TEST_F(ProjectSearchTest, only_i_and_k_come_from_characters_outside_ascii) {
    // The search skips a line whose bytes lack the needle's ASCII part, but
    // counts i and k out of that part, as lower-casing can make them of other
    // characters. Any further such character would be missed.
    std::string letters;
    // Goes through each code point above ASCII, lowers it by itself and collects the ASCII letters
    // that come out.
    for (char32_t cp = 0x80; cp <= 0x10FFFF; ++cp) {
        // Surrogates are not characters and have no valid UTF-8 form.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::string utf8;
        // Encodes the code point by hand in two, three or four bytes. The Kelvin sign, U+212A,
        // takes the middle branch: 2 goes into E2, the next six bits, 4, into 84, and the last
        // six, 2A, into AA.
        if (cp < 0x800) {
            utf8 = {char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F))};
        } else if (cp < 0x10000) {
            utf8 = {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
        } else {
            utf8 = {char(0xF0 | (cp >> 18)), char(0x80 | ((cp >> 12) & 0x3F)), char(0x80 | ((cp >> 6) & 0x3F)),
                    char(0x80 | (cp & 0x3F))};
        }
        // The bytes of a multi-byte UTF-8 character are all 0x80 or higher, so a lower byte in the
        // result is an ASCII character made by the lowering. Each is noted once.
        for (char c : gamefiles::to_unicode_lower(utf8))
            if (static_cast<unsigned char>(c) < 0x80 && letters.find(c) == std::string::npos) letters += c;
    }
    // Sorting makes the comparison independent of which code point came first.
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "ik");
}

// The expected rows are built in the same loop as the files, in the order of files and then lines,
// so a result put together in the order the threads finish would differ.
TEST_F(ProjectSearchTest, hits_keep_the_file_order_across_many_files) {
    // More files than threads, so that several search them at once.
    Rows all;
    for (int i = 0; i < 150; ++i) {
        char name[32];
        // The padding to three digits makes the order by name the order by number; without it f10
        // would sort before f2.
        std::snprintf(name, sizeof name, "common/f%03d.txt", i);
        std::string body;
        for (int line = 1; line <= 40; ++line) {
            const bool hit = (line + i) % 7 == 0;
            body += hit ? "Needle " + std::to_string(line) + "\n" : "other\n";
            if (hit) all.push_back(std::string(name) + ":" + std::to_string(line) + ":0 base [Needle " +
                                   std::to_string(line) + "]");
        }
        put(std::string("game/") + name, body);
    }
    // The offsets cut the list at its start, just after the five hits of file 0, far inside it,
    // and three hits before its end, where the page is shorter than its limit.
    for (std::uint64_t offset : {std::uint64_t{0}, std::uint64_t{5}, std::uint64_t{333}, std::uint64_t{all.size() - 3}}) {
        const ProjectSearchPage page = search("needle", "base_mod", std::nullopt, offset, 200);
        EXPECT_EQ(page.total, all.size());
        const auto end = std::min<std::size_t>(all.size(), offset + 200);
        EXPECT_EQ(hit_rows(page), Rows(all.begin() + static_cast<std::ptrdiff_t>(offset), all.begin() + static_cast<std::ptrdiff_t>(end)))
            << offset;
    }
}

// A file of the project takes the place of the base file with the same path, so "word base
// shadowed" is found only without a project. The .dds file holds the word as well but is in no
// result, as it is not searched as text.
TEST_F(ProjectSearchTest, scopes_pick_the_files) {
    put("game/common/a.txt", "word base a\n");
    put("game/common/shadowed.txt", "word base shadowed\n");
    put("game/history/provinces/1.txt", "word hidden\n");
    put("game/events/e.txt", "word event\n");
    put("game/gfx/x.dds", "word binary\n");
    put("game/gfx/x.gfx", "word gfx\n");
    put("mod/common/shadowed.txt", "word mod shadowed\n");
    put("mod/common/sub/m.txt", "word mod sub\n");
    put("mod/history/provinces/2.txt", "word mod province\n");
    // Scope names are matched exactly, and one that is not known works like base_mod: "Mod"
    // without a project lists the base game, while "mod" finds nothing there. Slashes around a
    // folder do not matter, a folder that does not exist gives no hits and no error, and the
    // folder scope without a folder searches everything.
    struct Case {
        const char* scope;
        std::optional<std::string> folder;
        bool with_project;
        Rows hits;
    } cases[] = {
        {"base_mod", std::nullopt, true,
         {"common/a.txt:1:0 base [word base a]", "common/shadowed.txt:1:0 mod [word mod shadowed]",
          "common/sub/m.txt:1:0 mod [word mod sub]", "events/e.txt:1:0 base [word event]",
          "gfx/x.gfx:1:0 base [word gfx]", "history/provinces/2.txt:1:0 mod [word mod province]"}},
        {"anything", std::nullopt, true,
         {"common/a.txt:1:0 base [word base a]", "common/shadowed.txt:1:0 mod [word mod shadowed]",
          "common/sub/m.txt:1:0 mod [word mod sub]", "events/e.txt:1:0 base [word event]",
          "gfx/x.gfx:1:0 base [word gfx]", "history/provinces/2.txt:1:0 mod [word mod province]"}},
        {"mod", std::nullopt, true,
         {"common/shadowed.txt:1:0 mod [word mod shadowed]", "common/sub/m.txt:1:0 mod [word mod sub]",
          "history/provinces/2.txt:1:0 mod [word mod province]"}},
        {"Mod", std::nullopt, false,
         {"common/a.txt:1:0 base [word base a]", "common/shadowed.txt:1:0 base [word base shadowed]",
          "events/e.txt:1:0 base [word event]", "gfx/x.gfx:1:0 base [word gfx]",
          "history/provinces/1.txt:1:0 base [word hidden]"}},
        {"mod", std::nullopt, false, {}},
        {"folder", "/common/", true,
         {"common/a.txt:1:0 base [word base a]", "common/shadowed.txt:1:0 mod [word mod shadowed]",
          "common/sub/m.txt:1:0 mod [word mod sub]"}},
        {"folder", "common", true,
         {"common/a.txt:1:0 base [word base a]", "common/shadowed.txt:1:0 mod [word mod shadowed]",
          "common/sub/m.txt:1:0 mod [word mod sub]"}},
        {"folder", "common/sub", true, {"common/sub/m.txt:1:0 mod [word mod sub]"}},
        {"folder", "history/provinces", true, {"history/provinces/2.txt:1:0 mod [word mod province]"}},
        {"folder", "nothing", true, {}},
        {"folder", std::nullopt, true,
         {"common/a.txt:1:0 base [word base a]", "common/shadowed.txt:1:0 mod [word mod shadowed]",
          "common/sub/m.txt:1:0 mod [word mod sub]", "events/e.txt:1:0 base [word event]",
          "gfx/x.gfx:1:0 base [word gfx]", "history/provinces/2.txt:1:0 mod [word mod province]"}},
        // The folder argument counts only for the folder scope.
        {"mod", "../elsewhere", true,
         {"common/shadowed.txt:1:0 mod [word mod shadowed]", "common/sub/m.txt:1:0 mod [word mod sub]",
          "history/provinces/2.txt:1:0 mod [word mod province]"}},
    };
    for (const Case& c : cases) {
        // The limit is well above the hits of any case, so the rows are the whole result.
        EXPECT_EQ(hit_rows(search("word", c.scope, c.folder, 0, 100, c.with_project)), c.hits)
            << c.scope << " " << c.folder.value_or("(null)");
    }
}

// The file outside exists and holds the word, so an empty result would not prove the refusal. The
// error repeats the folder as it was given, with its slashes and backslashes.
TEST_F(ProjectSearchTest, a_folder_that_leads_out_of_the_game_is_refused) {
    put("outside/x.txt", "word\n");
    for (const std::string folder : {"../outside", "/../outside/", "common/../../outside", "..\\outside"}) {
        auto page = in_context(game(), mod(), search_project_files, "word", "folder", folder, 0, 10);
        ASSERT_FALSE(page) << folder;
        EXPECT_EQ(page.error(), "File not found: " + folder);
    }
}

TEST_F(ProjectSearchTest, pages_are_windows_of_the_count) {
    std::string many;
    for (int i = 0; i < 450; ++i) many += "match " + std::to_string(i) + "\n";
    put("game/common/many.txt", many);
    struct Case {
        std::uint64_t offset;
        std::uint64_t limit;
        std::size_t hits;
        std::uint64_t first_line;
    } cases[] = {
        {0, 200, 200, 1},
        {200, 200, 200, 201},
        {400, 200, 50, 401},
        {449, 1, 1, 450},
        {450, 200, 0, 0},
        {0, 0, 0, 0},
        {1, std::numeric_limits<std::uint64_t>::max(), 449, 2},
    };
    for (const Case& c : cases) {
        const ProjectSearchPage page = search("MATCH", "base_mod", std::nullopt, c.offset, c.limit);
        EXPECT_EQ(page.hits.size(), c.hits) << c.offset;
        EXPECT_EQ(page.total, 450u);
        EXPECT_EQ(page.offset, c.offset);
        EXPECT_EQ(page.limit, c.limit);
        EXPECT_FALSE(page.capped);
        // front() may not be called on an empty vector, so pages without hits skip this check.
        if (c.hits > 0) {
            EXPECT_EQ(page.hits.front().line, c.first_line);
        }
    }
}

// Two files of 2500 lines reach the limit exactly, and capped is already true then, although no
// hit was left out. It therefore means that the count reached 5000, not that more hits exist.
TEST_F(ProjectSearchTest, the_count_stops_at_5000) {
    std::string lines;
    for (int i = 0; i < 2500; ++i) lines += "hit\n";
    put("game/common/a.txt", lines);
    put("game/common/b.txt", lines);
    // Offset 4999 is the last hit that can be counted, the final line of the second file. The
    // limit of 10 cannot reach further.
    ProjectSearchPage exact = search("hit", "base_mod", std::nullopt, 4999, 10);
    EXPECT_EQ(exact.total, 5000u);
    EXPECT_TRUE(exact.capped);
    ASSERT_EQ(exact.hits.size(), 1u);
    EXPECT_EQ(exact.hits[0].file, "common/b.txt");
    EXPECT_EQ(exact.hits[0].line, 2500u);

    put("game/common/c.txt", lines);
    put("game/common/d.txt", "hit\n");
    // With more matching files the total stays the same, and a page from 4990 ends after 10 hits
    // although its limit is 100.
    ProjectSearchPage more = search("hit", "base_mod", std::nullopt, 4990, 100);
    EXPECT_EQ(more.total, 5000u);
    EXPECT_TRUE(more.capped);
    EXPECT_EQ(more.hits.size(), 10u);
    EXPECT_EQ(Json(more).dump().substr(0, 9), R"({"hits":[)");
}

// Comparing the dumped text fixes the order of the members in the page and in each hit. The text
// keeps its two leading blanks, hence column 2, and loses the trailing one.
TEST_F(ProjectSearchTest, json_keeps_the_record_order) {
    put("mod/common/a.txt", "  Key = x \n");
    EXPECT_EQ(Json(search("key")).dump(),
              R"({"hits":[{"file":"common/a.txt","origin":"mod","line":1,"col":2,"text":"  Key = x"}],)"
              R"("total":1,"offset":0,"limit":100,"capped":false})");
}

// The ending decides whether a file is shown as text, with letter case ignored: .LUA and .Txt are
// text. A .dds file, or README with no ending, is still a success, marked binary and with empty
// text. Text is decoded as for the search, so the E9 byte arrives as UTF-8 and the byte order mark
// is gone. Where both sides have the file, the project's is read.
TEST_F(ProjectSearchTest, one_file_is_read_for_the_preview) {
    put("game/common/a.LUA", "NDefines = {}\n");
    put("game/common/b.Txt", "caf\xE9\n");
    put("game/gfx/x.dds", "DDS ");
    put("game/common/both.txt", "base\n");
    put("mod/common/both.txt", "mod\n");
    put("game/history/provinces/1.txt", "hidden\n");
    put("game/localisation/x_l_english.yml", "\xEF\xBB\xBFl_english:\n");
    put("game/README", "readme\n");
    struct Case {
        const char* rel;
        const char* json;
    } cases[] = {
        {"common/a.LUA", R"({"file":"common/a.LUA","origin":"base","text":"NDefines = {}\n","binary":false})"},
        {"common/b.Txt", "{\"file\":\"common/b.Txt\",\"origin\":\"base\",\"text\":\"caf\xC3\xA9\\n\",\"binary\":false}"},
        {"gfx/x.dds", R"({"file":"gfx/x.dds","origin":"base","text":"","binary":true})"},
        {"README", R"({"file":"README","origin":"base","text":"","binary":true})"},
        {"common/both.txt", R"({"file":"common/both.txt","origin":"mod","text":"mod\n","binary":false})"},
        {"descriptor.mod",
         R"({"file":"descriptor.mod","origin":"mod","text":"name = \"m\"\nreplace_path = \"history/provinces\"\n","binary":false})"},
        {"localisation/x_l_english.yml",
         R"({"file":"localisation/x_l_english.yml","origin":"base","text":"l_english:\n","binary":false})"},
    };
    for (const Case& c : cases) {
        auto content = in_context(game(), mod(), read_project_text, c.rel);
        ASSERT_TRUE(content) << content.error();
        EXPECT_EQ(Json(*content).dump(), c.json);
    }
    // Without the project nothing replaces the folder, so the file that is refused further down
    // can be read here.
    auto base_only = in_context(game(), std::nullopt, read_project_text, "history/provinces/1.txt");
    ASSERT_TRUE(base_only);
    EXPECT_EQ(base_only->origin, gamefiles::FileOrigin::Base);

    put("outside.txt", "secret\n");
    const std::string absolute = (root_ / "outside.txt").string();
    // A hidden file, a missing one, paths that leave the game by dots or by being absolute, and a
    // folder all give the same message with the path as asked for. outside.txt exists, so its
    // refusal is not for lack of a file.
    for (const std::string& rel :
         {std::string("history/provinces/1.txt"), std::string("common/none.txt"), std::string("../outside.txt"),
          std::string("common/../../outside.txt"), absolute, std::string("common")}) {
        auto content = in_context(game(), mod(), read_project_text, rel);
        ASSERT_FALSE(content) << rel;
        EXPECT_EQ(content.error(), "File not found: " + rel);
    }
}

}  // namespace
}  // namespace rk::edits
