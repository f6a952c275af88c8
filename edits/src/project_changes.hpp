// What a project changes in the game: every file of the project folder,
// classed as new or as a replacement of an installation file, and the
// installation folders its descriptor hides with replace_path. Read afresh
// on every call; nothing is cached or changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::edits {

enum class ChangeClass { Added, Shadows };

struct ProjectChange {
    std::string rel;  // relative to the project folder, "/" separators
    ChangeClass change_class = ChangeClass::Added;
    bool binary = false;
    std::uint64_t size = 0;  // 0 when it cannot be read
};

struct ReplacedFolder {
    std::string rel;  // the replace_path value as the game context keeps it
    std::uint64_t base_file_count = 0;
};

struct ProjectChanges {
    std::vector<ProjectChange> files;   // by rel, byte order
    std::vector<ReplacedFolder> hidden;  // by rel, byte order, ties in descriptor order
};

void to_json(Json& j, const ProjectChange& change);
void to_json(Json& j, const ReplacedFolder& folder);
void to_json(Json& j, const ProjectChanges& changes);

// Without a project folder both lists are empty.
Result<ProjectChanges> list_project_changes(const gamefiles::GameContext& context);

// Regular files at any depth below a folder (links followed while they stay
// inside it, a link back to a folder already open not entered again); 0 for
// a folder that cannot be read.
std::uint64_t count_files_below(const std::filesystem::path& folder);

}  // namespace rk::edits
