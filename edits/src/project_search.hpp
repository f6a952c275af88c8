// Text search over the game as the project sees it (project files over
// installation files, folders hidden by replace_path left out), or over the
// project's files alone, or below one folder: matching lines without regard
// to case, one page at a time, counted up to 5,000.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"
#include "gamefiles/src/game_context.hpp"

namespace rk::edits {

struct ProjectSearchHit {
    std::string file;  // relative to the game root, "/" separators
    gamefiles::FileOrigin origin = gamefiles::FileOrigin::Base;
    std::uint64_t line = 0;  // from 1
    std::uint64_t col = 0;   // characters of the lower-cased line before the match
    std::string text;        // the line without its terminator and its end white space
};

struct ProjectSearchPage {
    std::vector<ProjectSearchHit> hits;
    std::uint64_t total = 0;  // matching lines counted, at most kSearchCap
    std::uint64_t offset = 0;
    std::uint64_t limit = 0;
    bool capped = false;  // the count reached kSearchCap and the search stopped
};

void to_json(Json& j, const ProjectSearchHit& hit);
void to_json(Json& j, const ProjectSearchPage& page);

inline constexpr std::uint64_t kSearchCap = 5000;

// scope "mod": the project's files; "folder": the layered tree below
// `folder` ("/" at either end ignored; a folder that is absolute or has a
// ".." part is refused as "File not found: {}"); anything else: the whole
// layered tree. Only text files by extension are read; the query is trimmed
// and lower-cased, and an empty one finds nothing. The hits are the matches
// numbered offset up to offset + limit.
Result<ProjectSearchPage> search_project_files(const gamefiles::GameContext& context, std::string_view query,
                                               std::string_view scope, const std::optional<std::string>& folder,
                                               std::uint64_t offset, std::uint64_t limit);

}  // namespace rk::edits
