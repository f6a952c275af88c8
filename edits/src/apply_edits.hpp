// Turning the UI's list of pending edits into changed files: the save of a
// project (apply_edits_to_project) and the in-memory preview of one file
// (apply_edits_in_memory).
//
// A save plans the edits per file (first-seen file order, list order within a
// file, deletions in the same per-file sequence), computes every file's new
// bytes in memory, the localisation and defines files included (their
// writers take the bytes the save's earlier edits leave), and only then
// commits everything at once (project_commit). A save that fails changes
// nothing, so retrying it never applies an edit twice.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "core/src/result.hpp"
#include "gamefiles/src/defines_writer.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/loc_replace_writer.hpp"
#include "journaled_commit.hpp"
#include "script_file_ops.hpp"
#include "typed_edit.hpp"

namespace rk::edits {

// The writers and rewriters of other subsystems that a save calls. The
// localisation and defines writers are the game file layer's
// (game_file_writers); the adjacency table and province bitmap rewriters and
// the definition table check belong to the map subsystem, above this one, so
// the application adds them and hands the whole table to every save. A save
// that needs one that is missing fails before anything is read or written,
// naming the edit kind. Tests pass their own.
//
// Each takes the file's current bytes (nothing when there is no file) and
// gives its new bytes.
struct SaveWriters {
    // Upserts English entries into the localisation replace file.
    std::function<Result<std::string>(std::optional<std::string_view> bytes, const gamefiles::LocOverrides& overrides)>
        write_loc_overrides;
    // Removes entries from that file; nothing when no entry was removed.
    std::function<std::optional<std::string>(std::optional<std::string_view> bytes,
                                             const std::vector<std::string>& keys)>
        remove_loc_overrides;
    // Writes defines into the project's define file.
    std::function<Result<std::string>(std::optional<std::string_view> bytes,
                                      const std::vector<gamefiles::DefineSetting>& settings)>
        write_defines_override;
    // New bytes of map/adjacencies.csv from the editor's rows.
    std::function<Result<std::string>(std::string_view bytes, const std::vector<RowInput>& rows)> apply_csv_rewrite;
    // New bytes of map/provinces.bmp after the operations. The operations
    // of consecutive edits of one file come joined in one call, so the
    // rewriter must give the same bytes as one call per edit.
    std::function<Result<std::string>(std::string_view bytes, const std::vector<BmpOp>& ops)> apply_bmp_ops;
    // Refuses text appended to map/definition.csv whose rows take an id or a
    // colour the table (its bytes as the save's earlier edits leave them)
    // already has. A carving chooses both before the save; this check runs
    // under the save's project lock, so a save that took them since fails.
    std::function<Result<void>(std::string_view bytes, std::string_view appended)> check_definition_rows;
};

// The game file layer's writers: localisation and defines; the map's members
// are empty.
SaveWriters game_file_writers();

// A deletion of the file at that point of its sequence.
struct DeleteStep {};
using PlanStep = std::variant<FileOp, DeleteStep>;

struct PlannedFile {
    std::string path;  // the text of the edit that first named the file
    std::vector<PlanStep> steps;
};

// A save's plan: files in first-seen order, each with its steps in edit
// order; the side lists in edit order.
struct SavePlan {
    std::vector<PlannedFile> files;
    std::unordered_map<std::string, std::size_t> index;  // normal path -> files
    gamefiles::LocOverrides loc_overrides;
    std::vector<std::string> loc_removals;
    std::vector<gamefiles::DefineSetting> defines;
};

// Adds a step to the file's list, entering the file when it is new. Paths
// are told apart by their normal form ("./a.txt" and "a.txt" are one file).
void group_file_op(SavePlan& plan, std::string_view path, PlanStep step);

// Plans the edits. Fails before anything is read with "No country history
// file found for {}" or when an edit needs a writer that `writers` lacks.
Result<SavePlan> plan_save(const gamefiles::GameContext& context, const std::vector<TypedEdit>& edits,
                           const SaveWriters& writers);

// Applies the edits to the project folder, reading each file's current
// content from the context's layered files. Answers the changed relative
// paths, each once: written files in first-seen order, deleted files, then
// the localisation replace file and the define file. `unlisted` are files
// the caller adds to the same commit (a new project's descriptor) without
// their being answered; a file the edits write already is left to them.
// A mod file that the edits leave blank is deleted instead, unless the
// installation has a copy of it that would then show again.
// The folder (and the folders above it) is made only once every file's new
// content is known, so a save that fails creates nothing. Two saves of one
// folder, from any processes, run one after the other.
Result<std::vector<std::string>> apply_edits_to_project(const gamefiles::GameContext& context,
                                                        const std::filesystem::path& project,
                                                        const std::vector<TypedEdit>& edits,
                                                        const SaveWriters& writers,
                                                        const std::vector<FileChange>& unlisted = {});

// The bytes of one file as the edits that concern it would leave it; writes
// nothing. Deletions, localisation and defines are ignored.
Result<std::string> apply_edits_in_memory(const gamefiles::GameContext& context, std::string_view file,
                                          const std::vector<TypedEdit>& edits,
                                          const SaveWriters& writers);

}  // namespace rk::edits
