// Saving pending edits into a project folder and previewing them in memory,
// on a small installation and project made in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "edits/src/apply_edits.hpp"
#include "edits/src/file_diff.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::edits {
namespace {

namespace fs = std::filesystem;

// Fixture with a temporary tree per test: "game" stands for the installation and "mod" for the
// project. Tests lay files down with base() and mod(), run save(), then read the project back with
// in_mod() or project_files(). The installation is an input, so a test that starts with base() and
// finds its result through in_mod() also shows that the save copied the file into the project.
class SaveTest : public ::testing::Test {
protected:
    // With `with_mod` false the context has no mod root, so reading can draw on the installation
    // alone, as for a project folder that does not exist yet.
    gamefiles::GameContext context(bool with_mod = true) const {
        gamefiles::GameContext c;
        c.install_root = install_;
        if (with_mod) c.mod_root = project_;
        return c;
    }

    void base(std::string_view rel, std::string_view bytes) const { tree_.write("game/" + std::string(rel), bytes); }
    void mod(std::string_view rel, std::string_view bytes) const { tree_.write("mod/" + std::string(rel), bytes); }
    // An absent file gives none and an empty file gives "", so a test can tell a deleted file from
    // a blank one. Dereference the result directly only where the save must have written the file.
    std::optional<std::string> in_mod(std::string_view rel) const {
        if (!fs::exists(project_ / rel)) return std::nullopt;
        return tree_.read("mod/" + std::string(rel));
    }
    // Lists regular files alone, so a folder left behind does not show up. The iterator's order is
    // unspecified, hence the sort before any comparison. The iterator throws if the project folder
    // does not exist.
    std::vector<std::string> project_files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(project_))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), project_).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // The default `writers` is empty, so edits that need a writer fail through this helper. Tests
    // of such edits pass stubs here, or call apply_edits_to_project with game_file_writers().
    Result<std::vector<std::string>> save(const std::vector<TypedEdit>& edits, const SaveWriters& writers = {}) const {
        return apply_edits_to_project(context(), project_, edits, writers);
    }

    gamefiles::test::GameTree tree_;
    // Members are initialised in declaration order: tree_ must stay above this line, and root_
    // ahead of the two paths built from it.
    const fs::path root_ = tree_.root, install_ = root_ / "game", project_ = root_ / "mod";
};

using Paths = std::vector<std::string>;

// Later edits must see what earlier ones did: the third removes the `y` that the first inserted.
// If each edit started from the file on disk, the removal would find no `y`, and the last write
// would drop the new value of `x`.
TEST_F(SaveTest, edits_of_one_file_apply_in_order_to_one_reading) {
    base("common/a.txt", "a = {\n\tx = 1\n}\n");
    auto saved = save({
        {InsertStatement{"common/a.txt", {"a"}, "y = 2"}},
        {SetScalar{"common/a.txt", {"a", "x"}, "5", false}},
        {RemoveStatement{"common/a.txt", {"a"}, "y", std::nullopt}},
        {InsertStatement{"common/a.txt", {"a"}, "z = 3"}},
    });
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(*saved, Paths{"common/a.txt"});
    EXPECT_EQ(in_mod("common/a.txt"), "a = {\n\tx = 5\n\tz = 3\n}\n");
    // The four edits leave one file behind, so no temporary or backup file remains in the project
    // after a save.
    EXPECT_EQ(project_files(), Paths{"common/a.txt"});
}

// A file of the mod's own that the edits leave blank goes; one whose
// deletion would let the installation's copy show again stays, blank.
TEST_F(SaveTest, a_mod_file_the_edits_empty_is_deleted_unless_a_base_copy_would_show) {
    struct Case {
        const char* name;
        const char* base;  // the installation's copy, or none
        const char* mod;   // the mod's copy, or none
        std::vector<std::string> replace_paths;
        std::vector<TypedEdit> edits;
        std::optional<std::string> left;  // the mod's file after the save
    };
    // The empty block path means the file's top level, and the missing value means that `a` goes
    // whatever it holds.
    const RemoveStatement remove_a{"history/diplomacy/x.txt", {}, "a", std::nullopt};
    // A file is deleted when this save's edits made it blank and no installation copy would
    // reappear. A byte order mark and empty lines count as blank; a comment does not. Two rows
    // keep a blank file in the project with no base copy involved: one where CreateFile asked for
    // empty text, and one where the file was blank already, so the edits did not empty it.
    const Case cases[] = {
        {"the mod's own file", nullptr, "a = { }\n", {}, {{remove_a}}, std::nullopt},
        {"blank lines and a byte order mark left", nullptr, "\xEF\xBB\xBF\na = {\n}\n\n", {}, {{remove_a}}, std::nullopt},
        {"a base copy would show", "a = { }\nb = { }\n", "a = { }\n", {}, {{remove_a}}, ""},
        {"the base copy is replaced away", "b = { }\n", "a = { }\n", {"history/diplomacy"}, {{remove_a}}, std::nullopt},
        {"a base file emptied is written empty", "a = { }\n", nullptr, {}, {{remove_a}}, ""},
        {"a comment is left", nullptr, "# mine\na = { }\n", {}, {{remove_a}}, "# mine\n"},
        {"a blank file made on purpose", nullptr, "a = { }\n", {},
         {{CreateFile{"history/diplomacy/x.txt", ""}}}, ""},
        {"a file blank before", nullptr, "\n", {}, {{AppendText{"history/diplomacy/x.txt", ""}}}, "\n"},
    };
    for (const Case& c : cases) {
        // A tree of its own for each row, because the rows share one path and a copy left by an
        // earlier row would change what the next one reads.
        gamefiles::test::GameTree tree;
        const fs::path project = tree.root / "mod";
        fs::create_directories(project);
        if (c.base) tree.write("game/history/diplomacy/x.txt", c.base);
        if (c.mod) tree.write("mod/history/diplomacy/x.txt", c.mod);
        fs::create_directories(tree.root / "game");
        // The third member takes the row's replace paths. With "history/diplomacy" listed, the
        // installation's x.txt is hidden from the game, so deleting the mod's file cannot bring it
        // back.
        gamefiles::GameContext context{tree.root / "game", project, c.replace_paths};
        auto saved = apply_edits_to_project(context, project, c.edits, {});
        ASSERT_TRUE(saved) << c.name << ": " << saved.error();
        // The returned list names touched files, not written ones: it holds the path even in the
        // rows where the save deletes the file.
        EXPECT_EQ(*saved, Paths{"history/diplomacy/x.txt"}) << c.name;
        const fs::path file = project / "history/diplomacy/x.txt";
        // `left` separates two outcomes that look alike: none means the file must be gone, while
        // "" means it must be there with no bytes.
        EXPECT_EQ(fs::exists(file), c.left.has_value()) << c.name;
        if (c.left && fs::exists(file)) EXPECT_EQ(tree.read("mod/history/diplomacy/x.txt"), *c.left) << c.name;
        if (c.base) EXPECT_EQ(tree.read("game/history/diplomacy/x.txt"), c.base) << c.name << ": the base copy stays";
    }
}

