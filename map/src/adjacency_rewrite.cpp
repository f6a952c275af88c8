// Rebuilding map/adjacencies.csv: one pass to split the text, one to parse
// the body, unchanged lines copied as bytes without decoding them again.
#include "adjacency_rewrite.hpp"

#include <cstddef>
#include <optional>

#include "adjacency_table.hpp"
#include "gamefiles/src/text_encoding.hpp"

namespace rk::map {

namespace {

// A row of the body as read, with the comment lines just above it.
struct ReadRow {
    // A view into the text given to the rewrite, so it is valid only as long as that text.
    std::string_view line;
    // Compared with the row sent back to decide whether the old line can be copied.
    AdjRow values;
    std::vector<std::string_view> comments_above;
};

// The body between the header and the blank lines before the end marker.
struct TableBody {
    std::vector<ReadRow> rows;
    std::vector<std::string_view> trailing_comments;  // after the last row
    // Where the part copied unchanged begins: the blank lines before the end marker, the marker
    // and what follows it.
    std::size_t tail_offset = 0;
};

TableBody read_body(std::string_view text, const std::vector<TableLine>& lines) {
    std::size_t end = 1;
    while (end < lines.size() && !is_end_marker(lines[end].bytes)) ++end;
    while (end >= 2 && is_blank_line(lines[end - 1].bytes)) --end;
    TableBody body;
    body.tail_offset = end < lines.size() ? lines[end].offset : text.size();
    std::vector<std::string_view> comments;
    for (std::size_t i = 1; i < end; ++i) {
        const std::string_view line = lines[i].bytes;
        if (std::optional<AdjRow> row = parse_adjacency_row(line)) {
            body.rows.push_back({line, std::move(*row), std::move(comments)});
            comments.clear();
        } else if (!is_blank_line(line)) {
            // Any non-blank line that does not parse as a row is kept as a comment, while blank
            // lines between rows are dropped.
            comments.push_back(line);
        }
    }
    body.trailing_comments = std::move(comments);
    return body;
}

std::string formatted_row(const edits::RowInput& row) {
    auto n = [](std::int64_t v) { return std::to_string(v); };
    const std::string text = n(row.from) + ";" + n(row.to) + ";" + row.kind + ";" + n(row.through) + ";" +
                             n(row.start_x) + ";" + n(row.start_y) + ";" + n(row.stop_x) + ";" + n(row.stop_y) + ";" +
                             row.comment;
    // Characters that Latin-1 cannot hold are written as "?", so a changed row never makes the
    // rewrite fail.
    return gamefiles::encode_text_lossy(text, gamefiles::TextEncoding::Latin1, '?');
}

}  // namespace

std::string apply_csv_rewrite(std::string_view text, const std::vector<edits::RowInput>& rows) {
    // One CRLF anywhere makes every line written here end in CRLF; the tail keeps its own endings.
    const std::string_view ending = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    const std::vector<TableLine> lines = split_lines_with_offsets(text);
    TableBody body = read_body(text, lines);

    std::string out;
    out.reserve(text.size() + 64);
    auto write_line = [&](std::string_view line) {
        out += line;
        out += ending;
    };
    auto write_comments = [&](std::vector<std::string_view>& comments) {
        for (std::string_view line : comments) write_line(line);
        // Clearing makes sure that comments are written once, even if two sent rows name the same
        // origin.
        comments.clear();
    };

    write_line(lines.front().bytes);
    for (const edits::RowInput& row : rows) {
        // A row with no origin, or one beyond the rows read, counts as new and is formatted from
        // its values.
        ReadRow* read = row.origin && *row.origin < body.rows.size() ? &body.rows[*row.origin] : nullptr;
        if (read) write_comments(read->comments_above);
        // Only the table values are compared, not the origin. An equal row is copied as its old
        // bytes, which keeps its original spelling.
        if (read && read->values == static_cast<const AdjRow&>(row))
            write_line(read->line);
        else
            write_line(formatted_row(row));
    }
    // Comments of rows that were removed are still here; they go after the last row, in their old
    // order.
    for (ReadRow& read : body.rows) write_comments(read.comments_above);
    write_comments(body.trailing_comments);
    out += text.substr(body.tail_offset);
    return out;
}

}  // namespace rk::map
