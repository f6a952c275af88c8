/*
 * Describes the game's families of script objects as constant data, one table row per family: its
 * folder and project file, the keys an editor can treat as scalars, modifiers, scripts or lists,
 * and a starter text. Two smaller tables add the nested groups of ages and the names set apart for
 * some families. The lookup functions at the end scan these tables by family key, and
 * description_key then works from the row found. Nothing is written after constant initialisation,
 * so calls need no set-up, order or locking. Starter texts mix "{}" and "{0}" with bare script
 * braces, so std::format cannot take them.
 */
#include "mechanic_families.hpp"

#include <string>

namespace rk::mechanics {

namespace {

// Five rows share this list: monarch_power in factions, policies and advisortypes, and category in
// idea_groups and custom_ideas. A change here therefore reaches all five families at once, and
// "ADM" has to stay in it because their five starter texts use that value. The list belongs to a
// row's field and not to the field's name: category is a plain Int in parliament_issues and
// peace_treaties and a Token in tradecompany_investments.
constexpr std::string_view kMonarchPowers[] = {"ADM", "DIP", "MIL"};
// Used by cost_type of holy_orders alone, whose starter text writes adm_power. These spellings
// cannot be swapped with those of kMonarchPowers: a field that lists "ADM" does not list
// "adm_power", and the other way round. A new row has to pick the list whose spelling its script
// key uses.
constexpr std::string_view kPowerCostTypes[] = {"adm_power", "dip_power", "mil_power"};
// The values for type in centers_of_trade. The key type also occurs in wargoal_types, where it
// takes kWargoalKinds instead, so a lookup by field name has to stay within one family's row. The
// starter text for this family writes coastal, which has to remain one of the values.
constexpr std::string_view kTradeCenterTypes[] = {"inland", "coastal"};
// The values for type in wargoal_types, whose starter text picks take_province. The array's length
// is deduced from its initialiser, so a further kind needs no count changed elsewhere in this
// file. As with the lists above, a field of kind Enum names its list in the table, while fields of
// the other kinds pass an empty one; a new Enum field without a list would offer no values to
// choose from.
constexpr std::string_view kWargoalKinds[] = {
    "superiority",    "take_capital",      "take_province", "take_core",  "take_border",   "take_colony",
    "defend_capital", "defend_country",    "naval_superiority", "take_region", "blockade_ports"};

// The doubled slashes are part of the texture paths the game's own files use.
constexpr IconGfxSpec kBuildingGfx{"interface/zz_rktoolkit_buildings.gfx", "GFX_",
                                   "gfx//interface//buildings//building_default.tga"};
constexpr IconGfxSpec kInstitutionGfx{"interface/zz_rktoolkit_institutions.gfx", "GFX_icon_institution_",
                                      "gfx//interface//institutions//feudalism.dds"};

}  // namespace

// Turns the enum into a fixed lower-case word. The view points at a string literal, so it stays
// valid for the whole run and the caller has nothing to free or copy. The three words differ from
// one another, so the text can be mapped back to its kind; changing a word changes what a reader
// of that text has to match.
std::string_view icon_kind_text(IconKind kind) {
    // There is no default label, which lets a compiler with switch warnings on report an
    // enumerator added later without a case here. Adding a default would silence that and quietly
    // give the new kind the fallback word.
    switch (kind) {
        // The kind is separate from a row's icon_gfx: buildings and institutions set icon_gfx but
        // name no icon_kind. A caller that wants to know whether a family has a generated sprite
        // file therefore cannot tell it from this word and has to look at icon_gfx.
        case IconKind::None: return "none";
        // Set by holy_orders, whose starter text gives the icon as a bare sprite name, icon =
        // GFX_holy_order_benedictines. Families that pick a picture by number, such as
        // personal_deities with sprite = 1 or natives with icon = 1, do not use this kind; they
        // list that key as an Int scalar.
        case IconKind::Sprite: return "sprite";
        // Set by government_reforms, whose starter text gives a short quoted name, icon = "crown",
        // without the GFX_ start seen in the sprite form. The two forms are not interchangeable,
        // so a row's kind has to agree with what its template_text writes after icon.
        case IconKind::Named: return "named";
    }
    // Reached only when the value matches no enumerator above, for instance after a cast from a
    // number out of range. Without this return the function would run off its end, which is
    // undefined behaviour; with it such a value reads the same as IconKind::None.
    return "none";
}

// clang-format off
constinit const std::array<MechanicFamilySpec, kMechanicFamilyCount> MECHANIC_FAMILIES{{
    {
     .key = "disasters",
     .label = "Disasters",
     .dir = "common/disasters",
     .project_file = "common/disasters/zz_rktoolkit_disasters.txt",
     .scalars = {{"on_start", {}, "", ScalarKind::Str},
                 {"on_end", {}, "", ScalarKind::Str}},
     .modifiers = {"modifier"},
     .script_blocks = {{"potential"}, {"can_start"}, {"can_stop"}, {"can_end"}, {"progress"}},
     .event_ref_keys = {"on_start", "on_end"},
     .avail_trigger = "can_start",
     .template_text =
         "{} = {\n"
         "\tpotential = {\n"
         "\t\talways = no\n"
         "\t}\n"
         "\tcan_start = {\n"
         "\t\talways = no\n"
         "\t}\n"
         "\tcan_stop = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\tprogress = {\n"
         "\t\tmodifier = {\n"
         "\t\t\tfactor = 1\n"
         "\t\t\talways = yes\n"
         "\t\t}\n"
         "\t}\n"
         "\tcan_end = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\tmodifier = {\n"
         "\t\tglobal_unrest = 1\n"
         "\t}\n"
         "\ton_start = {0}.1\n"
         "\ton_end = {0}.2\n"
         "\ton_monthly = {\n"
         "\t\tevents = {\n"
         "\t\t}\n"
         "\t}\n"
         "}"},
    {
     .key = "parliament_issues",
     .label = "Parliament Issues",
     .dir = "common/parliament_issues",
     .project_file = "common/parliament_issues/zz_rktoolkit_parliament_issues.txt",
     .scalars = {{"category", {}, "", ScalarKind::Int}},
     .script_blocks = {{"allow"}, {"effect", "effects"}, {"ai_will_do"}},
     .avail_trigger = "allow",
     .template_text =
         "{} = {\n"
         "\tcategory = 3\n"
         "\tallow = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\teffect = {\n"
         "\t\tadd_stability_or_adm_power = yes\n"
         "\t}\n"
         "\tai_will_do = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "}"},
    {
     .key = "parliament_bribes",
     .label = "Parliament Bribes",
     .dir = "common/parliament_bribes",
     .project_file = "common/parliament_bribes/zz_rktoolkit_parliament_bribes.txt",
     .script_blocks = {{"trigger"}, {"effect", "effects"}, {"chance"}, {"ai_will_do"}},
     .avail_trigger = "trigger",
     .template_text =
         "{} = {\n"
         "\ttrigger = {\n"
         "\t\thas_reached_seat_threshold = no\n"
         "\t}\n"
         "\teffect = {\n"
         "\t\tadd_prestige = 5\n"
         "\t}\n"
         "\tai_will_do = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "}"},
    {
     .key = "factions",
     .label = "Court Factions",
     .dir = "common/factions",
     .project_file = "common/factions/zz_rktoolkit_factions.txt",
     .scalars = {{"monarch_power", kMonarchPowers, "", ScalarKind::Enum},
                 {"always", {}, "", ScalarKind::Bool}},
     .modifiers = {"modifier"},
     .template_text =
         "{} = {\n"
         "\tmonarch_power = ADM\n"
         "\talways = yes\n"
         "\tmodifier = {\n"
         "\t\tglobal_tax_modifier = 0.1\n"
         "\t}\n"
         "}"},
    {
     .key = "personal_deities",
     .label = "Personal Deities",
     .dir = "common/personal_deities",
     .project_file = "common/personal_deities/zz_rktoolkit_personal_deities.txt",
     .scalars = {{"sprite", {}, "", ScalarKind::Int}},
     .script_blocks = {{"potential"}, {"trigger"}, {"effect", "effects"}, {"removed_effect", "effects"},
                       {"ai_will_do"}},
     .avail_trigger = "potential",
     .template_text =
         "{} = {\n"
         "\tglobal_tax_modifier = 0.1\n"
         "\tpotential = {\n"
         "\t}\n"
         "\ttrigger = {\n"
         "\t}\n"
         "\tsprite = 1\n"
         "\teffect = {\n"
         "\t}\n"
         "\tremoved_effect = {\n"
         "\t}\n"
         "\tai_will_do = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "}",
     .self_modifier = true},
    {
     .key = "church_aspects",
     .label = "Church Aspects",
     .dir = "common/church_aspects",
     .project_file = "common/church_aspects/zz_rktoolkit_church_aspects.txt",
     .scalars = {{"cost", {}, "", ScalarKind::Int}},
     .modifiers = {"modifier"},
     .script_blocks = {{"effect", "effects"}, {"allow"}, {"ai_will_do"}},
     .avail_trigger = "allow",
     .template_text =
         "{} = {\n"
         "\tcost = 100\n"
         "\teffect = {\n"
         "\t\tadd_prestige = 5\n"
         "\t}\n"
         "\tmodifier = {\n"
         "\t\tdevelopment_cost = -0.05\n"
         "\t}\n"
         "\tai_will_do = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "}"},
    {
     .key = "fetishist_cults",
     .label = "Fetishist Cults",
     .dir = "common/fetishist_cults",
     .project_file = "common/fetishist_cults/zz_rktoolkit_fetishist_cults.txt",
     .scalars = {{"sprite", {}, "", ScalarKind::Int}},
     .script_blocks = {{"allow"}, {"effect", "effects"}, {"removed_effect", "effects"}, {"ai_will_do"}},
     .avail_trigger = "allow",
     .template_text =
         "{} = {\n"
         "\tland_attrition = -0.15\n"
         "\tallow = {\n"
         "\t\treligion = shamanism\n"
         "\t}\n"
         "\tsprite = 1\n"
         "\tai_will_do = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "}",
     .self_modifier = true},
    {
     .key = "holy_orders",
     .label = "Holy Orders",
     .dir = "common/holy_orders",
     .project_file = "common/holy_orders/zz_rktoolkit_holy_orders.txt",
     .scalars = {{"cost", {}, "", ScalarKind::Int},
                 {"cost_type", kPowerCostTypes, "", ScalarKind::Enum},
                 {"localization", {}, "", ScalarKind::Str}},
     .modifiers = {"modifier"},
     .script_blocks = {{"trigger"}, {"per_province_effect", "effects"}, {"per_province_abandon_effect", "effects"},
                       {"ai_priority"}},
     .avail_trigger = "trigger",
     .template_text =
         "{} = {\n"
         "\ticon = GFX_holy_order_benedictines\n"
         "\ttrigger = {\n"
         "\t\treligion_group = christian\n"
         "\t}\n"
         "\tcolor = { 140 150 120 }\n"
         "\tcost = 50\n"
         "\tcost_type = adm_power\n"
         "\tper_province_effect = {\n"
         "\t\tadd_base_tax = 1\n"
         "\t}\n"
         "\tper_province_abandon_effect = {\n"
         "\t\tadd_base_tax = -1\n"
         "\t}\n"
         "\tmodifier = {\n"
         "\t\tlocal_unrest = -1\n"
         "\t}\n"
         "\tai_priority = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "\tlocalization = holy_order\n"
         "}",
     .icon_kind = IconKind::Sprite,
     .has_color = true},
    {
     .key = "fervor",
     .label = "Fervor Aspects",
     .dir = "common/fervor",
     .project_file = "common/fervor/zz_rktoolkit_fervor.txt",
     .scalars = {{"cost", {}, "", ScalarKind::Int}},
     .script_blocks = {{"potential"}, {"trigger"}, {"effect", "effects"}, {"ai_will_do"}},
     .avail_trigger = "potential",
     .template_text =
         "{} = {\n"
         "\tcost = 8\n"
         "\tpotential = {\n"
         "\t}\n"
         "\ttrigger = {\n"
         "\t}\n"
         "\teffect = {\n"
         "\t\tglobal_trade_power = 0.1\n"
         "\t}\n"
         "\tai_will_do = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "}"},
    {
     .key = "isolationism",
     .label = "Isolationism Tiers",
     .dir = "common/isolationism",
     .project_file = "common/isolationism/zz_rktoolkit_isolationism.txt",
     .scalars = {{"isolation_value", {}, "", ScalarKind::Int}},
     .modifiers = {"modifier"},
     .template_text =
         "{} = {\n"
         "\tisolation_value = 0\n"
         "\tmodifier = {\n"
         "\t\ttechnology_cost = -0.05\n"
         "\t}\n"
         "}"},
    {
     .key = "golden_bulls",
     .label = "Golden Bulls",
     .dir = "common/golden_bulls",
     .project_file = "common/golden_bulls/zz_rktoolkit_golden_bulls.txt",
     .modifiers = {"modifier"},
     .script_blocks = {{"potential"}, {"trigger"}, {"ai_will_do"}},
     .avail_trigger = "trigger",
     .template_text =
         "{} = {\n"
         "\tmodifier = {\n"
         "\t\tae_impact = -0.1\n"
         "\t}\n"
         "\tpotential = {\n"
         "\t}\n"
         "\ttrigger = {\n"
         "\t\tis_papal_controller = yes\n"
         "\t}\n"
         "\tai_will_do = {\n"
         "\t\tfactor = 0\n"
         "\t}\n"
         "}"},
    {
     .key = "religious_reforms",
     .label = "Religious Reforms",
     .dir = "common/religious_reforms",
     .project_file = "common/religious_reforms/zz_rktoolkit_religious_reforms.txt",
     .script_blocks = {{"trigger"}, {"can_buy_idea"}, {"ai_will_do"}},
     .avail_trigger = "trigger",
     .template_text =
         "{} = {\n"
         "\ttrigger = {\n"
         "\t\talways = no\n"
         "\t}\n"
         "\tcan_buy_idea = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\t{0}_1 = {\n"
         "\t\twar_exhaustion = -0.05\n"
         "\t}\n"
         "\t{0}_2 = {\n"
         "\t\tdiplomatic_upkeep = 1\n"
         "\t}\n"
         "\tai_will_do = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "}",
     .ordered = true},
    {
     .key = "incidents",
     .label = "Incidents (Shinto)",
     .dir = "common/incidents",
     .project_file = "common/incidents/zz_rktoolkit_incidents.txt",
     .scalars = {{"frame", {}, "", ScalarKind::Int},
                 {"variable_initial", {}, "", ScalarKind::Int}},
     .script_blocks = {{"potential"}, {"trigger"}, {"mean_time_to_happen"}, {"immediate_effect", "effects"}},
     .avail_trigger = "potential",
     .template_text =
         "{} = {\n"
         "\tframe = 1\n"
         "\tvariable_initial = 0\n"
         "\tpotential = {\n"
         "\t\treligion = shinto\n"
         "\t}\n"
         "\ttrigger = {\n"
         "\t\talways = no\n"
         "\t}\n"
         "\tmean_time_to_happen = {\n"
         "\t\tmonths = 200\n"
         "\t}\n"
         "\timmediate_effect = {\n"
         "\t\tset_country_flag = active_incident_flag\n"
         "\t}\n"
         "}"},
    {
     .key = "religious_schools",
     .label = "Religious Schools",
     .dir = "common/religions",
     .project_file = "common/religions/00_religion.txt",
     .scalars = {{"picture", {}, "", ScalarKind::Str},
                 {"invite_scholar_modifier_display", {}, "", ScalarKind::Str}},
     .script_blocks = {{"potential_invite_scholar"}, {"can_invite_scholar"}, {"on_invite_scholar", "effects"}},
     .template_text =
         "{} = {\n"
         "\tpotential_invite_scholar = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\tcan_invite_scholar = {\n"
         "\t\tadm_power_cost = 50\n"
         "\t}\n"
         "\ton_invite_scholar = {\n"
         "\t\tadm_power_cost = 50\n"
         "\t}\n"
         "\tpicture = \"GFX_icon_muslim_school_hanafi\"\n"
         "\tadm_tech_cost_modifier = -0.05\n"
         "}",
     .self_modifier = true,
     .group_nested = true},
    {
     .key = "government_reforms",
     .label = "Government Reforms",
     .dir = "common/government_reforms",
     .project_file = "common/government_reforms/zz_rktoolkit_government_reforms.txt",
     .scalars = {{"nation_designer_cost", {}, "", ScalarKind::Int},
                 {"fixed_rank", {}, "", ScalarKind::Int},
                 {"duration", {}, "", ScalarKind::Int},
                 {"allow_normal_conversion", {}, "", ScalarKind::Bool},
                 {"legacy_government", {}, "", ScalarKind::Bool},
                 {"valid_for_new_country", {}, "", ScalarKind::Bool},
                 {"valid_for_nation_designer", {}, "", ScalarKind::Bool},
                 {"lock_level_when_selected", {}, "", ScalarKind::Bool},
                 {"monarchy", {}, "", ScalarKind::Bool},
                 {"republic", {}, "", ScalarKind::Bool},
                 {"theocracy", {}, "", ScalarKind::Bool},
                 {"tribal", {}, "", ScalarKind::Bool},
                 {"has_parliament", {}, "", ScalarKind::Bool},
                 {"royal_marriage", {}, "", ScalarKind::Bool}},
     .modifiers = {"modifiers", "custom_attributes"},
     .script_blocks = {{"potential"}, {"trigger"}, {"nation_designer_trigger"}, {"effect", "effects"},
                       {"removed_effect", "effects"}, {"ai"}},
     .avail_trigger = "trigger",
     .template_text =
         "{} = {\n"
         "\ticon = \"crown\"\n"
         "\tallow_normal_conversion = yes\n"
         "\tlegacy_government = no\n"
         "\tvalid_for_new_country = yes\n"
         "\tvalid_for_nation_designer = yes\n"
         "\tnation_designer_cost = 0\n"
         "\tmonarchy = yes\n"
         "\tpotential = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\ttrigger = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\tmodifiers = {\n"
         "\t\tglobal_unrest = -1\n"
         "\t}\n"
         "\tai = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "}",
     .icon_kind = IconKind::Named,
     .desc_suffix = true},
    {
     .icon_gfx = kBuildingGfx,
     .key = "buildings",
     .label = "Buildings",
     .dir = "common/buildings",
     .project_file = "common/buildings/zz_rktoolkit_buildings.txt",
     .scalars = {{"cost", {}, "", ScalarKind::Int},
                 {"time", {}, "", ScalarKind::Int},
                 {"make_obsolete", {}, "building", ScalarKind::Token},
                 {"onmap", {}, "", ScalarKind::Bool},
                 {"influencing_fort", {}, "", ScalarKind::Bool},
                 {"one_per_country", {}, "", ScalarKind::Bool},
                 {"show_separate", {}, "", ScalarKind::Bool},
                 {"allow_in_gold_provinces", {}, "", ScalarKind::Bool}},
     .modifiers = {"modifier"},
     .script_blocks = {{"build_trigger"}, {"keep_trigger"}, {"potential"}, {"on_built", "effects"},
                       {"on_destroyed", "effects"}, {"on_obsolete", "effects"}, {"ai_will_do"}},
     .list_fields = {{"manufactory", "trade_good"}},
     .template_text =
         "{} = {\n"
         "\tcost = 100\n"
         "\ttime = 12\n"
         "\tmodifier = {\n"
         "\t\tlocal_defensiveness = 0.1\n"
         "\t}\n"
         "\ton_built = {\n"
         "\t}\n"
         "\ton_destroyed = {\n"
         "\t}\n"
         "\ton_obsolete = {\n"
         "\t}\n"
         "\tai_will_do = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "}",
     .desc_suffix = true},
    {
     .icon_gfx = kInstitutionGfx,
     .key = "institutions",
     .label = "Institutions",
     .dir = "common/institutions",
     .project_file = "common/institutions/zz_rktoolkit_institutions.txt",
     .scalars = {{"trade_company_efficiency", {}, "", ScalarKind::Num},
                 {"historical_start_date", {}, "", ScalarKind::Token},
                 {"historical_start_province", {}, "province", ScalarKind::Int},
                 {"start_chance", {}, "", ScalarKind::Int},
                 {"on_start", {}, "", ScalarKind::Token}},
     .modifiers = {"bonus"},
     .script_blocks = {{"history"}, {"can_start"}, {"can_embrace"}, {"embracement_speed"}, {"ai_will_do"}},
     .event_ref_keys = {"on_start"},
     .template_text =
         "{} = {\n"
         "\tbonus = {\n"
         "\t\tdevelopment_cost = -0.05\n"
         "\t}\n"
         "\ttrade_company_efficiency = 0.2\n"
         "\thistorical_start_date = 1500.1.1\n"
         "\thistorical_start_province = 1\n"
         "\thistory = {\n"
         "\t\tis_year = 1500\n"
         "\t}\n"
         "\tcan_start = {\n"
         "\t\tis_year = 1500\n"
         "\t}\n"
         "\tstart_chance = 5\n"
         "\tcan_embrace = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\tembracement_speed = {\n"
         "\t\tmodifier = {\n"
         "\t\t\tfactor = 1\n"
         "\t\t\talways = yes\n"
         "\t\t}\n"
         "\t}\n"
         "\tai_will_do = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "}",
     .desc_suffix = true},
    {
     .key = "governments",
     .label = "Governments",
     .dir = "common/governments",
     .project_file = "common/governments/zz_rktoolkit_governments.txt",
     .scalars = {{"basic_reform", {}, "", ScalarKind::Token}},
     .list_fields = {{"legacy_government", ""}},
     .template_text =
         "{} = {\n"
         "\tcolor = { 100 100 100 }\n"
         "\tbasic_reform = monarchy_mechanic\n"
         "\tlegacy_government = {\n"
         "\t\tdespotic_monarchy\n"
         "\t}\n"
         "\treform_levels = {\n"
         "\t\tbasic_reforms = {\n"
         "\t\t\treforms = {\n"
         "\t\t\t\tfeudalism_reform\n"
         "\t\t\t}\n"
         "\t\t}\n"
         "\t}\n"
         "}",
     .has_color = true},
    {
     .key = "subject_types",
     .label = "Subject Types",
     .dir = "common/subject_types",
     .project_file = "common/subject_types/zz_rktoolkit_subject_types.txt",
     .scalars = {{"copy_from", {}, "subject_type", ScalarKind::Token},
                 {"relative_power_class", {}, "", ScalarKind::Int},
                 {"diplomacy_view_class", {}, "", ScalarKind::Int},
                 {"base_liberty_desire", {}, "", ScalarKind::Int}},
     .modifiers = {"modifier_subject", "modifier_overlord"},
     .script_blocks = {{"is_potential_overlord"}},
     .template_text =
         "{} = {\n"
         "\tcopy_from = vassal\n"
         "\tsprite = GFX_icon_vassal\n"
         "\tis_potential_overlord = {\n"
         "\t\talways = no\n"
         "\t}\n"
         "\trelative_power_class = 1\n"
         "\tjoins_overlords_wars = yes\n"
         "\tcan_be_annexed = yes\n"
         "\tmodifier_subject = {\n"
         "\t\tland_morale = -0.1\n"
         "\t}\n"
         "}",
     .self_modifier = true},
    {
     .key = "subject_type_upgrades",
     .label = "Subject Type Upgrades",
     .dir = "common/subject_type_upgrades",
     .project_file = "common/subject_type_upgrades/zz_rktoolkit_subject_type_upgrades.txt",
     .scalars = {{"cost", {}, "", ScalarKind::Int}},
     .modifiers = {"modifier_overlord", "modifier_subject"},
     .script_blocks = {{"can_upgrade_trigger"}, {"effect", "effects"}, {"removed_effect", "effects"}},
     .avail_trigger = "can_upgrade_trigger",
     .template_text =
         "{} = {\n"
         "\tcan_upgrade_trigger = {\n"
         "\t\tis_subject_of_type = vassal\n"
         "\t}\n"
         "\tcost = 100\n"
         "\teffect = {\n"
         "\t\tadd_adm_power = -25\n"
         "\t}\n"
         "\tremoved_effect = {\n"
         "\t}\n"
         "\tmodifier_overlord = {\n"
         "\t\tland_forcelimit = 5\n"
         "\t}\n"
         "\tmodifier_subject = {\n"
         "\t\tliberty_desire = 10\n"
         "\t}\n"
         "}"},
    {
     .key = "cb_types",
     .label = "Casus Belli Types",
     .dir = "common/cb_types",
     .project_file = "common/cb_types/zz_rktoolkit_cb_types.txt",
     .scalars = {{"war_goal", {}, "wargoal_type", ScalarKind::Token},
                 {"months", {}, "", ScalarKind::Int},
                 {"is_triggered_only", {}, "", ScalarKind::Bool},
                 {"valid_for_subject", {}, "", ScalarKind::Bool},
                 {"no_opinion_hit", {}, "", ScalarKind::Bool}},
     .script_blocks = {{"prerequisites"}, {"prerequisites_self"}},
     .avail_trigger = "prerequisites",
     .list_fields = {{"attacker_disabled_po", ""}},
     .template_text =
         "{} = {\n"
         "\tvalid_for_subject = no\n"
         "\tis_triggered_only = yes\n"
         "\tmonths = 120\n"
         "\tprerequisites = {\n"
         "\t\tFROM = { is_subject = no }\n"
         "\t}\n"
         "\tprerequisites_self = {\n"
         "\t\tis_subject = no\n"
         "\t}\n"
         "\twar_goal = take_claim\n"
         "}"},
    {
     .key = "wargoal_types",
     .label = "War Goal Types",
     .dir = "common/wargoal_types",
     .project_file = "common/wargoal_types/zz_rktoolkit_wargoal_types.txt",
     .scalars = {{"type", kWargoalKinds, "", ScalarKind::Enum},
                 {"war_name", {}, "", ScalarKind::Token},
                 {"prov_desc", {}, "", ScalarKind::Token},
                 {"country_desc", {}, "", ScalarKind::Token},
                 {"elector_relation", {}, "", ScalarKind::Str},
                 {"transfer_trade_cost_factor", {}, "", ScalarKind::Num},
                 {"allow_annex", {}, "", ScalarKind::Bool},
                 {"deny_annex", {}, "", ScalarKind::Bool},
                 {"allowed_provinces_are_eligible", {}, "", ScalarKind::Bool},
                 {"required_treaty_to_take_provinces", {}, "peace_treaty", ScalarKind::Token}},
     .modifiers = {"attacker", "defender"},
     .script_blocks = {{"allowed_provinces"}},
     .template_text =
         "{} = {\n"
         "\ttype = take_province\n"
         "\twar_name = ACQUIRE_WARNAME\n"
         "\tallowed_provinces = {\n"
         "\t\tis_claim = yes\n"
         "\t}\n"
         "\tattacker = {\n"
         "\t\tbadboy_factor = 1\n"
         "\t\tprestige_factor = 1\n"
         "\t\tpeace_cost_factor = 1\n"
         "\t\tpeace_options = {\n"
         "\t\t\tpo_demand_provinces\n"
         "\t\t}\n"
         "\t}\n"
         "\tdefender = {\n"
         "\t\tbadboy_factor = 1\n"
         "\t\tprestige_factor = 1\n"
         "\t\tpeace_cost_factor = 1\n"
         "\t\tpeace_options = {\n"
         "\t\t\tpo_demand_provinces\n"
         "\t\t}\n"
         "\t}\n"
         "}"},
    {
     .key = "peace_treaties",
     .label = "Peace Treaties",
     .dir = "common/peace_treaties",
     .project_file = "common/peace_treaties/zz_rktoolkit_peace_treaties.txt",
     .scalars = {{"category", {}, "", ScalarKind::Int},
                 {"power_projection", {}, "", ScalarKind::Token},
                 {"power_cost_base", {}, "", ScalarKind::Num},
                 {"prestige_base", {}, "", ScalarKind::Num},
                 {"ae_base", {}, "", ScalarKind::Num},
                 {"warscore_cap", {}, "", ScalarKind::Int},
                 {"requires_demand_independence", {}, "", ScalarKind::Bool},
                 {"is_make_subject", {}, "", ScalarKind::Bool},
                 {"requires_is_allowed", {}, "", ScalarKind::Bool},
                 {"applies_to_war_target", {}, "", ScalarKind::Bool}},
     .modifiers = {"warscore_cost"},
     .script_blocks = {{"is_visible"}, {"is_allowed"}, {"effect", "effects"}, {"ai_weight", "effects"}},
     .avail_trigger = "is_allowed",
     .template_text =
         "{} = {\n"
         "\tcategory = 6\n"
         "\tpower_cost_base = 1.0\n"
         "\tprestige_base = 0.1\n"
         "\tae_base = 1.0\n"
         "\twarscore_cost = {\n"
         "\t\tno_provinces = 20.0\n"
         "\t}\n"
         "\twarscore_cap = -1\n"
         "\tis_visible = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\tis_allowed = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\teffect = {\n"
         "\t}\n"
         "\tai_weight = {\n"
         "\t\texport_to_variable = {\n"
         "\t\t\tvariable_name = ai_value\n"
         "\t\t\tvalue = 0\n"
         "\t\t}\n"
         "\t}\n"
         "}",
     .desc_suffix = true},
    {
     .key = "policies",
     .label = "Policies",
     .dir = "common/policies",
     .project_file = "common/policies/zz_rktoolkit_policies.txt",
     .scalars = {{"monarch_power", kMonarchPowers, "", ScalarKind::Enum}},
     .script_blocks = {{"potential"}, {"allow"}, {"effect", "effects"}, {"removed_effect", "effects"},
                       {"ai_will_do"}},
     .avail_trigger = "allow",
     .template_text =
         "{} = {\n"
         "\tmonarch_power = ADM\n"
         "\tpotential = {\n"
         "\t\thas_idea_group = aristocracy_ideas\n"
         "\t}\n"
         "\tallow = {\n"
         "\t\tfull_idea_group = aristocracy_ideas\n"
         "\t}\n"
         "\tglobal_tax_modifier = 0.1\n"
         "\teffect = {\n"
         "\t}\n"
         "\tremoved_effect = {\n"
         "\t}\n"
         "\tai_will_do = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "}",
     .self_modifier = true},
    {
     .key = "powerprojection",
     .label = "Power Projection",
     .dir = "common/powerprojection",
     .project_file = "common/powerprojection/zz_rktoolkit_powerprojection.txt",
     .scalars = {{"power", {}, "", ScalarKind::Int},
                 {"max", {}, "", ScalarKind::Int},
                 {"min", {}, "", ScalarKind::Int},
                 {"decay", {}, "", ScalarKind::Num},
                 {"yearly_decay", {}, "", ScalarKind::Num}},
     .template_text =
         "{} = {\n"
         "\tpower = 10\n"
         "\tmax = 25\n"
         "}"},
    {
     .key = "idea_groups",
     .label = "Idea Groups (generic)",
     .dir = "common/ideas",
     .project_file = "common/ideas/zz_rktoolkit_idea_groups.txt",
     .scalars = {{"category", kMonarchPowers, "", ScalarKind::Enum},
                 {"free", {}, "", ScalarKind::Bool}},
     .modifiers = {"start", "bonus"},
     .script_blocks = {{"trigger"}, {"ai_will_do"}},
     .avail_trigger = "trigger",
     .template_text =
         "{} = {\n"
         "\tcategory = ADM\n"
         "\tstart = {\n"
         "\t\tglobal_tax_modifier = 0.1\n"
         "\t}\n"
         "\tbonus = {\n"
         "\t\tland_morale = 0.1\n"
         "\t}\n"
         "\ttrigger = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\tfree = yes\n"
         "\t{0}_idea_1 = {\n"
         "\t\tglobal_unrest = -1\n"
         "\t}\n"
         "\t{0}_idea_2 = {\n"
         "\t\tdevelopment_cost = -0.05\n"
         "\t}\n"
         "\tai_will_do = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "}",
     .ordered = true,
     .desc_suffix = true},
    {
     .key = "advisortypes",
     .label = "Advisor Types",
     .dir = "common/advisortypes",
     .project_file = "common/advisortypes/zz_rktoolkit_advisortypes.txt",
     .scalars = {{"monarch_power", kMonarchPowers, "", ScalarKind::Enum},
                 {"allow_only_male", {}, "", ScalarKind::Bool},
                 {"allow_only_female", {}, "", ScalarKind::Bool}},
     .script_blocks = {{"ai_will_do"}},
     .template_text =
         "{} = {\n"
         "\tmonarch_power = ADM\n"
         "\tprestige = 1\n"
         "\tai_will_do = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "}",
     .self_modifier = true},
    {
     .key = "ruler_personalities",
     .label = "Ruler Personalities",
     .dir = "common/ruler_personalities",
     .project_file = "common/ruler_personalities/zz_rktoolkit_ruler_personalities.txt",
     .scalars = {{"nation_designer_cost", {}, "", ScalarKind::Int}},
     .script_blocks = {{"ruler_allow"}, {"heir_allow"}, {"consort_allow"}, {"chance"}},
     .template_text =
         "{} = {\n"
         "\truler_allow = {\n"
         "\t\tchance = {\n"
         "\t\t\tmodifier = {\n"
         "\t\t\t\tfactor = 1\n"
         "\t\t\t\tADM = 4\n"
         "\t\t\t}\n"
         "\t\t}\n"
         "\t}\n"
         "\their_allow = {\n"
         "\t\tchance = {\n"
         "\t\t\tmodifier = {\n"
         "\t\t\t\tfactor = 1\n"
         "\t\t\t\their_ADM = 4\n"
         "\t\t\t}\n"
         "\t\t}\n"
         "\t}\n"
         "\tglobal_unrest = -1\n"
         "\tnation_designer_cost = 2\n"
         "}",
     .self_modifier = true},
    {
     .key = "leader_personalities",
     .label = "Leader Personalities",
     .dir = "common/leader_personalities",
     .project_file = "common/leader_personalities/zz_rktoolkit_leader_personalities.txt",
     .script_blocks = {{"allow"}},
     .avail_trigger = "allow",
     .template_text =
         "{} = {\n"
         "\tallow = {\n"
         "\t\tis_admiral = no\n"
         "\t}\n"
         "\tland_morale = 0.05\n"
         "}",
     .self_modifier = true},
    {
     .key = "event_modifiers",
     .label = "Event Modifiers",
     .dir = "common/event_modifiers",
     .project_file = "common/event_modifiers/zz_rktoolkit_event_modifiers.txt",
     .template_text =
         "{} = {\n"
         "\tglobal_tax_modifier = 0.1\n"
         "}",
     .self_modifier = true},
    {
     .key = "opinion_modifiers",
     .label = "Opinion Modifiers",
     .dir = "common/opinion_modifiers",
     .project_file = "common/opinion_modifiers/zz_rktoolkit_opinion_modifiers.txt",
     .template_text =
         "{} = {\n"
         "\topinion = 25\n"
         "\tyearly_decay = 1\n"
         "}",
     .self_modifier = true},
    {
     .key = "static_modifiers",
     .label = "Static Modifiers",
     .dir = "common/static_modifiers",
     .project_file = "common/static_modifiers/zz_rktoolkit_static_modifiers.txt",
     .template_text =
         "{} = {\n"
         "\tglobal_tax_modifier = 0.1\n"
         "}",
     .self_modifier = true},
    {
     .key = "triggered_modifiers",
     .label = "Triggered Modifiers",
     .dir = "common/triggered_modifiers",
     .project_file = "common/triggered_modifiers/zz_rktoolkit_triggered_modifiers.txt",
     .script_blocks = {{"potential"}, {"trigger"}},
     .avail_trigger = "trigger",
     .template_text =
         "{} = {\n"
         "\tpotential = {\n"
         "\t\talways = no\n"
         "\t}\n"
         "\ttrigger = {\n"
         "\t\talways = no\n"
         "\t}\n"
         "\ttrade_efficiency = 0.05\n"
         "}",
     .self_modifier = true},
    {
     .key = "ages",
     .label = "Ages",
     .dir = "common/ages",
     .project_file = "common/ages/zz_rktoolkit_ages.txt",
     .scalars = {{"start", {}, "", ScalarKind::Int},
                 {"papacy", {}, "", ScalarKind::Num},
                 {"religious_conflicts", {}, "", ScalarKind::Bool}},
     .modifiers = {"absolutism"},
     .script_blocks = {{"can_start"}},
     .avail_trigger = "can_start",
     .template_text =
         "{} = {\n"
         "\tstart = 1500\n"
         "\tcan_start = {\n"
         "\t\talways = no\n"
         "\t}\n"
         "\tpapacy = 1.0\n"
         "\treligious_conflicts = yes\n"
         "\tobjectives = {\n"
         "\t\t{0}_obj_1 = {\n"
         "\t\t\talways = yes\n"
         "\t\t}\n"
         "\t}\n"
         "\tabilities = {\n"
         "\t\t{0}_ab_1 = {\n"
         "\t\t\tmodifier = {\n"
         "\t\t\t\tnum_of_age_rewards = 1\n"
         "\t\t\t}\n"
         "\t\t\tai_will_do = {\n"
         "\t\t\t\tfactor = 10\n"
         "\t\t\t}\n"
         "\t\t}\n"
         "\t}\n"
         "}"},
    {
     .key = "hegemons",
     .label = "Hegemons",
     .dir = "common/hegemons",
     .project_file = "common/hegemons/zz_rktoolkit_hegemons.txt",
     .modifiers = {"base", "scale", "max"},
     .script_blocks = {{"allow"}, {"effect", "effects"}, {"removed_effect", "effects"}},
     .avail_trigger = "allow",
     .template_text =
         "{} = {\n"
         "\tallow = {\n"
         "\t\tis_great_power = yes\n"
         "\t}\n"
         "\tbase = {\n"
         "\t\twar_exhaustion = -0.1\n"
         "\t}\n"
         "\tscale = {\n"
         "\t\tglobal_trade_goods_size_modifier = 0.25\n"
         "\t}\n"
         "\tmax = {\n"
         "\t\tgoverning_capacity_modifier = 0.2\n"
         "\t}\n"
         "}"},
    {
     .key = "government_ranks",
     .label = "Government Ranks",
     .dir = "common/government_ranks",
     .project_file = "common/government_ranks/zz_rktoolkit_government_ranks.txt",
     .template_text =
         "{} = {\n"
         "\tgoverning_capacity = 200\n"
         "\tglobal_autonomy = -0.025\n"
         "}",
     .self_modifier = true},
    {
     .key = "state_edicts",
     .label = "State Edicts",
     .dir = "common/state_edicts",
     .project_file = "common/state_edicts/zz_rktoolkit_state_edicts.txt",
     .modifiers = {"modifier"},
     .script_blocks = {{"potential"}, {"allow"}, {"ai_will_do"}},
     .avail_trigger = "allow",
     .template_text =
         "{} = {\n"
         "\tpotential = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\tallow = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\tmodifier = {\n"
         "\t\tlocal_autonomy = -0.03\n"
         "\t}\n"
         "\tcolor = { 160 120 90 }\n"
         "\tai_will_do = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "}",
     .has_color = true},
    {
     .key = "natives",
     .label = "Natives",
     .dir = "common/natives",
     .project_file = "common/natives/zz_rktoolkit_natives.txt",
     .scalars = {{"graphical_culture", {}, "", ScalarKind::Token},
                 {"unit", {}, "", ScalarKind::Token},
                 {"icon", {}, "", ScalarKind::Int}},
     .list_fields = {{"provinces", "province"}},
     .template_text =
         "{} = {\n"
         "\tgraphical_culture = northamericagfx\n"
         "\tcolor = { 0 255 0 }\n"
         "\ticon = 1\n"
         "\tunit = native_indian_archer\n"
         "\tprovinces = {\n"
         "\t}\n"
         "}",
     .has_color = true},
    {
     .key = "trading_policies",
     .label = "Trading Policies",
     .dir = "common/trading_policies",
     .project_file = "common/trading_policies/zz_rktoolkit_trading_policies.txt",
     .scalars = {{"button_gfx", {}, "", ScalarKind::Token},
                 {"center_of_reformation", {}, "", ScalarKind::Bool},
                 {"cooldown", {}, "", ScalarKind::Bool},
                 {"unique", {}, "", ScalarKind::Bool},
                 {"show_alert", {}, "", ScalarKind::Bool}},
     .modifiers = {"trade_power", "node_province_modifier", "countries_with_merchant_modifier"},
     .script_blocks = {{"potential"}, {"can_select"}, {"can_maintain"}},
     .avail_trigger = "can_select",
     .template_text =
         "{} = {\n"
         "\tpotential = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\tcan_select = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\ttrade_power = {\n"
         "\t\tduration = -1\n"
         "\t\tpower_modifier = 0.05\n"
         "\t\tkey = {0}\n"
         "\t}\n"
         "\tcenter_of_reformation = no\n"
         "\tbutton_gfx = GFX_Trading_Policy_Max_Profit\n"
         "\tcooldown = no\n"
         "}"},
    {
     .key = "tradecompany_investments",
     .label = "Trade Company Investments",
     .dir = "common/tradecompany_investments",
     .project_file = "common/tradecompany_investments/zz_rktoolkit_tradecompany_investments.txt",
     .scalars = {{"category", {}, "", ScalarKind::Token},
                 {"cost", {}, "", ScalarKind::Num},
                 {"upgrades_to", {}, "", ScalarKind::Token},
                 {"sprite", {}, "", ScalarKind::Str}},
     .modifiers = {"company_province_area_modifier", "area_modifier", "company_region_modifier", "owner_modifier",
                   "owner_company_region_modifier"},
     .script_blocks = {{"allow"}, {"ai_global_worth"}, {"ai_area_worth"}, {"ai_region_worth"}},
     .avail_trigger = "allow",
     .template_text =
         "{} = {\n"
         "\tcategory = company_garrison\n"
         "\tsprite = \"GFX_investment_local_quarter\"\n"
         "\tcost = 200.0\n"
         "\tcompany_province_area_modifier = {\n"
         "\t\tlocal_defensiveness = 0.15\n"
         "\t}\n"
         "\tai_global_worth = {\n"
         "\t\tfactor = 0\n"
         "\t}\n"
         "\tai_area_worth = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "\tai_region_worth = {\n"
         "\t\tfactor = 0\n"
         "\t}\n"
         "}"},
    {
     .key = "centers_of_trade",
     .label = "Centers of Trade",
     .dir = "common/centers_of_trade",
     .project_file = "common/centers_of_trade/zz_rktoolkit_centers_of_trade.txt",
     .scalars = {{"level", {}, "", ScalarKind::Int},
                 {"development", {}, "", ScalarKind::Int},
                 {"cost", {}, "", ScalarKind::Int},
                 {"type", kTradeCenterTypes, "", ScalarKind::Enum}},
     .modifiers = {"province_modifiers", "state_modifiers", "global_modifiers"},
     .template_text =
         "{} = {\n"
         "\tlevel = 1\n"
         "\ttype = coastal\n"
         "\tprovince_modifiers = {\n"
         "\t\tprovince_trade_power_value = 5\n"
         "\t}\n"
         "}"},
    {
     .key = "naval_doctrines",
     .label = "Naval Doctrines",
     .dir = "common/naval_doctrines",
     .project_file = "common/naval_doctrines/zz_rktoolkit_naval_doctrines.txt",
     .scalars = {{"cost", {}, "", ScalarKind::Num},
                 {"button_gfx", {}, "", ScalarKind::Int}},
     .modifiers = {"country_modifier"},
     .script_blocks = {{"can_select"}, {"effect", "effects"}, {"removed_effect", "effects"}},
     .avail_trigger = "can_select",
     .template_text =
         "{} = {\n"
         "\tcan_select = {\n"
         "\t\tis_primitive = no\n"
         "\t}\n"
         "\tcost = 0.1\n"
         "\tcountry_modifier = {\n"
         "\t\tnaval_maintenance_modifier = -0.1\n"
         "\t}\n"
         "\teffect = {\n"
         "\t}\n"
         "\tremoved_effect = {\n"
         "\t}\n"
         "\tbutton_gfx = 1\n"
         "}"},
    {
     .key = "professionalism",
     .label = "Army Professionalism",
     .dir = "common/professionalism",
     .project_file = "common/professionalism/zz_rktoolkit_professionalism.txt",
     .scalars = {{"army_professionalism", {}, "", ScalarKind::Num},
                 {"hidden", {}, "", ScalarKind::Bool},
                 {"marker_sprite", {}, "", ScalarKind::Token},
                 {"unit_sprite_start", {}, "", ScalarKind::Str}},
     .script_blocks = {{"trigger"}},
     .avail_trigger = "trigger",
     .template_text =
         "{} = {\n"
         "\tarmy_professionalism = 0.2\n"
         "\tmarker_sprite = GFX_pa_rank_1\n"
         "\tunit_sprite_start = \"GFX_ap2_\"\n"
         "\ttrigger = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\tmay_build_supply_depot = yes\n"
         "}",
     .self_modifier = true},
    {
     .key = "flagship_modifications",
     .label = "Flagship Modifications",
     .dir = "common/flagship_modifications",
     .project_file = "common/flagship_modifications/zz_rktoolkit_flagship_modifications.txt",
     .scalars = {{"base_modification", {}, "", ScalarKind::Bool}},
     .modifiers = {"modifier"},
     .script_blocks = {{"trigger"}, {"ai_trade_score"}, {"ai_war_score"}},
     .avail_trigger = "trigger",
     .template_text =
         "{} = {\n"
         "\ttrigger = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\tmodifier = {\n"
         "\t\tflagship_durability = 1\n"
         "\t}\n"
         "\tai_trade_score = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "\tai_war_score = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "}"},
    {
     .key = "custom_ideas",
     .label = "Custom Ideas (Designer)",
     .dir = "common/custom_ideas",
     .project_file = "common/custom_ideas/zz_rktoolkit_custom_ideas.txt",
     .scalars = {{"category", kMonarchPowers, "", ScalarKind::Enum}},
     .template_text =
         "{} = {\n"
         "\tcategory = ADM\n"
         "\tcustom_idea_{0}_1 = {\n"
         "\t\tglobal_tax_modifier = 0.05\n"
         "\t\tlevel_cost_2 = 3\n"
         "\t\tlevel_cost_3 = 9\n"
         "\t\tlevel_cost_4 = 18\n"
         "\t\tdefault = 2\n"
         "\t\tchance = {\n"
         "\t\t\tfactor = 1\n"
         "\t\t}\n"
         "\t}\n"
         "}",
     .ordered = true},
    {
     .key = "ai_personalities",
     .label = "AI Personalities",
     .dir = "common/ai_personalities",
     .project_file = "common/ai_personalities/zz_rktoolkit_ai_personalities.txt",
     .scalars = {{"icon", {}, "", ScalarKind::Int}},
     .script_blocks = {{"chance"}},
     .template_text =
         "{} = {\n"
         "\tchance = {\n"
         "\t\tfactor = 0\n"
         "\t}\n"
         "\ticon = 1\n"
         "}"},
    {
     .key = "insults",
     .label = "Insults",
     .dir = "common/insults",
     .project_file = "common/insults/zz_rktoolkit_insults.txt",
     .script_blocks = {{"trigger"}},
     .avail_trigger = "trigger",
     .template_text =
         "{} = {\n"
         "\ttrigger = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "}"},
    {
     .key = "imperial_reforms",
     .label = "Imperial Reforms",
     .dir = "common/imperial_reforms",
     .project_file = "common/imperial_reforms/zz_rktoolkit_imperial_reforms.txt",
     .scalars = {{"empire", {}, "", ScalarKind::Token},
                 {"required_reform", {}, "", ScalarKind::Token},
                 {"gui_container", {}, "", ScalarKind::Token}},
     .modifiers = {"emperor", "member", "elector", "all", "province", "emperor_per_prince"},
     .script_blocks = {{"potential"}, {"trigger"}, {"on_effect", "effects"}, {"off_effect", "effects"}},
     .avail_trigger = "potential",
     .template_text =
         "{} = {\n"
         "\tempire = hre\n"
         "\tpotential = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\temperor = {\n"
         "\t\timperial_authority_value = 1\n"
         "\t}\n"
         "}",
     .desc_suffix = true},
    {
     .key = "imperial_incidents",
     .label = "Imperial Incidents",
     .dir = "common/imperial_incidents",
     .project_file = "common/imperial_incidents/zz_rktoolkit_imperial_incidents.txt",
     .scalars = {{"event", {}, "", ScalarKind::Token},
                 {"default_option", {}, "", ScalarKind::Int}},
     .script_blocks = {{"can_stop"}},
     .event_ref_keys = {"event"},
     .avail_trigger = "can_stop",
     .template_text =
         "{} = {\n"
         "\tevent = {0}.1\n"
         "\tdefault_option = 0\n"
         "\tcan_stop = {\n"
         "\t\talways = no\n"
         "\t}\n"
         "\t0 = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "\t1 = {\n"
         "\t\tfactor = 1\n"
         "\t}\n"
         "}",
     .desc_suffix = true},
    {
     .key = "decrees",
     .label = "Decrees",
     .dir = "common/decrees",
     .project_file = "common/decrees/zz_rktoolkit_decrees.txt",
     .scalars = {{"cost", {}, "", ScalarKind::Int},
                 {"duration", {}, "", ScalarKind::Int}},
     .modifiers = {"modifier"},
     .script_blocks = {{"potential"}, {"trigger"}, {"effect", "effects"}, {"removed_effect", "effects"},
                       {"ai_will_do"}},
     .avail_trigger = "potential",
     .template_text =
         "{} = {\n"
         "\tcost = 20\n"
         "\tduration = 3650\n"
         "\tpotential = {\n"
         "\t\talways = yes\n"
         "\t}\n"
         "\ttrigger = {\n"
         "\t}\n"
         "\tmodifier = {\n"
         "\t\tdevelopment_cost = -0.1\n"
         "\t}\n"
         "\teffect = {\n"
         "\t}\n"
         "\tremoved_effect = {\n"
         "\t}\n"
         "\tai_will_do = {\n"
         "\t\tfactor = 10\n"
         "\t}\n"
         "}",
     .desc_suffix = true}

}};
// clang-format on

