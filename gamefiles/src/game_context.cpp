// Opening a game context: the two folder checks, the mod descriptor and its
// replace_path list; and the path keys the replace list is compared in.
#include "game_context.hpp"

#include <system_error>

#include "core/src/text_decode.hpp"
#include "root_links.hpp"
#include "text_case.hpp"
#include "whole_file.hpp"

namespace rk::gamefiles {

namespace fs = std::filesystem;

namespace {

// The error_code overload makes a missing or unreadable path answer false instead of throwing, so
// the openers below can turn it into a failure Result.
bool is_folder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// "mod" exactly (case-sensitive), after the last "."; a name whose only "."
// leads has none.
bool has_mod_extension(std::string_view file_name) {
    std::size_t dot = file_name.rfind('.');
    return dot != std::string_view::npos && dot != 0 && file_name.substr(dot + 1) == "mod";
}

}  // namespace

std::string path_text(const fs::path& path) { return core::decode_utf8_lossy(path.native()); }

std::vector<fs::path> list_descriptor_files(const fs::path& folder) {
    std::vector<fs::path> files;
    const fs::path descriptor = folder / "descriptor.mod";
    if (is_file(descriptor) && stays_in_root(folder, "descriptor.mod")) files.push_back(descriptor);
    std::error_code ec;
    // A folder that cannot be listed ends here with whatever was found so far, possibly just
    // descriptor.mod; the error_code forms keep the listing from throwing.
    fs::directory_iterator it(folder, ec);
    if (ec) return files;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::path& p = it->path();
        if (!has_mod_extension(p.filename().native()) || !is_file(p) || links_out_of(*it, folder)) continue;
        // It was already pushed first if it passed the checks above, so taking it again would list
        // it twice. The iterator builds its paths as folder / name, which is why a plain
        // comparison matches.
        if (p == descriptor) continue;
        files.push_back(p);
    }
    return files;
}

std::optional<std::string> read_descriptor_bytes(const fs::path& folder, bool (*accept)(std::string_view bytes)) {
    const fs::path descriptor = folder / "descriptor.mod";
    for (const fs::path& file : list_descriptor_files(folder)) {
        std::error_code read_error;
        std::optional<std::string> bytes = read_whole_file(file, read_error);
        if (bytes && accept(*bytes)) return bytes;
        // When present, descriptor.mod heads the list, so this ends the search on the first pass;
        // without it the loop goes on to the next "*.mod" file.
        if (file == descriptor) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> read_descriptor_text(const fs::path& folder) {
    std::optional<std::string> bytes = read_descriptor_bytes(folder, [](std::string_view) { return true; });
    if (bytes) core::decode_utf8_lossy_in_place(*bytes);
    return bytes;
}

std::vector<std::string> descriptor_replace_paths(const ScriptEntries& entries) {
    std::vector<std::string> out;
    for (const ScriptEntry& e : entries) {
        // Stored as path keys because is_replaced_path converts only its own argument and compares
        // the elements as they are.
        if (e.key && *e.key == "replace_path" && !e.value.is_block) out.push_back(path_key(e.value.scalar));
    }
    return out;
}

Result<GameContext> open_game_context(std::string_view install_path, const std::optional<std::string>& mod_path) {
    GameContext context;
    context.install_root = fs::path(std::string(install_path));
    if (!is_folder(context.install_root)) return fail("Base game not found: " + std::string(install_path));
    if (!mod_path) return context;
    return open_mod_context(std::move(context), *mod_path);
}

Result<GameContext> open_mod_context(GameContext installation, const std::string& mod_path) {
    GameContext context = std::move(installation);
    context.mod_root = fs::path(mod_path);
    // The passed context may already carry another mod's list, which would otherwise survive when
    // the new folder has no readable descriptor.
    context.replace_paths.clear();
    if (!is_folder(*context.mod_root)) return fail("Mod project not found: " + mod_path);
    if (std::optional<std::string> text = read_descriptor_text(*context.mod_root)) {
        context.replace_paths = descriptor_replace_paths(parse_script(*text));
    }
    return context;
}

GameContext installation_view(const GameContext& context) { return {context.install_root, std::nullopt, {}}; }

Result<GameContext> ContextPaths::open() const { return open_game_context(install_path, mod_path); }

std::string path_key(std::string_view path) {
    std::string slashed(path);
    for (char& c : slashed) {
        if (c == '\\') c = '/';
    }
    // Only after both steps do spellings agree: "Common\Ideas" and "common/ideas" give the same
    // key.
    return to_unicode_lower(slashed);
}

bool is_replaced_path(const std::vector<std::string>& replace_paths, std::string_view rel) {
    if (replace_paths.empty()) return false;
    std::string key = path_key(rel);
    for (const std::string& r : replace_paths) {
        if (key.size() == r.size()) {
            // The "/" test keeps matches on whole path pieces: with the element "common/ideas" (12
            // bytes), "common/ideas/a.txt" has "/" at index 12 and is hidden, while
            // "common/ideas_x/a.txt" has "_" there and is not.
            if (key == r) return true;
        } else if (key.size() > r.size() && key[r.size()] == '/' && key.compare(0, r.size(), r) == 0) {
            return true;
        }
    }
    return false;
}

std::string_view origin_text(FileOrigin origin) { return origin == FileOrigin::Mod ? "mod" : "base"; }

void to_json(Json& j, FileOrigin origin) { j = std::string(origin_text(origin)); }

// The replace list is not part of the key, so contexts opened on the same two paths compare equal
// even if their lists differ. Without a mod, mod_path stays absent, which is distinct from an
// empty path.
CacheKey cache_key(const GameContext& context) {
    CacheKey key;
    key.install_path = path_text(context.install_root);
    if (context.mod_root) key.mod_path = path_text(*context.mod_root);
    return key;
}

}  // namespace rk::gamefiles
