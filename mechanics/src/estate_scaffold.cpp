/*
 * Turns a kind and a key into the script text of a new estate object. The kind picks a template
 * together with the row that names the target file, so the two can't drift apart. The key and the
 * estate are checked before either enters the text, then fill_template sets them into the numbered
 * slots. to_json passes the finished record on under the names the view reads.
 */
#include "estate_scaffold.hpp"

#include "estate_catalog.hpp"
#include "gamefiles/src/localisation.hpp"
#include "mechanic_scaffold.hpp"
#include "gamefiles/src/script_word.hpp"

namespace rk::mechanics {

namespace {

// Script braces stand unescaped beside the numbered slot, so std::format could not take this text
// as it is.
constexpr std::string_view kEstateTemplate =
    "{0} = {\n\ticon = 1\n\tcolor = { 128 128 128 }\n\ttrigger = {\n\t\talways = yes\n\t}\n"
    "\tcountry_modifier_happy = {\n\t}\n\tcountry_modifier_neutral = {\n\t}\n\tcountry_modifier_angry = {\n\t}\n"
    "\tland_ownership_modifier = {\n\t}\n\tprovince_independence_weight = {\n\t\tfactor = 1\n\t}\n"
    "\tbase_influence = 20\n\tinfluence_from_dev_modifier = 1.0\n\tprivileges = {\n\t}\n\tagendas = {\n\t}\n}";

constexpr std::string_view kPrivilegeTemplate =
    "{0} = {\n\ticon = privilege_grant_autonomy\n\tland_share = 0\n\tmax_absolutism = 0\n\tloyalty = 0.05\n"
    "\tinfluence = 0.05\n\tis_valid = {\n\t}\n\tcan_select = {\n\t}\n\ton_granted = {\n\t}\n\ton_revoked = {\n\t}\n"
    "\tbenefits = {\n\t}\n\tpenalties = {\n\t}\n\tai_will_do = {\n\t\tfactor = 1\n\t}\n}";

// {0} is the agenda's key, {1} its estate.
constexpr std::string_view kAgendaTemplate =
    "{0} = {\n\tcan_select = {\n\t}\n\tselection_weight = {\n\t\tfactor = 1\n\t}\n\ttask_requirements = {\n\t}\n"
    "\ttask_completed_effect = {\n\t\tadd_estate_loyalty = {\n\t\t\testate = {1}\n\t\t\tloyalty = 10\n\t\t}\n\t}\n"
    "\tfailing_effect = {\n\t\tadd_estate_loyalty = {\n\t\t\testate = {1}\n\t\t\tloyalty = -5\n\t\t}\n\t}\n}";

}  // namespace

void to_json(Json& j, const EstateScaffold& v) {
    j = Json::object();
    j["key"] = v.key;
    j["file"] = v.file;
    j["text"] = v.text;
    // The name's localisation key is the object's own key; only the description has a key field of
    // its own.
    j["locNameKey"] = v.key;
    j["locDescKey"] = v.loc_desc_key;
    j["locName"] = v.loc_name;
}

Result<EstateScaffold> build_estate_scaffold(std::string_view kind, std::string_view key,
                                             const std::optional<std::string>& estate) {
    // Set in each branch that goes on, since an unknown kind returns first; the dereference below
    // relies on that.
    const EstateKindSpec* row = nullptr;
    std::string_view template_text;
    if (kind == "estate") {
        row = &estate_kind_row();
        template_text = kEstateTemplate;
    } else if (kind == "privilege") {
        row = &privilege_kind_row();
        template_text = kPrivilegeTemplate;
    } else if (kind == "agenda") {
        row = &agenda_kind_row();
        template_text = kAgendaTemplate;
    } else {
        return fail("Unknown estate object kind: " + std::string(kind));
    }
    if (Result<void> checked = gamefiles::check_script_word(key, "key"); !checked) return checked.failure();
    // The default is filled in for every kind, but only the agenda template has a slot {1} to show
    // it. The view points into the caller's string and is used only during this call.
    const std::string_view owner = estate ? std::string_view(*estate) : kDefaultAgendaEstate;
    if (Result<void> checked = gamefiles::check_script_word(owner, "estate"); !checked) return checked.failure();
    // The order is that of the slots. Kind "agenda" with key "my_agenda" and no estate opens with
    // "my_agenda = {", names estate_nobles in both loyalty effects and gets the description key
    // "my_agenda_desc".
    const std::string_view values[] = {key, owner};
    return EstateScaffold{std::string(key), std::string(row->project_file), fill_template(template_text, values),
                          std::string(key) + "_desc", gamefiles::humanize_key(key)};
}

}  // namespace rk::mechanics