constinit const std::array<SubGroupSpec, 2> AGE_SUB_GROUPS{{
    {.container = "objectives",
     .label = "Objectives",
     .child_scaffold = "{\n\t\t\talways = yes\n\t\t}",
     .child_is_trigger = true},
    {.container = "abilities",
     .label = "Abilities",
     .child_modifiers = {"modifier"},
     .child_scripts = {{"effect", "effects"}, {"ai_will_do"}},
     .child_scaffold = "{\n"
                       "\t\t\tmodifier = {\n"
                       "\t\t\t\tnum_of_age_rewards = 1\n"
                       "\t\t\t}\n"
                       "\t\t\tai_will_do = {\n"
                       "\t\t\t\tfactor = 10\n"
                       "\t\t\t}\n"
                       "\t\t}"},
}};

// Names set apart for single families, looked up through mechanic_skip_keys. The first string has
// to equal the family's key in MECHANIC_FAMILIES letter for letter, since nothing ties the two
// tables together at compile time: a misspelt family would compile and simply never be found.
// Families without such names have no entry. The array's size is written out, so a third family
// needs the 2 raised as well, or the initialiser does not compile. Each family should appear once,
// because the lookup stops at the first entry that matches.
constinit const std::array<MechanicSkipKeys, 2> MECHANIC_SKIP_KEYS{{
    {"subject_types", {"default", "dummy"}},
    {"governments", {"pre_dharma_mapping"}},
}};

