// The per-file operations, byte for byte: golden cases in files with line
// feeds and with carriage return and line feed, the line ends written, the
// error texts, the encodings, where a dated block goes, the ruler rename, and a
// property check that an operation never touches a byte outside the range
// it changes.
#include <gtest/gtest.h>

#include <random>

#include "edits/src/script_file_ops.hpp"
#include "edits/src/starting_ruler.hpp"

namespace rk::edits {
namespace {

using gamefiles::detect_text_encoding;
using gamefiles::encode_latin1;
using gamefiles::encode_text;
using gamefiles::TextEncoding;

// Expects bare line feeds: a "\r\n" already in the text would come out as "\r\r\n".
std::string crlf(std::string_view lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') out += "\r\n";
        else out.push_back(c);
    }
    return out;
}

// One row is run twice, on the input as it stands and on the input with CRLF line ends. The
// operation is the same in both runs, its own line ends included, so the CRLF run also shows that
// inserted text takes on the file's line ends.
struct Golden {
    const char* name;
    const char* input;
    FileOp op;
    const char* expected;
    // The result for the input with CRLF line ends; nullptr: the expected
    // text with CRLF line ends.
    const char* expected_crlf = nullptr;
};

// The top level of a text, entry by entry.
std::vector<std::pair<Span, bool>> top_level_of(const std::vector<SpanEntry>& entries) {
    // Cut down to pairs of span and kind, which can be compared with ==. Two lists are then equal
    // if the entries have the same places, kinds and order.
    std::vector<std::pair<Span, bool>> out;
    for (const SpanEntry& e : entries) out.emplace_back(e.span, e.is_block);
    return out;
}

// Applies an op with and without a top-level index kept in step: both give
// the same bytes, and the kept index equals one built from the result.
Result<std::string> apply_both_ways(const std::string& input, const FileOp& op) {
    auto plain = apply_file_op(input, op);
    std::string text = input;
    // The index has to be built from the text as it is before the operation, because the call
    // below changes the text and the index together.
    TopLevelIndex index(text);
    // The encoding is taken from the input before the change; the text itself is rewritten by this
    // call.
    auto kept = apply_file_op_in_place(text, op, detect_text_encoding(input), &index);
    EXPECT_EQ(plain.ok(), kept.ok()) << input;
    // On failure the kept text must still be the input, so an operation has to finish its checks
    // before it writes its first byte. The index is compared only after a success.
    if (!plain) {
        EXPECT_EQ(text, input) << "a failed operation changes nothing";
        return plain;
    }
    EXPECT_EQ(text, *plain) << input;
    // An edit shifts the entries behind it: six bytes put in at the front move each later span by
    // six. An offset that was not moved along differs here from the newly built index, even when
    // the text itself came out right.
    EXPECT_EQ(top_level_of(index.entries()), top_level_of(TopLevelIndex(text).entries())) << input << "\n---\n" << text;
    return plain;
}

void run_goldens(const std::vector<Golden>& cases) {
    for (const Golden& c : cases) {
        auto lf = apply_both_ways(c.input, c.op);
        ASSERT_TRUE(lf) << c.name << ": " << lf.error();
        EXPECT_EQ(*lf, c.expected) << c.name << " (LF)";
        // Only the file's text is converted here, not the text inside the operation.
        auto cr = apply_both_ways(crlf(c.input), c.op);
        ASSERT_TRUE(cr) << c.name << " (CRLF): " << cr.error();
        // A row gives its own CRLF result where converting the expected text would be wrong, as
        // for the input "a = 1": it holds no line end to convert, so both runs write plain line
        // feeds.
        EXPECT_EQ(*cr, c.expected_crlf ? std::string(c.expected_crlf) : crlf(c.expected)) << c.name << " (CRLF)";
    }
}

struct Failing {
    const char* input;
    FileOp op;
    const char* error;
};

// Messages are compared whole, since they quote the key or the text that was refused. Going
// through apply_both_ways also checks that the refused operation left the input as it was.
void run_failures(const std::vector<Failing>& cases) {
    for (const Failing& c : cases) {
        auto r = apply_both_ways(c.input, c.op);
        ASSERT_FALSE(r) << c.input;
        EXPECT_EQ(r.error(), c.error) << c.input;
    }
}

namespace op = file_op;
// The base game's start, where the starting ruler reigns.
constexpr gamefiles::GameDate kStart{1444, 11, 11};

// In a path element "key#N" counts from 0, so "flag#1" is the second flag, and without "#N" the
// first is meant. The last element counts scalars only, which is why "modifier" reaches the 5
// behind the block of the same name. The elements before it count blocks: "x#1" is the second
// block x. Spacing and comments around the value stay.
TEST(ScriptFileOps, set_scalar_replaces_the_value_word_only) {
    run_goldens({
        {"quoted new value", "name = \"Old One\" # keep\n", op::SetScalar{{"name"}, "New", true}, "name = \"New\" # keep\n"},
        {"unquoted new value", "name = \"Old One\"\n", op::SetScalar{{"name"}, "New", false}, "name = New\n"},
        {"nested, spacing kept", "a = {\n\tb  =   1 # c\n}\n", op::SetScalar{{"a", "b"}, "22", false},
         "a = {\n\tb  =   22 # c\n}\n"},
        {"keys fold A-Z", "A = { OWNER = SWE }\n", op::SetScalar{{"a", "owner"}, "FRA", false}, "A = { OWNER = FRA }\n"},
        {"second of two flags", "flag = x\nflag = y\nflag = z\n", op::SetScalar{{"flag#1"}, "w", false},
         "flag = x\nflag = w\nflag = z\n"},
        {"blocks of the key are passed over", "modifier = { }\nmodifier = 5\n", op::SetScalar{{"modifier"}, "6", false},
         "modifier = { }\nmodifier = 6\n"},
        {"second parent block", "x = { a = 1 }\nx = { a = 2 }\n", op::SetScalar{{"x#1", "a"}, "3", false},
         "x = { a = 1 }\nx = { a = 3 }\n"},
    });
    // An unquoted value has to read back as one word: a blank would split it, and the brace in
    // "x}" would close a block. A quoted value may hold blanks but no double quote, which would
    // end it early. A missing parent block and a missing key give different messages.
    run_failures({
        {"a = 1", op::SetScalar{{}, "2", false}, "set_scalar requires a non-empty path"},
        {"a = 1", op::SetScalar{{"x", "a"}, "2", false}, "target block not found"},
        {"name = { }", op::SetScalar{{"name"}, "2", false}, "scalar key not found: name"},
        {"key = 1", op::SetScalar{{"key#1"}, "2", false}, "scalar key not found: key#1"},
        {"a = 1", op::SetScalar{{"a"}, "two words", false}, "value `two words` is not a single word: it must be written quoted"},
        {"a = 1", op::SetScalar{{"a"}, "", false}, "value `` is not a single word: it must be written quoted"},
        {"a = 1", op::SetScalar{{"a"}, "x}", false}, "value `x}` is not a single word: it must be written quoted"},
        {"a = 1", op::SetScalar{{"a"}, "say \"hi\"", true}, "quoted value `say \"hi\"` holds a double quote"},
    });
}

// A statement goes on the block's own line if the block is one line, otherwise on a new line
// before the closing brace. Its indentation is that of the block's first indented entry, or one
// tab more than the closing line if there is none. Blank lines inside the statement get no
// indentation.
TEST(ScriptFileOps, insert_statement_follows_the_block_layout) {
    // The two rows with text before the closing brace differ in what that line belongs to. In "c =
    // 2 }" the line is the block's own, so the statement goes in above it. In "c = 1 } }" the line
    // begins inside the nested block b, where a line put above would land in b, so the statement
    // goes between the two braces and the outer one moves to a new line.
    run_goldens({
        {"one-line block", "a = { }", op::InsertStatement{{"a"}, "x = 1"}, "a = { x = 1 }"},
        {"empty braces", "a = {}", op::InsertStatement{{"a"}, "x = 1"}, "a = { x = 1 }"},
        {"word before the brace", "a = {b}", op::InsertStatement{{"a"}, "x = 1"}, "a = {b x = 1 }"},
        {"indent of the first indented entry", "a = {\n\t\tb = 1\n}\n", op::InsertStatement{{"a"}, "x = {\n  y = 1\n\n}"},
         "a = {\n\t\tb = 1\n\t\tx = {\n\t\t  y = 1\n\n\t\t}\n}\n"},
        {"statement's CRLF becomes the block's", "a = {\n\tb = 1\n}\n", op::InsertStatement{{"a"}, "x = {\r\ny = 1\r\n}"},
         "a = {\n\tb = 1\n\tx = {\n\ty = 1\n\t}\n}\n"},
        {"empty block over two lines", "a = {\n}\n", op::InsertStatement{{"a"}, "x = 1"}, "a = {\n\tx = 1\n}\n"},
        {"one tab more than the closing line", "a = {\n\tb = {\n\t}\n}\n", op::InsertStatement{{"a", "b"}, "x = 1"},
         "a = {\n\tb = {\n\t\tx = 1\n\t}\n}\n"},
        {"entries after text only", "a = { b = 1\n  c = 2 }\n", op::InsertStatement{{"a"}, "x = 1"},
         "a = { b = 1\n  x = 1\n  c = 2 }\n"},
        {"closing line shared with a nested block", "a = {\n\tb = {\n\t\tc = 1 } }\n", op::InsertStatement{{"a"}, "x = 1"},
         "a = {\n\tb = {\n\t\tc = 1 } \n\tx = 1\n}\n"},
        {"top level appends with a line feed", "a = 1", op::InsertStatement{{}, "b = 2"}, "a = 1\nb = 2\n",
         "a = 1\nb = 2\n"},
        {"top level after a final line end", "a = 1\n", op::InsertStatement{{}, "b = 2"}, "a = 1\nb = 2\n"},
    });
    // A statement must be complete by itself: braces paired, quotes closed. A comment at its end
    // is refused here because the block is one line, and the closing brace after it would become
    // part of the comment.
    run_failures({
        {"a = { }", op::InsertStatement{{"b"}, "x = 1"}, "target block not found"},
        {"a = { }", op::InsertStatement{{"a"}, "x = {"}, "statement `x = {` would break the file's structure: a \"{\" is never closed"},
        {"a = { }", op::InsertStatement{{"a"}, "x = 1 }"},
         "statement `x = 1 }` would break the file's structure: a \"}\" closes a block it did not open"},
        {"a = { }", op::InsertStatement{{"a"}, "x = 1 # note"},
         "statement `x = 1 # note` would break the file's structure: it ends in a comment, which would hide the text after it"},
        {"a = { }", op::InsertStatement{{"a"}, "x = \"open"},
         "statement `x = \"open` would break the file's structure: it leaves a double quote open"},
    });
    // On a line of its own a trailing comment is harmless.
    auto commented = apply_file_op("a = {\n}\n", op::InsertStatement{{"a"}, "x = 1 # note"});
    ASSERT_TRUE(commented) << commented.error();
    EXPECT_EQ(*commented, "a = {\n\tx = 1 # note\n}\n");
}

// The new block goes before the first top-level block with a later date, not after the last
// earlier one, so "owner = SWE" stays ahead of a 1400 block. If no date is later, the text is
// appended. Dates compare by their numbers, without a check that the month exists: 1444.12.1 goes
// before 1444.13.1.
TEST(ScriptFileOps, insert_dated_block_goes_before_the_first_later_date) {
    const char* history = "owner = SWE\n1444.11.11 = {\n\ta = 1\n}\n1450.1.1 = {\n\tb = 2\n}\n";
    run_goldens({

        {"earliest goes first", history, op::InsertDatedBlock{"1400.1.1", "1400.1.1 = { c = 3 }"},
         "owner = SWE\n1400.1.1 = { c = 3 }\n1444.11.11 = {\n\ta = 1\n}\n1450.1.1 = {\n\tb = 2\n}\n"},
        {"latest is appended", history, op::InsertDatedBlock{"1500.1.1", "1500.1.1 = {\n\tc = 3\n}"},
         "owner = SWE\n1444.11.11 = {\n\ta = 1\n}\n1450.1.1 = {\n\tb = 2\n}\n1500.1.1 = {\n\tc = 3\n}\n"},
        {"quoted keys are no dates", "\"1450.1.1\" = { }\n", op::InsertDatedBlock{"1444.1.1", "1444.1.1 = { }"},
         "\"1450.1.1\" = { }\n1444.1.1 = { }\n"},
        {"month 13 still compares", "1444.13.1 = { }\n", op::InsertDatedBlock{"1444.12.1", "1444.12.1 = { }"},
         "1444.12.1 = { }\n1444.13.1 = { }\n"},
        // Dates are read as the history readers read them: trimmed of white
        // space, so a key ending in a no-break space is still a date.
        {"a key with a trailing no-break space is a date", "1450.1.1\xC2\xA0= { }\n",
         op::InsertDatedBlock{"1444.1.1", "1444.1.1 = { }"}, "1444.1.1 = { }\n1450.1.1\xC2\xA0= { }\n"},
        {"the given date is trimmed", history, op::InsertDatedBlock{" 1500.1.1 ", "1500.1.1 = { }"},
         "owner = SWE\n1444.11.11 = {\n\ta = 1\n}\n1450.1.1 = {\n\tb = 2\n}\n1500.1.1 = { }\n"},
        {"leading zeros compare as numbers", "1444.02.01 = { }\n", op::InsertDatedBlock{"1444.10.1", "1444.10.1 = { }"},
         "1444.02.01 = { }\n1444.10.1 = { }\n"},
    });
    // A date needs all three of its parts, so "1444.11" is refused even though the file holds
    // dates of that year.
    run_failures({
        {history, op::InsertDatedBlock{"1444.11", "1444.11 = { }"}, "Invalid date for dated block: 1444.11"},
        {history, op::InsertDatedBlock{"1492.10", "1492.10 = { }"}, "Invalid date for dated block: 1492.10"},
        {history, op::InsertDatedBlock{"1500.1.1", "1500.1.1 = {"},
         "dated block `1500.1.1 = {` would break the file's structure: a \"{\" is never closed"},
    });
}

// An entry alone on its line takes the whole line with it, line end included. If something else
// shares the line, only the entry and the blanks beside it go, so a comment behind it stays: "a =
// 1 # why" becomes "# why".
TEST(ScriptFileOps, remove_statement_takes_the_line_or_the_entry) {
    // How an entry is chosen depends on what is given. A key alone takes the first block of that
    // name before a scalar. A key with a value takes the first scalar that holds the value. With
    // "#N" the count runs over the key's scalars whatever they hold, and the value must then
    // match: "add_core#2" with FRA, in a file with SWE, FRA, FRA, takes the third line.
    run_goldens({
        {"alone on its line", "a = 1\nb = 2\n", op::RemoveStatement{{}, "a", std::nullopt}, "b = 2\n"},
        {"inside a one-line block", "x = { a = 1 }\n", op::RemoveStatement{{"x"}, "a", std::nullopt}, "x = { }\n"},
        {"first of a line", "a = 1 b = 2\n", op::RemoveStatement{{}, "a", std::nullopt}, "b = 2\n"},
        {"comment stays", "a = 1 # why\n", op::RemoveStatement{{}, "a", std::nullopt}, "# why\n"},
        {"last line without an end", "a = 1\nb = 2", op::RemoveStatement{{}, "b", std::nullopt}, "a = 1\n"},
        {"the first whatever its value", "add_core = FRA\nadd_core = SWE\n", op::RemoveStatement{{}, "add_core", std::nullopt},
         "add_core = SWE\n"},
        {"the first with that value", "add_core = SWE\nadd_core = FRA\n", op::RemoveStatement{{}, "add_core", "FRA"},
         "add_core = SWE\n"},
        {"the second scalar of the key", "add_core = FRA\nadd_core = FRA\n", op::RemoveStatement{{}, "add_core#1", "FRA"},
         "add_core = FRA\n"},
        {"#N counts every scalar of the key", "add_core = SWE\nadd_core = FRA\nadd_core = FRA\n",
         op::RemoveStatement{{}, "add_core#2", "FRA"}, "add_core = SWE\nadd_core = FRA\n"},
        {"second flag without a value", "has_country_flag = a\nhas_country_flag = b\n",
         op::RemoveStatement{{}, "has_country_flag#1", std::nullopt}, "has_country_flag = a\n"},
        {"a block is taken before a scalar", "modifier = 5\nmodifier = {\n\tf = 1\n}\nx = 1\n",
         op::RemoveStatement{{}, "modifier", std::nullopt}, "modifier = 5\nx = 1\n"},
        {"a value names the scalar", "modifier = 5\nmodifier = { f = 1 }\n", op::RemoveStatement{{}, "modifier", "5"},
         "modifier = { f = 1 }\n"},
        {"quoted value matches unquoted", "x = { name = \"A B\" }\n", op::RemoveStatement{{"x"}, "name", "A B"}, "x = { }\n"},
    });
    // "add_core#0" is not the same as "add_core". It means exactly the first scalar, which holds
    // SWE here, so asking for FRA fails, while the key without "#0" would find FRA in the second
    // line. A value does not match a block either, so "a = { }" is not found by the value x.
    run_failures({
        {"a = 1", op::RemoveStatement{{"x"}, "a", std::nullopt}, "target block not found"},
        {"a = 1", op::RemoveStatement{{}, "a#1", std::nullopt}, "statement not found: a#1"},
        {"add_core = SWE\nadd_core = FRA\n", op::RemoveStatement{{}, "add_core#0", "FRA"}, "statement not found: add_core#0"},
        {"a = { }", op::RemoveStatement{{}, "a", "x"}, "statement not found: a"},
    });
}

// A file holds one block per date: what a new block of a date the file has
// says goes into the last block of that date, however its date is written.
TEST(ScriptFileOps, insert_dated_block_writes_into_the_block_of_its_date) {
    // The block of 57.1.1 has both a plain setting and an add_core line with a comment, so the
    // rows can tell a value replaced in place from a line added. The 60.1.1 block behind it shows
    // that nothing spills over into the next date.
    const char* history = "owner = SWE\n57.1.1 = {\n\towner = OLD\n\tadd_core = OLD # kept\n}\n60.1.1 = {\n\tb = 2\n}\n";
    // The new block is taken apart and its statements are merged one by one. In the second row
    // owner gets its new value where it stood, and controller, which the block lacks, goes to the
    // end. add_core also occurs once in the old block, yet the new one is added beside it and the
    // old line stays. A statement the block already holds, key and value alike, is left out, so
    // the history comes back unchanged.
    run_goldens({
        {"a new statement goes last", history, op::InsertDatedBlock{"57.1.1", "57.1.1 = { religion = x }"},
         "owner = SWE\n57.1.1 = {\n\towner = OLD\n\tadd_core = OLD # kept\n\treligion = x\n}\n60.1.1 = {\n\tb = 2\n}\n"},
        {"a key set once takes the new value in place", history,
         op::InsertDatedBlock{"57.1.1", "57.1.1 = { owner = NEW controller = NEW add_core = NEW }"},
         "owner = SWE\n57.1.1 = {\n\towner = NEW\n\tadd_core = OLD # kept\n\tcontroller = NEW\n\tadd_core = NEW\n}\n"
         "60.1.1 = {\n\tb = 2\n}\n"},
        {"the date written with leading zeros", history, op::InsertDatedBlock{"57.01.01", "57.01.01 = { c = 3 }"},
         "owner = SWE\n57.1.1 = {\n\towner = OLD\n\tadd_core = OLD # kept\n\tc = 3\n}\n60.1.1 = {\n\tb = 2\n}\n"},
        {"what the block says already is not written again", history,
         op::InsertDatedBlock{"57.1.1", "57.1.1 = { add_core = OLD }"}, history},
        {"the last of two blocks of the date", "1.1.1 = { a = 1 }\n1.1.1 = { b = 1 }\n",
         op::InsertDatedBlock{"1.1.1", "1.1.1 = { a = 2 }"}, "1.1.1 = { a = 1 }\n1.1.1 = { b = 1 a = 2 }\n"},
        {"a one-line block", "1.1.1 = { a = 1 }\n", op::InsertDatedBlock{"1.1.1", "1.1.1 = {\n\tb = {\n\t\tc = 1\n\t}\n}"},
         "1.1.1 = { a = 1 b = {\n\t\tc = 1\n\t} }\n"},
        {"an empty block", "1.1.1 = { }\n", op::InsertDatedBlock{"1.1.1", "1.1.1 = { a = 1 }"}, "1.1.1 = { a = 1 }\n"},
    });
}

// Taking out a statement between two blank lines would leave both side by side, so one goes too.
// The row with blanks on its blank lines shows which: the one before, holding two spaces, stays
// and the one after, holding a tab, goes. At the start or end of the file the blank line next to
// the statement goes. With a blank line on one side only and statements on both, it stays.
TEST(ScriptFileOps, removed_lines_leave_no_doubled_blank_lines) {
    run_goldens({
        {"between two blank lines", "a = { }\n\nb = { }\n\nc = { }\n", op::RemoveStatement{{}, "b", std::nullopt},
         "a = { }\n\nc = { }\n"},
        {"the first, before a blank line", "a = {\n\tx = 1\n}\n\nb = { }\n", op::RemoveStatement{{}, "a", std::nullopt},
         "b = { }\n"},
        {"the last, after a blank line", "a = { }\n\nb = { }\n", op::RemoveStatement{{}, "b", std::nullopt}, "a = { }\n"},
        {"without blank lines around", "a = { }\nb = { }\nc = { }\n", op::RemoveStatement{{}, "b", std::nullopt},
         "a = { }\nc = { }\n"},
        {"one blank line stays between the others", "a = { }\n\nb = { }\nc = { }\n",
         op::RemoveStatement{{}, "b", std::nullopt}, "a = { }\n\nc = { }\n"},
        {"blanks on the blank lines", "a = 1\n  \nb = 2\n\t\nc = 3\n", op::RemoveStatement{{}, "b", std::nullopt},
         "a = 1\n  \nc = 3\n"},
        {"the only statement", "a = { }\n", op::RemoveStatement{{}, "a", std::nullopt}, ""},
    });
}

// A body written whole is laid out as the block's entries were: one line
// when it is one and the block was, else a line per line at the entries' indentation (one
// step below the key's when the block had none) and the "}" under its key;
// the body's own blank lines around it and shared indentation are not
// written twice.
TEST(ScriptFileOps, set_block_lays_the_body_out_as_the_blocks_entries) {
    // Two blocks of the same form, so that the rows can write the body of one into the other and
    // check that the neighbour is untouched.
    const char* schemes = "gn_0 = {\n\trank = { 1 = A }\n\ttrigger = { tag = X }\n}\ngn_1 = {\n\trank = { 1 = B }\n}\n";
    // Traced for the row indented with spaces: the body's lines share two spaces, which are taken
    // off, leaving "c = {", "  d = 1" and "}". Each then gets the eight spaces of the old entry b,
    // so d lands at ten. A block that was one line has no entry line to copy, so its new lines go
    // one step deeper than the line its key is on, and the closing brace goes under that line's
    // start.
    run_goldens({
        {"a swapped body, tabs", schemes, op::SetBlock{{"gn_0"}, "\n\trank = { 1 = B }\n"},
         "gn_0 = {\n\trank = { 1 = B }\n}\ngn_1 = {\n\trank = { 1 = B }\n}\n"},
        {"a swapped body of two lines", schemes, op::SetBlock{{"gn_1"}, "\n\trank = { 1 = A }\n\ttrigger = { tag = X }\n"},
         "gn_0 = {\n\trank = { 1 = A }\n\ttrigger = { tag = X }\n}\ngn_1 = {\n\trank = { 1 = A }\n\ttrigger = { tag = X }\n}\n"},
        {"nested lines keep their depth", "a = {\n\tb = 1\n}\n", op::SetBlock{{"a"}, "\n\tc = {\n\t\td = 1\n\t}\n"},
         "a = {\n\tc = {\n\t\td = 1\n\t}\n}\n"},
        {"spaces as the file indents", "p = {\n    a = {\n        b = 1\n    }\n}\n",
         op::SetBlock{{"p", "a"}, "  c = {\n    d = 1\n  }  "}, "p = {\n    a = {\n        c = {\n          d = 1\n        }\n    }\n}\n"},
        {"a one-line block gets a step under its key", "x = 1\n\ty = 2\np = { a = { b } }\n",
         op::SetBlock{{"p"}, "c = {\n\td\n}"}, "x = 1\n\ty = 2\np = {\n\tc = {\n\t\td\n\t}\n}\n"},
        {"one line with blanks around", "x = { a }\n", op::SetBlock{{"x"}, "  \t b c \t "}, "x = { b c }\n"},
        {"an empty body", "x = { a }\n", op::SetBlock{{"x"}, " \n "}, "x = { }\n"},
        {"a key not at its line's start", "p = { x = { a } }\n", op::SetBlock{{"p", "x"}, "b = {\n\tc\n}"},
         "p = { x = {\n\tb = {\n\t\tc\n\t}\n} }\n"},
    });
}

// Rows written back into a flat block that lies over several lines change
// only the rows that changed: comments, order and layout of the rest stay.
TEST(ScriptFileOps, set_block_of_rows_keeps_the_comments_of_the_block) {
    // One comment has a line of its own and one shares a line with a row, since the two fare
    // differently when rows change or go.
    const char* modifier = "m = {\n\t# the user's note\n\ttax = 0.1 # why\n\ttrade = 0.2\n}\n";
    // The new body is compared with the old rows. Changing tax to 0.5 replaces only the 0.1, so "#
    // why" stays behind it. A removed row leaves its comment on the line where it was. This needs
    // rows of key and value, in the same order, in a block over several lines. Rows in another
    // order, a one-line block or a list of bare words are written whole, and in the first of these
    // cases the comments are lost with the old body.
    run_goldens({
        {"one value changed", modifier, op::SetBlock{{"m"}, "tax = 0.5 trade = 0.2"},
         "m = {\n\t# the user's note\n\ttax = 0.5 # why\n\ttrade = 0.2\n}\n"},
        {"a row added", modifier, op::SetBlock{{"m"}, "tax = 0.1 trade = 0.2 manpower = 1"},
         "m = {\n\t# the user's note\n\ttax = 0.1 # why\n\ttrade = 0.2\n\tmanpower = 1\n}\n"},
        {"a row removed", modifier, op::SetBlock{{"m"}, "tax = 0.1"}, "m = {\n\t# the user's note\n\ttax = 0.1 # why\n}\n"},
        {"the row with a comment removed", modifier, op::SetBlock{{"m"}, "trade = 0.2"},
         "m = {\n\t# the user's note\n\t# why\n\ttrade = 0.2\n}\n"},
        {"rows in another order are written whole", modifier, op::SetBlock{{"m"}, "trade = 0.2 tax = 0.1"},
         "m = {\n\ttrade = 0.2 tax = 0.1\n}\n"},
        {"a one-line block is written whole", "m = { tax = 0.1 trade = 0.2 }\n", op::SetBlock{{"m"}, "tax = 0.5 trade = 0.2"},
         "m = { tax = 0.5 trade = 0.2 }\n"},
        {"a list of words is written whole", "c = {\n\t1\n\t2\n}\n", op::SetBlock{{"c"}, "3 2"}, "c = {\n\t3 2\n}\n"},
    });
}

// The last path element counts blocks, the opposite of set_scalar: "x#1" is the second block x,
// and "x = 1" does not satisfy "x". Whether the result is one line or several follows the old
// block when the new body is a single line.
TEST(ScriptFileOps, set_block_replaces_braces_and_body) {
    run_goldens({
        {"a one-line block stays one line", "x = { a = 1 }\n", op::SetBlock{{"x"}, "b = 2"}, "x = { b = 2 }\n"},
        {"a block over lines stays over lines", "c = {\n\t1 2 3\n}\n", op::SetBlock{{"c"}, "4 5 6"}, "c = {\n\t4 5 6\n}\n"},
        {"second block of the key", "x = { a }\nx = { b }\n", op::SetBlock{{"x#1"}, "c"}, "x = { a }\nx = { c }\n"},
        {"nested path", "p = {\n\tcolor = { 1 2 3 }\n}\n", op::SetBlock{{"p", "color"}, "4 5 6"},
         "p = {\n\tcolor = { 4 5 6 }\n}\n"},
    });
    // A missing block on the way and a missing last key give different messages, so "y" then "x"
    // reports the target block while "y" alone reports the key. A block that is never closed has
    // no end to replace up to and is refused.
    run_failures({
        {"x = { }", op::SetBlock{{}, "a"}, "set_block_value requires a non-empty path"},
        {"x = { }", op::SetBlock{{"y", "x"}, "a"}, "target block not found"},
        {"x = { }", op::SetBlock{{"y"}, "a"}, "block key not found: y"},
        {"x = 1", op::SetBlock{{"x"}, "a"}, "block key not found: x"},
        {"x = { a", op::SetBlock{{"x"}, "b"}, "expected close brace"},
        {"x = { }", op::SetBlock{{"x"}, "a = {"}, "block value `a = {` would break the file's structure: a \"{\" is never closed"},
        {"x = { }", op::SetBlock{{"x"}, "a # c"},
         "block value `a # c` would break the file's structure: it ends in a comment, which would hide the text after it"},
    });
}

// Ids are the bare words of a list. In "l = { A = B B }" the first B is the value of A, so the
// second is removed. A word is compared as written, quotes included, and only if that finds
// nothing as a number, so 3 matches "+3" but takes a plain 3 first when both are there.
TEST(ScriptFileOps, ids_join_and_leave_lists) {
    run_goldens({
        {"add to a one-line list", "l = { A B }\n", op::AddId{{"l"}, "C"}, "l = { A B C }\n"},
        {"add to a list over lines", "l = {\n\tA\n\tB\n}\n", op::AddId{{"l"}, "C"}, "l = {\n\tA\n\tB\n\tC\n}\n"},
        {"remove from the middle", "l = { A B C }\n", op::RemoveId{{"l"}, "B"}, "l = { A C }\n"},
        {"remove the last", "l = { A B C }\n", op::RemoveId{{"l"}, "C"}, "l = { A B }\n"},
        {"remove the first", "l = { A B C }\n", op::RemoveId{{"l"}, "A"}, "l = { B C }\n"},
        {"remove a line of its own", "l = {\n\tA\n\tB\n}\n", op::RemoveId{{"l"}, "B"}, "l = {\n\tA\n}\n"},
        {"remove before a line end", "l = {\n\tA B\n}\n", op::RemoveId{{"l"}, "B"}, "l = {\n\tA\n}\n"},
        {"remove at the text end", "A B", op::RemoveId{{}, "B"}, "A"},
        {"remove the only word of the text", "  A", op::RemoveId{{}, "A"}, ""},
        {"keyed entries are not ids", "l = { A = B B }\n", op::RemoveId{{"l"}, "B"}, "l = { A = B }\n"},
        {"quotes count", "l = { \"A\" A }\n", op::RemoveId{{"l"}, "\"A\""}, "l = { A }\n"},
        {"a number written with a plus sign", "l = { 2 +3 4 }\n", op::RemoveId{{"l"}, "3"}, "l = { 2 4 }\n"},
        {"the number as written goes first", "l = { +3 3 }\n", op::RemoveId{{"l"}, "3"}, "l = { +3 }\n"},
    });
    // Ids keep their case: "a" does not find "A", although the keys in a path are compared without
    // regard to it. An id to add has to be a single word, or the list would gain two entries.
    run_failures({
        {"l = { A }", op::AddId{{"m"}, "C"}, "target block not found"},
        {"l = { A }", op::AddId{{"l"}, "C D"}, "id `C D` is not a single word"},
        {"l = { A }", op::RemoveId{{"m"}, "A"}, "target list not found"},
        {"l = { A }", op::RemoveId{{"l"}, "a"}, "id not found in list: a"},
    });
}

// Appended text gets a line end before it only if the file has content that lacks one, and one
// after it only if it does not bring its own. Empty text adds nothing. Creating a file writes the
// text as it is, without a final line end, which is why "new = 2" is expected in both runs.
TEST(ScriptFileOps, append_and_create_write_the_text_as_given) {
    run_goldens({
        {"append to empty adds no leading line feed", "", op::AppendText{"x = 1"}, "x = 1\n", "x = 1\n"},
        {"append after a missing line end", "a = 1", op::AppendText{"x = 1"}, "a = 1\nx = 1\n", "a = 1\nx = 1\n"},
        {"append keeps the statement's own end", "a = 1\n", op::AppendText{"x = {\n}\n"}, "a = 1\nx = {\n}\n"},
        {"append nothing", "a = 1\n", op::AppendText{""}, "a = 1\n"},
        {"create replaces everything", "old = 1\n", op::CreateFile{"new = 2"}, "new = 2", "new = 2"},
    });
}

// Byte-exact results where the file's first line end (CRLF or LF) decides
// every line end an operation writes, the inserted text's own included.
TEST(ScriptFileOps, line_ends_put_into_a_file_are_the_files_own) {
    // These rows spell out their inputs byte for byte instead of passing through crlf(), because
    // several mix the two line ends in one file.
    struct Case {
        const char* name;
        const char* input;
        FileOp op;
        const char* expected;
    };
    // The file's first line end decides, not those of the block being changed. In the "crlf first"
    // row the block x has bare line feeds, yet the new line "c = 2" ends in CRLF because "a = 1"
    // does, and the lines already there keep theirs. A file without a line end gets line feeds.
    // CreateFile is the exception and keeps mixed line ends as given.
    const Case cases[] = {
        {"crlf: top-level statement after a final line end", "a = 1\r\n", op::InsertStatement{{}, "b = 2"},
         "a = 1\r\nb = 2\r\n"},
        {"crlf: top-level statement after a missing final end", "a = 1\r\nc = 3", op::InsertStatement{{}, "b = 2"},
         "a = 1\r\nc = 3\r\nb = 2\r\n"},
        {"crlf: top-level statement of several lines", "a = 1\r\n", op::InsertStatement{{}, "b = {\n\tc = 1\n}"},
         "a = 1\r\nb = {\r\n\tc = 1\r\n}\r\n"},
        {"crlf: statement already in crlf", "a = 1\r\n", op::InsertStatement{{}, "b = {\r\n\tc = 1\r\n}\r\n"},
         "a = 1\r\nb = {\r\n\tc = 1\r\n}\r\n"},
        {"crlf: statement of several lines into a one-line block", "x = { a = 1 }\r\n",
         op::InsertStatement{{"x"}, "b = {\n\tc = 1\n}"}, "x = { a = 1 b = {\r\n\tc = 1\r\n} }\r\n"},
        {"crlf first: a block over lf lines gets crlf", "a = 1\r\nx = {\n\tb = 1\n}\n", op::InsertStatement{{"x"}, "c = 2"},
         "a = 1\r\nx = {\n\tb = 1\n\tc = 2\r\n}\n"},
        {"lf first: a block over crlf lines gets lf", "a = 1\nx = {\r\n\tb = 1\r\n}\r\n", op::InsertStatement{{"x"}, "c = 2"},
         "a = 1\nx = {\r\n\tb = 1\r\n\tc = 2\n}\r\n"},
        {"crlf: appended text", "a = 1\r\n", op::AppendText{"x = 1"}, "a = 1\r\nx = 1\r\n"},
        {"crlf: appended text after a missing final end", "a = 1\r\nb = 2", op::AppendText{"x = 1"},
         "a = 1\r\nb = 2\r\nx = 1\r\n"},
        {"crlf: appended text of several lines", "a = 1\r\n", op::AppendText{"x = {\n}\n"}, "a = 1\r\nx = {\r\n}\r\n"},
        {"crlf: appended text already in crlf", "a = 1\r\n", op::AppendText{"x = {\r\n}\r\n"},
         "a = 1\r\nx = {\r\n}\r\n"},
        {"crlf: block value of several lines", "x = {\r\n\ta = 1\r\n}\r\n", op::SetBlock{{"x"}, "b = {\n\tc = 1\n}"},
         "x = {\r\n\tb = {\r\n\t\tc = 1\r\n\t}\r\n}\r\n"},
        {"crlf: block value already in crlf", "x = {\r\n\ta = 1\r\n}\r\n", op::SetBlock{{"x"}, "b = {\r\n\tc = 1\r\n}"},
         "x = {\r\n\tb = {\r\n\t\tc = 1\r\n\t}\r\n}\r\n"},
        {"crlf: quoted scalar of two lines", "name = x\r\n", op::SetScalar{{"name"}, "one\ntwo", true},
         "name = \"one\r\ntwo\"\r\n"},
        {"crlf: dated block appended", "1444.1.1 = { }\r\n", op::InsertDatedBlock{"1500.1.1", "1500.1.1 = {\n\ta = 1\n}"},
         "1444.1.1 = { }\r\n1500.1.1 = {\r\n\ta = 1\r\n}\r\n"},
        {"crlf: dated block before a later one", "1500.1.1 = { }\r\n",
         op::InsertDatedBlock{"1444.1.1", "1444.1.1 = {\r\n\ta = 1\r\n}"},
         "1444.1.1 = {\r\n\ta = 1\r\n}\r\n1500.1.1 = { }\r\n"},
        {"crlf: id added at the top level", "A\r\n", op::AddId{{}, "B"}, "A\r\nB\r\n"},
        {"crlf: ruler name of two lines", "1444.1.1 = { monarch = { name = X } }\r\n", op::RenameRuler{"A\nB", kStart},
         "1444.1.1 = { monarch = { name = \"A\r\nB\" } }\r\n"},
        {"crlf: a new file keeps its text as given", "old = 1\r\n", op::CreateFile{"a = 1\nb = 2\r\n"},
         "a = 1\nb = 2\r\n"},
        {"lf: top-level statement", "a = 1\n", op::InsertStatement{{}, "b = {\r\n\tc = 1\r\n}"},
         "a = 1\nb = {\n\tc = 1\n}\n"},
        {"lf: appended text", "a = 1\n", op::AppendText{"x = {\r\n}\r\n"}, "a = 1\nx = {\n}\n"},
        {"lf: block value", "x = {\n\ta = 1\n}\n", op::SetBlock{{"x"}, "b = {\r\n\tc = 1\r\n}"},
         "x = {\n\tb = {\n\t\tc = 1\n\t}\n}\n"},
        {"no line end yet: lf", "a = 1", op::AppendText{"x = {\r\n}"}, "a = 1\nx = {\n}\n"},
        {"empty file: lf", "", op::InsertStatement{{}, "x = {\r\n}"}, "x = {\n}\n"},
    };
    for (const Case& c : cases) {
        auto r = apply_both_ways(c.input, c.op);
        ASSERT_TRUE(r) << c.name << ": " << r.error();
        EXPECT_EQ(*r, c.expected) << c.name;
    }
}

TEST(ScriptFileOps, text_is_written_in_the_files_encoding) {
    // Nothing but an empty text gives Latin1 in these checks. Plain ASCII counts as Windows1252,
    // although its bytes would be valid UTF-8 as well, so UTF-8 needs either a byte-order mark or
    // a valid multi-byte character.
    EXPECT_EQ(detect_text_encoding(""), TextEncoding::Latin1);
    EXPECT_EQ(detect_text_encoding("a = 1\n"), TextEncoding::Windows1252);
    EXPECT_EQ(detect_text_encoding("name = \"\xE9\"\n"), TextEncoding::Windows1252);
    EXPECT_EQ(detect_text_encoding("name = \"\xC3\xA9\"\n"), TextEncoding::Utf8);
    // The literal is split because "a" is a hex digit: written in one piece, it would be read as
    // part of the \xBF escape.
    EXPECT_EQ(detect_text_encoding("\xEF\xBB\xBF" "a = 1\n"), TextEncoding::Utf8);

    // The rows for U+0080 and U+20AC tell the two single-byte encodings apart. Latin1 writes
    // U+0080 as byte 80 and refuses the euro sign. Windows1252 writes the euro sign as byte 80 and
    // so has to refuse U+0080. Byte 81 has no character of its own there, so U+0081 passes through
    // as 81.
    struct Case {
        const char* text;
        TextEncoding encoding;
        const char* bytes;  // nullptr: fails with `error`
        const char* error;
    } cases[] = {
        {"\xC3\xA9", TextEncoding::Latin1, "\xE9", nullptr},
        {"\xE2\x82\xAC", TextEncoding::Latin1, nullptr, "Character \xE2\x82\xAC (U+20AC) is not encodable as Windows-1252/Latin-1"},
        {"\xC2\x80", TextEncoding::Latin1, "\x80", nullptr},
        {"\xE2\x82\xAC", TextEncoding::Windows1252, "\x80", nullptr},
        {"\xC5\x92\xE2\x84\xA2", TextEncoding::Windows1252, "\x8C\x99", nullptr},
        {"\xC2\x81", TextEncoding::Windows1252, "\x81", nullptr},
        {"\xC2\x80", TextEncoding::Windows1252, nullptr, "Character \xC2\x80 (U+0080) is not encodable as Windows-1252/Latin-1"},
        {"\xC4\x80", TextEncoding::Windows1252, nullptr, "Character \xC4\x80 (U+0100) is not encodable as Windows-1252/Latin-1"},
        {"\xF0\x9F\x98\x80", TextEncoding::Windows1252, nullptr, "Character \xF0\x9F\x98\x80 (U+1F600) is not encodable as Windows-1252/Latin-1"},
        {"\xE2\x82\xAC\xC3\xA9", TextEncoding::Utf8, "\xE2\x82\xAC\xC3\xA9", nullptr},
    };
    // A character that cannot be encoded fails the whole call with its code point in the message;
    // nothing is replaced by "?" here, unlike in the ruler rename.
    for (const auto& c : cases) {
        auto r = encode_text(c.text, c.encoding);
        if (c.bytes) {
            ASSERT_TRUE(r) << c.text << ": " << r.error();
            EXPECT_EQ(*r, c.bytes) << c.text;
        } else {
            ASSERT_FALSE(r) << c.text;
            EXPECT_EQ(r.error(), c.error);
        }
    }
    auto latin = encode_latin1("\xC3\xA9");
    ASSERT_TRUE(latin);
    EXPECT_EQ(*latin, "\xE9");

    // Keys and values compared with the file are encoded the same way.
    auto removed = apply_file_op("l = { Bj\xF6rk }\n", op::RemoveId{{"l"}, "Bj\xC3\xB6rk"});
    ASSERT_TRUE(removed) << removed.error();
    // The file holds the letter as the single byte F6 and the id gives it as C3 B6. Compared
    // without encoding, the two would not match.
    EXPECT_EQ(*removed, "l = { }\n");
    auto utf8 = apply_file_op("\xEF\xBB\xBF# c\nname = x\n", op::SetScalar{{"name"}, "\xE2\x82\xAC", true});
    ASSERT_TRUE(utf8) << utf8.error();
    // The byte-order mark makes the file UTF-8, so the euro sign goes in as its three bytes and
    // not as byte 80.
    EXPECT_EQ(*utf8, "\xEF\xBB\xBF# c\nname = \"\xE2\x82\xAC\"\n");
}

TEST(ScriptFileOps, the_starting_ruler_is_renamed) {
    // Two rulers before the start, the later one dated on the start day itself. It is the one
    // renamed, so the limit includes that day, although the error text says "before".
    const std::string two = "1440.1.1 = {\n\tmonarch = {\n\t\tname = \"Old\"\n\t}\n}\n"
                            "1444.11.11 = {\n\tmonarch = {\n\t\tname = Karl\n\t\tadm = 3\n\t}\n}\n";
    // The block with the latest date not after the start is chosen, and only the name in its
    // monarch changes. The new name is written in quotes even though the old one, Karl, had none,
    // which a name of two words needs.
    auto renamed = rename_starting_ruler(two, "Gustav Vasa", kStart, TextEncoding::Windows1252);
    ASSERT_TRUE(renamed) << renamed.error();
    EXPECT_EQ(*renamed, "1440.1.1 = {\n\tmonarch = {\n\t\tname = \"Old\"\n\t}\n}\n"
                        "1444.11.11 = {\n\tmonarch = {\n\t\tname = \"Gustav Vasa\"\n\t\tadm = 3\n\t}\n}\n");

    // Equal dates: the later block wins; the first monarch with a name counts.
    const std::string same = "1400.1.1 = { monarch = { name = A } }\n1400.1.1 = { monarch = { adm = 1 } monarch = { name = B } }\n";
    auto later = rename_starting_ruler(same, "C", kStart, TextEncoding::Windows1252);
    ASSERT_TRUE(later);
    // The last 1400.1.1 block wins the tie. Its first monarch has no name and is passed over, so B
    // is replaced and A in the earlier block stays.
    EXPECT_EQ(*later, "1400.1.1 = { monarch = { name = A } }\n1400.1.1 = { monarch = { adm = 1 } monarch = { name = \"C\" } }\n");

    // Characters the file cannot hold become "?".
    auto lossy = rename_starting_ruler("1444.1.1 = { monarch = { name = X } }", "\xC3\x89rik \xE2\x82\xAC \xC4\x80",
                                       kStart, TextEncoding::Windows1252);
    ASSERT_TRUE(lossy);
    // \xC9 is the accented capital in Windows-1252 and \x80 the euro sign. U+0100 has no byte
    // there and turns into "?" rather than failing the rename.
    EXPECT_EQ(*lossy, "1444.1.1 = { monarch = { name = \"\xC9rik \x80 ?\" } }");

    // One reason per row: the date is a day after the start, the dated block is not at the top
    // level, it holds an heir and no monarch, its key is quoted and so is no date, and the text is
    // empty.
    const char* none[] = {
        "1444.11.12 = { monarch = { name = X } }",
        "x = { 1444.1.1 = { monarch = { name = X } } }",
        "1444.1.1 = { heir = { name = X } }",
        "\"1444.1.1\" = { monarch = { name = X } }",
        "",
    };
    for (const char* text : none) {
        auto r = rename_starting_ruler(text, "Y", kStart, TextEncoding::Windows1252);
        ASSERT_FALSE(r) << text;
        EXPECT_EQ(r.error(), "No starting ruler (monarch before 1444.11.11) found in history file");
    }
    // Another calendar's start: the ruler reigning then, and the message names it.
    const std::string early = "50.1.1 = { monarch = { name = A } }\n1400.1.1 = { monarch = { name = B } }\n";
    // With a start at 57.1.1 the block of 1400 lies in the future, so the ruler of 50.1.1 is the
    // one renamed.
    auto at_57 = rename_starting_ruler(early, "C", gamefiles::GameDate{57, 1, 1}, TextEncoding::Windows1252);
    ASSERT_TRUE(at_57) << at_57.error();
    EXPECT_EQ(*at_57, "50.1.1 = { monarch = { name = \"C\" } }\n1400.1.1 = { monarch = { name = B } }\n");
    // 49.12.31 is a day before the first block, so no ruler reigns yet, and the message shows the
    // start that was passed in.
    auto before_any = rename_starting_ruler(early, "C", gamefiles::GameDate{49, 12, 31}, TextEncoding::Windows1252);
    ASSERT_FALSE(before_any);
    EXPECT_EQ(before_any.error(), "No starting ruler (monarch before 49.12.31) found in history file");
    // A double quote would end the quoted name early, so it is refused instead of being replaced
    // like a character that has no byte.
    auto quote = rename_starting_ruler("1444.1.1 = { monarch = { name = X } }", "a\"b", kStart, TextEncoding::Windows1252);
    ASSERT_FALSE(quote);
    EXPECT_EQ(quote.error(), "ruler name `a\"b` holds a double quote");
}

// The search starts at the block's opening brace and follows the keys without regard to case. The
// name inside x is not under monarch, and the first monarch has no name, so the search goes on to
// MONARCH and finds Name there. The span takes in the quotes, which a replacement therefore has to
// bring itself.
TEST(ScriptFileOps, scalar_span_by_key_path) {
    const std::string text = "d = { x = { name = no } monarch = { adm = 1 } MONARCH = { Name = \"Y\" } }";
    auto span = find_scalar_span(text, text.find('{'), {"monarch", "name"});
    ASSERT_TRUE(span);
    EXPECT_EQ(span_text(text, *span), "\"Y\"");
    EXPECT_FALSE(find_scalar_span(text, text.find('{'), {"heir", "name"}));
}

// Random script files: nested blocks on one or several lines, closing braces
// sharing lines, comments and quoted texts holding braces, lists, bytes of
// Windows-1252 and UTF-8, line feeds or CRLF.
struct ScriptGenerator {
    std::mt19937 random;
    std::string eol = "\n";

