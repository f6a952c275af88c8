// The fork: plan, checks, worker thread, copy and finish.
#include "fork.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/src/ascii_slug.hpp"
#include "core/src/json_optional.hpp"
#include "descriptor_lines.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/script_word.hpp"
#include "gamefiles/src/white_space.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "launcher_export.hpp"
#include "platform/src/disk_space.hpp"
#include "mod_tree.hpp"
#include "fork_descriptor.hpp"
#include "workshop.hpp"

namespace rk::projects {

namespace fs = std::filesystem;

namespace {

// Held from an accepted start_fork until the worker's last step. It keeps a second worker from
// starting, and so keeps the cancel flag below in the service of one fork at a time.
std::atomic<bool> fork_in_progress_flag{false};
// Set by cancel_fork and read by the copy before each entry. start_fork clears it only after
// winning the flag above, so a refused second start cannot wipe out a cancel meant for the running
// fork.
std::atomic<bool> fork_cancel_requested{false};

constexpr std::uint64_t kMiB = 1024 * 1024;

// A failure to send an event never stops the fork.
void send(core::AppHandle* app, const char* event, const Json& payload) {
    // Without an application handle events are dropped, and the copy can run with no host.
    if (app == nullptr) return;
    // Everything is caught, because fork_worker sends its first and last events outside its own
    // try block, where an escaping exception would end the process.
    try {
        app->emit(event, payload);
    } catch (...) {
    }
}

// The path with links resolved as far as it exists.
fs::path resolved(const fs::path& path) {
    std::error_code ec;
    // The target does not exist yet when it is checked. The weak form accepts that: it resolves
    // the existing part and appends the rest.
    fs::path out = fs::weakly_canonical(path, ec);
    return ec ? fs::absolute(path, ec).lexically_normal() : out;
}

// Both paths resolved; part by part, so /mods/a2 does not lie in /mods/a.
bool lies_within(const fs::path& inner, const fs::path& outer) {
    // Reaching the end of the outer path means that all its parts matched. With outer /mods/a,
    // both /mods/a/b and /mods/a itself count as inside.
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

// A failed removal is not reported, since the callers already have a cancellation or an error to
// answer with.
void remove_target(const fs::path& target) {
    std::error_code ignored;
    fs::remove_all(target, ignored);
}

// Closes a file descriptor on every path out.
struct OpenFile {
    int fd = -1;
    // Two copies would close the same number twice, and by the second time it could belong to
    // another file.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    ~OpenFile() {
        // A negative number means there is nothing to close: the open failed, or copy_one_file
        // took the descriptor back to close it itself.
        if (fd >= 0) ::close(fd);
    }
};

// Copies one file into a new file with its permission bits and gives the
// bytes copied. The source is opened without following a link, so a link
// put in a file's place after the listing is refused, not followed, and so
// is anything else put there.
Result<std::uint64_t> copy_one_file(const fs::path& from, const fs::path& to) {
    auto failed_because = [&](const std::string& reason) {
        return fail("Failed to copy " + gamefiles::path_text(from) + ": " + reason);
    };
    // The code comes in as an argument, so errno is read before building the message can change
    // it.
    auto failed = [&](int code) { return failed_because(std::generic_category().message(code)); };
    // Non-blocking, so that opening a named pipe does not wait for a writer.
    OpenFile in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.fd < 0) return failed(errno);
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the very one read below.
    if (::fstat(in.fd, &info) != 0) return failed(errno);
    if (!S_ISREG(info.st_mode)) return failed_because("it is neither a file nor a folder");
    // Exclusive creation refuses a name that already exists. The new file stays private to its
    // owner until the source's permission bits are set at the end.
    OpenFile out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.fd < 0) return failed(errno);
    std::vector<char> buffer(1 << 18);
    std::uint64_t copied = 0;
    while (true) {
        int code = 0;
        // The count of copied bytes is also the read offset. With the 262144-byte buffer filled
        // each time, a 600000-byte file takes reads of 262144, 262144 and 75712 bytes, then one of
        // 0 that ends the loop.
        const std::optional<std::size_t> n = gamefiles::read_fully_at(in.fd, copied, buffer, code);
        if (!n) return failed(code);
        if (*n == 0) break;
        if (!gamefiles::write_fully(out.fd, std::string_view(buffer.data(), *n), code)) return failed(code);
        copied += *n;
    }
    // Set explicitly because the process's umask would cut down a mode given to open. The mask
    // keeps only the read, write and execute bits: 04755 becomes 0755.
    if (::fchmod(out.fd, info.st_mode & 0777) != 0) return failed(errno);
    // A failed close can be the first report of a failed write (NFS, quota).
    int descriptor = std::exchange(out.fd, -1);
    // The descriptor was taken out of its owner first, so the destructor sees -1 and does not
    // close the number again.
    if (::close(descriptor) != 0) return failed(errno);
    return copied;
}

}  // namespace

