/*
 * Checks a company's key and home province, then fills one block template and pairs it with a
 * single localisation entry, so a refusal returns before any text is built.
 */
#include "mercenary_scaffold.hpp"

#include <array>
#include <string>

#include "gamedata/src/definitions.hpp"
#include "gamefiles/src/localisation.hpp"
#include "gamefiles/src/script_word.hpp"
#include "mechanic_scaffold.hpp"
#include "mercenary_companies.hpp"

namespace rk::mechanics {

const std::string_view MERCENARY_COMPANY_TEMPLATE =
    "{0} = {\n"
    "\tregiments_per_development = 0.04\n"
    "\thome_province = {1}\n"
    "\tcavalry_weight = 0.2\n"
    "\tcavalry_cap = 4\n"
    "\tcost_modifier = 1.0\n"
    "\tsprites = { westerngfx_sprite_pack }\n"
    "\ttrigger = {\n"
    "\t\tis_allowed_to_recruit_mercenaries = yes\n"
    "\t}\n"
    "\tmodifier = {\n"
    "\t\tland_morale = 0.05\n"
    "\t}\n"
    "}";

Result<ObjectScaffold> build_mercenary_scaffold(const gamefiles::GameContext& context, std::string_view key,
                                                std::uint32_t province) {
    if (Result<void> checked = gamefiles::check_script_word(key, "key"); !checked) return checked.failure();
    if (Result<void> on_map = gamedata::check_province_on_map(context, province); !on_map) return on_map.failure();
    const std::string id = std::to_string(province);
    // Position decides the placeholder: with key salt_band and province 236 the text opens with
    // salt_band = { and holds home_province = 236. The array holds views only, so id must stay a
    // named local until fill_template has run.
    const std::array<std::string_view, 2> values = {key, id};
    ObjectScaffold scaffold;
    scaffold.key = std::string(key);
    scaffold.file = std::string(kMercenaryProjectFile);
    scaffold.text = fill_template(MERCENARY_COMPANY_TEMPLATE, values);
    // The display name is stored under the bare key, without a suffix.
    scaffold.loc_entries = {{scaffold.key, gamefiles::humanize_key(key)}};
    return scaffold;
}

}  // namespace rk::mechanics
