// Command rows of the game data model: argument lists and conversion only;
// the work is in the modules.
#include "commands.hpp"

#include "bookmark_scaffold.hpp"
#include "bookmarks.hpp"
#include "country_details.hpp"
#include "country_list.hpp"
#include "culture_details.hpp"
#include "definitions.hpp"
#include "gamefiles/src/game_context_param.hpp"
#include "gamefiles/src/localisation_param.hpp"
#include "geo_options.hpp"
#include "group_lists.hpp"
#include "group_scaffold.hpp"
#include "idea_groups.hpp"
#include "province_details.hpp"
#include "religion_details.hpp"
#include "unit_names.hpp"
#include "view_date_param.hpp"

namespace rk::gamedata {

using gamefiles::GameContext;

// Connects command names to the loaders and builders of this module. Each row gives a name, a
// handler without captures, and one descriptor for each handler parameter in the same order: first
// the game context, then the localisation where names are needed, then the caller's own arguments.
// The handlers keep no state; they unwrap the localisation, fill in defaults for some absent
// arguments and pass the result or failure on. A new parameter therefore needs its descriptor at
// the matching position.
void register_gamedata_commands(core::CommandTable& table) {
    using gamefiles::game_context;
    core::add_command(
        table, "list_provinces",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<std::vector<ProvinceListEntry>> {
            // The shared map is dereferenced without a check here and in the other handlers, so
            // the localisation descriptor must supply a non-null one.
            return list_provinces(context, *loc);
        },
        game_context(), gamefiles::localisation());
    // Leaves out the localisation descriptor and so picks the overload that takes the context
    // alone; adding the descriptor would make this command depend on the full map. The loader
    // returns a plain vector, and the handler's declared return type turns it into a successful
    // Result.
    core::add_command(
        table, "get_bookmarks",
        [](const GameContext& context) -> Result<std::vector<BookmarkInfo>> { return load_bookmarks(context); },
        game_context());
    // The date is required text here, unlike the detail commands below, which take their date from
    // the view_date descriptor. The builder receives it exactly as the caller wrote it.
    core::add_command(
        table, "scaffold_bookmark",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, std::string key, std::string date,
           std::optional<std::uint32_t> center, std::optional<std::vector<std::string>> countries,
           std::optional<bool> make_default) -> Result<BookmarkScaffold> {
            // An absent center is passed on as absent, but absent countries become an empty list
            // and an absent makeDefault becomes false. The builder cannot tell these two from an
            // explicit empty list or an explicit false.
            return build_bookmark_scaffold(context, *loc, key, date, center,
                                           countries.value_or(std::vector<std::string>{}),
                                           make_default.value_or(false));
        },
        game_context(), gamefiles::localisation(), core::required<std::string>("key"),
        core::required<std::string>("date"), core::optional<std::uint32_t>("center"),
        core::optional<std::vector<std::string>>("countries"), core::optional<bool>("makeDefault"));
    // The view_date descriptor hands over a finished GameDate, so neither this handler nor the
    // country one parses date text.
    core::add_command(
        table, "get_province_details",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, std::uint32_t id,
           const gamefiles::GameDate& date) -> Result<ProvinceDetails> {
            return build_province_details(context, *loc, id, date);
        },
        game_context(), gamefiles::localisation(), core::required<std::uint32_t>("id"), view_date());
    // The tag goes through as given. The loader checks it before reading files, and a rejected tag
    // comes back as this command's failure.
    core::add_command(
        table, "get_country_details",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, std::string tag,
           const gamefiles::GameDate& date) -> Result<CountryDetails> {
            return load_country_details(context, *loc, tag, date);
        },
        game_context(), gamefiles::localisation(), core::required<std::string>("tag"), view_date());
    // Cultures and religions share one row type, as do their two group lists below, so a change to
    // either type alters the answers of both commands.
    core::add_command(
        table, "list_cultures",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<std::vector<GroupMemberEntry>> {
            return load_culture_list(context, *loc);
        },
        game_context(), gamefiles::localisation());
    core::add_command(
        table, "list_religions",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<std::vector<GroupMemberEntry>> {
            return load_religion_list(context, *loc);
        },
        game_context(), gamefiles::localisation());
    core::add_command(
        table, "list_culture_groups",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<std::vector<KeyName>> {
            return load_culture_group_list(context, *loc);
        },
        game_context(), gamefiles::localisation());
    core::add_command(
        table, "list_religion_groups",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<std::vector<KeyName>> {
            return load_religion_group_list(context, *loc);
        },
        game_context(), gamefiles::localisation());
    core::add_command(
        table, "list_countries",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<std::vector<CountryListEntry>> {
            return load_country_list(context, *loc);
        },
        game_context(), gamefiles::localisation());
    core::add_command(
        table, "list_idea_groups",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<std::vector<IdeaGroupListEntry>> {
            return load_idea_group_list(context, *loc);
        },
        game_context(), gamefiles::localisation());
    // Answers with bare strings and takes no localisation, so a caller that wants display names
    // has to get them elsewhere.
    core::add_command(
        table, "list_units",
        [](const GameContext& context) -> Result<std::vector<std::string>> { return load_unit_names(context); },
        game_context());
    core::add_command(
        table, "get_geo_options",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<GeoOptions> {
            return load_geo_options(context, *loc);
        },
        game_context(), gamefiles::localisation());
    // Arguments reach the handler by position, not by name. The sibling key, name and graphical
    // culture are all strings, so swapping two descriptors would still compile but hand the values
    // to the wrong parameters.
    core::add_command(
        table, "prepare_culture_group_scaffold",
        [](const GameContext& context, std::string sibling_key, std::string name, std::string graphical_culture,
           std::optional<std::vector<std::string>> existing_keys) -> Result<GroupScaffold> {
            // Absent existingKeys are treated as an empty list, the same as when the caller names
            // no keys.
            return build_culture_group_scaffold(context, sibling_key, name, graphical_culture,
                                                existing_keys.value_or(std::vector<std::string>{}));
        },
        game_context(), core::required<std::string>("siblingGroupKey"), core::required<std::string>("name"),
        core::required<std::string>("graphicalCulture"), core::optional<std::vector<std::string>>("existingKeys"));
    // Has the same shape as the culture group command but without a graphical culture, so the
    // optional existingKeys is the fourth handler parameter here and the fifth there.
    core::add_command(
        table, "prepare_religion_group_scaffold",
        [](const GameContext& context, std::string sibling_key, std::string name,
           std::optional<std::vector<std::string>> existing_keys) -> Result<GroupScaffold> {
            return build_religion_group_scaffold(context, sibling_key, name,
                                                 existing_keys.value_or(std::vector<std::string>{}));
        },
        game_context(), core::required<std::string>("siblingGroupKey"), core::required<std::string>("name"),
        core::optional<std::vector<std::string>>("existingKeys"));
    core::add_command(
        table, "get_culture_details",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, std::string key) -> Result<CultureDetails> {
            return load_culture_details(context, *loc, key);
        },
        game_context(), gamefiles::localisation(), core::required<std::string>("key"));
    core::add_command(
        table, "get_religion_details",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, std::string key) -> Result<ReligionDetails> {
            return load_religion_details(context, *loc, key);
        },
        game_context(), gamefiles::localisation(), core::required<std::string>("key"));
}

}  // namespace rk::gamedata