    // Uniform over 0 to n - 1. n must be at least 1, because n - 1 would wrap around for 0.
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }
    std::string key() {
        // Few names, so that the same key often comes up more than once in a block and paths need
        // their "#N".
        static const char* keys[] = {"a", "b", "Ab", "flag", "modifier", "list"};
        return keys[below(std::size(keys))];
    }
    std::string word() {
        // The quoted text with braces must not open or close a block, and the byte E9 keeps a file
        // that holds it from being valid UTF-8.
        static const char* words[] = {"1", "yes", "SWE", "\"two words\"", "\"{ in quotes }\"", "x\xE9", "1.5"};
        return words[below(std::size(words))];
    }
    std::string indent(int depth) { return std::string(static_cast<std::size_t>(depth), below(4) ? '\t' : ' '); }

    std::string block(int depth) {
        std::string out;
        const std::size_t n = below(5);
        for (std::size_t i = 0; i < n; ++i) {
            out += indent(depth);
            // From depth 3 on only shapes 0 to 2 are drawn, a bare word or a key with a word, and
            // these do not call block() again. This ends the recursion. Shape 5 puts two closing
            // braces on one line, the case in which an inserted statement could land in the wrong
            // block.
            const std::size_t shape = depth >= 3 ? below(3) : below(6);
            if (shape == 0) out += word();
            else if (shape <= 2) out += key() + " = " + word();
            else if (shape == 3) out += key() + " = { " + word() + " " + word() + " }";
            else if (shape == 4) out += key() + " = {" + eol + block(depth + 1) + indent(depth) + "}";
            else out += key() + " = {" + eol + block(depth + 1) + indent(depth + 1) + "x = { 1 } }";
            // About one line in four ends in a comment with braces in it, which must not count as
            // structure.
            if (below(4) == 0) out += " # note { }";
            out += eol;
        }
        return out;
    }
};

