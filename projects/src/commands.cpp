// Command rows of the projects subsystem: argument lists and conversion
// only; the work is in the modules.
#include "commands.hpp"

#include "blank_project.hpp"
#include "core/src/json_optional.hpp"
#include "edits/src/typed_edit.hpp"
#include "fork.hpp"
#include "gamefiles/src/game_context_param.hpp"
#include "game_launch.hpp"
#include "installations.hpp"
#include "launcher_export.hpp"
#include "preferences.hpp"
#include "project_open.hpp"
#include "project_save.hpp"
#include "recent_projects.hpp"
#include "settings_db.hpp"
#include "workshop.hpp"

namespace rk::projects {

namespace {

using core::optional;
using core::required;
using Text = std::string;
using OptionalText = std::optional<std::string>;

// Keeps two cases apart for the caller: a lookup that failed answers the command's error, while
// one that worked but found nothing answers JSON null.
template <class T>
Result<Json> or_null(Result<std::optional<T>> value) {
    // The failure has to leave first, so that json_or_null is only handed the optional of a lookup
    // that succeeded.
    if (!value) return value.failure();
    return json_or_null(*value);
}

}  // namespace

// Each row ties a command name to a lambda and to one argument description per lambda parameter,
// in the same order. Description and parameter are matched by position alone, so a parameter added
// to a lambda needs its description at the same place in the list. The quoted names are what
// callers send, and renaming one breaks them.
void register_projects_commands(core::CommandTable& table, const edits::SaveWriters& writers) {
    // Saved installation and detection.
    core::add_command(table, "get_saved_installation", [] { return or_null(get_saved_installation()); });
    // Lambdas take their texts by value, so the strings live for the whole call and a callee may
    // view them without copying.
    core::add_command(
        table, "save_installation", [](Text path) { return save_installation(path); }, required<Text>("path"));
    core::add_command(table, "clear_saved_installation", [] { return clear_saved_installation(); });
    // The plain list is wrapped by hand, which gives this row a Result like its neighbours; the
    // lambda itself has no failure to pass on.
    core::add_command(table, "detect_installations",
                      [] { return Result<std::vector<Installation>>(detect_installations()); });

    // Recent projects.
    core::add_command(table, "list_recent_projects", [] { return list_recent_projects(); });
    // A recent entry is addressed by the pair of install path and optional project path, here and
    // in the next two rows. All three must pass the same pair to mean the same entry.
    core::add_command(
        table, "record_recent_project",
        [](Text install, OptionalText project) { return record_recent_project(install, project); },
        required<Text>("installPath"), optional<Text>("projectPath"));
    core::add_command(
        table, "remove_recent_project",
        [](Text install, OptionalText project) { return remove_recent_project(install, project); },
        required<Text>("installPath"), optional<Text>("projectPath"));
    // Takes the wanted state instead of flipping the present one, so a repeated request asks for
    // the same result again.
    core::add_command(
        table, "set_recent_project_pinned",
        [](Text install, OptionalText project, bool pinned) {
            return set_recent_project_pinned(install, project, pinned);
        },
        required<Text>("installPath"), optional<Text>("projectPath"), required<bool>("pinned"));

    // Culture colour overrides.
    core::add_command(
        table, "list_culture_color_overrides",
        [](OptionalText mod) -> Result<Json> {
            auto colors = list_culture_color_overrides(mod);
            if (!colors) return colors.failure();
            Json object = Json::object();
            // One member per culture, its key as the member name. With no overrides the loop adds
            // nothing and the answer is an empty object, not null.
            for (const auto& [culture, color] : *colors) object[culture] = color;
            return object;
        },
        optional<Text>("modPath"));
    // For a single culture, having no override is a normal answer and comes back as null.
    core::add_command(
        table, "get_culture_color_override",
        [](OptionalText mod, Text key) { return or_null(get_culture_color_override(mod, key)); },
        optional<Text>("modPath"), required<Text>("key"));
    // The three channels share one type, so swapping two of them in the descriptions or in the Rgb
    // braces would still compile and would store a different colour.
    core::add_command(
        table, "set_culture_color_override",
        [](OptionalText mod, Text key, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
            return set_culture_color_override(mod, key, gamefiles::Rgb{r, g, b});
        },
        optional<Text>("modPath"), required<Text>("key"), required<std::uint8_t>("r"), required<std::uint8_t>("g"),
        required<std::uint8_t>("b"));
    core::add_command(
        table, "clear_culture_color_override",
        [](OptionalText mod, Text key) { return clear_culture_color_override(mod, key); }, optional<Text>("modPath"),
        required<Text>("key"));

    // View date and toggles.
    core::add_command(
        table, "get_selected_date", [](OptionalText mod) { return or_null(get_selected_date(mod)); },
        optional<Text>("modPath"));
    // The date is optional in this setter, unlike the values of the other setters here: a call
    // without one passes an empty optional on to set_selected_date.
    core::add_command(
        table, "set_selected_date", [](OptionalText mod, OptionalText date) { return set_selected_date(mod, date); },
        optional<Text>("modPath"), optional<Text>("date"));
    // Toggles are looked up by key alone, with no mod path, so one value serves whichever mod is
    // open.
    core::add_command(
        table, "get_view_toggle", [](Text key) { return or_null(get_view_toggle(key)); }, required<Text>("key"));
    core::add_command(
        table, "set_view_toggle", [](Text key, bool value) { return set_view_toggle(key, value); },
        required<Text>("key"), required<bool>("value"));

    // The page's own JSON texts, stored and answered without being parsed.
    core::add_command(
        table, "get_ui_layout", [](Text install, OptionalText mod) { return or_null(get_ui_layout(install, mod)); },
        required<Text>("installPath"), optional<Text>("modPath"));
    // The value is taken as one text, so a layout has to be sent as a string that contains JSON,
    // not as a nested object.
    core::add_command(
        table, "set_ui_layout",
        [](Text install, OptionalText mod, Text value) { return set_ui_layout(install, mod, value); },
        required<Text>("installPath"), optional<Text>("modPath"), required<Text>("value"));
    // Window geometry has no install or mod argument. Both rows go straight to the settings with
    // the same fixed key, which is what makes the getter find what the setter stored.
    core::add_command(table, "get_window_geometry", [] { return or_null(get_setting(kWindowGeometryKey)); });
    core::add_command(
        table, "set_window_geometry", [](Text value) { return set_setting(kWindowGeometryKey, value); },
        required<Text>("value"));

    // Steam Workshop.
    core::add_command(
        table, "is_steam_backed_install", [](Text install) { return Result<bool>(is_steam_backed_install(install)); },
        required<Text>("installPath"));
    core::add_command(
        table, "is_workshop_path", [](Text path) { return Result<bool>(is_workshop_path(path)); },
        required<Text>("path"));
    core::add_command(
        table, "list_workshop_mods",
        [](Text install) { return Result<std::vector<WorkshopMod>>(list_workshop_mods(install)); },
        required<Text>("installPath"));

    // Project folders.
    core::add_command(
        table, "open_mod", [](Text path) { return open_mod(path); }, required<Text>("path"));
    core::add_command(
        table, "validate_project", [](Text path) { return validate_project(path); }, core::required_project("path"));
    // The writers are captured by copy because the command outlives this function's reference
    // parameter; a capture by reference could dangle once registration has returned.
    core::add_command(
        table, "save_project",
        [writers](const gamefiles::GameContext& installation, OptionalText mod, OptionalText target,
                  std::vector<edits::TypedEdit> edit_list) {
            // Both optional paths go on as received, so save_project itself sees which of them was
            // left out.
            return save_project(installation, mod, target, edit_list, writers);
        },
        gamefiles::installation_context(), optional<Text>("modPath"), optional<Text>("targetDir"),
        required<std::vector<edits::TypedEdit>>("edits"));
    core::add_command(
        table, "rename_project", [](Text mod, Text name) { return rename_project(mod, name); },
        required<Text>("modPath"), required<Text>("name"));
    core::add_command(
        table, "scaffold_blank_project",
        [](Text install, Text target) { return scaffold_blank_project(install, target); },
        required<Text>("installPath"), required<Text>("targetDir"));

    // The game launcher and the game.
    core::add_command(
        table, "export_to_game", [](Text install, Text mod) { return export_to_game(install, mod); },
        required<Text>("installPath"), core::required_project("modPath"));
    // The dry-run switch is required, so a caller has to state whether it wants a real launch and
    // an omission is not taken for either answer.
    core::add_command(
        table, "export_and_launch",
        [](Text install, Text mod, bool dry_run) { return export_and_launch(install, mod, dry_run); },
        required<Text>("installPath"), core::required_project("modPath"), required<bool>("dryRun"));

    // Forks.
    core::add_command(
        table, "prepare_fork", [](Text source) { return prepare_fork(source); }, core::required_project("sourcePath"));
    // The braces fill ForkRequest by position, and its first four fields are all strings, so a
    // changed field order would compile and mix them up. Success here means only that the worker
    // has started; the outcome arrives later as the "fork-finished" event.
    core::add_command(
        table, "start_fork",
        [](core::AppHandle& app, Text install, Text source, Text name, Text slug, bool full_copy) {
            return start_fork(app, ForkRequest{install, source, name, slug, full_copy});
        },
        core::app(), required<Text>("installPath"), core::required_project("sourcePath"), required<Text>("name"),
        required<Text>("slug"), required<bool>("fullCopy"));
    // Success says that the request was noted, not that the copy has stopped. A request that comes
    // after the last entry was begun no longer stops the fork, so callers should go by
    // "fork-finished".
    core::add_command(table, "cancel_fork", [] {
        cancel_fork();
        return Result<void>();
    });
}

}  // namespace rk::projects