// Each kind of edit, saved over a real-looking file, changes the lines it
// must and no other: the line diff of the saved file against the file before.
TEST_F(SaveTest, each_edit_kind_changes_only_its_own_lines) {
    // Comments, tabs and blank lines are mixed in on purpose of the comparison: an edit that
    // reformatted its surroundings would show up as extra lines in the diff.
    const std::string province =
        "# Stockholm\nowner = SWE\ncontroller = SWE\nadd_core = SWE\nbase_tax = 5\n\n"
        "57.1.1 = {\n\towner = SWE\n\tadd_core = SWE # the start\n}\n\n60.1.1 = {\n\tbase_tax = 6\n}\n";
    const std::string modifier =
        "my_mod = {\n\t# country side\n\tglobal_tax_modifier = 0.1 # why\n\tland_morale = 0.05\n\n"
        "\tmodifier = {\n\t\t# rows\n\t\ttax_income = 1\n\t\ttrade_efficiency = 0.1\n\t}\n"
        "\tprovinces = {\n\t\t1\n\t\t2\n\t}\n}\n";
    const std::string file = "common/x.txt";
    struct Case {
        const char* name;
        // A reference, so the strings `province` and `modifier` must outlive the table.
        const std::string& before;
        TypedEdit edit;
        std::vector<std::string> changed;  // "-" removed lines and "+" added lines, in diff order
    };
    // The SetBlock rows pass the whole block as one line of text, yet one line of the file may
    // change: the rows that stay equal keep their own lines, indentation and the "# rows" comment.
    // A dated block whose date exists is merged into it, and dates compare by value, so 57.01.01
    // finds 57.1.1. There a new `owner` replaces the old one, while `religion`, which the block
    // lacks, is added.
    const Case cases[] = {
        {"a modifier row's value", modifier, {SetBlock{file, {"my_mod", "modifier"}, "tax_income = 2 trade_efficiency = 0.1"}},
         {"-\t\ttax_income = 1", "+\t\ttax_income = 2"}},
        {"a modifier row added", modifier,
         {SetBlock{file, {"my_mod", "modifier"}, "tax_income = 1 trade_efficiency = 0.1 manpower = 2"}},
         {"+\t\tmanpower = 2"}},
        {"a history statement at the start date", province,
         {InsertDatedBlock{file, "57.1.1", "57.1.1 = { religion = catholic }"}}, {"+\treligion = catholic"}},
        {"an owner at the start date", province,
         {InsertDatedBlock{file, "57.01.01", "57.01.01 = { owner = DAN }"}}, {"-\towner = SWE", "+\towner = DAN"}},
        {"a statement in a new dated block", province, {InsertDatedBlock{file, "58.1.1", "58.1.1 = { owner = DAN }"}},
         {"+58.1.1 = { owner = DAN }"}},
        {"a scalar", province, {SetScalar{file, {"base_tax"}, "7", false}}, {"-base_tax = 5", "+base_tax = 7"}},
        {"a statement inserted", province, {InsertStatement{file, {"60.1.1"}, "add_core = DAN"}}, {"+\tadd_core = DAN"}},
        {"a statement removed", province, {RemoveStatement{file, {}, "controller", std::nullopt}}, {"-controller = SWE"}},
        {"a dated block removed", province, {RemoveStatement{file, {}, "60.1.1", std::nullopt}},
         {"-", "-60.1.1 = {", "-\tbase_tax = 6", "-}"}},
        {"an id added", modifier, {AddId{file, {"my_mod", "provinces"}, "3"}}, {"+\t\t3"}},
        {"an id removed", modifier, {RemoveId{file, {"my_mod", "provinces"}, "1"}}, {"-\t\t1"}},
    };
    for (const Case& c : cases) {
        // Without this, a case would read the mod copy saved by the case before it instead of the
        // fresh installation copy.
        fs::remove_all(project_);
        base(file, c.before);
        auto saved = save({c.edit});
        ASSERT_TRUE(saved) << c.name << ": " << saved.error();
        const std::string after = *in_mod(file);
        // Splits without the line breaks: "a\nb" and "a\nb\n" both give "a" and "b", so a change
        // to the final line break alone goes unseen here. With no further '\n', find gives npos,
        // min turns that into the text's size, and the next `at` lies past the end and stops the
        // loop. The views point into `c.before` and `after`, which must stay alive while the diff
        // runs.
        auto lines = [](std::string_view text) {
            std::vector<std::string_view> out;
            for (std::size_t at = 0; at < text.size();) {
                const std::size_t nl = std::min(text.find('\n', at), text.size());
                out.push_back(text.substr(at, nl - at));
                at = nl + 1;
            }
            return out;
        };
        auto diff = diff_lines(lines(c.before), lines(after));
        ASSERT_TRUE(diff) << c.name;
        std::vector<std::string> changed;
        for (const DiffLine& line : *diff)
            if (line.tag != DiffTag::Same) changed.push_back((line.tag == DiffTag::Del ? "-" : "+") + line.text);
        // The comparison covers tag and text, not position: for the new 58.1.1 block it proves
        // that one line was added and nothing else moved, not where the line landed.
        EXPECT_EQ(changed, c.changed) << c.name << "\n" << after;
    }
}