void to_json(Json& j, const ForkPlan& plan) {
    j = Json::object();
    j["name"] = plan.name;
    j["slug"] = plan.slug;
    j["sizeSkip"] = plan.size_skip;
    j["sizeFull"] = plan.size_full;
    j["freeBytes"] = plan.free_bytes;
}

void to_json(Json& j, const ForkProgress& progress) {
    j = Json::object();
    j["copiedBytes"] = progress.copied_bytes;
    j["totalBytes"] = progress.total_bytes;
    j["currentFile"] = progress.current_file;
}

void to_json(Json& j, const ForkFinished& finished) {
    j = Json::object();
    put_optional(j, "error", finished.error);
    j["canceled"] = finished.canceled;
    put_optional(j, "path", finished.path);
    put_optional(j, "name", finished.name);
}

// With "my_mod" already in the folder, the name "My Mod" gives "my_mod-2".
std::string fork_folder_name(const fs::path& mod_folder, std::string_view name) {
    // Numbered "-2", "-3", ...: keys take "_", which a script key can hold; a
    // folder's name can hold "-" as well.
    return core::first_free_name(core::ascii_slug(name, core::SlugGaps::OneEachRun, "fork"), "-",
                                 [&](const std::string& folder) {
                                     std::error_code ec;
                                     // A path that cannot be examined counts as free. This is only
                                     // a proposal; start_fork looks again, and the worker refuses
                                     // a folder that exists.
                                     return fs::exists(mod_folder / folder, ec);
                                 });
}

// Expects trimmed text. start_fork turns away an empty name before calling, with a message of its
// own.
std::optional<std::string> fork_folder_name_problem(std::string_view folder_name) {
    bool separator = folder_name.find_first_of("/\\") != std::string_view::npos;
    if (separator || folder_name == "." || folder_name == ".." || holds_unsafe_descriptor_chars(folder_name))
        return "The folder name \"" + std::string(folder_name) +
               "\" cannot be used: it must be one plain folder name, without \"/\", \"\\\", double quotes or "
               "control characters, and not \".\" or \"..\".";
    // Its length, within the file system's limit with ".mod" after it.
    if (Result<void> fits = gamefiles::check_file_name(folder_name, "folder name", std::string_view(".mod").size());
        !fits)
        return fits.error();
    return std::nullopt;
}

std::optional<std::string> free_space_problem(std::uint64_t need, std::uint64_t free) {
    // A need of 200 MiB requires 200 + 10 + 64 = 274 MiB, and exactly that much is enough.
    // Saturation keeps a huge need from wrapping round to a small sum that would pass.
    std::uint64_t required = saturating_add(saturating_add(need, need / 20), kForkSpaceMargin);
    if (free >= required) return std::nullopt;
    return "Not enough free space: the fork needs about " + std::to_string(need / kMiB) + " MiB but the drive has " +
           std::to_string(free / kMiB) + " MiB free.";
}

Result<ForkPlan> prepare_fork(std::string_view source_path) {
    fs::path source{std::string(source_path)};
    std::error_code ec;
    if (!fs::is_directory(source, ec)) return fail(std::string(source_path) + " is not a folder.");
    // Names from a downloaded descriptor lose the characters a descriptor
    // line cannot hold (read_descriptor_name), so the proposal is writable.
    std::string source_name = read_descriptor_name(source).value_or("Mod");
    auto mod_folder = documents_mod_folder();
    if (!mod_folder) return mod_folder.failure();
    ForkPlan plan;
    // An unknown figure is shown as 0 here, whereas start_fork skips its space check in that case.
    plan.free_bytes = platform::free_disk_bytes(*mod_folder).value_or(0);
    plan.name = source_name + " (Fork)";
    // Made from the source's name without the " (Fork)" ending, so "My Mod" proposes "my_mod".
    plan.slug = fork_folder_name(*mod_folder, source_name);
    // Each copy choice gets its own measurement, made the same way start_fork measures the chosen
    // one.
    plan.size_skip = mod_tree_size(source, false);
    plan.size_full = mod_tree_size(source, true);
    return plan;
}

