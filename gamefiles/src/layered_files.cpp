// Layered reads and listings over the installation and the mod. Nothing is
// cached: every call asks the file system as it is at that moment.
#include "layered_files.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <utility>

#include "core/src/text_decode.hpp"
#include "root_links.hpp"
#include "text_case.hpp"
#include "whole_file.hpp"

namespace rk::gamefiles {

namespace fs = std::filesystem;

namespace {

// rel joined to root, with backslashes read as separators as the game's own
// platform reads them. Absent for an absolute path or one with a ".." part:
// such a path would leave the layer.
std::optional<fs::path> join_inside(const fs::path& root, std::string_view rel) {
    if (leaves_root(rel)) return std::nullopt;
    std::string slashed(rel);
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    // Appending an empty path would add a trailing separator, so an empty rel gives root
    // unchanged.
    if (slashed.empty()) return root;
    return root / slashed;
}

// False without a mod root, whatever replace_paths holds, so nothing of the installation is hidden
// then.
bool mod_replaces(const GameContext& context, std::string_view rel) {
    return context.mod_root && is_replaced_path(context.replace_paths, rel);
}

// Device and inode together name a folder whatever path or link led to it; the ordering lets
// walk_files keep these in a std::set.
struct FolderId {
    dev_t dev;
    ino_t ino;
    friend auto operator<=>(const FolderId&, const FolderId&) = default;
};

// stat follows links, so a link to a folder gets the id of its target, which is what lets
// walk_files notice a loop.
std::optional<FolderId> folder_id(const fs::path& p) {
    struct stat st;
    if (::stat(p.c_str(), &st) != 0) return std::nullopt;
    return FolderId{st.st_dev, st.st_ino};
}

std::string name_text(const fs::path& p) { return core::decode_utf8_lossy(p.filename().native()); }

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Splits at "/" and "\" into its parts, empty parts kept.
std::vector<std::string_view> path_parts(std::string_view p) {
    // "a//b" gives "a", "" and "b", and an empty text gives one empty part, so the result holds at
    // least one part.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = p.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            parts.push_back(p.substr(start));
            return parts;
        }
        parts.push_back(p.substr(start, end - start));
        start = end + 1;
    }
}