TEST_F(SaveTest, files_come_in_first_seen_order) {
    base("map/area.txt", "a_area = { 1 2 }\nb_area = { 3 }\n");
    base("map/region.txt", "r = { areas = { a_area } }\n");
    // A move touches its source first and its target second. The first move has both ends in
    // map/area.txt, which is therefore listed once; the second adds map/region.txt and then
    // common/new.txt, ahead of the file created after it.
    auto saved = save({
        {ListMove{"map/area.txt", {"a_area"}, "map/area.txt", {"b_area"}, "2"}},
        {ListMove{"map/region.txt", {"r", "areas"}, "common/new.txt", {}, "a_area"}},
        {CreateFile{"common/later.txt", "x = 1"}},
        {AppendText{"common/later.txt", "y = 2"}},
    });
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(*saved, (Paths{"map/area.txt", "map/region.txt", "common/new.txt", "common/later.txt"}));
    EXPECT_EQ(in_mod("map/area.txt"), "a_area = { 1 }\nb_area = { 3 2 }\n");
    EXPECT_EQ(in_mod("map/region.txt"), "r = { areas = { } }\n");
    // The target did not exist and its list path is empty, so the id becomes a top-level line of a
    // new file.
    EXPECT_EQ(in_mod("common/new.txt"), "a_area\n");
    // CreateFile gave "x = 1" without a line break. The append puts one in between and ends its
    // own line, otherwise the two statements would run together as "x = 1y = 2".
    EXPECT_EQ(in_mod("common/later.txt"), "x = 1\ny = 2\n");
}

// The save is all or nothing. Files 2 and 4 exist in the mod, one on either side of the failing
// third, and files 1 and 5 would be new there. A save that wrote as it went would be caught by a
// changed f2 or an added f1.
TEST_F(SaveTest, a_failing_third_file_of_five_changes_nothing) {
    for (int i = 1; i <= 5; ++i) base("common/f" + std::to_string(i) + ".txt", "k = 1\n");
    mod("common/f2.txt", "k = 2\n");
    mod("common/f4.txt", "k = 4\n");
    const Paths before = project_files();
    std::vector<TypedEdit> edits;
    for (int i = 1; i <= 5; ++i) {
        // Just the third file is asked for a key it does not have.
        const std::string key = i == 3 ? "missing" : "k";
        edits.push_back({SetScalar{"common/f" + std::to_string(i) + ".txt", {key}, "9", false}});
    }
    auto saved = save(edits);
    ASSERT_FALSE(saved);
    // The error carries the path of the failing file in front of the reason, which is how a user
    // with many pending edits can tell which one stopped the save.
    EXPECT_EQ(saved.error(), "common/f3.txt: scalar key not found: missing");
    EXPECT_EQ(project_files(), before);
    EXPECT_EQ(in_mod("common/f2.txt"), "k = 2\n");
    EXPECT_EQ(in_mod("common/f4.txt"), "k = 4\n");

    // The same save without the fault writes all five, and a retry changes
    // nothing further because nothing was half-applied before.
    edits[2] = {SetScalar{"common/f3.txt", {"k"}, "9", false}};
    auto done = save(edits);
    ASSERT_TRUE(done) << done.error();
    EXPECT_EQ(done->size(), 5u);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(in_mod("common/f" + std::to_string(i) + ".txt"), "k = 9\n");
}

TEST_F(SaveTest, a_deletion_and_a_write_of_one_path_end_as_the_last_says) {
    mod("history/wars/w.txt", "name = \"Old\"\n");
    mod("history/wars/v.txt", "name = \"V\"\n");
    // Edits of one path settle in queue order: w.txt is deleted and then created, so it ends with
    // the new text, while v.txt is appended to and then deleted, so it ends absent.
    auto saved = save({
        {DeleteFile{"history/wars/w.txt"}},
        {CreateFile{"history/wars/w.txt", "name = \"New\"\n"}},
        {AppendText{"history/wars/v.txt", "x = 1"}},
        {DeleteFile{"history/wars/v.txt"}},
        {DeleteFile{"history/wars/never.txt"}},
    });
    ASSERT_TRUE(saved) << saved.error();
    // never.txt was not there to delete. That is no error, and the path is left out of the list.
    EXPECT_EQ(*saved, (Paths{"history/wars/w.txt", "history/wars/v.txt"}));
    EXPECT_EQ(in_mod("history/wars/w.txt"), "name = \"New\"\n");
    EXPECT_FALSE(in_mod("history/wars/v.txt"));

    // After a deletion an edit starts from no file, never from the old one.
    mod("common/c.txt", "a = 1\n");
    auto after_delete = save({{DeleteFile{"common/c.txt"}}, {AppendText{"common/c.txt", "b = 2"}}});
    ASSERT_TRUE(after_delete) << after_delete.error();
    EXPECT_EQ(in_mod("common/c.txt"), "b = 2\n");
}

// Edits carry UTF-8 text while the file holds single-byte characters, so a save has to decode the
// file, edit it and encode it back the same way. The lone byte E5 before a line break is not valid
// UTF-8, which marks the file as Windows-1252.
TEST_F(SaveTest, a_windows_1252_file_keeps_its_encoding) {
    base("history/provinces/1 - A.txt", "# Ume\xE5\ncapital = \"Old\"\nowner = SWE\n");
    auto saved = save({
        {SetScalar{"history/provinces/1 - A.txt", {"capital"}, "Caf\xC3\xA9 \xE2\x82\xAC", true}},
        {InsertStatement{"history/provinces/1 - A.txt", {}, "name = \"\xC3\xA9\""}},
    });
    ASSERT_TRUE(saved) << saved.error();
    const std::string written = *in_mod("history/provinces/1 - A.txt");
    // The two UTF-8 bytes C3 A9 become the one byte E9, and the three bytes E2 82 AC become 80,
    // the euro sign in Windows-1252. The comment's E5, which no edit touched, comes through
    // unchanged.
    EXPECT_EQ(written, "# Ume\xE5\ncapital = \"Caf\xE9 \x80\"\nowner = SWE\nname = \"\xE9\"\n");
    // Read back through the preview of the saved file: the value is found again.
    auto back = apply_edits_in_memory(context(), "history/provinces/1 - A.txt",
                                      {{RemoveStatement{"history/provinces/1 - A.txt", {}, "capital", "Caf\xC3\xA9 \xE2\x82\xAC"}}}, game_file_writers());
    ASSERT_TRUE(back) << back.error();
    // The removal was given its value in UTF-8 and still matched the bytes E9 20 80, so values are
    // compared as decoded text and not byte by byte.
    EXPECT_EQ(*back, "# Ume\xE5\nowner = SWE\nname = \"\xE9\"\n");

    // C3 A5 is valid UTF-8, so this file is kept in UTF-8 and the euro sign stays three bytes
    // long.
    base("common/u.txt", "name = \"\xC3\xA5\"\n");
    auto utf8 = save({{SetScalar{"common/u.txt", {"name"}, "\xE2\x82\xAC", true}}});
    ASSERT_TRUE(utf8) << utf8.error();
    EXPECT_EQ(in_mod("common/u.txt"), "name = \"\xE2\x82\xAC\"\n");

    // A new file is written in Latin-1, which has no euro sign.
    auto fresh = save({{CreateFile{"common/new.txt", "\xE2\x82\xAC"}}});
    ASSERT_FALSE(fresh);
    EXPECT_EQ(fresh.error(), "common/new.txt: Character \xE2\x82\xAC (U+20AC) is not encodable as Windows-1252/Latin-1");
    EXPECT_FALSE(in_mod("common/new.txt"));
}

