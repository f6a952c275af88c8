// Forking a mod: copying a mod folder (as a rule a Workshop download, which
// Steam overwrites on every update) into a new project folder of the
// launcher's mod folder, giving the copy its own name and path, and
// registering it with the launcher. The copy runs on a thread of its own and
// reports through the events "fork-progress" and "fork-finished"; at most
// one fork runs in the process at once.
//
// The worker removes its target folder when the copy is canceled or fails,
// so that folder must only ever be one the worker made itself: the folder
// name is checked to be one plain name inside the mod folder, the source
// may not contain the target, and the worker refuses a target that has
// appeared meanwhile instead of copying into it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/src/command_table.hpp"
#include "core/src/json.hpp"
#include "core/src/result.hpp"

namespace rk::projects {

struct ForkPlan {
    // "{source name} (Fork)".
    std::string name;
    // A free folder name in the mod folder.
    std::string slug;
    std::uint64_t size_skip = 0;
    std::uint64_t size_full = 0;
    // 0 when the free space cannot be determined.
    std::uint64_t free_bytes = 0;
};
void to_json(Json& j, const ForkPlan& plan);

struct ForkProgress {
    std::uint64_t copied_bytes = 0;
    std::uint64_t total_bytes = 0;
    // Last component of the file just copied; empty in the first event.
    std::string current_file;
};
void to_json(Json& j, const ForkProgress& progress);

// Success {null, false, path, name}, canceled {null, true, null, null},
// failed {message, false, null, null}.
struct ForkFinished {
    std::optional<std::string> error;
    bool canceled = false;
    std::optional<std::string> path;
    std::optional<std::string> name;
};
void to_json(Json& j, const ForkFinished& finished);

struct ForkRequest {
    std::string install_path;
    std::string source_path;
    // Used as received (untrimmed).
    std::string name;
    // The folder name; trimmed before use.
    std::string slug;
    bool full_copy = false;
};

inline constexpr std::chrono::milliseconds kForkProgressInterval{80};
// Free space required beyond the size: a twentieth of it plus 64 MiB.
inline constexpr std::uint64_t kForkSpaceMargin = 64ull * 1024 * 1024;

// What the fork thread owns. The application handle outlives the fork: it
// is the host's, which lives as long as the process.
struct ForkJob {
    core::AppHandle* app = nullptr;
    std::filesystem::path source;
    std::filesystem::path target;
    std::filesystem::path install;
    std::string name;
    std::uint64_t total = 0;
    bool full_copy = false;
    // Least time between two progress events (the last one is always sent).
    std::chrono::milliseconds progress_interval = kForkProgressInterval;
};

// The events' sender and the moment of the last progress event.
struct ProgressReporter {
    core::AppHandle* app = nullptr;
    std::chrono::steady_clock::time_point last;
    std::chrono::milliseconds interval = kForkProgressInterval;
};

enum class CopyOutcome { Completed, Canceled };

// The name's ASCII letters lower-cased and digits kept, every run of other
// characters one "_" (none at either end), "fork" when nothing is left;
// numbered "-2", "-3", ... while the mod folder holds that name already.
std::string fork_folder_name(const std::filesystem::path& mod_folder, std::string_view name);

// Why a trimmed folder name cannot be the fork's folder: not one plain
// name ("/", "\", "." or "..") or holding a double quote or a control
// character, or check_file_name's refusal (a name too long for the file
// system, with ".mod" after it). None when it can.
std::optional<std::string> fork_folder_name_problem(std::string_view folder_name);

// The refusal when `free` bytes are less than the need plus the margin (the
// sum saturating); the message shows the plain need.
std::optional<std::string> free_space_problem(std::uint64_t need, std::uint64_t free);

// Measures the source and proposes a name and a folder; changes nothing.
Result<ForkPlan> prepare_fork(std::string_view source_path);

// Checks the request and starts the worker; answers at once. The interval
// is the progress throttle of the worker (tests shorten it to see every
// file).
Result<void> start_fork(core::AppHandle& app, const ForkRequest& request,
                        std::chrono::milliseconds progress_interval = kForkProgressInterval);

// Asks a running copy to stop before its next entry; a request made while
// no fork runs is cleared by the next accepted start_fork.
void cancel_fork();

// From an accepted start_fork until its worker has sent "fork-finished".
bool fork_in_progress();

// The body of the fork thread: the first progress event, the copy, the
// descriptor and launcher file, one "fork-finished", then the flag cleared.
void fork_worker(ForkJob job);

// Creates the target (which must not exist yet) and copies into it; the
// target is removed again when the copy is canceled or fails.
Result<CopyOutcome> run_fork_copy(const std::filesystem::path& source, const std::filesystem::path& target,
                                  bool full_copy, std::uint64_t total, ProgressReporter& reporter,
                                  const std::atomic<bool>& cancel);

// Copies one folder level and its sub-folders depth first, entries sorted
// by the bytes of their names, the cancel flag read before each entry.
// Links are left out, whatever they point to, and so are named pipes,
// sockets and devices; `copied` grows by the bytes each file copy wrote.
Result<CopyOutcome> copy_tree_with_progress(const std::filesystem::path& source, const std::filesystem::path& target,
                                            bool full_copy, const std::atomic<bool>& cancel, std::uint64_t& copied,
                                            std::uint64_t total, ProgressReporter& reporter);

// Rewrites the copy's descriptor.mod with its name and path and writes its
// launcher file.
Result<void> finish_fork(const std::filesystem::path& install, const std::filesystem::path& target,
                         std::string_view name);

}  // namespace rk::projects
