// The game context: the installation folder, the optional mod folder over it
// and the mod descriptor's replace_path list, opened anew by every command
// that reads game files. Also the comparison key of relative paths against
// that list and the key of the process-wide caches.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "northgate.hpp"

namespace rk::gamefiles {

// Immutable once opened. Both roots are kept exactly as the caller wrote them.
struct GameContext {
    std::filesystem::path install_root;
    std::optional<std::filesystem::path> mod_root;
    // Path keys of the descriptor's top-level replace_path values, in order.
    std::vector<std::string> replace_paths;
};

// Fails only with "Base game not found: {}" / "Mod project not found: {}".
Result<GameContext> open_game_context(std::string_view install_path, const std::optional<std::string>& mod_path);

// The installation's context with a mod folder over it: "Mod project not
// found: {}" when mod_path is not a folder.
Result<GameContext> open_mod_context(GameContext installation, const std::string& mod_path);

// The context without its mod: the installation as the game alone reads it.
// A copy of the opened context, not a second opening.
GameContext installation_view(const GameContext& context);

// A context's two paths as a command gave them, not yet opened: for work that
// needs the game on some of its paths only.
struct ContextPaths {
    std::string install_path;
    std::optional<std::string> mod_path;
    // As open_game_context.
    Result<GameContext> open() const;
};

// descriptor.mod when it is a file, then every other "*.mod" file of the
// folder (not its sub-folders) in listing order, links that lead out of the
// folder left out; never fails.
std::vector<std::filesystem::path> list_descriptor_files(const std::filesystem::path& folder);

// The bytes of the first of those files that reads and that `accept` takes.
// A descriptor.mod that is a file is the only one tried: no other file
// stands in for it, even when it cannot be read or is not taken.
std::optional<std::string> read_descriptor_bytes(const std::filesystem::path& folder,
                                                 bool (*accept)(std::string_view bytes));

// descriptor.mod, else the first readable "*.mod" file of the folder (not
// its sub-folders), decoded as lossy UTF-8. Absent when there is none or
// descriptor.mod cannot be read.
std::optional<std::string> read_descriptor_text(const std::filesystem::path& folder);

// Path keys of the top-level replace_path entries with a scalar value.
std::vector<std::string> descriptor_replace_paths(const ScriptEntries& entries);

// Backslashes as "/", then Unicode lower case per code point; nothing else.
std::string path_key(std::string_view path);

// Whether the replace list hides the base game's copy of rel: its path key
// equals an element or begins with one followed by "/".
bool is_replaced_path(const std::vector<std::string>& replace_paths, std::string_view rel);

enum class FileOrigin { Base, Mod };

// "base" or "mod".
std::string_view origin_text(FileOrigin origin);
void to_json(Json& j, FileOrigin origin);

// The key of the caches: both paths as the command gave them, compared byte
// for byte (no normalisation).
struct CacheKey {
    std::string install_path;
    std::optional<std::string> mod_path;
    friend bool operator==(const CacheKey&, const CacheKey&) = default;
};

// The hash of the caches' keys: the two paths, then whatever else a key
// holds (a date, a map mode) mixed in one value at a time.
inline std::size_t combine_hash(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

inline std::size_t context_hash(const std::string& install_path, const std::optional<std::string>& mod_path) {
    std::size_t h = std::hash<std::string>{}(install_path);
    return combine_hash(h, mod_path ? std::hash<std::string>{}(*mod_path) + 1 : 0);
}

CacheKey cache_key(const GameContext& context);

// Text of a path; parts that are not valid UTF-8 become U+FFFD.
std::string path_text(const std::filesystem::path& path);

}  // namespace rk::gamefiles

template <>
struct std::hash<rk::gamefiles::CacheKey> {
    std::size_t operator()(const rk::gamefiles::CacheKey& k) const noexcept {
        return rk::gamefiles::context_hash(k.install_path, k.mod_path);
    }
};