// Whole parts are compared, not characters: "x/replace" leads "x/replace/a.yml" but not
// "x/replacement/a.yml".
bool has_leading_parts(std::string_view prefix, std::string_view path) {
    std::vector<std::string_view> a = path_parts(prefix);
    std::vector<std::string_view> b = path_parts(path);
    return a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace

bool leaves_root(std::string_view rel) {
    if (!rel.empty() && (rel.front() == '/' || rel.front() == '\\')) return true;
    std::size_t start = 0;
    // After a trailing separator start equals the size, where substr still gives an empty part;
    // one past the size ends the loop. Only a part that is exactly ".." counts, so "a..b" passes.
    while (start <= rel.size()) {
        std::size_t end = rel.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = rel.size();
        if (rel.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

std::optional<fs::path> resolve_layered_file(const GameContext& context, std::string_view rel) {
    if (context.mod_root) {
        std::optional<fs::path> in_mod = join_inside(*context.mod_root, rel);
        if (!in_mod) return std::nullopt;
        // A mod file whose link leaves the mod counts as absent here, so the search goes on to the
        // installation's file of that path.
        if (is_file(*in_mod) && stays_in_root(*context.mod_root, rel)) return in_mod;
        // Asked only after the mod's own file was looked for, since a replaced path hides the
        // installation's files and not the mod's.
        if (is_replaced_path(context.replace_paths, rel)) return std::nullopt;
    }
    std::optional<fs::path> in_base = join_inside(context.install_root, rel);
    if (in_base && is_file(*in_base) && stays_in_root(context.install_root, rel)) return in_base;
    return std::nullopt;
}

Failure read_failure(std::string_view rel, const std::error_code& error) {
    return fail("Failed to read " + std::string(rel) + ": " + error.message());
}

Result<OpenFile> open_layered_file(const GameContext& context, std::string_view rel) {
    std::optional<fs::path> path = resolve_layered_file(context, rel);
    if (!path) return fail("File not found: " + std::string(rel));
    std::error_code error;
    // The path was resolved a moment before, so a file removed in between fails here as a read
    // failure, not as "File not found".
    std::optional<OpenFile> file = OpenFile::open(*path, error);
    if (!file) return read_failure(rel, error);
    return std::move(*file);
}

Result<std::string> read_layered_file(const GameContext& context, std::string_view rel) {
    Result<OpenFile> file = open_layered_file(context, rel);
    if (!file) return file.failure();
    std::error_code error;
    std::optional<std::string> bytes = file->read_all(error);
    if (!bytes) return read_failure(rel, error);
    return std::move(*bytes);
}

// Fills the map for one layer without clearing it; a refused path, a missing folder or one that
// cannot be opened leaves it as it was.
void collect_dir_files(const fs::path& root, std::string_view rel, std::map<std::string, fs::path>& into) {
    std::optional<fs::path> folder = join_inside(root, rel);
    if (!folder || !stays_in_root(root, rel)) return;
    std::error_code ec;
    fs::directory_iterator it(*folder, ec);
    if (ec) return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        std::error_code type_error;
        if (!it->is_regular_file(type_error) || links_out_of(*it, root)) continue;
        std::string name = name_text(it->path());
        if (is_write_temporary_name(name)) continue;
        // Overwrites, so the layer collected last wins; list_layered_dir depends on this by
        // collecting the mod after the installation.
        into.insert_or_assign(std::move(name), it->path());
    }
}

std::vector<LayeredDirEntry> list_layered_dir(const GameContext& context, std::string_view rel) {
    std::map<std::string, fs::path> files;
    if (!mod_replaces(context, rel)) collect_dir_files(context.install_root, rel, files);
    if (context.mod_root) collect_dir_files(*context.mod_root, rel, files);
    std::vector<LayeredDirEntry> out;
    out.reserve(files.size());
    for (auto& [name, path] : files) out.push_back({name, std::move(path)});
    return out;
}

// Each stack frame holds an open iterator, the relative path of its folder and the folder's id.
// enter adds a frame, and the loop takes one entry at a time from the top frame, so a sub-folder
// is finished before its parent goes on.
void walk_files(const fs::path& root, std::string_view sub, std::vector<WalkedFile>& into) {
    std::optional<fs::path> start = join_inside(root, sub);
    if (!start || !stays_in_root(root, sub)) return;
    std::string start_rel = core::decode_utf8_lossy(sub);
    std::replace(start_rel.begin(), start_rel.end(), '\\', '/');

    // Depth first with an explicit stack. Folders already open further up
    // are skipped: a link back to an ancestor would otherwise never end.
    struct Frame {
        fs::directory_iterator it;
        std::string rel;
        FolderId id;
    };
    std::vector<Frame> stack;
    std::set<FolderId> open_folders;
    auto enter = [&](const fs::path& folder, std::string rel) {
        std::optional<FolderId> id = folder_id(folder);
        if (!id || open_folders.count(*id)) return;
        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        if (ec) return;
        open_folders.insert(*id);
        stack.push_back({std::move(it), std::move(rel), *id});
    };
    enter(*start, start_rel);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.it == fs::directory_iterator()) {
            // The id is dropped once its folder is done, so the set holds just the folders on the
            // current path. Two sibling links to one folder are therefore both walked, and its
            // files appear under each relative path.
            open_folders.erase(top.id);
            stack.pop_back();
            continue;
        }
        // Copied, because the next step moves the iterator on. That move must come before enter,
        // which may grow the stack and leave top dangling.
        fs::directory_entry entry = *top.it;
        std::error_code ec;
        top.it.increment(ec);
        // A folder that fails mid-way gives what was read before the failure.
        if (ec) top.it = fs::directory_iterator();
        std::string name = name_text(entry.path());
        // A backslash inside a file name turns into "/" in the relative path alone; entry.path()
        // keeps the real name for opening.
        std::replace(name.begin(), name.end(), '\\', '/');
        std::string rel = top.rel.empty() ? name : top.rel + "/" + name;
        if (links_out_of(entry, root)) continue;
        std::error_code type_error;
        if (entry.is_directory(type_error)) {
            enter(entry.path(), std::move(rel));
        } else if (entry.is_regular_file(type_error) && !is_write_temporary_name(name)) {
            into.push_back({std::move(rel), entry.path()});
        }
    }
}

// Walks the mod first and notes its relative paths, then adds the installation's files that are
// neither hidden nor already present; the map gives the byte order.
std::vector<LayeredTreeEntry> list_layered_tree(const GameContext& context, std::string_view rel) {
    while (!rel.empty() && rel.front() == '/') rel.remove_prefix(1);
    while (!rel.empty() && rel.back() == '/') rel.remove_suffix(1);
    std::map<std::string, std::pair<fs::path, FileOrigin>> files;
    if (context.mod_root) {
        std::vector<WalkedFile> walked;
        walk_files(*context.mod_root, rel, walked);
        for (WalkedFile& f : walked) files.insert_or_assign(std::move(f.rel), std::pair{std::move(f.path), FileOrigin::Mod});
    }
    std::vector<WalkedFile> walked;
    walk_files(context.install_root, rel, walked);
    for (WalkedFile& f : walked) {
        // Tested for each file, not once for rel, because a replace path may cover just a
        // sub-folder of the listed tree.
        if (mod_replaces(context, f.rel) || files.count(f.rel)) continue;
        files.emplace(std::move(f.rel), std::pair{std::move(f.path), FileOrigin::Base});
    }
    std::vector<LayeredTreeEntry> out;
    out.reserve(files.size());
    for (auto& [r, value] : files) out.push_back({r, std::move(value.first), value.second});
    return out;
}

// Differs from a plain byte comparison: "a/b" comes before "a-b/c" because part "a" is less than
// "a-b", though as a byte "-" sorts before "/".
bool path_order_less(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (true) {
        std::size_t ea = a.find_first_of("/\\", i);
        std::size_t eb = b.find_first_of("/\\", j);
        std::string_view pa = a.substr(i, ea == std::string_view::npos ? std::string_view::npos : ea - i);
        std::string_view pb = b.substr(j, eb == std::string_view::npos ? std::string_view::npos : eb - j);
        if (int c = pa.compare(pb); c != 0) return c < 0;
        // Equal parts: the path that ends here is the shorter one.
        if (ea == std::string_view::npos || eb == std::string_view::npos)
            return ea == std::string_view::npos && eb != std::string_view::npos;
        i = ea + 1;
        j = eb + 1;
    }
}

bool path_order_less(const fs::path& a, const fs::path& b) {
    return path_order_less(std::string_view(a.native()), std::string_view(b.native()));
}

// Unlike in list_layered_tree, nothing is shadowed: an installation file and a mod file of the
// same relative path both appear, the installation's first.
std::vector<fs::path> list_localisation_files(const GameContext& context, std::string_view suffix) {
    const std::string lower_suffix = to_unicode_lower(suffix);
    auto candidates = [&](const fs::path& root) {
        std::vector<WalkedFile> walked;
        walk_files(root, "localisation", walked);
        std::vector<fs::path> out;
        for (WalkedFile& f : walked) {
            // Only the file's own name is matched, so folder names play no part.
            if (ends_with(to_unicode_lower(name_text(f.path)), lower_suffix)) out.push_back(std::move(f.path));
        }
        return out;
    };
    auto by_path_order = [](const fs::path& a, const fs::path& b) { return path_order_less(a, b); };

    std::vector<fs::path> result;
    if (!mod_replaces(context, "localisation")) {
        result = candidates(context.install_root);
        std::sort(result.begin(), result.end(), by_path_order);
    }
    if (context.mod_root) {
        // Built from the same mod root as the walked paths, so has_leading_parts can compare the
        // two as full paths.
        const std::string replace_folder = (*context.mod_root / "localisation" / "replace").native();
        std::vector<fs::path> outside, inside;
        for (fs::path& p : candidates(*context.mod_root)) {
            (has_leading_parts(replace_folder, p.native()) ? inside : outside).push_back(std::move(p));
        }
        std::sort(outside.begin(), outside.end(), by_path_order);
        std::sort(inside.begin(), inside.end(), by_path_order);
        result.insert(result.end(), std::make_move_iterator(outside.begin()), std::make_move_iterator(outside.end()));
        result.insert(result.end(), std::make_move_iterator(inside.begin()), std::make_move_iterator(inside.end()));
    }
    return result;
}

}  // namespace rk::gamefiles