// The checks run before the in-progress flag is taken, so their early returns have nothing to
// undo, and no folder is made until the worker runs.
Result<void> start_fork(core::AppHandle& app, const ForkRequest& request, std::chrono::milliseconds progress_interval) {
    fs::path source{request.source_path};
    std::error_code ec;
    if (!fs::is_directory(source, ec)) return fail(request.source_path + " is not a folder.");
    std::string folder_name(gamefiles::trim_unicode_space(request.slug));
    if (folder_name.empty()) return fail("Please choose a folder name for the fork.");
    if (auto problem = fork_folder_name_problem(folder_name)) return fail(*problem);
    if (holds_unsafe_descriptor_chars(request.name))
        return fail("The fork's name cannot contain double quotes, line breaks or control characters.");
    auto mod_folder = documents_mod_folder();
    if (!mod_folder) return mod_folder.failure();
    fs::path target = *mod_folder / folder_name;
    if (fs::exists(target, ec))
        return fail("A folder named \"" + folder_name + "\" already exists in your mod folder. Choose another name.");
    // A target inside the source would become part of the tree being copied. Both sides are
    // resolved first, so a link in either path does not hide this.
    if (lies_within(resolved(target), resolved(source)))
        return fail("Cannot fork " + request.source_path + " into " + gamefiles::path_text(target) +
                    ": the new folder would lie inside the folder being copied.");
    // Only the refusal matters here. finish_fork needs the same path text, and without this check
    // a bad path would show up only after the whole copy.
    if (auto path = launcher_path_text(target); !path) return path.failure();

    std::uint64_t need = mod_tree_size(source, request.full_copy);
    if (std::optional<std::uint64_t> free = platform::free_disk_bytes(*mod_folder)) {
        if (auto problem = free_space_problem(need, *free)) return fail(*problem);
    }

    // The exchange tests and sets in one step, so of two simultaneous calls just one sees false
    // and goes on.
    if (fork_in_progress_flag.exchange(true)) return fail("A fork is already in progress.");
    fork_cancel_requested.store(false);
    // Filled by position in the order of ForkJob's fields. The job holds its own copies, because
    // the request may be gone while the detached thread still works.
    ForkJob job{
        &app, source, target, fs::path(request.install_path), request.name, need, request.full_copy, progress_interval};
    try {
        std::thread(fork_worker, std::move(job)).detach();
    } catch (const std::system_error& e) {
        // No worker exists to clear the flag, and leaving it set would refuse every later fork.
        fork_in_progress_flag.store(false);
        return fail(std::string("Failed to start the fork: ") + e.code().message());
    }
    return {};
}

void cancel_fork() { fork_cancel_requested.store(true); }

bool fork_in_progress() { return fork_in_progress_flag.load(); }

void fork_worker(ForkJob job) {
    send(job.app, "fork-progress", ForkProgress{0, job.total, ""});
    // The clock starts now, so files finished within the first interval send no event unless they
    // complete the total.
    ProgressReporter reporter{job.app, std::chrono::steady_clock::now(), job.progress_interval};
    ForkFinished finished;
    try {
        auto outcome = run_fork_copy(job.source, job.target, job.full_copy, job.total, reporter, fork_cancel_requested);
        if (!outcome) {
            // No removal in this branch or the next: run_fork_copy has already cleaned up after
            // itself.
            finished.error = outcome.error();
        } else if (*outcome == CopyOutcome::Canceled) {
            finished.canceled = true;
        } else if (auto done = finish_fork(job.install, job.target, job.name); !done) {
            // The copy is complete but could not be named or registered, so it is taken away and
            // the fork fails as a whole.
            remove_target(job.target);
            finished.error = done.error();
        } else {
            finished.path = gamefiles::path_text(job.target);
            finished.name = job.name;
        }
    } catch (const std::exception& e) {
        // A fault on this thread would end the process; it ends the fork.
        remove_target(job.target);
        // Replaced as a whole, so a path stored just before the exception is not sent along with
        // the error.
        finished = ForkFinished{std::string("The fork failed: ") + e.what(), false, std::nullopt, std::nullopt};
    }
    send(job.app, "fork-finished", finished);
    // Cleared after the last event, so a following fork cannot mix its events with this one's.
    fork_in_progress_flag.store(false);
}

