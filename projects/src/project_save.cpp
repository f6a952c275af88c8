// Saving and renaming projects.
#include "project_save.hpp"

#include <system_error>

#include "descriptor_lines.hpp"
#include "edits/src/apply_edits.hpp"
#include "edits/src/journaled_commit.hpp"
#include "edits/src/script_file_ops.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/white_space.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "launcher_export.hpp"
#include "project_folder.hpp"

namespace rk::projects {

namespace fs = std::filesystem;

namespace {

// The new bytes of one descriptor with the name set: the name statement
// replaced in place, else a name line appended.
Result<std::string> renamed_descriptor(const std::string& bytes, const std::string& name) {
    // Descriptors are read as UTF-8, so the name is written in UTF-8 too,
    // whatever the rest of the file's bytes look like.
    auto set = edits::apply_file_op(bytes, edits::file_op::SetScalar{{"name"}, name, true}, gamefiles::TextEncoding::Utf8);
    if (set) return set;
    return edits::apply_file_op(bytes, edits::file_op::AppendText{"name=\"" + name + "\""}, gamefiles::TextEncoding::Utf8);
}

// Why the folder cannot be made, when a file stands where it or a folder
// above it would go.
std::optional<std::string> folder_blocked(const fs::path& folder) {
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
        std::error_code ec;
        const fs::file_status status = fs::status(p, ec);
        if (fs::exists(status)) {
            if (fs::is_directory(status)) return std::nullopt;
            return std::error_code(ENOTDIR, std::generic_category()).message();
        }
        if (p == p.parent_path()) break;
    }
    return std::nullopt;
}

}  // namespace

Result<std::vector<std::string>> save_project(const gamefiles::GameContext& installation,
                                              const std::optional<std::string>& mod_path,
                                              const std::optional<std::string>& target_dir,
                                              const std::vector<edits::TypedEdit>& edit_list,
                                              const edits::SaveWriters& writers) {
    const std::optional<std::string>& chosen = mod_path ? mod_path : target_dir;
    if (!chosen) return fail("No project folder selected");
    fs::path folder{*chosen};
    // Asked before the folder is given a descriptor, after which every
    // folder would look like a project.
    std::optional<std::string> context_mod = mod_path;
    if (!mod_path && looks_like_mod_project(folder)) context_mod = target_dir;
    // A folder the save is about to make has nothing to read through.
    if (std::error_code ec; context_mod && !fs::is_directory(folder, ec)) context_mod.reset();

    if (auto blocked = folder_blocked(folder)) return fail("Failed to create project folder: " + *blocked);
    // Only a folder with no descriptor.mod entry at all gets one: an unreadable
    // descriptor or a link is the user's and is left alone. It is written
    // with the edits, in one commit, so a save that fails creates nothing.
    std::vector<edits::FileChange> descriptor;
    std::error_code ec;
    if (!gamefiles::read_descriptor_text(folder) && !fs::exists(fs::symlink_status(folder / "descriptor.mod", ec))) {
        std::string name = without_unsafe_descriptor_chars(folder_own_name(*chosen).value_or(""));
        if (name.empty()) name = "My Mod";
        std::string text = descriptor_line("name", name);
        if (std::optional<std::string> version = read_launcher_version(installation.install_root))
            text += descriptor_line("supported_version", *version);
        descriptor.push_back({"descriptor.mod", std::move(text)});
    }

    if (!context_mod) return edits::apply_edits_to_project(installation, folder, edit_list, writers, descriptor);
    auto context = gamefiles::open_mod_context(installation, *context_mod);
    if (!context) return context.failure();
    return edits::apply_edits_to_project(*context, folder, edit_list, writers, descriptor);
}

Result<std::string> rename_project(std::string_view mod_path, std::string_view name) {
    std::string trimmed(gamefiles::trim_unicode_space(name));
    if (trimmed.empty()) return fail("The project name cannot be empty.");
    if (holds_unsafe_descriptor_chars(trimmed))
        return fail("The project name cannot contain double quotes, line breaks or control characters.");
    fs::path folder{std::string(mod_path)};
    if (!looks_like_mod_project(folder)) return fail(std::string(mod_path) + " is not a mod project.");
    // A save of the same folder, from this process or another, waits.
    edits::ProjectLock lock(folder);
    if (auto held = lock.hold_folder(); !held) return held.failure();
    std::vector<fs::path> files = gamefiles::list_descriptor_files(folder);
    if (files.empty()) return fail("This project has no .mod descriptor to rename.");
    for (const fs::path& file : files) {
        std::error_code error;
        std::optional<std::string> bytes = gamefiles::read_whole_file(file, error);
        if (!bytes) return fail("Failed to read " + gamefiles::path_text(file) + ": " + error.message());
        auto renamed = renamed_descriptor(*bytes, trimmed);
        if (!renamed) return renamed.failure();
        if (std::error_code write_error; !gamefiles::write_whole_file(file, *renamed, write_error))
            return fail("Failed to write " + gamefiles::path_text(file) + ": " + write_error.message());
    }
    return trimmed;
}

}  // namespace rk::projects
