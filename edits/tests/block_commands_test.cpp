// The script block commands on a small installation and project made in a
// temporary folder, and the check of typed script text.
#include <gtest/gtest.h>

#include <filesystem>

#include "edits/src/block_commands.hpp"
#include "gamefiles/tests/in_context.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::edits {
namespace {

using gamefiles::test::in_context;

namespace fs = std::filesystem;

// Each text is judged at its first problem, found from left to right. In "x = { } } {" the opening
// and closing braces balance, two of each, yet the second '}' takes the depth below zero and ends
// the check there. Braces and quotes inside a comment do not count, and braces and '#' inside a
// string do not either. A string may not cross a line end: the error names the line of its opening
// quote, or the end of the text when no line end follows. "\r\n" counts as one line end.
TEST(CheckScriptText, finds_the_first_problem) {
    struct Case {
        const char* text;
        const char* error;  // nullptr: valid
    } cases[] = {
        {"", nullptr},
        {"a = { b = c }", nullptr},
        {"a = { b = \"}\" }", nullptr},
        {"a = { # }\n}", nullptr},
        {"a = { b = \"#\" }", nullptr},
        {"# \"\n", nullptr},
        {"a = \"x\\\"", nullptr},  // no escapes: the backslash does not protect the quote
        {"}", "Unmatched '}' on line 1"},
        {"a = {\n}\n}\n", "Unmatched '}' on line 3"},
        {"a = {\r\n}\r\n}", "Unmatched '}' on line 3"},
        {"a = {", "1 unclosed '{' block"},
        {"a = { b = {", "2 unclosed '{' blocks"},
        {"a = { b = { c = { } ", "2 unclosed '{' blocks"},
        {"a = 1\nb = 2\nc = \"open\nd = 4", "Unterminated string on line 3"},
        {"a = 1\nb = 2\nc = \"open", "Unterminated string at end of text"},
        {"a = \"one\ntwo\"", "Unterminated string on line 1"},
        // The first problem wins: the unmatched brace comes before the quote.
        {"}\n\"", "Unmatched '}' on line 1"},
        {"x = { } } {", "Unmatched '}' on line 1"},
        {"# {\n{", "1 unclosed '{' block"},
    };
    for (const Case& c : cases) {
        const ScriptValidation v = check_script_text(c.text);
        // Both fields are checked, so a result that is invalid without a message, or valid with
        // one, fails too.
        EXPECT_EQ(v.valid, c.error == nullptr) << c.text;
        // The pointer is tested before the conversion because building a std::string from nullptr
        // is undefined.
        EXPECT_EQ(v.error, c.error ? std::optional<std::string>(c.error) : std::nullopt) << c.text;
    }
}

// The whole dumped string is compared, so the order of the keys matters, and a valid text must
// give an explicit null instead of leaving the key out.
TEST(CheckScriptText, json_names_the_error_or_null) {
    EXPECT_EQ(Json(check_script_text("}")).dump(), R"({"valid":false,"error":"Unmatched '}' on line 1"})");
    EXPECT_EQ(Json(check_script_text("a = b")).dump(), R"({"valid":true,"error":null})");
}

// googletest builds a new fixture object for each test, so the files one test writes are not seen
// by the next. The two trigger files lie on different sides: t.txt only in the game, m.txt only in
// the project. This lets the tests show that both layers are read.
class BlockCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        put("game/common/scripted_triggers/t.txt", "my_trigger = {\n\tOR = { tag = FRA tag = ENG }\n}\n");
        put("game/history/provinces/1.txt", "owner = SWE\n");
        put("mod/descriptor.mod", "name = \"m\"\nreplace_path = \"history/provinces\"\n");
        put("mod/common/scripted_triggers/m.txt", "mine = { AND = { a = 1 } }\n");
    }
    void put(std::string_view rel, std::string_view bytes) const { tree_.write(rel, bytes); }
    std::string game() const { return (root_ / "game").string(); }
    // Optional because the project argument may be absent; tests without a project pass
    // std::nullopt in its place.
    std::optional<std::string> mod() const { return (root_ / "mod").string(); }

    gamefiles::test::GameTree tree_;
    // Must stay below tree_: members are initialised in the order of declaration, and this one
    // reads tree_.root.
    const fs::path root_ = tree_.root;
};

// The block path names keys from the outside in. Repeated keys under one parent are told apart by
// a zero-based suffix, so the second tag is "tag#1".
TEST_F(BlockCommandsTest, a_block_of_the_layered_file) {
    auto block = in_context(game(), mod(), load_script_block, "common/scripted_triggers/t.txt", BlockPath{"my_trigger", "OR"});
    ASSERT_TRUE(block) << block.error();
    // The raw text of a block runs from its opening to its closing brace, without the key and the
    // '=' before it.
    EXPECT_EQ(block->raw, "{ tag = FRA tag = ENG }");
    ASSERT_EQ(block->nodes.size(), 2u);
    EXPECT_EQ(block->nodes[1].path, (BlockPath{"my_trigger", "OR", "tag#1"}));

    // An empty path stands for the whole file, so the span starts at offset 0 and the only node is
    // the top-level my_trigger.
    auto whole = in_context(game(), std::nullopt, load_script_block, "common/scripted_triggers/t.txt", BlockPath{});
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->span.start, 0u);
    EXPECT_EQ(whole->nodes.size(), 1u);
}

