// Stored preferences over the settings store.
#include "preferences.hpp"

#include <filesystem>
#include <vector>

#include "core/src/json.hpp"
#include "core/src/json_optional.hpp"
#include "installations.hpp"
#include "settings_db.hpp"
#include "gamefiles/src/game_date.hpp"
#include "gamefiles/src/white_space.hpp"

namespace rk::projects {

namespace {

// Maps typed preferences onto a store of text keys and text values. Each kind of preference has
// its own key prefix, and those that belong to a project add the project's scope, so reading,
// writing and deleting must build the key through the same helper. Values are checked or converted
// on the way: installations and dates before they are saved, colors when they are read back. In
// the getters a failed result means the store failed, while an empty optional means there is no
// usable value.
std::string view_toggle_key(std::string_view key) { return "view_toggle:" + std::string(key); }

std::string selected_date_key(const std::optional<std::string>& mod_path) {
    return "selected_date:" + project_scope(mod_path);
}

std::string culture_color_key(const std::optional<std::string>& mod_path, std::string_view culture) {
    return culture_color_prefix(mod_path) + std::string(culture);
}

// An optional "+" and one or more ASCII digits worth at most 255.
std::optional<std::uint8_t> parse_color_piece(std::string_view piece) {
    // One "+" at most is dropped: "+7" gives 7, while "++7" fails at the second sign and a lone
    // "+" at the empty test.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    if (piece.empty()) return std::nullopt;
    unsigned value = 0;
    for (char c : piece) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Tested after each digit, so the value never exceeds 255 * 10 + 9 = 2559 and a long run
        // of digits cannot overflow. "256" fails at its last digit, while "0255" is accepted.
        if (value > 255) return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

}  // namespace

// The fixed word stands for the game without a mod, which gives it a scope of its own in the keys.
std::string project_scope(const std::optional<std::string>& mod_path) { return mod_path ? *mod_path : "__base__"; }

Result<std::optional<std::string>> get_saved_installation() {
    auto saved = get_setting(kInstallationPathKey);
    if (!saved) return saved.failure();
    // A saved folder that no longer passes the test is reported as none but stays stored, so it
    // counts again once the folder is back.
    if (*saved && !is_game_installation(std::filesystem::path(**saved))) return std::optional<std::string>{};
    return saved;
}

Result<void> save_installation(std::string_view path) {
    if (!is_game_installation(std::filesystem::path(std::string(path))))
        return fail(std::string(path) +
                    " does not look like an RK4 installation (map/provinces.bmp not found). Note: the "
                    "~/.local/share/Northgate folder is not the game installation.");
    return set_setting(kInstallationPathKey, path);
}

Result<void> clear_saved_installation() { return delete_setting(kInstallationPathKey); }

Result<std::optional<bool>> get_view_toggle(std::string_view key) {
    auto stored = get_setting(view_toggle_key(key));
    if (!stored) return stored.failure();
    if (!*stored) return std::optional<bool>{};
    // Any stored text other than "1" reads as false.
    return std::optional<bool>{**stored == "1"};
}

Result<void> set_view_toggle(std::string_view key, bool value) {
    return set_setting(view_toggle_key(key), value ? "1" : "0");
}

Result<std::optional<std::string>> get_selected_date(const std::optional<std::string>& mod_path) {
    return get_setting(selected_date_key(mod_path));
}

Result<void> set_selected_date(const std::optional<std::string>& mod_path, const std::optional<std::string>& date) {
    // No date means the stored choice is removed, and the next read gives none.
    if (!date) return delete_setting(selected_date_key(mod_path));
    // A stored date that the map cannot be drawn at would reopen the project
    // on an error.
    if (!gamefiles::parse_game_date(*date)) return fail("Invalid date: " + *date);
    return set_setting(selected_date_key(mod_path), *date);
}

std::string culture_color_prefix(const std::optional<std::string>& mod_path) {
    // The closing colon keeps scopes apart: without it the prefix for /mods/a would also match the
    // keys of /mods/ab.
    return "culture_color:" + project_scope(mod_path) + ":";
}

std::optional<gamefiles::Rgb> parse_stored_color(std::string_view text) {
    std::vector<std::uint8_t> numbers;
    for (std::string_view piece : gamefiles::split_at_unicode_space(text)) {
        // Pieces that are not numbers from 0 to 255 are passed over and do not fail the whole
        // text: "10 x 20 30" still gives 10, 20, 30, while "10 20" is refused for having only two
        // numbers.
        if (auto n = parse_color_piece(piece)) numbers.push_back(*n);
    }
    if (numbers.size() != 3) return std::nullopt;
    return gamefiles::Rgb{numbers[0], numbers[1], numbers[2]};
}

Result<std::map<std::string, gamefiles::Rgb>> list_culture_color_overrides(const std::optional<std::string>& mod_path) {
    std::string prefix = culture_color_prefix(mod_path);
    auto pairs = list_settings_with_prefix(prefix);
    if (!pairs) return pairs.failure();
    std::map<std::string, gamefiles::Rgb> colors;
    for (const auto& [key, value] : *pairs) {
        // The substr below relies on the key really starting with the prefix; with a shorter key
        // it would throw.
        if (!key.starts_with(prefix)) continue;
        // An entry whose color cannot be read is left out, and the others are still listed.
        if (auto color = parse_stored_color(value)) colors[key.substr(prefix.size())] = *color;
    }
    return colors;
}

Result<std::optional<gamefiles::Rgb>> get_culture_color_override(const std::optional<std::string>& mod_path,
                                                                 std::string_view culture) {
    auto stored = get_setting(culture_color_key(mod_path, culture));
    if (!stored) return stored.failure();
    if (!*stored) return std::optional<gamefiles::Rgb>{};
    // Stored text that is not a color gives an empty optional, the same answer as no override.
    return parse_stored_color(**stored);
}

Result<void> set_culture_color_override(const std::optional<std::string>& mod_path, std::string_view culture,
                                        gamefiles::Rgb color) {
    // Three decimal numbers with single spaces, the form parse_stored_color reads back, such as
    // "200 16 0".
    std::string text = std::to_string(color.r) + " " + std::to_string(color.g) + " " + std::to_string(color.b);
    return set_setting(culture_color_key(mod_path, culture), text);
}

Result<void> clear_culture_color_override(const std::optional<std::string>& mod_path, std::string_view culture) {
    return delete_setting(culture_color_key(mod_path, culture));
}

std::string ui_layout_key(std::string_view install_path, const std::optional<std::string>& mod_path) {
    // Writing the pair as a JSON array keeps the two parts apart whatever characters the paths
    // hold, and a missing mod becomes null, which differs from a mod path spelled "null".
    Json scope = Json::array({std::string(install_path), json_or_null(mod_path)});
    return "ui_layout:" + scope.dump();
}

Result<std::optional<std::string>> get_ui_layout(std::string_view install_path,
                                                 const std::optional<std::string>& mod_path) {
    return get_setting(ui_layout_key(install_path, mod_path));
}

Result<void> set_ui_layout(std::string_view install_path, const std::optional<std::string>& mod_path,
                           std::string_view value) {
    // The layout is stored under its own key before the shared entry is deleted, so a failed write
    // leaves the shared one in place. If only the deletion fails, the call reports failure
    // although the new layout is stored.
    if (auto stored = set_setting(ui_layout_key(install_path, mod_path), value); !stored) return stored;
    return delete_setting(kSharedUiLayoutKey);
}

}  // namespace rk::projects