// Finds a family's row by its exact key, letter case included: "ages" gives a row, while the label
// "Ages" gives null. The folder is no substitute for the key, as idea_groups lies in common/ideas
// and religious_schools in common/religions. Rows keep two rules that callers can build on: an
// avail_trigger names one of the row's own script_blocks, and event_ref_keys name scalars of the
// same row. Many members are optional, though; buildings, for example, has no avail_trigger, so a
// caller has to cope with members left at their defaults.
const MechanicFamilySpec* find_mechanic_family_spec(std::string_view key) {
    // The loop variable has to be a reference, because the address of the row is returned: with a
    // copy the pointer would dangle as soon as the function ended. The scan covers
    // kMechanicFamilyCount elements. That count has to match the rows written out, since too small
    // a count does not compile, but too large a one is accepted and leaves trailing rows holding
    // only default members.
    for (const MechanicFamilySpec& row : MECHANIC_FAMILIES) {
        // The first match wins. The keys in the table are all different, so row order does not
        // affect the result now; a second row with a key already in use would never be reached.
        // The pointer leads into the constant table, so it stays valid for the whole run, must not
        // be deleted, and is the same for every call with the same key.
        if (row.key == key) return &row;
    }
    // An unknown key is an ordinary result here and not an error. The caller has to test for null
    // before it uses the row, in particular before passing it to description_key, which takes a
    // reference and cannot check. unknown_family_message supplies the text for that case.
    return nullptr;
}

