// The user's small stored preferences: the chosen installation, named view
// toggles, each project's view date, culture colour overrides and workspace
// layout. Per-project
// keys take the mod path exactly as received, or "__base__" for the base
// game alone, so two spellings of one folder keep separate settings.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/src/result.hpp"
#include "gamefiles/src/script_queries.hpp"

namespace rk::projects {

inline constexpr const char* kInstallationPathKey = "installation_path";
// The one layout all projects once shared; never read, since its windows
// may name entities of any project.
inline constexpr const char* kSharedUiLayoutKey = "ui_layout";
inline constexpr const char* kWindowGeometryKey = "window_geometry";

// The mod path as received, "__base__" without one.
std::string project_scope(const std::optional<std::string>& mod_path);

// The saved installation while it still is one; a stale value stays stored.
Result<std::optional<std::string>> get_saved_installation();
// Refuses a folder without map/provinces.bmp, leaving the store untouched.
Result<void> save_installation(std::string_view path);
Result<void> clear_saved_installation();

// None when never stored; true only for the stored text "1".
Result<std::optional<bool>> get_view_toggle(std::string_view key);
Result<void> set_view_toggle(std::string_view key, bool value);

Result<std::optional<std::string>> get_selected_date(const std::optional<std::string>& mod_path);
// A null date removes the key; a text that does not read as a game date is
// refused and nothing is stored; any other text is stored as given.
Result<void> set_selected_date(const std::optional<std::string>& mod_path, const std::optional<std::string>& date);

// "culture_color:{scope}:"
std::string culture_color_prefix(const std::optional<std::string>& mod_path);

// Three whitespace-separated decimal numbers 0..255 (optional "+", leading
// zeros allowed); pieces that are no such number are passed over.
std::optional<gamefiles::Rgb> parse_stored_color(std::string_view text);

// Culture key to colour for the scope; stored texts that are no colour are
// left out.
Result<std::map<std::string, gamefiles::Rgb>> list_culture_color_overrides(const std::optional<std::string>& mod_path);
Result<std::optional<gamefiles::Rgb>> get_culture_color_override(const std::optional<std::string>& mod_path,
                                                                 std::string_view culture);
Result<void> set_culture_color_override(const std::optional<std::string>& mod_path, std::string_view culture,
                                        gamefiles::Rgb color);
Result<void> clear_culture_color_override(const std::optional<std::string>& mod_path, std::string_view culture);

// "ui_layout:" and the JSON array of the installation path and the mod path
// (null for the base game alone), both as received: no path can make two
// projects share a key.
std::string ui_layout_key(std::string_view install_path, const std::optional<std::string>& mod_path);

// The page's layout text for the project, stored and answered unparsed.
Result<std::optional<std::string>> get_ui_layout(std::string_view install_path,
                                                 const std::optional<std::string>& mod_path);
// Also removes the old shared layout, so it does not linger unread.
Result<void> set_ui_layout(std::string_view install_path, const std::optional<std::string>& mod_path,
                           std::string_view value);

}  // namespace rk::projects
