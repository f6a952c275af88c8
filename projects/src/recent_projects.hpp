// The recent-projects list of the launch screen: mod projects (or the base
// game of an installation) opened lately, pinned ones first, then newest
// first, at most 15 unpinned. The whole list is one JSON text under the
// settings key "recent_projects"; every command loads it afresh.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/result.hpp"

namespace rk::projects {

inline constexpr const char* kRecentProjectsKey = "recent_projects";
inline constexpr std::size_t kMaxUnpinnedRecent = 15;

struct RecentProject {
    // None for a base-game entry.
    std::optional<std::string> project_path;
    std::string install_path;
    std::string display_name;
    // Milliseconds since 1970-01-01 UTC.
    std::int64_t last_opened = 0;
    bool pinned = false;
    // Meaningful only in a listing: the installation or project is gone.
    bool missing = false;

    friend bool operator==(const RecentProject&, const RecentProject&) = default;
};

// Keys in field order, projectPath null for a base-game entry.
void to_json(Json& j, const RecentProject& entry);

// "/" and "\" as one separator, trailing separators dropped, Unicode lower
// case: two spellings of one folder give one key.
std::string normalize_path_key(std::string_view path);

// The project's key, or "__base__|" and the installation's key for a
// base-game entry; the installation plays no part in a project's key.
std::string recent_project_key(const std::optional<std::string>& project_path, std::string_view install_path);

// The descriptor's first "name" when it is a scalar that is not blank, else
// the project folder's last component; "Base game @ {}" without a project.
std::string recent_display_name(const std::optional<std::string>& project_path, std::string_view install_path);

// Milliseconds since the epoch, 0 for a time before it.
std::int64_t unix_millis(std::chrono::system_clock::time_point time);

// The stored text as a list. Text that is no JSON array gives an empty
// list; an element that does not read as an entry is left out alone, so one
// damaged element does not cost the user the rest of the history.
std::vector<RecentProject> decode_recent_projects(std::string_view text);

// The compact stored form; "Failed to serialize recent projects: {}".
Result<std::string> encode_recent_projects(const std::vector<RecentProject>& list);

// Removes the entries with the key; pinned becomes true when one of them was.
void dedupe_recent_projects(std::vector<RecentProject>& list, std::string_view key, bool& pinned);
// Stable: pinned first, then larger last_opened first.
void sort_recent_projects(std::vector<RecentProject>& list);
// Keeps every pinned entry and the first 15 unpinned ones.
void trim_recent_projects(std::vector<RecentProject>& list);
void remove_recent_by_key(std::vector<RecentProject>& list, std::string_view key);

Result<std::vector<RecentProject>> load_recent_projects();
Result<void> store_recent_projects(const std::vector<RecentProject>& list);

// The command bodies. The three that change the list load, change and store
// it in one settings write transaction (update_setting), under a
// process-wide lock as well: overlapping calls, from this process or
// another, lose no update.
Result<void> record_recent_project(std::string_view install_path, const std::optional<std::string>& project_path);
Result<void> remove_recent_project(std::string_view install_path, const std::optional<std::string>& project_path);
Result<void> set_recent_project_pinned(std::string_view install_path, const std::optional<std::string>& project_path,
                                       bool pinned);
// In stored order, missing computed afresh and not stored.
Result<std::vector<RecentProject>> list_recent_projects();

}  // namespace rk::projects
