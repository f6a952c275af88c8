// Deciding whether a picked folder is a project and describing it, without
// writing anything: validate_project answers the name the editor shows,
// open_mod the descriptor's main keys and the folder's top-level entries.
// open_mod reads the descriptor with a small scanner of its own, apart from
// the game-script parser, so it sees every "name" line and every
// replace_path in file order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"

namespace rk::projects {

struct ModInfo {
    std::string path;
    std::string name;
    std::optional<std::string> version;
    std::optional<std::string> supported_version;
    std::vector<std::string> tags;
    std::vector<std::string> replace_paths;
    bool has_descriptor = false;
    std::vector<std::string> directories;
    std::vector<std::string> files;
};

void to_json(Json& j, const ModInfo& info);

// One key of a descriptor with a text or a list of texts; pairs stay in
// the order found and a key may repeat.
struct DescriptorPair {
    std::string key;
    std::variant<std::string, std::vector<std::string>> value;
    friend bool operator==(const DescriptorPair&, const DescriptorPair&) = default;
};

// Reads key = "text", key = bare, key = { "a" "b" } and # comments
// character by character; never fails.
std::vector<DescriptorPair> scan_descriptor_pairs(std::string_view text);

// The project's display name: the descriptor's first "name" when a scalar
// (unchanged, even empty), else the folder's own name, else the path text.
// "{} does not look like an RK4 mod project (...)" for a folder that is none.
Result<std::string> validate_project(std::string_view path);

// "Not a directory: {}" / "Failed to read directory: {}".
Result<ModInfo> open_mod(std::string_view path);

}  // namespace rk::projects
