/*
 * Builds the block and localisation texts of a new rebel type from its key alone. The key is
 * checked before anything is filled in, because it goes into the script as it stands.
 */
#include "rebel_scaffold.hpp"

#include <string>

#include "gamefiles/src/localisation.hpp"
#include "mechanic_scaffold.hpp"
#include "rebel_factions.hpp"
#include "gamefiles/src/script_word.hpp"

namespace rk::mechanics {

// The key is filled in twice, as the block's name and inside demands_description. An empty block
// must not be written as {} here, since that marks the key's place. The keys used are "color" and
// ones from the rebel field tables, and the enum values are among the options listed there, so a
// new type opens with its lines in the modelled fields.
const std::string_view REBEL_TYPE_TEMPLATE =
    "{} = {\n"
    "\tcolor = { 150 150 150 }\n"
    "\tarea = nation\n"
    "\tgovernment = any\n"
    "\tdefection = none\n"
    "\tindependence = none\n"
    "\tdefect_delay = 120\n"
    "\tgfx_type = culture_province\n"
    "\tunit_transfer = no\n"
    "\twill_relocate = yes\n"
    "\tresilient = no\n"
    "\treinforcing = yes\n"
    "\tgeneral = yes\n"
    "\tsmart = yes\n"
    "\tartillery = 0.0\n"
    "\tinfantry = 0.7\n"
    "\tcavalry = 0.3\n"
    "\tmorale = 1.0\n"
    "\thandle_action_negotiate = yes\n"
    "\thandle_action_stability = yes\n"
    "\thandle_action_build_core = yes\n"
    "\thandle_action_send_missionary = yes\n"
    "\tspawn_chance = {\n"
    "\t\tfactor = 1\n"
    "\t}\n"
    "\tmovement_evaluation = {\n"
    "\t\tfactor = 1\n"
    "\t}\n"
    "\tsiege_won_trigger = {\n"
    "\t\talways = yes\n"
    "\t}\n"
    "\tsiege_won_effect = {\n"
    "\t\tadd_local_autonomy = 10\n"
    "\t}\n"
    "\tcan_negotiate_trigger = {\n"
    "\t\talways = yes\n"
    "\t}\n"
    "\tcan_enforce_trigger = {\n"
    "\t\talways = yes\n"
    "\t}\n"
    "\tdemands_description = \"{}_demand\"\n"
    "\tdemands_enforced_effect = {\n"
    "\t\tadd_prestige = -10\n"
    "\t}\n"
    "}";

Result<ObjectScaffold> build_rebel_faction_scaffold(std::string_view key) {
    if (Result<void> checked = gamefiles::check_script_word(key, "key"); !checked) return checked.failure();
    const std::string name = gamefiles::humanize_key(key);
    const std::string k(key);
    ObjectScaffold scaffold;
    scaffold.key = k;
    scaffold.file = std::string(kRebelProjectFile);
    scaffold.text = fill_template(REBEL_TYPE_TEMPLATE, key);
    // The first three suffixes are the ones read_faction looks up; the fourth matches the text
    // demands_description points to. For key salt_rebels that line reads "salt_rebels_demand", so
    // changing the suffix in one place breaks the link.
    scaffold.loc_entries = {{k + "_name", name},
                            {k + "_title", name},
                            {k + "_desc", name + " rebels."},
                            {k + "_demand", name + " Demands"}};
    return scaffold;
}

}  // namespace rk::mechanics