TEST_F(SaveTest, unsafe_paths_refuse_the_whole_save) {
    fs::create_directories(root_ / "elsewhere");
    // The link makes "out/x.txt" look harmless as text, with no "..", root or backslash in it,
    // although it resolves to a folder beside the project. Checking the string alone would let it
    // through.
    fs::create_symlink(root_ / "elsewhere", project_ / "out");
    // A null `error` marks the row whose path holds a NUL: a C string would end at that byte, so
    // the full message cannot be written as one.
    struct Case {
        TypedEdit edit;
        const char* error;
    } cases[] = {
        {{CreateFile{"/tmp/x.txt", "x"}}, "Refusing to write unsafe path: /tmp/x.txt"},
        {{CreateFile{"../x.txt", "x"}}, "Refusing to write unsafe path: ../x.txt"},
        {{CreateFile{"common\\x.txt", "x"}}, "Refusing to write unsafe path: common\\x.txt"},
        {{CreateFile{std::string("a\0b", 3), "x"}}, nullptr},
        {{CreateFile{"out/x.txt", "x"}}, "Refusing to write unsafe path: out/x.txt"},
        {{DeleteFile{"../mod/x.txt"}}, "Refusing to delete unsafe path: ../mod/x.txt"},
        {{DeleteFile{"C:/x.txt"}}, "Refusing to delete unsafe path: C:/x.txt"},
        {{ListMove{"a.txt", {}, "../b.txt", {}, "x"}}, "Refusing to write unsafe path: ../b.txt"},
    };
    for (const auto& c : cases) {
        // The good file comes first in the queue, so its absence afterwards shows that a refused
        // path later in the list stops the earlier write too.
        auto saved = save({{CreateFile{"good.txt", "good"}}, c.edit});
        ASSERT_FALSE(saved);
        if (c.error) EXPECT_EQ(saved.error(), c.error);
        else EXPECT_EQ(saved.error().rfind("Refusing to write unsafe path: a", 0), 0u);
        EXPECT_FALSE(in_mod("good.txt")) << "nothing is written";
    }
    EXPECT_TRUE(fs::is_empty(root_ / "elsewhere"));
    // The two spellings name one file. If they were treated as two, the append would not see "ok",
    // and one write would overwrite the other.
    auto dotted = save({{CreateFile{"./common/./ok.txt", "ok"}}, {AppendText{"common/ok.txt", "more"}}});
    ASSERT_TRUE(dotted) << dotted.error();
    EXPECT_EQ(*dotted, Paths{"./common/./ok.txt"}) << "one file, named as first written";
    EXPECT_EQ(in_mod("common/ok.txt"), "ok\nmore\n");
}

// The target folder does not exist and the context knows no mod. The save takes `a = 1` from the
// installation, creates the folders it needs and leaves the original as it was.
TEST_F(SaveTest, a_first_save_reads_the_installation_and_writes_the_new_folder) {
    base("common/a.txt", "a = 1\n");
    const fs::path fresh = root_ / "fresh";
    auto saved = apply_edits_to_project(context(false), fresh, {{SetScalar{"common/a.txt", {"a"}, "2", false}}}, {});
    ASSERT_TRUE(saved) << saved.error();
    // Read directly, since in_mod() looks under "mod" and this save went to "fresh".
    std::ifstream in(fresh / "common/a.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a = 2\n");
    std::ifstream original(install_ / "common/a.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(original), {}), "a = 1\n");
}

TEST_F(SaveTest, repeated_statements_are_addressed_by_occurrence) {
    base("events/e.txt",
         "e = {\n\ttrigger = {\n\t\thas_country_flag = a\n\t\thas_country_flag = b\n\t}\n"
         "\tmodifier = 1\n\tmodifier = { factor = 2 }\n}\n");
    // Occurrences count from 0 in the text as the earlier edits left it. "has_country_flag#1" is
    // the one holding `b`, which becomes `c`; after that "#0" removes `a`. In the opposite order
    // there would be no "#1" left to set.
    auto saved = save({
        {SetScalar{"events/e.txt", {"e", "trigger", "has_country_flag#1"}, "c", false}},
        {RemoveStatement{"events/e.txt", {"e", "trigger"}, "has_country_flag#0", std::nullopt}},
        {RemoveStatement{"events/e.txt", {"e"}, "modifier#0", std::nullopt}},
    });
    ASSERT_TRUE(saved) << saved.error();
    // `modifier` occurs as a scalar and then as a block, and "modifier#0" removed the block. The
    // number is therefore not a plain count over both forms in file order.
    EXPECT_EQ(in_mod("events/e.txt"), "e = {\n\ttrigger = {\n\t\thas_country_flag = c\n\t}\n\tmodifier = 1\n}\n");
}

TEST_F(SaveTest, the_starting_ruler_is_renamed_by_tag) {
    base("history/countries/SWE - Sweden.txt", "1440.1.1 = {\n\tmonarch = {\n\t\tname = \"Karl\"\n\t}\n}\n");
    base("history/countries/swe - second.txt", "1440.1.1 = { monarch = { name = X } }\n");
    // The tag is given in lower case and still finds the upper-case file name. Two files could
    // answer to it, and just one may be changed, as the returned list shows.
    auto saved = save({{RenameRuler{"swe", "Gustav"}}});
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(*saved, Paths{"history/countries/SWE - Sweden.txt"});
    EXPECT_EQ(in_mod("history/countries/SWE - Sweden.txt"), "1440.1.1 = {\n\tmonarch = {\n\t\tname = \"Gustav\"\n\t}\n}\n");

    auto missing = save({{CreateFile{"a.txt", "a"}}, {RenameRuler{"XYZ", "N"}}});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "No country history file found for XYZ");
    // The tag that has no file fails the save as a whole, including the valid file queued before
    // it.
    EXPECT_FALSE(in_mod("a.txt"));

    // A preview passes over a tag without a file.
    auto preview = apply_edits_in_memory(context(), "a.txt", {{AppendText{"a.txt", "x"}}, {RenameRuler{"XYZ", "N"}}}, game_file_writers());
    ASSERT_TRUE(preview) << preview.error();
    EXPECT_EQ(*preview, "x\n");
    auto renamed = apply_edits_in_memory(context(), "history/countries/SWE - Sweden.txt", {{RenameRuler{"SWE", "Erik"}}}, game_file_writers());
    ASSERT_TRUE(renamed) << renamed.error();
    EXPECT_NE(renamed->find("name = \"Erik\""), std::string::npos);
}

