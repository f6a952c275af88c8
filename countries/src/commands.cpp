// Command rows of the country planners: argument lists and conversion only.
#include "commands.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "colonial_data.hpp"
#include "colonial_scaffold.hpp"
#include "country_blast_radius.hpp"
#include "country_create.hpp"
#include "country_deletion.hpp"
#include "country_relations.hpp"
#include "country_wars.hpp"
#include "gamedata/src/view_date_param.hpp"
#include "gamefiles/src/game_context_param.hpp"
#include "gamefiles/src/localisation_param.hpp"

namespace rk::countries {

using gamefiles::GameContext;
using gamefiles::GameDate;

void register_countries_commands(core::CommandTable& table) {
    // Founding a country: the text and edits of the new one, nothing written.
    core::add_command(
        table, "prepare_country_scaffold",
        [](const GameContext& context, std::uint32_t capital_id, std::string name, std::string adjective,
           std::optional<std::vector<std::string>> exclude_tags) -> Result<CountryScaffold> {
            return prepare_country_scaffold(context, capital_id, name, adjective,
                                            exclude_tags.value_or(std::vector<std::string>{}));
        },
        gamefiles::game_context(), core::required<std::uint32_t>("capitalId"), core::required<std::string>("name"),
        core::required<std::string>("adjective"), core::optional<std::vector<std::string>>("excludeTags"));

    // Deleting a country: what it touches, then the edits.
    core::add_command(
        table, "get_country_blast_radius",
        [](const GameContext& context, GameDate date, std::string tag) -> Result<CountryBlastRadius> {
            return country_blast_radius(context, tag, date);
        },
        gamefiles::game_context(), gamedata::view_date(), core::required<std::string>("tag"));
    core::add_command(
        table, "prepare_country_deletion",
        [](const GameContext& context, GameDate date, std::string tag,
           std::optional<std::string> transfer_to) -> Result<std::vector<edits::TypedEdit>> {
            return plan_country_deletion(context, tag, date, transfer_to);
        },
        gamefiles::game_context(), gamedata::view_date(), core::required<std::string>("tag"),
        core::optional<std::string>("transferTo"));

    // The diplomacy and wars views: what is on disk at the view date.
    core::add_command(
        table, "get_diplomacy",
        [](const GameContext& context, std::string tag, GameDate date)
            -> Result<std::vector<gamedata::DiplomaticRelation>> { return load_country_relations(context, date, tag); },
        gamefiles::game_context(), core::required<std::string>("tag"), gamedata::view_date());
    core::add_command(
        table, "get_wars",
        [](const GameContext& context, GameDate date, std::optional<std::string> tag)
            -> Result<std::vector<gamedata::War>> { return list_wars(context, date, tag); },
        gamefiles::game_context(), gamedata::view_date(), core::optional<std::string>("tag"));

    // Colonial regions and trade companies: the sets of one kind, and the text
    // of a new set's block (a template only: no context, no files).
    core::add_command(
        table, "get_colonial_data",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, std::string kind) -> Result<ColonialData> {
            return load_colonial_data(context, *loc, kind);
        },
        gamefiles::game_context(), gamefiles::localisation(), core::required<std::string>("kind"));
    core::add_command(
        table, "scaffold_colonial_block",
        [](std::string kind, std::string key, std::vector<std::uint32_t> provinces,
           std::string name_key) -> Result<std::string> {
            return scaffold_colonial_block_text(kind, key, provinces, name_key);
        },
        core::required<std::string>("kind"), core::required<std::string>("key"),
        core::required<std::vector<std::uint32_t>>("provinces"), core::required<std::string>("nameKey"));
}

}  // namespace rk::countries