Result<CopyOutcome> run_fork_copy(const fs::path& source, const fs::path& target, bool full_copy, std::uint64_t total,
                                  ProgressReporter& reporter, const std::atomic<bool>& cancel) {
    // The target is made here, and must be new: the clean-up below may then
    // remove it, and nothing else.
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // create_directory answers false without an error when the folder is already there. That case
    // becomes file_exists and returns before any clean-up, so a folder made by someone else stays
    // untouched.
    if (!ec && !fs::create_directory(target, ec) && !ec) ec = std::make_error_code(std::errc::file_exists);
    if (ec) return fail("Failed to create " + gamefiles::path_text(target) + ": " + ec.message());
    std::uint64_t copied = 0;
    auto outcome = copy_tree_with_progress(source, target, full_copy, cancel, copied, total, reporter);
    if (!outcome || *outcome == CopyOutcome::Canceled) remove_target(target);
    return outcome;
}

// The byte count and the reporter are passed by reference through all levels, so progress and its
// throttle cover the whole tree and not one folder.
Result<CopyOutcome> copy_tree_with_progress(const fs::path& source, const fs::path& target, bool full_copy,
                                            const std::atomic<bool>& cancel, std::uint64_t& copied, std::uint64_t total,
                                            ProgressReporter& reporter) {
    std::error_code ec;
    // Makes each sub-folder on the way down; for the top level the folder exists already, which is
    // no error here.
    fs::create_directories(target, ec);
    if (ec) return fail("Failed to create " + gamefiles::path_text(target) + ": " + ec.message());
    auto entries = list_source_level(source);
    if (!entries) return entries.failure();
    for (const SourceEntry& entry : *entries) {
        // Read between entries only, so a file already being copied is finished first.
        if (cancel.load()) return CopyOutcome::Canceled;
        if (is_left_out(entry, full_copy)) continue;
        fs::path from = source / entry.file_name;
        fs::path to = target / entry.file_name;
        if (entry.kind == EntryKind::Folder) {
            auto outcome = copy_tree_with_progress(from, to, full_copy, cancel, copied, total, reporter);
            // A cancellation or failure goes straight up through every level, and run_fork_copy
            // then removes the partial tree.
            if (!outcome || *outcome == CopyOutcome::Canceled) return outcome;
            continue;
        }
        auto bytes = copy_one_file(from, to);
        if (!bytes) return bytes.failure();
        copied += *bytes;
        auto now = std::chrono::steady_clock::now();
        // At 80 ms, files done at 30, 60 and 90 ms after the last event send one event, at 90.
        // Reaching the total sends regardless of the time, so the final state is shown.
        if (copied >= total || now - reporter.last >= reporter.interval) {
            reporter.last = now;
            send(reporter.app, "fork-progress", ForkProgress{copied, total, entry.name});
        }
    }
    return CopyOutcome::Completed;
}

Result<void> finish_fork(const fs::path& install, const fs::path& target, std::string_view name) {
    auto path = launcher_path_text(target);
    if (!path) return path.failure();
    std::error_code read_error;
    // A descriptor that is missing or cannot be read counts as empty text, and the rewrite starts
    // from that.
    std::string content = gamefiles::read_whole_file(target / "descriptor.mod", read_error).value_or("");
    if (std::error_code error;
        !gamefiles::write_whole_file(target / "descriptor.mod", rewrite_descriptor(content, name, *path), error))
        return fail("Failed to write descriptor.mod: " + error.message());
    auto user_folder = resolve_game_user_folder();
    if (!user_folder) return user_folder.failure();
    // Done last, so the launcher is not told of a copy whose descriptor could not be written. A
    // failure here makes fork_worker remove the copy.
    auto written = write_launcher_descriptor(*user_folder, install, target);
    if (!written) return written.failure();
    return {};
}

}  // namespace rk::projects