// A mod whose game starts at 57.1.1 (its default bookmark): the ruler
// reigning then is renamed, not the one of 1400.1.1.
TEST_F(SaveTest, the_starting_ruler_is_the_one_reigning_at_the_projects_start) {
    base("common/bookmarks/00_start.txt", "bookmark = { name = S date = 57.1.1 default = yes }\n");
    // 1400.1.1 lies after the start of 57.1.1, so the ruler of 50.1.1 is still reigning. Taking
    // the last monarch in the file, or assuming a fixed start date, would rename B instead of A.
    base("history/countries/SWE - Sweden.txt", "50.1.1 = { monarch = { name = A } }\n1400.1.1 = { monarch = { name = B } }\n");
    auto saved = save({{RenameRuler{"SWE", "C"}}});
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(in_mod("history/countries/SWE - Sweden.txt"),
              "50.1.1 = { monarch = { name = \"C\" } }\n1400.1.1 = { monarch = { name = B } }\n");
}

TEST_F(SaveTest, edits_without_their_writer_fail_before_anything_is_written) {
    // The append belongs here because definition rows need a check before they may be added. Its
    // "./" shows that the table is recognised by its normalised path and not by the exact
    // spelling.
    const TypedEdit edits[] = {
        {ProvinceBmp{"map/provinces.bmp", {}}},
        {CsvRewrite{"map/adjacencies.csv", {}}},
        {LocOverride{"K", "V"}},
        {LocRemove{"K"}},
        {SetDefine{"START_DATE", "1444.1.1", std::nullopt}},
        {AppendText{"./map/definition.csv", "5;1;2;3;New;x\n"}},
    };
    // Runs parallel to `edits`: the name at an index must be the kind of the edit at the same
    // index.
    const char* names[] = {"provinceBmp", "csvRewrite", "locOverride", "locRemove", "setDefine", "appendText"};
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        auto saved = save({{CreateFile{"good.txt", "good"}}, edits[i]});
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error().rfind(std::string("Cannot apply ") + names[i] + " edits: ", 0), 0u) << saved.error();
        EXPECT_FALSE(in_mod("good.txt"));
    }
}

TEST_F(SaveTest, map_rewriters_run_on_the_current_bytes) {
    base("map/adjacencies.csv", "From;To\n");
    SaveWriters writers;
    // A stub that returns its input with the row count added, so "From;To\n" with two rows becomes
    // "From;To\n2 rows\n". That shows both which bytes and how many rows reached the rewriter.
    writers.apply_csv_rewrite = [](std::string_view bytes, const std::vector<RowInput>& rows) -> Result<std::string> {
        return std::string(bytes) + std::to_string(rows.size()) + " rows\n";
    };
    writers.apply_bmp_ops = [](std::string_view bytes, const std::vector<BmpOp>&) -> Result<std::string> {
        if (bytes.empty()) return fail("Failed to decode provinces.bmp: empty");
        return std::string(bytes);
    };
    auto saved = save({{CsvRewrite{"map/adjacencies.csv", {RowInput{}, RowInput{}}}}}, writers);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(in_mod("map/adjacencies.csv"), "From;To\n2 rows\n");
    // A bitmap that is nowhere is not handed to the rewriter.
    auto bmp = save({{ProvinceBmp{"map/provinces.bmp", {}}}}, writers);
    ASSERT_FALSE(bmp);
    EXPECT_EQ(bmp.error(), "map/provinces.bmp: not found in the mod or the game");
    // The bitmap now exists but holds no bytes. Unlike a missing one it does reach the rewriter,
    // whose own error comes back with the file's path in front.
    base("map/provinces.bmp", "");
    bmp = save({{ProvinceBmp{"map/provinces.bmp", {}}}}, writers);
    ASSERT_FALSE(bmp);
    EXPECT_EQ(bmp.error(), "map/provinces.bmp: Failed to decode provinces.bmp: empty");
}

TEST_F(SaveTest, definition_rows_are_checked_against_the_table_the_save_has_so_far) {
    base("map/definition.csv", "1;1;1;1;A;x\n");
    std::vector<std::string> seen;
    SaveWriters writers;
    // Records what it is given as "table+appended rows". It refuses by the prefix "1;" without
    // looking at the table, so this test covers when the check runs and with what, not how a clash
    // is found.
    writers.check_definition_rows = [&](std::string_view bytes, std::string_view appended) -> Result<void> {
        seen.push_back(std::string(bytes) + "+" + std::string(appended));
        if (appended.starts_with("1;")) return fail("New province 1 clashes with province 1 (A): its id is taken");
        return {};
    };
    const TypedEdit first{AppendText{"map/definition.csv", "2;2;2;2;B;x\n"}};
    const TypedEdit clash{AppendText{"map/definition.csv", "1;9;9;9;C;x\n"}};

    // Each append is checked against the rows before it, earlier appends
    // of the same save included; other files are not checked.
    auto saved = save({first, {AppendText{"map/other.csv", "1;1;1;1;A;x\n"}},
                       {AppendText{"map/definition.csv", "3;3;3;3;D;x\n"}}},
                      writers);
    ASSERT_TRUE(saved) << saved.error();
    // The second entry's table already holds row 2, which at that moment existed in memory alone.
    // The append to map/other.csv has no entry, although it begins with "1;" and would have been
    // refused.
    EXPECT_EQ(seen, (std::vector<std::string>{"1;1;1;1;A;x\n+2;2;2;2;B;x\n",
                                              "1;1;1;1;A;x\n2;2;2;2;B;x\n+3;3;3;3;D;x\n"}));

    // A refusal fails the save, naming the table, and writes nothing.
    seen.clear();
    auto refused = save({{CreateFile{"common/a.txt", "a"}}, clash}, writers);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "map/definition.csv: New province 1 clashes with province 1 (A): its id is taken");
    EXPECT_FALSE(in_mod("common/a.txt"));
    // What remains is the table of the first, successful save.
    EXPECT_EQ(in_mod("map/definition.csv"), "1;1;1;1;A;x\n2;2;2;2;B;x\n3;3;3;3;D;x\n");

    // The preview of the table shows the same refusal.
    auto preview = apply_edits_in_memory(context(), "map/definition.csv", {clash}, writers);
    ASSERT_FALSE(preview);
    EXPECT_EQ(preview.error(), refused.error());
}