std::string file_text(ScriptGenerator& g) {
    // Drawn once per file, so a generated text has one kind of line end throughout.
    g.eol = g.below(2) ? "\n" : "\r\n";
    return g.block(0);
}

// A random block path of the text, built from the entries' keys and occurrences.
BlockPath random_path(ScriptGenerator& g, std::string_view text) {
    BlockPath path;
    // Goes one level deeper with a chance of two in three. An empty path means the top level.
    while (g.below(3) != 0) {
        // The path is made only of blocks found in this same text, so it leads to a block again
        // and the result can be used without a check.
        auto entries = parse_block_entries(text, path);
        std::vector<LocatedEntry> blocks;
        for (const auto& e : *entries)
            if (e.key && e.is_block) blocks.push_back(e);
        if (blocks.empty()) break;
        const LocatedEntry& b = blocks[g.below(blocks.size())];
        // "#N" is left out for the first block of a key, which the bare key already means.
        path.push_back(*b.key + (b.occurrence ? "#" + std::to_string(b.occurrence) : ""));
    }
    return path;
}

// The generated files hold single bytes above 0x7F (Windows-1252); the ops
// take UTF-8 text.
std::string as_utf8(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.push_back(c);
        } else {
            // Takes the byte for the code point of the same number and writes it as two bytes: E9
            // gives C0 | 3 = C3 and 80 | 29 = A9. In Windows-1252 this does not hold for 80 to 9F,
            // where 80 is the euro sign, but the generator's only byte above 7F is E9.
            out.push_back(static_cast<char>(0xC0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return out;
}

// Whether `after` is `before` with one range of `before` inside [lo, hi)
// replaced: the bytes before lo and from hi on are unchanged.
bool only_changes_inside(std::string_view before, std::string_view after, std::size_t lo, std::size_t hi) {
    // The kept front and the kept tail together are before.size() - (hi - lo) bytes. A shorter
    // result could not hold both, and the comparison below would let them overlap.
    if (after.size() + (hi - lo) < before.size()) return false;
    const std::size_t tail = before.size() - hi;
    return after.substr(0, lo) == before.substr(0, lo) && after.substr(after.size() - tail) == before.substr(hi);
}

// Whether `longer` is `shorter` with bytes inserted at one place in [lo, hi].
bool is_one_insertion(std::string_view shorter, std::string_view longer, std::size_t lo, std::size_t hi) {
    if (longer.size() < shorter.size()) return false;
    std::size_t p = 0;
    while (p < shorter.size() && shorter[p] == longer[p]) ++p;
    // `p` is the length of the common front. If one piece of `grown` bytes was put in there, the
    // rest of the shorter text follows right behind that piece.
    const std::size_t grown = longer.size() - shorter.size();
    if (shorter.substr(p) != longer.substr(p + grown)) return false;
    // Equal bytes around the insertion make its place ambiguous: any place
    // from the first difference back over the run that repeats counts.
    std::size_t q = p;
    while (q > 0 && q + grown <= longer.size() && longer[q - 1] == longer[q - 1 + grown]) --q;
    // The piece can have gone in anywhere from q to p, so it is enough that this range meets [lo,
    // hi]. For "ab" grown to "aab", p is 1 and q goes back to 0, since either "a" may be the new
    // one.
    return q <= hi && p >= lo;
}

// Each round makes a file, picks a block and an entry in it, and builds an operation on them
// together with the range it may touch. The result is then compared with the original outside that
// range. The fixed seed makes a failure come back on the next run.
TEST(ScriptFileOps, bytes_outside_the_changed_range_never_change) {
    ScriptGenerator g{std::mt19937(11)};
    int applied = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string text = file_text(g);
        const BlockPath path = random_path(g, text);
        auto location = find_block_by_path(text, path);
        ASSERT_TRUE(location);
        const Span body = location->body;
        // Runs from the opening brace to just past the closing one. The top level has no braces,
        // so there it is the body itself.
        const Span whole_block = location->top_level ? body : Span{location->open, location->close + 1};
        auto entries = parse_block_entries(text, path);
        // An empty block has no entry to pick, and below(0) must not be called.
        const LocatedEntry* pick = entries->empty() ? nullptr : &(*entries)[g.below(entries->size())];
        auto element = [&](const LocatedEntry& e) {
            return *e.key + (e.occurrence ? "#" + std::to_string(e.occurrence) : "");
        };
        auto with = [&](std::string last) {
            BlockPath p = path;
            p.push_back(std::move(last));
            return p;
        };

        // The kind is drawn without regard to the picked entry. If the two do not fit, such as
        // SetScalar on a block, `op` stays empty and the round is skipped.
        const std::size_t kind = g.below(6);
        std::optional<FileOp> op;
        enum class Check { Inside, Insertion, Deletion } check = Check::Inside;
        std::size_t lo = body.start, hi = body.end;
        if (kind == 0 && pick && pick->key && !pick->is_block) {
            // "two words" without quotes comes up in some of these edits and has to be refused; it
            // is the one refusal accepted further down.
            op = op::SetScalar{with(element(*pick)), g.below(2) ? "new" : "two words", g.below(2) == 0};
            lo = pick->value_start;
            hi = pick->value_end;
        } else if (kind == 1 && pick && pick->key && pick->is_block) {
            op = op::SetBlock{with(element(*pick)), g.below(2) ? "k = v" : "k = {\n\tv\n}"};
            // The range covers the braces too, as the operation may lay them out anew along with
            // the body.
            lo = pick->value_start;
            hi = pick->value_end;
        } else if (kind == 2) {
            op = op::InsertStatement{path, g.below(2) ? "ins = 1" : "ins = {\n\tv = 2\n}"};
            check = Check::Insertion;
            // whole_block.end - 1 is the place of the closing brace, so text may go in right
            // before it but not behind it.
            if (!location->top_level) hi = whole_block.end - 1;
        } else if (kind == 3 && pick && pick->key) {
            std::optional<std::string> value;
            if (!pick->is_block && g.below(2)) {
                // The file's bytes are turned into UTF-8 because an operation takes its text in
                // that form, and the quotes are taken off because RemoveStatement compares a value
                // without them.
                value = as_utf8(text.substr(pick->value_start, pick->value_end - pick->value_start));
                if (value->size() > 1 && value->front() == '"') *value = value->substr(1, value->size() - 2);
            }
            // The allowed range stays the whole body and is not narrowed to the picked entry:
            // without a value, a block of the same key is taken before a picked scalar.
            op = op::RemoveStatement{path, element(*pick), value};
            check = Check::Deletion;
        } else if (kind == 4) {
            op = op::AddId{path, "NEW"};
            check = Check::Insertion;
            if (!location->top_level) hi = whole_block.end - 1;
        } else if (kind == 5 && pick && !pick->key && !pick->is_block) {
            // The quotes stay on here, unlike for RemoveStatement, because ids are compared with
            // them.
            op = op::RemoveId{path, as_utf8(text.substr(pick->value_start, pick->value_end - pick->value_start))};
            check = Check::Deletion;
        }
        if (!op) continue;
        auto result = apply_both_ways(text, *op);
        if (!result) {
            // Only refusals of text that would not fit may fail here.
            EXPECT_NE(result.error().find("not a single word"), std::string::npos)
                << "kind " << kind << ": " << result.error() << "\n" << text;
            continue;
        }
        ++applied;
        const std::string& after = *result;
        if (check == Check::Inside) {
            EXPECT_TRUE(only_changes_inside(text, after, lo, hi)) << text << "\n---\n" << after;
        } else if (check == Check::Insertion) {
            if (location->top_level) {
                // At the top level there is no closing brace to stay in front of, so the whole old
                // text must be the beginning of the new one.
                EXPECT_EQ(after.substr(0, text.size()), text) << "top-level text is appended";
            } else {
                EXPECT_TRUE(is_one_insertion(text, after, lo, hi)) << text << "\n---\n" << after;
            }
        } else {
            // A deletion is checked as an insertion read backwards: the original must be the
            // result with one piece put in. The arguments are therefore swapped, and the place is
            // still measured in the original.
            EXPECT_TRUE(is_one_insertion(after, text, lo, hi)) << text << "\n---\n" << after;
        }
        // What was written still reads as a script whose blocks all close.
        std::size_t depth = 0;
        bool balanced = true;
        for (const SpanToken& t : tokenize_with_spans(after)) {
            if (t.kind == SpanTokenKind::OpenBrace) ++depth;
            // The count goes down only while `balanced` holds. A closing brace at depth 0 makes it
            // false for good, so the wrapped-around count after that cannot pass for a good one.
            if (t.kind == SpanTokenKind::CloseBrace) balanced = balanced && depth-- > 0;
        }
        EXPECT_TRUE(balanced && depth == 0) << after;
    }
    // Rounds without a fitting entry and refused edits are skipped, so this makes sure that the
    // checks above really ran on a good share of the 3000 files.
    EXPECT_GT(applied, 1000);
}

}  // namespace
}  // namespace rk::edits