// Builds the text for a key that find_mechanic_family_spec did not find. It does not look the key
// up itself, so it would word the same message for a known family; the caller decides when it
// applies. For "foo" the result is "Unknown mechanics family: foo", and for an empty key it ends
// with the colon and the space.
std::string unknown_family_message(std::string_view key) {
    // The view is turned into a string first, since a string literal and a string_view cannot be
    // joined with + directly. The result owns its characters, so it may outlive the text that key
    // points to. The key goes in as given, without quoting, escaping or shortening.
    return "Unknown mechanics family: " + std::string(key);
}

// Gives the name under which an object's description is kept, which the game's families build in
// two ways. For an object "foo" the row for buildings gives "foo_desc", and the row for disasters
// gives "desc_foo". The choice hangs on the family alone, so the same object key gives different
// names under different rows, and the caller has to pass the row the object belongs to. An empty
// key is not refused; it gives just "_desc" or "desc_".
std::string description_key(const MechanicFamilySpec& row, std::string_view key) {
    // The suffix form applies to the rows that set desc_suffix: government_reforms, buildings,
    // institutions, peace_treaties, idea_groups, imperial_reforms, imperial_incidents and decrees.
    // It cannot be inferred from related families, as governments and religious_reforms use the
    // prefix form. A row that omits the flag falls into the prefix branch, so a new family of the
    // other sort has to set it explicitly. The + binds tighter than the ?:, so each branch is a
    // complete string of its own.
    return row.desc_suffix ? std::string(key) + "_desc" : "desc_" + std::string(key);
}

// Gives the names set apart for a family, as a view and not a copy. For "subject_types" that is
// "default" and "dummy", for "governments" the single "pre_dharma_mapping". The argument is the
// family's key as stored in MECHANIC_FAMILIES, not its folder path or label, and the comparison is
// exact.
std::span<const std::string_view> mechanic_skip_keys(std::string_view family) {
    // Taken by reference so that the span returned below is made from the entry in the table. With
    // a copy in the loop, a span over names held inside the entry would be left pointing at a dead
    // local. With two entries a plain scan is enough, and the order of the entries does not matter
    // while their families differ.
    for (const MechanicSkipKeys& entry : MECHANIC_SKIP_KEYS) {
        // The caller receives read-only access to the names and has to compare against them
        // itself; this function knows nothing of the objects in the family. Looking up
        // "governments" passes over the first entry and returns from the second.
        if (entry.family == family) return entry.keys;
    }
    // An empty span, so callers can loop over the result without a special case. It stands both
    // for a family with no names set apart, such as "ages", and for a family that does not exist,
    // so it cannot serve as a test for a valid key; find_mechanic_family_spec does that.
    return {};
}

}  // namespace rk::mechanics