// Both load commands run over the same table and must give the same message, except where
// preview_starts_empty is set. Only a path that stays inside the game folders may start as empty
// text; one that leads out is refused by the preview as well.
TEST_F(BlockCommandsTest, failures_of_the_block_commands) {
    struct Case {
        std::string install;
        std::optional<std::string> project;
        std::string file;
        BlockPath path;
        std::string message;
        bool preview_starts_empty = false;  // the preview reads a missing file as the empty text
    };
    // This folder is never created. The first two cases also name a file that does not exist, so
    // their messages show that a missing installation or project is reported ahead of a missing
    // file.
    const std::string missing = (root_ / "nowhere").string();
    // The file does exist at this absolute path, so the refusal is due to the form of the path and
    // not to a missing file.
    const std::string absolute = (root_ / "game/common/scripted_triggers/t.txt").string();
    const Case cases[] = {
        {missing, mod(), "x.txt", {}, "Base game not found: " + missing},
        {game(), missing, "x.txt", {}, "Mod project not found: " + missing},
        {game(), mod(), "common/none.txt", {}, "File not found: common/none.txt", true},
        // Hidden by the project's replace_path.
        {game(), mod(), "history/provinces/1.txt", {}, "File not found: history/provinces/1.txt", true},
        {game(), mod(), "common/scripted_triggers/t.txt", {"nope"}, "No block found at path [\"nope\"]"},
        // Paths that lead out of the game folders are refused.
        {game(), mod(), "../game/common/scripted_triggers/t.txt", {},
         "File not found: ../game/common/scripted_triggers/t.txt"},
        {game(), mod(), absolute, {}, "File not found: " + absolute},
        {game(), mod(), "common\\..\\..\\game\\common\\scripted_triggers\\t.txt", {},
         "File not found: common\\..\\..\\game\\common\\scripted_triggers\\t.txt"},
    };
    for (const Case& c : cases) {
        auto plain = in_context(c.install, c.project, load_script_block, c.file, c.path);
        // Asserted, not expected, so that the test stops before error() is read from a result that
        // holds a block.
        ASSERT_FALSE(plain) << c.file;
        EXPECT_EQ(plain.error(), c.message);
        auto edited = in_context(c.install, c.project, load_script_block_with_edits, c.file, c.path, std::vector<TypedEdit>{}, game_file_writers());
        if (c.preview_starts_empty) {
            ASSERT_TRUE(edited) << edited.error();
            EXPECT_TRUE(edited->nodes.empty());
        } else {
            ASSERT_FALSE(edited) << c.file;
            EXPECT_EQ(edited.error(), c.message);
        }
    }
}

// Three edits are pending and the middle one belongs to other.txt. For t.txt the second tag turns
// from ENG into SWE and a NOT statement joins the end of my_trigger, which gives two nodes.
TEST_F(BlockCommandsTest, the_preview_shows_the_pending_edits_of_its_file_only) {
    const std::vector<TypedEdit> edits{
        {SetScalar{"common/scripted_triggers/t.txt", {"my_trigger", "OR", "tag#1"}, "SWE", false}},
        {InsertStatement{"common/scripted_triggers/other.txt", {}, "x = 1"}},
        {InsertStatement{"common/scripted_triggers/t.txt", {"my_trigger"}, "NOT = { tag = DAN }"}},
    };
    auto block = in_context(game(), mod(), load_script_block_with_edits, "common/scripted_triggers/t.txt", BlockPath{"my_trigger"}, edits, game_file_writers());
    ASSERT_TRUE(block) << block.error();
    // The size must hold before the nodes are indexed below, hence the assertion.
    ASSERT_EQ(block->nodes.size(), 2u);
    EXPECT_EQ(block->nodes[0].children[1].value->text, "SWE");
    // The key is written NOT in the text, but the group kind is in lower case.
    EXPECT_EQ(block->nodes[1].group_kind, "not");
    // The inserted text had neither a line end nor a tab; the edit puts it on a line of its own at
    // the depth of its sibling OR. The untouched first tag keeps its bytes.
    EXPECT_EQ(block->raw, "{\n\tOR = { tag = FRA tag = SWE }\n\tNOT = { tag = DAN }\n}");

    // Edits of other files leave this one as it is on disk.
    auto untouched = in_context(game(), mod(), load_script_block_with_edits, "common/scripted_triggers/m.txt", BlockPath{}, edits, game_file_writers());
    ASSERT_TRUE(untouched);
    EXPECT_EQ(untouched->raw, "mine = { AND = { a = 1 } }\n");
}

// The created file exists only in the edit list, and the preview must find a block in it as if it
// were on disk.
TEST_F(BlockCommandsTest, a_file_that_only_a_pending_edit_creates) {
    const std::string file = "common/scripted_triggers/new.txt";
    const std::vector<TypedEdit> edits{{CreateFile{file, "fresh = { OR = { a = yes } }\n"}}};
    auto created = in_context(game(), mod(), load_script_block_with_edits, file, BlockPath{"fresh"}, edits, game_file_writers());
    ASSERT_TRUE(created) << created.error();
    EXPECT_EQ(created->nodes.size(), 1u);
    // The offsets count from the start of the file and the end is exclusive. "fresh = " takes
    // bytes 0 to 7, the opening brace is at 8, and the block is 20 bytes long, so it ends at 28,
    // where the line end stands.
    EXPECT_EQ(created->span, (Span{8, 28}));

    // This runs after the preview on purpose: the file is still not found, so the preview has
    // written nothing to disk.
    auto on_disk = in_context(game(), mod(), load_script_block, file, BlockPath{"fresh"});
    ASSERT_FALSE(on_disk);
    EXPECT_EQ(on_disk.error(), "File not found: " + file);

    // Without edits the missing file is the empty text.
    auto empty = in_context(game(), mod(), load_script_block_with_edits, file, BlockPath{}, std::vector<TypedEdit>{}, game_file_writers());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->nodes.empty());
    EXPECT_EQ(empty->span, (Span{0, 0}));
}

}  // namespace
}  // namespace rk::edits
