// One file of the game as the project sees it, as text for a read-only
// preview, or only the note that it is not a text file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::edits {

struct ProjectFileContent {
    std::string file;  // the relative path asked for
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    std::string text;  // empty for a binary file
    bool binary = false;  // not a text file by its extension; not read
};

void to_json(Json& j, const ProjectFileContent& content);

// The layered file at rel. "File not found: {}" when there is none, or when
// rel is absolute or has a ".." part; "Failed to read {}: {}".
Result<ProjectFileContent> read_project_text(const gamefiles::GameContext& context, std::string_view rel);

}  // namespace rk::edits