TEST_F(SaveTest, province_bitmap_edits_apply_in_queue_order_around_other_steps) {
    base("map/provinces.bmp", "B");
    base("map/other.bmp", "P");
    SaveWriters writers;
    // Appends each paint's red value, so the bytes show which operations
    // ran on which content; a dissolve fails.
    writers.apply_bmp_ops = [](std::string_view bytes, const std::vector<BmpOp>& ops) -> Result<std::string> {
        std::string out(bytes);
        for (const BmpOp& op : ops) {
            const auto* paint = std::get_if<Paint>(&op.op);
            if (!paint) return fail("no dissolve here");
            out += static_cast<char>(paint->color.r);
        }
        return out;
    };
    // One paint operation without pixels whose red value is the letter `r`. The stub above turns
    // it back into that letter, so a file's text spells out the order in which its operations ran.
    auto paint = [](std::string file, char r) {
        return TypedEdit{ProvinceBmp{std::move(file), {BmpOp{Paint{{}, {static_cast<std::uint8_t>(r), 0, 0}}}}}};
    };
    const TypedEdit dissolve{ProvinceBmp{"map/provinces.bmp", {BmpOp{Dissolve{{}, {}}}}}};

    auto preview = apply_edits_in_memory(context(), "map/provinces.bmp",
                                         {paint("map/provinces.bmp", 'a'), paint("map/other.bmp", 'x'),
                                          paint("map/provinces.bmp", 'b')},
                                         writers);
    ASSERT_TRUE(preview) << preview.error();
    // "B" is the installation's bitmap, followed by 'a' and 'b'. The 'x' meant for the other
    // bitmap stays out.
    EXPECT_EQ(*preview, "Bab");

    auto saved = save({paint("map/provinces.bmp", 'a'), paint("map/provinces.bmp", 'b'),
                       paint("map/other.bmp", 'x'), {BinaryAsset{"map/other.bmp", {'O'}}},
                       paint("map/other.bmp", 'y'), paint("map/provinces.bmp", 'c')},
                      writers);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(in_mod("map/provinces.bmp"), "Babc");
    // other.bmp goes from "P" to "Px", is replaced outright by "O" and then gets 'y'. Joining all
    // paints of a file into one step, before or after the replacement, would give "O" or "Oxy".
    EXPECT_EQ(in_mod("map/other.bmp"), "Oy");

    // A failing operation fails the save even when a later edit deletes
    // the file.
    auto deleted = save({paint("map/provinces.bmp", 'a'), dissolve, {DeleteFile{"map/provinces.bmp"}}}, writers);
    ASSERT_FALSE(deleted);
    EXPECT_EQ(deleted.error(), "map/provinces.bmp: no dissolve here");
}

// Writers that behave like the game file layer's: they take their file's
// bytes and give its new bytes.
SaveWriters file_writers(std::vector<std::string>& calls) {
    // The lambdas keep a reference to `calls`, so the caller's vector must outlive the returned
    // writers.
    SaveWriters w;
    // No bytes means that the file does not exist yet, and the stub then begins with the language
    // heading. Existing text is kept and added to.
    w.write_loc_overrides = [&calls](std::optional<std::string_view> bytes,
                                     const gamefiles::LocOverrides& overrides) -> Result<std::string> {
        calls.push_back("write_loc");
        std::string text = bytes ? std::string(*bytes) : "l_english:\n";
        for (const auto& [key, value] : overrides) text += " " + key + ":0 \"" + value + "\"\n";
        return text;
    };
    // Records the call and returns the text unchanged. It removes nothing, so tests using this
    // stub can check the order of calls but not the removal.
    w.remove_loc_overrides = [&calls](std::optional<std::string_view> bytes,
                                      const std::vector<std::string>&) -> std::optional<std::string> {
        calls.push_back("remove_loc");
        return std::string(bytes.value_or(""));
    };
    // Prints the namespace as received. An edit that names none still comes out under NGame, which
    // shows that the default is filled in before the writer is called.
    w.write_defines_override = [&calls](std::optional<std::string_view> bytes,
                                        const std::vector<gamefiles::DefineSetting>& settings) -> Result<std::string> {
        calls.push_back("write_defines");
        std::string text(bytes.value_or(""));
        for (const auto& s : settings) text += "NDefines." + s.define_namespace + "." + s.key + " = " + s.value + "\n";
        return text;
    };
    return w;
}

