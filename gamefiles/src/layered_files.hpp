// Layered access to game files: the mod over the installation, as the game
// sees them. A mod file shadows the installation file of the same relative
// path; a replace_path of the mod hides the installation's files below it.
// Every reader of game data goes through these operations.
//
// A relative path that is absolute or has a ".." part (after backslashes are
// read as "/") is never joined to a root: it could come from a mod's files or
// a command argument and must not reach outside the installation or the mod.
// Such a path resolves to nothing and lists nothing.
//
// Links are followed only while they stay inside their layer (root_links):
// a mod file that links to a file elsewhere, the user's own files included,
// is read and listed as if it were not there.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "game_context.hpp"
#include "whole_file.hpp"

namespace rk::gamefiles {

struct LayeredDirEntry {
    // The file name as the file system gives it (invalid UTF-8 as U+FFFD).
    std::string name;
    std::filesystem::path path;
};

struct LayeredTreeEntry {
    // Path relative to the layer root, "/" between the parts.
    std::string rel;
    std::filesystem::path path;
    FileOrigin origin = FileOrigin::Base;
};

// The mod's file when it has one (replaced or not), else the installation's
// unless the relative path is replaced. Only regular files (links followed
// while they stay inside their layer).
std::optional<std::filesystem::path> resolve_layered_file(const GameContext& context, std::string_view rel);

// The whole file, undecoded. "File not found: {}" or "Failed to read {}: {}"
// with rel as given.
Result<std::string> read_layered_file(const GameContext& context, std::string_view rel);

// The file open for reads of its parts; its failures as read_layered_file's,
// and a failed read of a part is read_failure's.
Result<OpenFile> open_layered_file(const GameContext& context, std::string_view rel);
Failure read_failure(std::string_view rel, const std::error_code& error);

// The files (not sub-folders) of one folder, installation then mod, a mod
// file replacing the installation file of exactly the same name; ordered by
// name bytes. Missing folders give nothing.
std::vector<LayeredDirEntry> list_layered_dir(const GameContext& context, std::string_view rel);

// Every file below a folder of both layers (leading and trailing "/" of rel
// ignored), a mod file shadowing the installation file of exactly the same
// relative path; ordered by rel bytes.
std::vector<LayeredTreeEntry> list_layered_tree(const GameContext& context, std::string_view rel);

// The localisation files whose lower-cased name ends with the lower-cased
// suffix: the installation's (unless the mod replaces "localisation"), then
// the mod's outside localisation/replace, then those inside it; each group
// in path order.
std::vector<std::filesystem::path> list_localisation_files(const GameContext& context, std::string_view suffix);

// Path order: part by part ("/" and "\" separate), each part as bytes, a
// leading run of parts first.
bool path_order_less(std::string_view a, std::string_view b);
bool path_order_less(const std::filesystem::path& a, const std::filesystem::path& b);

// Whether a relative game path would lead out of the folder it is joined to:
// it is absolute or has a ".." part, "/" and "\\" both separating parts.
// Every read and write of a relative path from outside refuses such paths.
bool leaves_root(std::string_view rel);

// The one-folder scan under list_layered_dir, of root/rel: inserts name ->
// path of every regular file, replacing an earlier value of the same name.
void collect_dir_files(const std::filesystem::path& root, std::string_view rel,
                       std::map<std::string, std::filesystem::path>& into);

// The tree walk under list_layered_tree: appends (relative path, full path)
// of every file below root/sub (root itself when sub is empty), depth first;
// links that lead out of root are passed over.
struct WalkedFile {
    std::string rel;
    std::filesystem::path path;
};
void walk_files(const std::filesystem::path& root, std::string_view sub, std::vector<WalkedFile>& into);

}  // namespace rk::gamefiles
