// The writing half of the in-place script writer: the per-file operations a
// save or a preview applies to one file's bytes, the date rule of dated
// history blocks and the renaming of a country's starting ruler.
//
// Every change is one splice of one byte range, found through the span
// parser, so comments, spacing, quoting, line endings and text in any
// encoding outside that range stay exactly as they were. Text put into a
// file is encoded in the file's own encoding and written with the file's
// own line end (its first line's, CRLF or LF; LF while it has none; a new
// file's text is kept as given); text that would change the structure
// around it (an unbalanced brace, an unclosed quote, a comment swallowing
// the rest of a line, a several-word unquoted value) is refused rather than
// written, because a broken file is worse than a failed save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/src/result.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/text_encoding.hpp"
#include "span_parser.hpp"
#include "typed_edit.hpp"

namespace rk::edits {

// One operation on one file; the file is not a field (a save keeps the
// operations grouped by file).
namespace file_op {
struct SetScalar {
    BlockPath path;  // the enclosing block's path, then the scalar's key (may end in #N)
    std::string value;
    bool quoted = false;
};
struct InsertStatement {
    BlockPath block_path;
    std::string statement;
};
struct InsertDatedBlock {
    std::string date;
    std::string statement;
};
struct RemoveStatement {
    BlockPath block_path;
    std::string key;  // may end in #N
    std::optional<std::string> value;
};
struct SetBlock {
    BlockPath path;
    std::string value;
};
struct AddId {
    BlockPath list_path;
    std::string id;
};
struct RemoveId {
    BlockPath list_path;
    std::string id;
};
struct AppendText {
    std::string text;
};
struct CreateFile {
    std::string text;
};
struct RenameRuler {
    std::string name;
    // The game's start date: the ruler reigning then is renamed.
    gamefiles::GameDate start;
};
struct BinaryAsset {
    std::vector<std::uint8_t> bytes;
};
struct CsvRewrite {
    std::vector<RowInput> rows;
};
struct ProvinceBmp {
    std::vector<BmpOp> ops;
};
}  // namespace file_op

using FileOp = std::variant<file_op::SetScalar, file_op::InsertStatement, file_op::InsertDatedBlock,
                            file_op::RemoveStatement, file_op::SetBlock, file_op::AddId, file_op::RemoveId,
                            file_op::AppendText, file_op::CreateFile, file_op::RenameRuler, file_op::BinaryAsset,
                            file_op::CsvRewrite, file_op::ProvinceBmp>;

// Applies one operation to a file's bytes and gives the new bytes; the text
// is taken by value so a caller can move a large file in and out. Kinds
// CsvRewrite and ProvinceBmp belong to the map's rewriters and fail here.
Result<std::string> apply_file_op(std::string text, const FileOp& op, gamefiles::TextEncoding encoding);
// The same on the caller's text, which changes only when the operation
// succeeds. `index`, when given, is the text's top-level index; it is kept in
// step, so many operations on one large text never rescan all of it.
Result<void> apply_file_op_in_place(std::string& text, const FileOp& op, gamefiles::TextEncoding encoding,
                                    TopLevelIndex* index);
// The same in the encoding detect_text_encoding gives for the text.
Result<std::string> apply_file_op(std::string text, const FileOp& op);

// Inserts a statement as the last entry of the block at block_path (the top
// level appends it).
Result<std::string> insert_into_block(std::string text, const BlockPath& block_path, std::string_view statement,
                                      gamefiles::TextEncoding encoding);

// The text, a line end when it does not end with one, the statement, and a
// line end after a statement that does not end with one; every line end
// added, the statement's own included, is the text's (CRLF when its first
// line ends so, else LF).
Result<std::string> append_statement(std::string text, std::string_view statement, gamefiles::TextEncoding encoding);

// The statement's lines (ended by LF or CRLF), each non-empty one indented,
// joined by line_ending.
Result<std::string> encode_statement_lines(std::string_view statement, std::string_view indentation,
                                           std::string_view line_ending, gamefiles::TextEncoding encoding);

// Renames the monarch of the latest dated block on or before the start date
// that holds monarch = { name = ... } (a later block wins on equal dates).
Result<std::string> rename_starting_ruler(std::string text, std::string_view name, const gamefiles::GameDate& start,
                                          gamefiles::TextEncoding encoding);

}  // namespace rk::edits