TEST_F(SaveTest, localisation_and_defines_writers_join_the_save) {
    mod("localisation/replace/zz_rktoolkit_l_english.yml", "l_english:\n OLD:0 \"kept\"\n");
    mod("common/defines.lua", "NDefines = {}\n");
    std::vector<std::string> calls;
    auto saved = save({
                          {SetDefine{"START_DATE", "1500.1.1", std::nullopt}},
                          {LocRemove{"X"}},
                          {LocOverride{"NEW", "text"}},
                          {CreateFile{"common/a.txt", "a"}},
                          {SetDefine{"MAX", "3", "NDiplomacy"}},
                      },
                      file_writers(calls));
    ASSERT_TRUE(saved) << saved.error();
    // The queue had a define, a removal and then an override, but the order of the writers is
    // fixed: overrides, removals, defines. The two define edits are gathered into one call.
    EXPECT_EQ(calls, (std::vector<std::string>{"write_loc", "remove_loc", "write_defines"}));
    // common/a.txt was queued fourth and is listed first: files that come from the localisation
    // and defines writers follow the ordinary ones.
    EXPECT_EQ(*saved, (Paths{"common/a.txt", "localisation/replace/zz_rktoolkit_l_english.yml", "common/defines.lua"}));
    EXPECT_EQ(in_mod("localisation/replace/zz_rktoolkit_l_english.yml"), "l_english:\n OLD:0 \"kept\"\n NEW:0 \"text\"\n");
    EXPECT_EQ(in_mod("common/defines.lua"),
              "NDefines = {}\nNDefines.NGame.START_DATE = 1500.1.1\nNDefines.NDiplomacy.MAX = 3\n");

    // The writers see the project as the save's earlier edits leave it.
    calls.clear();
    auto replaced = save({{DeleteFile{"common/defines.lua"}}, {SetDefine{"A", "1", std::nullopt}}}, file_writers(calls));
    ASSERT_TRUE(replaced) << replaced.error();
    // With common/defines.lua deleted earlier in the same save, the define goes to the toolkit's
    // own file instead of reviving the deleted one. Both paths are reported, the deletion first.
    EXPECT_EQ(*replaced, (Paths{"common/defines.lua", "common/defines/zz_rktoolkit_defines.lua"}));
    EXPECT_FALSE(in_mod("common/defines.lua"));
    EXPECT_EQ(in_mod("common/defines/zz_rktoolkit_defines.lua"), "NDefines.NGame.A = 1\n");
}

TEST_F(SaveTest, the_game_file_layers_writers_are_installed) {
    mod("localisation/replace/zz_rktoolkit_l_english.yml", "\xEF\xBB\xBFl_english:\n GONE:0 \"x\"\n");
    auto saved = apply_edits_to_project(context(), project_,
                                        {{LocOverride{"PROV1", "Stockholm"}},
                                         {LocRemove{"GONE"}},
                                         {SetDefine{"START_DATE", "1500.1.1", std::nullopt}}}, game_file_writers());
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(*saved, (Paths{"localisation/replace/zz_rktoolkit_l_english.yml", "common/defines/zz_rktoolkit_defines.lua"}));
    // The byte order mark survives, GONE is taken out and PROV1 is added, all in one pass over the
    // file.
    EXPECT_EQ(in_mod("localisation/replace/zz_rktoolkit_l_english.yml"), "\xEF\xBB\xBFl_english:\n PROV1:0 \"Stockholm\"\n");
    const std::string defines = *in_mod("common/defines/zz_rktoolkit_defines.lua");
    // A date is not a number, so the writer puts it in quotes. The search looks for this line
    // alone because the new file also holds a heading.
    EXPECT_NE(defines.find("NDefines.NGame.START_DATE = \"1500.1.1\""), std::string::npos) << defines;
    // A key the localisation writer refuses fails the save before anything is written.
    auto refused = apply_edits_to_project(context(), project_,
                                          {{CreateFile{"common/a.txt", "a"}}, {LocOverride{"BAD KEY", "x"}}}, game_file_writers());
    ASSERT_FALSE(refused);
    EXPECT_FALSE(in_mod("common/a.txt"));
}

TEST_F(SaveTest, defines_added_to_a_crlf_define_file_end_in_crlf) {
    // The file uses CRLF throughout. Appended lines ending in a bare LF would leave it with mixed
    // line endings.
    mod("common/defines.lua", "NDefines = {\r\nNGame = {\r\n\tEND_DATE = \"1821.1.2\",\r\n}\r\n}\r\n");
    auto saved = apply_edits_to_project(context(), project_,
                                        {{SetDefine{"START_DATE", "1500.1.1", std::nullopt}},
                                         {SetDefine{"MAX", "3", "NDiplomacy"}}}, game_file_writers());
    ASSERT_TRUE(saved) << saved.error();
    // The new lines go after the closing brace as full NDefines paths, leaving the table above
    // untouched byte for byte, and NDiplomacy needs no block of its own.
    EXPECT_EQ(in_mod("common/defines.lua"),
              "NDefines = {\r\nNGame = {\r\n\tEND_DATE = \"1821.1.2\",\r\n}\r\n}\r\n"
              "NDefines.NGame.START_DATE = \"1500.1.1\"\r\nNDefines.NDiplomacy.MAX = 3\r\n");
}

TEST_F(SaveTest, a_define_value_the_reader_could_not_read_back_fails_the_whole_save) {
    mod("common/a.txt", "a = 1\r\n");
    auto refused = apply_edits_to_project(context(), project_,
                                          {{AppendText{"common/a.txt", "b = 2"}},
                                           {LocOverride{"K", "V"}},
                                           {SetDefine{"START_DATE", "1500.1.1\" -- x", std::nullopt}}}, game_file_writers());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(),
              "Cannot write NDefines.NGame.START_DATE: the value holds a double quote, which would end its quoted text");
    EXPECT_EQ(in_mod("common/a.txt"), "a = 1\r\n");
    // Neither the localisation file nor the defines file was left behind, although the append and
    // the override were fine by themselves.
    EXPECT_EQ(project_files(), Paths{"common/a.txt"});

    // A value it can read back is written as it stands, with the rest.
    auto saved = apply_edits_to_project(context(), project_,
                                        {{AppendText{"common/a.txt", "b = 2"}},
                                         {SetDefine{"PATH", "gfx\\flags", std::nullopt}}}, game_file_writers());
    ASSERT_TRUE(saved) << saved.error();
    // The appended line takes the CRLF ending of the file it joins, although the edit's text had
    // no line break.
    EXPECT_EQ(in_mod("common/a.txt"), "a = 1\r\nb = 2\r\n");
    const std::string defines = *in_mod("common/defines/zz_rktoolkit_defines.lua");
    EXPECT_NE(defines.find("NDefines.NGame.PATH = \"gfx\\flags\"\n"), std::string::npos) << defines;
}

