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
#include "empires_electors.hpp"
#include "empires_emperors.hpp"
#include "empires_members.hpp"
#include "empires_reform_scaffold.hpp"
#include "government_name_preview.hpp"
#include "government_name_scaffold.hpp"
#include "government_names.hpp"
#include "gamedata/src/view_date_param.hpp"
#include "gamefiles/src/game_context_param.hpp"
#include "gamefiles/src/localisation_param.hpp"

namespace rk::countries {

using gamefiles::GameContext;
using gamefiles::GameDate;

// Each row pairs a name with a function and then one descriptor for each of its parameters, in the
// same order. The descriptors build the arguments, so a parameter added, removed or moved in a
// lambda needs the same change in the list after it. The quoted descriptor names are the argument
// names callers send; the lambda's own parameter names don't matter to them.
void register_countries_commands(core::CommandTable& table) {
    // Founding a country: the text and edits of the new one, nothing written.
    core::add_command(
        table, "prepare_country_scaffold",
        [](const GameContext& context, std::uint32_t capital_id, std::string name, std::string adjective,
           std::optional<std::vector<std::string>> exclude_tags) -> Result<CountryScaffold> {
            // An absent list means that no tags are excluded, so the planner needs no separate
            // case for it.
            return prepare_country_scaffold(context, capital_id, name, adjective,
                                            exclude_tags.value_or(std::vector<std::string>{}));
        },
        gamefiles::game_context(), core::required<std::uint32_t>("capitalId"), core::required<std::string>("name"),
        core::required<std::string>("adjective"), core::optional<std::vector<std::string>>("excludeTags"));

    // Deleting a country: what it touches, then the edits.
    core::add_command(
        table, "get_country_blast_radius",
        [](const GameContext& context, GameDate date, std::string tag) -> Result<CountryBlastRadius> {
            // The lambda follows its descriptors, date before tag, while the function called takes
            // the tag first.
            return country_blast_radius(context, tag, date);
        },
        gamefiles::game_context(), gamedata::view_date(), core::required<std::string>("tag"));
    // Returns the edits as a value for the caller to apply. An absent transferTo is passed on as
    // an empty optional, so the planner can tell it from a tag that was given.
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
    // The tag is optional here, unlike in get_diplomacy: without it the list is asked for with no
    // country named.
    core::add_command(
        table, "get_wars",
        [](const GameContext& context, GameDate date, std::optional<std::string> tag)
            -> Result<std::vector<gamedata::War>> { return list_wars(context, date, tag); },
        gamefiles::game_context(), gamedata::view_date(), core::optional<std::string>("tag"));

    // The empires: members, electors and emperors at the view date, and a new reform's text.
    core::add_command(
        table, "get_hre_members",
        [](const GameContext& context, GameDate date) -> Result<HreMembers> { return load_hre_members(context, date); },
        gamefiles::game_context(), gamedata::view_date());
    // The localisation arrives as a shared handle, and the loader is given the map behind it.
    core::add_command(
        table, "get_hre_electors",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, GameDate date) -> Result<HreElectors> {
            return load_hre_electors(context, *loc, date);
        },
        gamefiles::game_context(), gamefiles::localisation(), gamedata::view_date());
    // This answer is written as JSON text instead of being returned as a struct, so the row
    // converts it itself.
    core::add_command(
        table, "get_emperor_timeline",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, GameDate date,
           std::string kind) -> Result<core::JsonText> {
            Result<EmperorTimeline> timeline = load_emperor_timeline(context, *loc, kind, date);
            // The loader's result and the row's have different value types, so a failure has to be
            // handed over explicitly before the timeline is dereferenced.
            if (!timeline) return timeline.failure();
            return emperor_timeline_json(*timeline);
        },
        gamefiles::game_context(), gamefiles::localisation(), gamedata::view_date(), core::required<std::string>("kind"));
    // Built from its arguments alone, so no game context or localisation is requested. The reform
    // required beforehand may be left out and then reaches the scaffold as an empty optional.
    core::add_command(
        table, "scaffold_imperial_reform_chain",
        [](std::string empire, std::optional<std::string> required_reform,
           std::string key) -> Result<mechanics::ObjectScaffold> {
            return scaffold_imperial_reform_text(empire, required_reform, key);
        },
        core::required<std::string>("empire"), core::optional<std::string>("requiredReform"),
        core::required<std::string>("key"));
    // Government names: the schemes, the one a country carries, a new one's text.
    core::add_command(
        table, "get_government_names",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc) -> Result<GovernmentNameList> {
            return read_government_name_schemes(context, *loc);
        },
        gamefiles::game_context(), gamefiles::localisation());
    // Takes the view date as well as the tag, because the title is worked out for a country at a
    // point in time; the list of schemes above needs neither.
    core::add_command(
        table, "preview_government_name",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, GameDate date,
           std::string tag) -> Result<GovernmentNamePreview> {
            return preview_government_title(context, *loc, date, tag);
        },
        gamefiles::game_context(), gamefiles::localisation(), gamedata::view_date(),
        core::required<std::string>("tag"));
    // Depends on the key alone: no game context is opened.
    core::add_command(
        table, "scaffold_government_name",
        [](std::string key) -> Result<GovernmentNameScaffold> { return scaffold_government_name_block(key); },
        core::required<std::string>("key"));
    // Colonial regions and trade companies: the sets of one kind, and the text
    // of a new set's block (a template only: no context, no files).
    core::add_command(
        table, "get_colonial_data",
        [](const GameContext& context, const gamefiles::SharedLocMap& loc, std::string kind) -> Result<core::JsonText> {
            // The kind is passed on unchecked: load_colonial_data refuses an unknown one, and that
            // failure becomes the answer of the row.
            Result<ColonialData> data = load_colonial_data(context, *loc, kind);
            if (!data) return data.failure();
            // The data is converted to text before the lambda returns, so nothing in the answer
            // refers to the local result.
            return colonial_data_json(*data);
        },
        gamefiles::game_context(), gamefiles::localisation(), core::required<std::string>("kind"));
    // The provinces are required, but the list may be empty; the template then has an empty
    // provinces block. A key or name key that is not a valid script word comes back as a failure.
    core::add_command(
        table, "scaffold_colonial_block",
        [](std::string kind, std::string key, std::vector<std::uint32_t> provinces,
           std::string name_key) -> Result<std::string> {
            // Returns only the block's text. Where it goes is told by project_file in the answer
            // of get_colonial_data.
            return scaffold_colonial_block_text(kind, key, provinces, name_key);
        },
        core::required<std::string>("kind"), core::required<std::string>("key"),
        core::required<std::vector<std::uint32_t>>("provinces"), core::required<std::string>("nameKey"));
}

}  // namespace rk::countries
