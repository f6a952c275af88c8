// Command rows of the mechanics editor: argument lists and conversion only.
#include "commands.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "country_estates.hpp"
#include "estate_catalog.hpp"
#include "estate_scaffold.hpp"
#include "gamedata/src/view_date_param.hpp"
#include "gamefiles/src/game_context_param.hpp"
#include "gamefiles/src/localisation_param.hpp"
#include "great_project_scaffold.hpp"
#include "great_projects.hpp"
#include "mechanic_event_refs.hpp"
#include "mechanic_family_descriptor.hpp"
#include "mechanic_scaffold.hpp"
#include "mechanics_loader.hpp"
#include "mercenary_companies.hpp"
#include "mercenary_scaffold.hpp"
#include "rebel_factions.hpp"
#include "rebel_provinces.hpp"
#include "rebel_scaffold.hpp"
#include "technology_catalog.hpp"
#include "unit_definitions.hpp"
#include "unit_scaffold.hpp"

namespace rk::mechanics {

using gamefiles::GameContext;

// Adds one row per command: its name, the function to run, then one source for each parameter of
// that function. Sources and parameters are matched by position, so both lists must change
// together. The text in required or optional is the name under which the caller sends the value;
// the C++ parameter names play no part.
void register_mechanics_commands(core::CommandTable& table, const edits::SaveWriters& writers) {
    // No sources follow the function, since the family list needs neither the open game nor a
    // value from the caller.
    core::add_command(table, "get_mechanic_families",
                      []() -> Result<std::vector<MechanicFamily>> { return list_mechanic_families(); });
    // The descriptor is looked up by the family's name alone, so the row asks for no game context.
    core::add_command(
        table, "get_mechanic_family",
        [](std::string family) -> Result<MechanicFamily> { return find_mechanic_family(family); },
        core::required<std::string>("family"));
    // write_mechanics supplies JSON text itself, so this row returns core::JsonText where
    // get_mechanic_family returns a record. The localisation arrives as a shared handle and is
    // dereferenced for the call.
    core::add_command(
        table, "get_mechanics",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc,
           std::string family) -> Result<core::JsonText> { return write_mechanics(context, *loc, family); },
        gamefiles::game_context(), gamefiles::localisation(), core::required<std::string>("family"));
    // A group that is not sent reaches the builder as an empty optional rather than an empty
    // string, so the builder can tell the two apart.
    core::add_command(
        table, "scaffold_mechanic",
        [](std::string family, std::string key, std::optional<std::string> group) -> Result<MechanicScaffold> {
            return build_mechanic_scaffold(family, key, group);
        },
        core::required<std::string>("family"), core::required<std::string>("key"),
        core::optional<std::string>("group"));
    // The search is handed the game context and the key only, which is why no localisation source
    // is listed.
    core::add_command(
        table, "find_mechanic_event_refs",
        [](const GameContext& context, std::string key) -> Result<std::vector<MechanicEventRef>> {
            return count_mechanic_event_refs(context, key);
        },
        gamefiles::game_context(), core::required<std::string>("key"));
    // The caller sends no argument that narrows the catalogue.
    core::add_command(
        table, "get_estates",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<core::JsonText> {
            return write_estate_catalog(context, *loc);
        },
        gamefiles::game_context(), gamefiles::localisation());
    // The answer depends on the view date as well as the tag. The function takes the date third,
    // so view_date() has to stand before the tag in the sources.
    core::add_command(
        table, "get_country_estates",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, gamefiles::GameDate date,
           std::string tag) -> Result<CountryEstates> { return load_country_estates(context, *loc, date, tag); },
        gamefiles::game_context(), gamefiles::localisation(), gamedata::view_date(), core::required<std::string>("tag"));
    // Unlike get_country_estates this row has no view date source, so the caller cannot choose the
    // day for which holders are found.
    core::add_command(
        table, "get_privilege_holders",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc,
           std::string privilege) -> Result<std::vector<PrivilegeHolder>> {
            return find_privilege_holders(context, *loc, privilege);
        },
        gamefiles::game_context(), gamefiles::localisation(), core::required<std::string>("privilege"));
    // Kind and key are both strings, so exchanging them in one of the lists would compile and
    // reach the builder as wrong values. The estate may be left out and is then an empty optional.
    core::add_command(
        table, "scaffold_estate_object",
        [](std::string kind, std::string key, std::optional<std::string> estate) -> Result<EstateScaffold> {
            return build_estate_scaffold(kind, key, estate);
        },
        core::required<std::string>("kind"), core::required<std::string>("key"),
        core::optional<std::string>("estate"));
    core::add_command(
        table, "get_rebels",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<core::JsonText> {
            return write_rebel_factions(context, *loc);
        },
        gamefiles::game_context(), gamefiles::localisation());
    // The search takes the view date along with the faction, so a result the caller keeps belongs
    // to that date.
    core::add_command(
        table, "get_rebel_provinces",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, const gamefiles::GameDate& date,
           std::string faction) -> Result<std::vector<RebelProvince>> {
            return find_rebel_provinces(context, *loc, date, faction);
        },
        gamefiles::game_context(), gamefiles::localisation(), gamedata::view_date(),
        core::required<std::string>("faction"));
    // The builder is given nothing but the key. Its ObjectScaffold becomes JSON with key, file,
    // text and locEntries through the block model's to_json.
    core::add_command(
        table, "scaffold_rebel_faction",
        [](std::string key) -> Result<ObjectScaffold> { return build_rebel_faction_scaffold(key); },
        core::required<std::string>("key"));

    // Great projects.
    core::add_command(
        table, "list_monuments",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<std::vector<MonumentSummary>> {
            // The loader is not handed the pending edits, unlike the one behind
            // get_province_monuments, so they cannot show in this list.
            return load_monuments(context, *loc);
        },
        gamefiles::game_context(), gamefiles::localisation());
    // The writers are captured by copy because the table keeps the function and runs it after
    // register_mechanics_commands has returned, when a captured reference might no longer be
    // valid. The loader needs them together with the pending edits. A request without edits and
    // one with an empty list lead to the same call.
    core::add_command(
        table, "get_province_monuments",
        [writers](const GameContext& context, const gamefiles::SharedLocMap& loc, std::uint32_t id,
                  std::optional<std::vector<edits::TypedEdit>> pending) -> Result<ProvinceMonuments> {
            // Missing or null: nothing pending.
            return load_province_monuments(context, *loc, id, pending.value_or(std::vector<edits::TypedEdit>{}),
                                           writers);
        },
        gamefiles::game_context(), gamefiles::localisation(), core::required<std::uint32_t>("id"),
        core::optional<std::vector<edits::TypedEdit>>("edits"));
    // Both keys are strings, so the order of their sources matters: exchanging sourceKey and
    // newKey would compile and swap the two unnoticed.
    core::add_command(
        table, "scaffold_great_project_cmd",
        [](const GameContext& context, std::string source_key, std::string new_key,
           std::uint32_t province_id) -> Result<GreatProjectScaffold> {
            return scaffold_great_project(context, source_key, new_key, province_id);
        },
        gamefiles::game_context(), core::required<std::string>("sourceKey"), core::required<std::string>("newKey"),
        core::required<std::uint32_t>("provinceId"));

    // Mercenary companies.
    core::add_command(
        table, "get_province_mercenaries",
        [writers](const GameContext& context, const gamefiles::SharedLocMap& loc, std::uint32_t id,
                  std::optional<std::vector<edits::TypedEdit>> pending) -> Result<ProvinceMercenaries> {
            // Missing or null: nothing pending.
            return load_province_mercenaries(context, *loc, id, pending.value_or(std::vector<edits::TypedEdit>{}),
                                             writers);
        },
        gamefiles::game_context(), gamefiles::localisation(), core::required<std::uint32_t>("id"),
        core::optional<std::vector<edits::TypedEdit>>("edits"));
    // The province is sent as provinceId here, while the get_province commands read it as id.
    // Unlike the rebel and unit scaffolds, this builder also gets the game context.
    core::add_command(
        table, "scaffold_mercenary_company",
        [](const GameContext& context, std::string key, std::uint32_t province) -> Result<ObjectScaffold> {
            return build_mercenary_scaffold(context, key, province);
        },
        gamefiles::game_context(), core::required<std::string>("key"), core::required<std::uint32_t>("provinceId"));

    // Technology tables, groups and units.
    core::add_command(
        table, "get_technologies",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<TechnologyCatalog> {
            return load_technology_catalog(context, *loc);
        },
        gamefiles::game_context(), gamefiles::localisation());
    // Units are loaded apart from get_technologies, so a caller that needs both sends two
    // requests.
    core::add_command(
        table, "get_units",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<std::vector<UnitDefinition>> {
            return load_unit_definitions(context, *loc);
        },
        gamefiles::game_context(), gamefiles::localisation());
    // Three required strings stand in a row, so key, category and unitType must keep the order of
    // the parameters; the compiler would not notice an exchange. The builder gets no game context
    // and works from these values.
    core::add_command(
        table, "scaffold_unit_file",
        [](std::string key, std::string category, std::string unit_type) -> Result<ObjectScaffold> {
            return build_unit_file_scaffold(key, category, unit_type);
        },
        core::required<std::string>("key"), core::required<std::string>("category"),
        core::required<std::string>("unitType"));
}

}  // namespace rk::mechanics
