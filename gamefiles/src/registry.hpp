// Registry categories: the fixed lists of things the game defines (government
// types, buildings, casus belli, ...) that editors offer as choices. One table
// row per category says where its keys come from and how they are named;
// one builder serves every row.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "game_context.hpp"
#include "localisation.hpp"
#include "northgate.hpp"

namespace rk::gamefiles {

enum class RegistrySource { FolderFiles, SingleFile };
enum class RegistryKeyMode { TopLevelBlocks, BlocksInside, KeylessValues };
enum class RegistryLocMode { ByKey, ByUpperKey, ByKeyAndSuffix };

struct RegistryCategory {
    RegistrySource source;
    // Relative to the game root, "/" separators.
    std::string_view path;
    RegistryKeyMode key_mode;
    // BlocksInside only.
    std::string_view block_name;
    RegistryLocMode loc_mode;
    // ByKeyAndSuffix only.
    std::string_view loc_suffix;
    std::string_view name;
    std::array<std::string_view, 2> excluded_keys;  // empty texts unused
};

extern const std::array<RegistryCategory, 16> REGISTRY_CATEGORIES;

struct RegistryEntry {
    std::string key;
    std::string name;
    // Relative path of the file of the key's last definition.
    std::string source_file;
    // The definition's block; an empty block for keyless values.
    ScriptValue raw;
};

void to_json(Json& j, const RegistryEntry& entry);
// The JSON text of a result list, written without recursion (a raw block can
// nest deeper than Json::dump copes with).
std::string registry_json_text(const std::vector<RegistryEntry>& entries);

// Keys in first-seen order, each with its last definition.
struct CategoryKeys {
    struct Key {
        std::string key;
        ScriptValue raw;
        std::string source_file;
    };
    std::vector<Key> keys;
    std::unordered_map<std::string, std::size_t> position;
};

// A known key keeps its place and takes the new raw value and source file;
// a new key is appended.
void upsert_category_key(CategoryKeys& keys, std::string key, ScriptValue raw, std::string source_file);

// Adds the keys of one parsed file, by the row's key mode. The entries are
// consumed (their blocks move into keys).
void collect_category_keys(const RegistryCategory& row, ScriptEntries entries, const std::string& source_file,
                           CategoryKeys& keys);

// One category by exact name: "Unknown registry: {}"; a SingleFile row fails
// with read_layered_file's error; FolderFiles rows never fail on files.
Result<std::vector<RegistryEntry>> build_registry(const GameContext& context, const LocMap& loc, std::string_view name);

}  // namespace rk::gamefiles