// The type the Defines view sends reaches the writer: a "string" define
// whose new text reads as a number stays quoted; without a type the text's
// shape decides, as for the date bar's edits.
TEST_F(SaveTest, a_define_keeps_the_type_its_edit_carries) {
    auto saved = apply_edits_to_project(context(), project_,
                                        {{SetDefine{"LABEL", "5", "NGame", "string"}},
                                         {SetDefine{"FLAG", "true", "NGame", "string"}},
                                         {SetDefine{"COUNT", "6", "NGame", std::nullopt}},
                                         {SetDefine{"RATE", "0.5", "NGame", "number"}}}, game_file_writers());
    ASSERT_TRUE(saved) << saved.error();
    // A new defines file begins with the heading comment, followed by the settings in queue order.
    // COUNT has no type and looks like a number, so it is bare; LABEL and FLAG would be bare too
    // without their "string".
    EXPECT_EQ(*in_mod("common/defines/zz_rktoolkit_defines.lua"),
              "-- RK Diverar defines override (additive; loads over the base defines).\n"
              "NDefines.NGame.LABEL = \"5\"\nNDefines.NGame.FLAG = \"true\"\nNDefines.NGame.COUNT = 6\n"
              "NDefines.NGame.RATE = 0.5\n");

    // An unknown type name fails the save; it does not fall back to judging by the shape of the
    // text.
    auto refused = apply_edits_to_project(context(), project_, {{SetDefine{"LABEL", "5", "NGame", "text"}}}, game_file_writers());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(),
              "Invalid value type \"text\" for NDefines.NGame.LABEL: expected \"string\", \"bool\" or \"number\"");
}

TEST_F(SaveTest, a_failing_writer_leaves_the_project_untouched) {
    std::vector<std::string> calls;
    SaveWriters writers = file_writers(calls);
    // Replaces one stub, the one whose result is needed last. By then the ordinary file and the
    // localisation text are already worked out, so an empty project shows that writing waits until
    // every writer has succeeded.
    writers.write_defines_override = [](std::optional<std::string_view>,
                                        const std::vector<gamefiles::DefineSetting>&) -> Result<std::string> {
        return fail("Failed to write common/defines/zz_rktoolkit_defines.lua: Permission denied");
    };
    auto saved = save({{CreateFile{"common/a.txt", "a"}}, {LocOverride{"K", "V"}}, {SetDefine{"A", "1", std::nullopt}}},
                      writers);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Failed to write common/defines/zz_rktoolkit_defines.lua: Permission denied");
    EXPECT_TRUE(project_files().empty());
}

TEST_F(SaveTest, an_empty_list_writes_nothing) {
    auto saved = save({});
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_TRUE(saved->empty());
    EXPECT_TRUE(project_files().empty());
}

TEST_F(SaveTest, saves_of_one_folder_run_one_after_the_other) {
    mod("common/log.txt", "");
    std::vector<std::thread> threads;
    // Counted from several threads, so it must be atomic; the check itself waits until they have
    // all been joined.
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t) {
        // `t` is captured by value because the outer loop changes it while the threads run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5; ++i) {
                // An append reads the whole file and writes it back. If two saves overlapped, both
                // could read the same text and the later write would drop the other's line.
                auto saved = save({{AppendText{"common/log.txt", "line_" + std::to_string(t) + "_" + std::to_string(i)}}});
                if (!saved) ++failures;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures.load(), 0);
    const std::string log = *in_mod("common/log.txt");
    // Four threads with five saves each make 20 lines. The count leaves their order open, since
    // the threads may take turns in any way.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 20) << "no save lost another's line";
}

TEST_F(SaveTest, previews_apply_only_the_edits_of_their_file) {
    base("common/a.txt", "a = { x = 1 id }\n");
    // Of these five edits one shows in the preview of common/a.txt. The edit of b.txt would fail
    // if it were applied, as that file does not exist, and the deletion of a.txt itself is passed
    // over, so the text stays visible.
    const std::vector<TypedEdit> edits = {
        {SetScalar{"common/a.txt", {"a", "x"}, "2", false}},
        {SetScalar{"common/b.txt", {"a", "x"}, "3", false}},
        {DeleteFile{"common/a.txt"}},
        {LocOverride{"K", "V"}},
        {SetDefine{"K", "V", std::nullopt}},
    };
    // Source and target are the same list. The id is taken out and added at the end, where it
    // already stood, so the text comes out the same and the id is not doubled.
    const std::vector<TypedEdit> moves = {{ListMove{"common/a.txt", {"a"}, "common/a.txt", {"a"}, "id"}}};
    auto moved = apply_edits_in_memory(context(), "common/a.txt", moves, game_file_writers());
    ASSERT_TRUE(moved) << moved.error();
    EXPECT_EQ(*moved, "a = { x = 1 id }\n");
    auto shown = apply_edits_in_memory(context(), "common/a.txt", edits, game_file_writers());
    ASSERT_TRUE(shown) << shown.error();
    EXPECT_EQ(*shown, "a = { x = 2 id }\n");
    EXPECT_FALSE(in_mod("common/a.txt")) << "a preview writes nothing";

    // A file that exists nowhere can be previewed because the queued CreateFile supplies its text,
    // and the insertion then works on that.
    auto created = apply_edits_in_memory(context(), "common/new.txt",
                                         {{CreateFile{"common/new.txt", "n = {\n}\n"}}, {InsertStatement{"common/new.txt", {"n"}, "v = 1"}}}, game_file_writers());
    ASSERT_TRUE(created) << created.error();
    EXPECT_EQ(*created, "n = {\n\tv = 1\n}\n");
    auto failed = apply_edits_in_memory(context(), "common/a.txt", {{RemoveId{"common/a.txt", {"a"}, "nope"}}}, game_file_writers());
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "common/a.txt: id not found in list: nope");
}

TEST_F(SaveTest, read_failures_name_the_file) {
    mod("common/locked.txt", "a = 1\n");
    fs::permissions(project_ / "common/locked.txt", fs::perms::none);
    // Root ignores permission bits, so the read would succeed and the expected error could not
    // occur.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    auto saved = save({{SetScalar{"common/locked.txt", {"a"}, "2", false}}});
    ASSERT_FALSE(saved);
    // A file that is there but cannot be read is an error of its own; it is not treated as
    // missing, which would let the save carry on without the user's text.
    EXPECT_EQ(saved.error(), "Failed to read common/locked.txt: Permission denied");
}

}  // namespace
}  // namespace rk::edits
