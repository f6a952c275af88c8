// A project file against the installation's file at the same relative path,
// line by line: the whole of both files as one sequence of kept, deleted and
// added lines, from a longest-common-subsequence table whose ties resolve to
// the deletion.
//
// The table is never held as counts. Its rows are computed a machine word
// of columns at a time (the bit-vector form of the longest common
// subsequence), and of each cell only the one bit the walk reads is made:
// whether the cell below is at least the cell to the right. A common first
// run of lines is walked without a table; the common last run is not
// trimmed, because the tie rule makes the walk's answer depend on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::edits {

enum class DiffTag { Same, Del, Add };

struct DiffLine {
    DiffTag tag = DiffTag::Same;
    std::string text;  // the installation's line for same and del, the project's for add
    friend bool operator==(const DiffLine&, const DiffLine&) = default;
};

struct FileDiff {
    std::string rel;
    bool added = false;  // the installation has no regular file at rel
    bool binary = false;
    std::uint64_t base_size = 0;
    std::uint64_t mod_size = 0;
    std::vector<DiffLine> lines;  // empty when added or binary
};

void to_json(Json& j, const DiffLine& line);
void to_json(Json& j, const FileDiff& diff);

// The largest table of one bit per cell (lines after the common first run,
// times lines, rows rounded up to whole words) that diff_lines takes on.
// It bounds the work; far less is held in memory at once.
inline constexpr std::uint64_t kMaxDiffTableBytes = std::uint64_t{256} << 20;

// The line diff of the installation's lines `base` against the project's
// `mod`. Fails when the table would exceed kMaxDiffTableBytes.
Result<std::vector<DiffLine>> diff_lines(const std::vector<std::string_view>& base,
                                         const std::vector<std::string_view>& mod);

// "No mod project in this session"; "Not a project file: {}"; a path that is
// absolute or has a ".." part is refused as "File not found: {}"; a failed
// read answers the operating system's error text alone.
Result<FileDiff> diff_project_file(const gamefiles::GameContext& context, std::string_view rel);

}  // namespace rk::edits
