// The three keyword tables and their JSON form.
#include "known_keywords.hpp"

#include <array>

namespace rk::edits {

namespace {

// Each row holds the keyword as it stands in script, the kind of argument it takes and the label
// that goes out as displayName. The array size is written by hand: a row more than 50 does not
// compile, while a row fewer compiles and leaves a value-initialised entry at the end that
// known_effects() would hand out too, so change the number together with the rows. The double
// braces are needed because std::array wraps a plain array; with single ones the first row would
// be taken for that inner array. A unit that the number is counted in, as in "Add manpower (k)",
// is told only by the label.
constexpr std::array<KnownKeyword, 50> kKnownEffects{{
    {"add_prestige", ValueKind::Number, "Add prestige"},
    {"add_stability", ValueKind::Number, "Add stability"},
    {"add_stability_or_adm_power", ValueKind::Number, "Add stability or ADM"},
    {"add_treasury", ValueKind::Number, "Add ducats"},
    {"add_adm_power", ValueKind::Number, "Add ADM power"},
    {"add_dip_power", ValueKind::Number, "Add DIP power"},
    {"add_mil_power", ValueKind::Number, "Add MIL power"},
    {"add_legitimacy", ValueKind::Number, "Add legitimacy"},
    {"add_republican_tradition", ValueKind::Number, "Add republican tradition"},
    {"add_army_tradition", ValueKind::Number, "Add army tradition"},
    {"add_navy_tradition", ValueKind::Number, "Add navy tradition"},
    {"add_war_exhaustion", ValueKind::Number, "Add war exhaustion"},
    {"add_mercantilism", ValueKind::Number, "Add mercantilism"},
    {"add_manpower", ValueKind::Number, "Add manpower (k)"},
    {"add_absolutism", ValueKind::Number, "Add absolutism"},
    {"add_adm_tech", ValueKind::Number, "Add ADM tech"},
    {"change_adm", ValueKind::Number, "Change ruler ADM"},
    {"add_core", ValueKind::Tag, "Add core"},
    {"remove_core", ValueKind::Tag, "Remove core"},
    {"add_permanent_claim", ValueKind::Tag, "Add permanent claim"},
    {"add_claim", ValueKind::Tag, "Add claim"},
    {"cede_province", ValueKind::Tag, "Cede province to"},
    {"add_base_tax", ValueKind::Number, "Add base tax"},
    {"add_base_production", ValueKind::Number, "Add base production"},
    {"add_base_manpower", ValueKind::Number, "Add base manpower"},
    {"transfer_development", ValueKind::Block, "Transfer development"},
    {"change_tag", ValueKind::Tag, "Change tag to"},
    {"change_religion", ValueKind::String, "Change religion"},
    {"change_primary_culture", ValueKind::String, "Change primary culture"},
    {"add_accepted_culture", ValueKind::String, "Add accepted culture"},
    {"change_government", ValueKind::String, "Change government"},
    {"add_government_reform", ValueKind::String, "Add government reform"},
    {"set_government_rank", ValueKind::Number, "Set government rank"},
    {"define_ruler", ValueKind::Block, "Define ruler"},
    {"define_heir", ValueKind::Block, "Define heir"},
    {"define_consort", ValueKind::Block, "Define consort"},
    {"set_country_flag", ValueKind::String, "Set country flag"},
    {"clr_country_flag", ValueKind::String, "Clear country flag"},
    {"set_global_flag", ValueKind::String, "Set global flag"},
    {"add_country_modifier", ValueKind::Block, "Add country modifier"},
    {"remove_country_modifier", ValueKind::String, "Remove country modifier"},
    {"country_event", ValueKind::Block, "Trigger country event"},
    {"province_event", ValueKind::Block, "Trigger province event"},
    {"complete_mission", ValueKind::String, "Complete mission"},
    {"add_opinion", ValueKind::Block, "Add opinion"},
    {"create_alliance", ValueKind::Tag, "Create alliance"},
    {"declare_war", ValueKind::Tag, "Declare war"},
    {"release", ValueKind::Tag, "Release nation"},
    {"vassalize", ValueKind::Tag, "Vassalize"},
    {"inherit", ValueKind::Tag, "Inherit"},
}};

// Same row layout and the same rule for the hand-written size as the effects, but here the kind
// also tells conditions that look alike apart. Number marks a value that is named, such as the
// province in owns or the year in is_year, while Comparison marks an amount such as num_of_cities
// or treasury. Bool occurs in this table and not among the effects, and Block the other way round,
// so code that handles one table's kinds does not cover the other's. The rows are grouped by
// subject, not sorted, so a binary search over them would miss keys.
constexpr std::array<KnownKeyword, 58> kKnownTriggers{{
    {"tag", ValueKind::Tag, "Is country"},
    {"exists", ValueKind::Tag, "Country exists"},
    {"was_tag", ValueKind::Tag, "Was country"},
    {"has_country_flag", ValueKind::String, "Has country flag"},
    {"has_global_flag", ValueKind::String, "Has global flag"},
    {"has_ruler_flag", ValueKind::String, "Has ruler flag"},
    {"religion", ValueKind::String, "Religion is"},
    {"religion_group", ValueKind::String, "Religion group is"},
    {"secondary_religion", ValueKind::String, "Secondary religion is"},
    {"dominant_religion", ValueKind::String, "Dominant religion is"},
    {"culture", ValueKind::String, "Culture is"},
    {"primary_culture", ValueKind::String, "Primary culture is"},
    {"culture_group", ValueKind::String, "Culture group is"},
    {"government", ValueKind::String, "Government is"},
    {"government_rank", ValueKind::Number, "Government rank"},
    {"technology_group", ValueKind::String, "Tech group is"},
    {"has_reform", ValueKind::String, "Has government reform"},
    {"is_emperor", ValueKind::Bool, "Is HRE emperor"},
    {"is_elector", ValueKind::Bool, "Is HRE elector"},
    {"owns", ValueKind::Number, "Owns province"},
    {"owns_core_province", ValueKind::Number, "Owns core province"},
    {"owns_or_non_sovereign_subject_of", ValueKind::Number, "Owns/subject holds"},
    {"controls", ValueKind::Number, "Controls province"},
    {"capital", ValueKind::Number, "Capital is"},
    {"num_of_cities", ValueKind::Comparison, "Number of provinces"},
    {"num_of_ports", ValueKind::Comparison, "Number of ports"},
    {"total_development", ValueKind::Comparison, "Total development"},
    {"development", ValueKind::Comparison, "Development"},
    {"adm", ValueKind::Comparison, "Administrative power"},
    {"dip", ValueKind::Comparison, "Diplomatic power"},
    {"mil", ValueKind::Comparison, "Military power"},
    {"is_year", ValueKind::Number, "Is year"},
    {"is_month", ValueKind::Number, "Is month"},
    {"is_subject", ValueKind::Bool, "Is a subject"},
    {"is_subject_of", ValueKind::Tag, "Is subject of"},
    {"is_subject_of_type", ValueKind::String, "Is subject of type"},
    {"overlord_of", ValueKind::Tag, "Is overlord of"},
    {"is_at_war", ValueKind::Bool, "Is at war"},
    {"war_with", ValueKind::Tag, "At war with"},
    {"alliance_with", ValueKind::Tag, "Allied with"},
    {"is_rival", ValueKind::Tag, "Rival of"},
    {"is_neighbor_of", ValueKind::Tag, "Neighbours"},
    {"is_free_or_tributary_trigger", ValueKind::Bool, "Free or tributary"},
    {"dynasty", ValueKind::String, "Ruling dynasty is"},
    {"has_regency", ValueKind::Bool, "Has a regency"},
    {"ruler_age", ValueKind::Comparison, "Ruler age"},
    {"is_lesser_in_union", ValueKind::Bool, "Junior union partner"},
    {"mission_completed", ValueKind::String, "Mission completed"},
    {"has_country_modifier", ValueKind::String, "Has country modifier"},
    {"has_dlc", ValueKind::String, "Has DLC"},
    {"ai", ValueKind::Bool, "Is AI-controlled"},
    {"normal_or_historical_nations", ValueKind::Bool, "Normal/historical nations"},
    {"treasury", ValueKind::Comparison, "Treasury"},
    {"stability", ValueKind::Comparison, "Stability"},
    {"prestige", ValueKind::Comparison, "Prestige"},
    {"legitimacy", ValueKind::Comparison, "Legitimacy"},
    {"manpower", ValueKind::Comparison, "Manpower (k)"},
    {"army_size", ValueKind::Comparison, "Army size"},
}};

// These rows carry no label, only the key and how its value is to be read. The kind has to be
// stated per row because the name does not give it away: land_attrition is Percent but
// hostile_attrition is Flat, and navy_tradition is Flat but navy_tradition_decay is Percent. Some
// keys, such as prestige and legitimacy, are triggers as well, with a ValueKind of their own
// there, so the tables can't be merged by key. Keep each key to one row: known_modifier_kind stops
// at the first match, and a second row would show up in the list but never decide a lookup.
constexpr std::array<KnownModifier, 141> kKnownModifiers{{
    {"discipline", ModifierKind::Percent},
    {"land_morale", ModifierKind::Percent},
    {"infantry_power", ModifierKind::Percent},
    {"cavalry_power", ModifierKind::Percent},
    {"artillery_power", ModifierKind::Percent},
    {"fire_damage", ModifierKind::Percent},
    {"shock_damage", ModifierKind::Percent},
    {"fire_damage_received", ModifierKind::Percent},
    {"shock_damage_received", ModifierKind::Percent},
    {"cav_to_inf_ratio", ModifierKind::Percent},
    {"cavalry_flanking", ModifierKind::Percent},
    {"backrow_artillery_damage", ModifierKind::Percent},
    {"infantry_cost", ModifierKind::Percent},
    {"cavalry_cost", ModifierKind::Percent},
    {"artillery_cost", ModifierKind::Percent},
    {"land_maintenance_modifier", ModifierKind::Percent},
    {"reinforce_speed", ModifierKind::Percent},
    {"recover_army_morale_speed", ModifierKind::Percent},
    {"land_forcelimit_modifier", ModifierKind::Percent},
    {"global_manpower_modifier", ModifierKind::Percent},
    {"manpower_recovery_speed", ModifierKind::Percent},
    {"mercenary_cost", ModifierKind::Percent},
    {"merc_maintenance_modifier", ModifierKind::Percent},
    {"global_regiment_cost", ModifierKind::Percent},
    {"movement_speed", ModifierKind::Percent},
    {"siege_ability", ModifierKind::Percent},
    {"defensiveness", ModifierKind::Percent},
    {"garrison_size", ModifierKind::Percent},
    {"land_attrition", ModifierKind::Percent},
    {"hostile_attrition", ModifierKind::Flat},
    {"army_tradition", ModifierKind::Flat},
    {"army_tradition_decay", ModifierKind::Percent},
    {"leader_land_fire", ModifierKind::Flat},
    {"leader_land_shock", ModifierKind::Flat},
    {"leader_land_manuever", ModifierKind::Flat},
    {"leader_siege", ModifierKind::Flat},
    {"general_cost", ModifierKind::Percent},
    {"free_leader_pool", ModifierKind::Flat},
    {"land_forcelimit", ModifierKind::Flat},
    {"naval_morale", ModifierKind::Percent},
    {"galley_power", ModifierKind::Percent},
    {"heavy_ship_power", ModifierKind::Percent},
    {"light_ship_power", ModifierKind::Percent},
    {"ship_durability", ModifierKind::Percent},
    {"naval_maintenance_modifier", ModifierKind::Percent},
    {"naval_forcelimit_modifier", ModifierKind::Percent},
    {"global_ship_cost", ModifierKind::Percent},
    {"global_ship_repair", ModifierKind::Percent},
    {"global_sailors_modifier", ModifierKind::Percent},
    {"sailors_recovery_speed", ModifierKind::Percent},
    {"blockade_efficiency", ModifierKind::Percent},
    {"naval_attrition", ModifierKind::Percent},
    {"navy_tradition", ModifierKind::Flat},
    {"navy_tradition_decay", ModifierKind::Percent},
    {"leader_naval_fire", ModifierKind::Flat},
    {"leader_naval_shock", ModifierKind::Flat},
    {"leader_naval_manuever", ModifierKind::Flat},
    {"sea_repair", ModifierKind::Boolean},
    {"global_tax_modifier", ModifierKind::Percent},
    {"production_efficiency", ModifierKind::Percent},
    {"trade_efficiency", ModifierKind::Percent},
    {"global_trade_goods_size_modifier", ModifierKind::Percent},
    {"global_trade_power", ModifierKind::Percent},
    {"global_own_trade_power", ModifierKind::Percent},
    {"global_foreign_trade_power", ModifierKind::Percent},
    {"provincial_trade_power_modifier", ModifierKind::Percent},
    {"caravan_power", ModifierKind::Percent},
    {"trade_range_modifier", ModifierKind::Percent},
    {"merchants", ModifierKind::Flat},
    {"placed_merchant_power", ModifierKind::Flat},
    {"interest", ModifierKind::Flat},
    {"inflation_reduction", ModifierKind::Flat},
    {"development_cost", ModifierKind::Percent},
    {"build_cost", ModifierKind::Percent},
    {"fort_maintenance_modifier", ModifierKind::Percent},
    {"available_province_loot", ModifierKind::Percent},
    {"global_prosperity_growth", ModifierKind::Percent},
    {"global_unrest", ModifierKind::Flat},
    {"global_autonomy", ModifierKind::Percent},
    {"max_absolutism", ModifierKind::Flat},
    {"yearly_absolutism", ModifierKind::Flat},
    {"stability_cost_modifier", ModifierKind::Percent},
    {"war_exhaustion", ModifierKind::Flat},
    {"war_exhaustion_cost", ModifierKind::Percent},
    {"prestige", ModifierKind::Flat},
    {"prestige_decay", ModifierKind::Percent},
    {"legitimacy", ModifierKind::Flat},
    {"republican_tradition", ModifierKind::Flat},
    {"devotion", ModifierKind::Flat},
    {"horde_unity", ModifierKind::Flat},
    {"meritocracy", ModifierKind::Flat},
    {"yearly_corruption", ModifierKind::Flat},
    {"advisor_cost", ModifierKind::Percent},
    {"advisor_pool", ModifierKind::Flat},
    {"possible_policy", ModifierKind::Flat},
    {"free_policy", ModifierKind::Flat},
    {"technology_cost", ModifierKind::Percent},
    {"idea_cost", ModifierKind::Percent},
    {"adm_tech_cost_modifier", ModifierKind::Percent},
    {"dip_tech_cost_modifier", ModifierKind::Percent},
    {"mil_tech_cost_modifier", ModifierKind::Percent},
    {"global_institution_spread", ModifierKind::Percent},
    {"embracement_cost", ModifierKind::Percent},
    {"innovativeness_gain", ModifierKind::Percent},
    {"diplomatic_reputation", ModifierKind::Flat},
    {"diplomatic_upkeep", ModifierKind::Flat},
    {"improve_relation_modifier", ModifierKind::Percent},
    {"ae_impact", ModifierKind::Percent},
    {"province_warscore_cost", ModifierKind::Percent},
    {"vassal_income", ModifierKind::Percent},
    {"liberty_desire", ModifierKind::Flat},
    {"reduced_liberty_desire", ModifierKind::Flat},
    {"spy_offence", ModifierKind::Percent},
    {"global_spy_defence", ModifierKind::Percent},
    {"rebel_support_efficiency", ModifierKind::Percent},
    {"tolerance_own", ModifierKind::Flat},
    {"tolerance_heathen", ModifierKind::Flat},
    {"tolerance_heretic", ModifierKind::Flat},
    {"num_accepted_cultures", ModifierKind::Flat},
    {"global_missionary_strength", ModifierKind::Percent},
    {"missionaries", ModifierKind::Flat},
    {"religious_unity", ModifierKind::Percent},
    {"papal_influence", ModifierKind::Flat},
    {"monthly_fervor_increase", ModifierKind::Flat},
    {"church_power_modifier", ModifierKind::Percent},
    {"colonists", ModifierKind::Flat},
    {"global_colonial_growth", ModifierKind::Flat},
    {"global_settler_increase", ModifierKind::Flat},
    {"range", ModifierKind::Percent},
    {"fort_level", ModifierKind::Flat},
    {"may_recruit_female_generals", ModifierKind::Boolean},
    {"auto_explore_adjacent_to_colony", ModifierKind::Boolean},
    {"may_explore", ModifierKind::Boolean},
    {"cb_on_overseas", ModifierKind::Boolean},
    {"cb_on_primitives", ModifierKind::Boolean},
    {"cb_on_religious_enemies", ModifierKind::Boolean},
    {"may_perform_slave_raid", ModifierKind::Boolean},
    {"reduced_stab_impacts", ModifierKind::Boolean},
    {"idea_claim_colonies", ModifierKind::Boolean},
    {"extra_manpower_at_religious_war", ModifierKind::Boolean},
    {"may_establish_frontier", ModifierKind::Boolean},
}};

}  // namespace

// Writes the kind as a word, so readers of the JSON don't depend on the order of the enumerators,
// which can then be rearranged freely. The words themselves are the contract: changing one changes
// the output for every keyword of that kind. There is no default case, which lets a compiler that
// checks switches over enums point out a missing enumerator; a value without a case would leave j
// as it was.
void to_json(Json& j, ValueKind kind) {
    switch (kind) {
        // The word is "bool" here but "boolean" for ModifierKind, so a reader of both lists can't
        // use one set of words for the two.
        case ValueKind::Bool: j = "bool"; return;
        case ValueKind::Number: j = "number"; return;
        case ValueKind::Tag: j = "tag"; return;
        case ValueKind::String: j = "string"; return;
        case ValueKind::Block: j = "block"; return;
        // Kept apart from "number" so that a reader can tell an amount to be compared from a plain
        // value: treasury goes out as "comparison", is_year as "number".
        case ValueKind::Comparison: j = "comparison"; return;
    }
}

// An overload for the second enum, chosen by the argument's type. As with ValueKind, a new
// enumerator needs its own case and word here, or j keeps whatever it held before the call.
void to_json(Json& j, ModifierKind kind) {
    switch (kind) {
        case ModifierKind::Percent: j = "percent"; return;
        case ModifierKind::Flat: j = "flat"; return;
        case ModifierKind::Boolean: j = "boolean"; return;
    }
}

// Turns one row of the effect or trigger table into an object; both tables share this row type, so
// the result does not say which of them it came from. The add_core row becomes key "add_core",
// argKind "tag" and displayName "Add core".
void to_json(Json& j, const KnownKeyword& keyword) {
    // Starting from a new object drops whatever j held, so no member from an earlier use survives
    // beside the three set below.
    j = Json::object();
    j["key"] = keyword.key;
    // The assignment goes through the to_json for ValueKind above, which is why the member holds a
    // word such as "tag". The member name is camelCase and differs from the field's, so renaming
    // the field does not change the JSON, and the name here must be kept in step with its readers
    // by hand.
    j["argKind"] = keyword.arg_kind;
    j["displayName"] = keyword.display_name;
}

// The shape differs from a keyword's: the kind is under "kind", not "argKind", and there is no
// displayName, since the table has no label to give. The discipline row becomes key "discipline"
// and kind "percent".
void to_json(Json& j, const KnownModifier& modifier) {
    j = Json::object();
    j["key"] = modifier.key;
    // Converted by the ModifierKind overload, so its words are "percent", "flat" and "boolean".
    j["kind"] = modifier.kind;
}

// The span views the constant table itself and copies nothing. The table lives as long as the
// program, so callers may keep the span, and nothing needs to be set up before the first call. Its
// length comes from the array's size, and its order is that of the rows above.
std::span<const KnownKeyword> known_effects() { return kKnownEffects; }
std::span<const KnownKeyword> known_triggers() { return kKnownTriggers; }
// Gives the whole list with its kinds; to ask about a single key, known_modifier_kind searches the
// same table, so the two can't disagree.
std::span<const KnownModifier> known_modifiers() { return kKnownModifiers; }

// Looks a key up among the modifiers only; effects and triggers are not searched. So "prestige"
// answers Flat, its kind as a modifier, although the trigger of that name is a Comparison, and
// "treasury" answers nothing.
std::optional<ModifierKind> known_modifier_kind(std::string_view key) {
    // A plain scan from the first row, as the table is not sorted by key. A key that is not listed
    // costs a comparison with all 141 rows, which matters only to a caller that asks for very many
    // keys.
    for (const KnownModifier& modifier : kKnownModifiers) {
        // The whole key must match, letter case included: "land_forcelimit" passes over the
        // earlier row land_forcelimit_modifier, which is Percent, and finds its own, which is
        // Flat. "Discipline" with a capital finds nothing.
        if (modifier.key == key) return modifier.kind;
    }
    // No value means only that this table does not list the key. It is kept apart from the three
    // kinds so that the caller decides how to treat an unknown modifier, instead of getting a
    // guessed Flat or Percent.
    return std::nullopt;
}

}  // namespace rk::edits
