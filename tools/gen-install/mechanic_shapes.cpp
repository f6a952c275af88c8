// The mechanics folders' statements, at the sizes of a large overhaul mod:
// hundreds of static modifiers, a score of disasters, a handful of ages, and
// tens of most other kinds.
#include "mechanic_shapes.hpp"

namespace gen_install {

namespace {

// Fills the six Statement fields by position: key, kind, presence, low, high, list. The bounds are
// ints even for this kind, so a call such as decimal("x", 0.05, 0.3) would still compile and store
// 0 and 0. Rows therefore give large whole numbers, such as 5000 to 50000 for the cost of
// tradecompany_investments, and this helper stores them unscaled.
Statement decimal(const char* key, int low, int high, double presence = 0.9) {
    // The call takes presence last, but the struct holds it third: decimal("influence_scale", 5,
    // 30, 0.3) becomes {"influence_scale", Write::Decimal, 0.3, 5, 30, {}}. Since low and high are
    // both ints, swapping them here would compile and turn each range around.
    return {key, Write::Decimal, presence, low, high, {}};
}
// Same layout as decimal() with another kind tag, so picking the wrong one of the two compiles
// without complaint. Negative bounds are allowed, as in opinion from -200 to 150 or warscore_cap
// from -1 to 100. Nothing here checks that low is at most high.
Statement whole(const char* key, int low, int high, double presence = 0.9) {
    return {key, Write::Whole, presence, low, high, {}};
}
// The second argument is the statement's presence, not the odds of yes over no.
// yes_no("max_vassal", 0.05) stores presence 0.05 and leaves both bounds 0 and the list empty, so
// the Statement says nothing about which answer to write.
Statement yes_no(const char* key, double presence = 0.9) { return {key, Write::YesNo, presence, 0, 0, {}}; }
// The list comes before presence here, as in quoted() and bare(), but after it in modifiers() and
// own_lines(). Write two literals inside one pair of braces, as in {"inland", "coastal"}: doubled
// braces would select the std::string constructor that takes two iterators, which is undefined
// behaviour for unrelated literals. A list of one, such as {"yes"} for monarchy, fixes the value
// and leaves presence as the sole variation.
Statement one_of(const char* key, std::vector<std::string> options, double presence = 0.9) {
    // Moving is harmless to shared lists: options is a by-value parameter, so passing kPowers
    // copies it first and the move empties just that copy.
    return {key, Write::OneOf, presence, 0, 0, std::move(options)};
}
// Values may be fixed words or patterns, and one list can mix them: the localization list of
// holy_orders holds "holy_order", "{}_order" and "{}". The helper stores the braces as written and
// does not fill them in.
Statement quoted(const char* key, std::vector<std::string> values, double presence = 0.9) {
    return {key, Write::Quoted, presence, 0, 0, std::move(values)};
}
// Differs from quoted() in the kind tag alone, and both accept the same lists and patterns. The
// choice belongs to the key: in wargoal_types, war_name goes through bare() while elector_relation
// goes through quoted().
Statement bare(const char* key, std::vector<std::string> values, double presence = 0.9) {
    return {key, Write::Bare, presence, 0, 0, std::move(values)};
}
// Carries no hint about which conditions go inside, just the key and how often it appears.
// potential in disasters is given 1.0, while can_maintain in trading_policies drops to 0.3.
Statement trigger(const char* key, double presence = 0.9) { return {key, Write::Trigger, presence, 0, 0, {}}; }
// Key and kind are independent, so do not infer one from the other. The fervor row writes a key
// called "effect" through modifiers(), and peace_treaties writes "ai_weight" through this helper.
// Changing a row's helper because of its key's name would change what kind of body it gets.
Statement effect(const char* key, double presence = 0.9) { return {key, Write::Effect, presence, 0, 0, {}}; }
// The optional pool names the entries for keys that have their own vocabulary, such as absolutism
// in ages or defender in wargoal_types; other rows leave it empty. Because presence precedes the
// pool, a row with a pool has to spell out its presence too, as in modifiers("absolutism", 0.7,
// {...}).
Statement modifiers(const char* key, double presence = 0.9, std::vector<std::string> pool = {}) {
    return {key, Write::Modifiers, presence, 0, 0, std::move(pool)};
}
// An AI weight: factor = n and a few modifier blocks.
Statement weight(const char* key, double presence = 0.9, int low = 0, int high = 10) {
    // The list slot holds the word for the leading number, so weight("ai_will_do") yields presence
    // 0.9, bounds 0 to 10 and {"factor"}. Rows needing another word bypass this helper and spell
    // out the Statement, as mean_time_to_happen does with 60 to 400 and {"months"}. Bounds follow
    // presence in the call, so weight("chance", 0.8, 1, 5) means presence 0.8 and bounds 1 to 5.
    return {key, Write::Weight, presence, low, high, {"factor"}};
}
// Takes no key and stores an empty one, and its presence defaults to 1.0 instead of 0.9. The
// Write::Steps rows in religious_reforms and custom_ideas have an empty key as well, so code that
// handles statements must tell these apart by kind and not by key.
Statement own_lines(double presence = 1.0, std::vector<std::string> pool = {}) {
    // A row with a pool must also pass presence first, as professionalism does with 1.0 and its
    // six names. static_modifiers lowers presence to 0.97 and leaves the pool empty.
    return {"", Write::OwnLines, presence, 0, 0, std::move(pool)};
}
// The text carries its own braces and tabs: it opens with a brace, indents its first inner level
// by two tabs and closes at one tab, which suits a key indented by one tab. Keep that layout in
// new rows. Texts may also hold the "{}" pattern, as in "{}_reform", so an empty inner block is
// better split over two lines, as events is in on_monthly.
Statement block(const char* key, const char* text, double presence = 0.5) {
    // The inner braces make a list of one string, so the whole text is a single entry however many
    // lines it spans. A std::string is built from the pointer, so text must not be null.
    return {key, Write::Block, presence, 0, 0, {text}};
}
// For kinds whose rows need neither bounds nor a list, such as Color, Province, Sibling or Goods.
// The kind comes first and the key second, the reverse of the struct. A kind that needs more is
// written out in full, as the Date row does with 1444 to 1750, because this helper would leave its
// bounds at 0.
Statement of(Write write, const char* key, double presence = 0.9) { return {key, write, presence, 0, 0, {}}; }

// Shared by factions, policies, custom_ideas and advisortypes, so an edit here reaches all four.
// holy_orders spells its own lowercase "adm_power" forms and is unaffected. This vector is built
// during static initialisation and copied when the table is first built, so mechanic_shapes() must
// not be called from another source file's static initialiser, which could run earlier.
const std::vector<std::string> kPowers = {"ADM", "DIP", "MIL"};

}  // namespace

// Returns one shared table, built on the first call and reused afterwards. The first number in a
// row is its object count, as in 300 for static_modifiers and 6 for ages. Rows that end after
// their statement list leave the two trailing flags to the defaults of MechanicShape. Statements
// keep the order in which they are listed, so moving one changes its place for whoever walks the
// row.
const std::vector<MechanicShape>& mechanic_shapes() {
    // Low and high are not a range for every kind: the QuotedEvent rows of disasters hold 1, 0 and
    // 2, 0, so a blanket check that low is at most high would reject them. Registry rows put a
    // path in the list, either one file or a folder ending in a slash. Some name folders whose own
    // rows come later, as war_goal in cb_types does with common/wargoal_types/, so row order does
    // not follow these references.
    static const std::vector<MechanicShape> shapes = {
        {"disasters", 20, 3, false, "Disasters.txt", "", "",
         {trigger("potential", 1.0), trigger("can_start", 0.95), trigger("can_stop", 0.9),
          {"progress", Write::Weight, 0.95, 0, 0, {""}}, trigger("can_end", 0.9), modifiers("modifier", 0.9),
          {"on_start", Write::QuotedEvent, 0.95, 1, 0, {}}, {"on_end", Write::QuotedEvent, 0.9, 2, 0, {}},
          block("on_monthly", "{\n\t\tevents = {\n\t\t}\n\t\trandom_events = {\n\t\t\t1000 = 0\n\t\t}\n\t}", 0.6)},
         true, true},
        {"parliament_issues", 30, 2, false, "", "", "",
         {whole("category", 1, 3), trigger("allow"), effect("effect"), modifiers("modifier", 0.6), weight("ai_will_do"),
          decimal("influence_scale", 5, 30, 0.3)}},
        {"parliament_bribes", 12, 1, false, "", "", "",
         {bare("estate", {"estate_nobles", "estate_church", "estate_burghers"}, 0.5), trigger("trigger"),
          effect("effect"), weight("chance", 0.8, 1, 5), weight("ai_will_do")}},
        {"factions", 12, 1, false, "", "", "",
         {one_of("monarch_power", kPowers), yes_no("always", 0.6), modifiers("modifier", 0.95)}},
        {"personal_deities", 24, 2, false, "", "", "",
         {own_lines(), trigger("potential", 0.8), trigger("trigger", 0.7), whole("sprite", 1, 40), effect("effect", 0.4),
          effect("removed_effect", 0.3), weight("ai_will_do")}},
        {"church_aspects", 20, 1, false, "", "", "",
         {whole("cost", 50, 200), effect("effect", 0.7), modifiers("modifier", 0.8), trigger("allow", 0.5),
          weight("ai_will_do")}},
        {"fetishist_cults", 24, 2, false, "", "", "",
         {own_lines(), trigger("allow"), whole("sprite", 1, 30), effect("effect", 0.2), effect("removed_effect", 0.15),
          weight("ai_will_do")}},
        {"holy_orders", 16, 1, false, "", "", "",
         {of(Write::SpriteIcon, "icon", 0.95), trigger("trigger"), of(Write::Color, "color", 0.9), whole("cost", 25, 100),
          one_of("cost_type", {"adm_power", "dip_power", "mil_power"}), effect("per_province_effect"),
          effect("per_province_abandon_effect", 0.8), modifiers("modifier"), weight("ai_priority"),
          quoted("localization", {"holy_order", "{}_order", "{}"}, 0.7)}, true, false},
        {"fervor", 20, 1, false, "", "", "",
         {whole("cost", 5, 30), trigger("potential", 0.8), trigger("trigger", 0.7), modifiers("effect", 0.95),
          weight("ai_will_do")}},
        {"isolationism", 8, 1, false, "", "", "",
         {whole("isolation_value", 0, 7, 1.0), modifiers("modifier", 0.9)}},
        {"golden_bulls", 16, 1, false, "", "", "",
         {modifiers("modifier"), trigger("potential", 0.6), trigger("trigger", 0.8), weight("ai_will_do")}},
        {"religious_reforms", 12, 1, false, "", "", "",
         {trigger("trigger"), trigger("can_buy_idea", 0.8),
          {"", Write::Steps, 1.0, 3, 5, {"{}_{n}", ""}}, weight("ai_will_do")}},
        {"incidents", 20, 2, false, "", "", "",
         {whole("frame", 1, 6), whole("variable_initial", 0, 50, 0.8), trigger("potential"), trigger("trigger"),
          {"mean_time_to_happen", Write::Weight, 0.9, 60, 400, {"months"}}, effect("immediate_effect", 0.7)}, true, false},
        {"institutions", 10, 1, true, "Institutions.txt", "institution_events", "",
         {modifiers("bonus"), decimal("trade_company_efficiency", 5, 50, 0.6),
          {"historical_start_date", Write::Date, 0.8, 1444, 1750, {}}, of(Write::Province, "historical_start_province", 0.8),
          trigger("history", 0.7), trigger("can_start"), whole("start_chance", 1, 25, 0.8), trigger("can_embrace", 0.8),
          {"embracement_speed", Write::Weight, 0.9, 0, 0, {""}}, weight("ai_will_do"), of(Write::Event, "on_start", 0.6),
          decimal("penalty", 5, 30, 0.4)}, false, true},
        {"subject_type_upgrades", 20, 1, false, "", "", "",
         {trigger("can_upgrade_trigger"), whole("cost", 25, 200), effect("effect", 0.7), effect("removed_effect", 0.4),
          modifiers("modifier_overlord", 0.8), modifiers("modifier_subject", 0.8)}},
        {"policies", 60, 4, false, "", "", "",
         {one_of("monarch_power", kPowers, 0.95), trigger("potential"), trigger("allow"), own_lines(),
          effect("effect", 0.2), effect("removed_effect", 0.2), weight("ai_will_do")}, false, true},
        {"powerprojection", 30, 1, false, "", "", "",
         {whole("power", 5, 40, 1.0), whole("max", 10, 100, 0.7), whole("min", -50, 0, 0.2),
          decimal("decay", 1, 100, 0.3), decimal("yearly_decay", 50, 300, 0.4)}},
        {"leader_personalities", 40, 2, false, "", "", "", {trigger("allow", 0.8), own_lines()}},
        {"opinion_modifiers", 120, 4, false, "", "", "",
         {whole("opinion", -200, 150, 1.0), whole("max", 0, 200, 0.3), whole("min", -300, 0, 0.3),
          decimal("yearly_decay", 25, 500, 0.7), whole("months", 6, 240, 0.2), yes_no("max_vassal", 0.05)}, false, true},
        {"static_modifiers", 300, 6, false, "", "", "", {own_lines(0.97)}, true, true},
        {"triggered_modifiers", 40, 2, false, "", "", "",
         {trigger("potential"), trigger("trigger"), own_lines()}},
        {"ages", 6, 1, false, "", "", "age_of_{}",
         {whole("start", 1444, 1780, 1.0), trigger("can_start", 0.95), decimal("papacy", 0, 200, 0.8),
          yes_no("religious_conflicts", 0.7),
          modifiers("absolutism", 0.7, {"harsh_treatment", "stability", "decrease_autonomy_command",
                                        "increase_autonomy_command", "seat_in_parliament", "strengthen_government"}),
          {"objectives", Write::Objectives, 1.0, 3, 7, {}}, {"abilities", Write::Abilities, 1.0, 4, 8, {}}}, true, false},
        {"hegemons", 6, 1, false, "", "", "",
         {trigger("allow"), modifiers("base"), modifiers("scale", 0.9), modifiers("max", 0.9), effect("effect", 0.3),
          effect("removed_effect", 0.3)}},
        {"government_ranks", 6, 1, false, "", "", "{n}",
         {whole("governing_capacity", 100, 1000, 0.9), own_lines()}, false, true},
        {"state_edicts", 20, 1, false, "", "", "",
         {trigger("potential"), trigger("allow"), modifiers("modifier"), of(Write::Color, "color", 0.9),
          weight("ai_will_do"), yes_no("notify_province", 0.2)}, false, true},
        {"natives", 16, 1, false, "", "", "",
         {bare("graphical_culture", {"northamericagfx", "southamericagfx", "africangfx", "asiangfx"}),
          of(Write::Color, "color"), whole("icon", 1, 12, 0.8),
          bare("unit", {"native_indian_archer", "native_indian_horsemen", "native_clubmen", "native_spearmen"}),
          of(Write::Provinces, "provinces", 0.9)}, false, true},
        {"trading_policies", 10, 1, false, "", "", "",
         {trigger("potential"), trigger("can_select"), trigger("can_maintain", 0.3),
          block("trade_power", "{\n\t\tduration = -1\n\t\tpower_modifier = 0.05\n\t\tkey = {}\n\t}", 0.8),
          modifiers("node_province_modifier", 0.3), modifiers("countries_with_merchant_modifier", 0.3),
          yes_no("center_of_reformation", 0.8),
          bare("button_gfx", {"GFX_Trading_Policy_Max_Profit", "GFX_Trading_Policy_Trade_Power", "GFX_Trading_Policy_{}"}),
          yes_no("cooldown", 0.6), yes_no("unique", 0.2), yes_no("show_alert", 0.2)}},
        {"tradecompany_investments", 30, 2, false, "", "", "",
         {bare("category", {"company_garrison", "company_depot", "company_administration", "local_venture",
                            "company_culture", "local_quarter"}),
          quoted("sprite", {"GFX_investment_local_quarter", "GFX_investment_{}"}), decimal("cost", 5000, 50000),
          of(Write::Sibling, "upgrades_to", 0.25), modifiers("company_province_area_modifier", 0.7),
          modifiers("area_modifier", 0.3), modifiers("company_region_modifier", 0.2), modifiers("owner_modifier", 0.3),
          modifiers("owner_company_region_modifier", 0.15), trigger("allow", 0.6), weight("ai_global_worth", 0.8),
          weight("ai_area_worth", 0.8), weight("ai_region_worth", 0.8)}},
        {"centers_of_trade", 12, 1, false, "", "", "",
         {whole("level", 1, 3, 1.0), whole("development", 10, 40, 0.6), whole("cost", 100, 1000, 0.6),
          one_of("type", {"inland", "coastal"}), modifiers("province_modifiers"), modifiers("state_modifiers", 0.5),
          modifiers("global_modifiers", 0.4)}},
        {"naval_doctrines", 10, 1, false, "", "", "",
         {trigger("can_select"), decimal("cost", 5, 50), modifiers("country_modifier"), effect("effect", 0.5),
          effect("removed_effect", 0.5), whole("button_gfx", 1, 10, 0.9)}},
        {"professionalism", 10, 1, false, "", "", "",
         {decimal("army_professionalism", 0, 100, 1.0), yes_no("hidden", 0.2), bare("marker_sprite", {"GFX_pa_rank_{}"}),
          quoted("unit_sprite_start", {"GFX_ap2_", "GFX_ap3_", "GFX_{}_"}, 0.6), trigger("trigger", 0.5),
          own_lines(1.0, {"may_build_supply_depot", "may_refill_garrison", "may_return_manpower_on_disband",
                          "drill_gain_modifier", "land_morale", "discipline"})}},
        {"flagship_modifications", 30, 1, false, "", "", "",
         {trigger("trigger"), modifiers("modifier"), weight("ai_trade_score", 0.8), weight("ai_war_score", 0.8),
          yes_no("base_modification", 0.15)}},
        {"custom_ideas", 40, 4, false, "", "", "",
         {one_of("category", kPowers, 1.0),
          {"", Write::Steps, 1.0, 2, 8, {"custom_idea_{}_{n}",
                                         "\t\tlevel_cost_2 = 3\n\t\tlevel_cost_3 = 9\n\t\tlevel_cost_4 = 18\n\t\t"
                                         "default = 2\n\t\tchance = {\n\t\t\tfactor = 1\n\t\t}\n"}}}, true, false},
        {"ai_personalities", 12, 1, false, "", "", "",
         {weight("chance", 1.0), whole("icon", 1, 20, 0.9), whole("war_priority", 0, 5, 0.5),
          decimal("ally_priority", 0, 300, 0.5), decimal("colonial_priority", 0, 300, 0.4)}},
        {"insults", 20, 1, false, "", "", "", {trigger("trigger", 0.95)}},
        // Objects beside the game's own in three folders that have some
        // already: new files with the statements the game's files leave out.
        {"buildings", 12, 1, true, "", "", "",
         {whole("cost", 50, 1000), whole("time", 6, 60), {"make_obsolete", Write::Registry, 0.2, 0, 0, {"common/buildings/00_buildings.txt"}}, yes_no("onmap", 0.3),
          yes_no("influencing_fort", 0.15), yes_no("one_per_country", 0.1), yes_no("show_separate", 0.2),
          yes_no("allow_in_gold_provinces", 0.15), modifiers("modifier"), trigger("build_trigger", 0.6),
          trigger("keep_trigger", 0.3), trigger("potential", 0.5), effect("on_built", 0.3), effect("on_destroyed", 0.3),
          effect("on_obsolete", 0.1), weight("ai_will_do"), of(Write::Goods, "manufactory", 0.85)}},
        {"governments", 6, 1, false, "", "", "",
         {of(Write::Color, "color", 0.95), {"basic_reform", Write::Registry, 0.9, 0, 0, {"common/government_reforms/"}},
          {"legacy_government", Write::Tokens, 0.6, 0, 0, {"despotic_monarchy", "feudal_monarchy", "merchant_republic",
                                                              "theocratic_government", "tribal_despotism"}},
          block("reform_levels", "{\n\t\tbasic_reforms = {\n\t\t\treforms = {\n\t\t\t\t{}_reform\n\t\t\t}\n\t\t}\n\t}", 0.9),
          block("exclusive_reforms", "{\n\t\t{}_reform\n\t}", 0.3)}},
        {"cb_types", 10, 1, false, "", "", "",
         {yes_no("valid_for_subject", 0.7), yes_no("is_triggered_only", 0.6), whole("months", 12, 240, 0.6),
          trigger("prerequisites"), trigger("prerequisites_self", 0.5),
          {"attacker_disabled_po", Write::Tokens, 0.4, 0, 0, {"po_demand_provinces", "po_revoke_cores",
                                                                 "po_release_vassals", "po_become_vassal",
                                                                 "po_transfer_vassals", "po_gold"}},
          {"war_goal", Write::Registry, 0.9, 0, 0, {"common/wargoal_types/"}}, yes_no("no_opinion_hit", 0.2)}},
        {"government_reforms", 30, 1, true, "", "", "{}_reform",
         {quoted("icon", {"crown", "merchants", "temple", "{}"}, 0.9), yes_no("allow_normal_conversion", 0.6),
          yes_no("legacy_government", 0.3), yes_no("valid_for_new_country", 0.5), yes_no("valid_for_nation_designer", 0.5),
          whole("nation_designer_cost", 0, 60, 0.5), whole("fixed_rank", 1, 3, 0.1), whole("duration", 4, 8, 0.1),
          yes_no("lock_level_when_selected", 0.2), one_of("monarchy", {"yes"}, 0.3), one_of("republic", {"yes"}, 0.2),
          one_of("theocracy", {"yes"}, 0.1), one_of("tribal", {"yes"}, 0.1), yes_no("has_parliament", 0.2),
          yes_no("royal_marriage", 0.2), trigger("potential", 0.8), trigger("trigger", 0.6),
          trigger("nation_designer_trigger", 0.3), modifiers("modifiers", 0.9),
          modifiers("custom_attributes", 0.2, {"fixed_rank", "locked_government_type", "is_elective"}),
          effect("effect", 0.2), effect("removed_effect", 0.2), weight("ai", 0.8)}},
        {"subject_types", 8, 1, false, "", "", "{}_subject",
         {{"copy_from", Write::Registry, 0.8, 0, 0, {"common/subject_types/"}},
          quoted("sprite", {"GFX_icon_vassal", "GFX_icon_{}"}, 0.7), trigger("is_potential_overlord", 0.6),
          whole("relative_power_class", 0, 2, 0.7), whole("diplomacy_view_class", 1, 8, 0.5),
          whole("base_liberty_desire", -20, 50, 0.6), own_lines(1.0, {"joins_overlords_wars", "can_be_annexed",
                                                                     "takes_diplo_slot", "has_power_projection"}),
          modifiers("modifier_subject", 0.8), modifiers("modifier_overlord", 0.5)}},
        {"wargoal_types", 10, 1, false, "", "", "{}_wargoal",
         {one_of("type", {"superiority", "take_capital", "take_province", "take_core", "take_border", "take_colony",
                          "defend_capital", "defend_country", "naval_superiority", "take_region", "blockade_ports"}, 1.0),
          bare("war_name", {"{}_WAR_NAME", "ACQUIRE_WARNAME"}), bare("prov_desc", {"ALL_CLAIMS", "{}_PROV"}, 0.5),
          bare("country_desc", {"ALL_RECIPIENTS", "{}_COUNTRY"}, 0.4),
          quoted("elector_relation", {"positive", "negative"}, 0.1), decimal("transfer_trade_cost_factor", 10, 100, 0.3),
          yes_no("allow_annex", 0.3), yes_no("deny_annex", 0.1), yes_no("allowed_provinces_are_eligible", 0.3),
          {"required_treaty_to_take_provinces", Write::Registry, 0.2, 0, 0, {"common/peace_treaties/"}},
          of(Write::ProvinceTrigger, "allowed_provinces", 0.7),
          block("attacker", "{\n\t\tbadboy_factor = 1\n\t\tprestige_factor = 1\n\t\tpeace_cost_factor = 1\n\t\t"
                            "peace_options = {\n\t\t\tpo_demand_provinces\n\t\t}\n\t}", 0.9),
          modifiers("defender", 0.7, {"badboy_factor", "prestige_factor", "peace_cost_factor"})}},
        {"peace_treaties", 10, 1, true, "", "", "{}_treaty",
         {whole("category", 1, 8), bare("power_projection", {"humiliated_rival", "vassalized_rival", "{}"}, 0.4),
          decimal("power_cost_base", 10, 200), decimal("prestige_base", 0, 100, 0.6), decimal("ae_base", 0, 200, 0.6),
          modifiers("warscore_cost", 0.9, {"no_provinces", "all_provinces", "owner_keeps"}),
          whole("warscore_cap", -1, 100, 0.5), yes_no("requires_demand_independence", 0.2),
          yes_no("is_make_subject", 0.2), yes_no("requires_is_allowed", 0.3), yes_no("applies_to_war_target", 0.2),
          trigger("is_visible", 0.8), trigger("is_allowed", 0.8), effect("effect", 0.7), effect("ai_weight", 0.6)}},
        {"advisortypes", 10, 1, false, "", "", "",
         {one_of("monarch_power", kPowers, 1.0), yes_no("allow_only_male", 0.15), yes_no("allow_only_female", 0.15),
          own_lines(), block("skill_scaled_modifier", "{\n\t\tmodifier = {\n\t\t\tglobal_tax_modifier = 0.02\n\t\t}\n\t}",
                             0.3),
          weight("ai_will_do", 0.9)}},
        {"ruler_personalities", 12, 1, false, "", "", "{}_personality",
         {trigger("ruler_allow", 0.9), trigger("heir_allow", 0.8), trigger("consort_allow", 0.7), weight("chance", 0.8),
          whole("nation_designer_cost", 1, 20, 0.6), own_lines()}},
    };
    // Handing out a const reference avoids copying the nested vectors. The table is never resized
    // after it is built, so callers may keep references to single rows until static objects are
    // destroyed at exit.
    return shapes;
}

// Kept apart from the table, which has no row for religions, so a loop over mechanic_shapes() does
// not reach this shape and a caller has to ask for it by this function.
const MechanicShape& religious_school_shape() {
    // Follows the same positional layout as a table row and also leaves the trailing flags at
    // their defaults. The patterns are separate strings: "{}_school" and "{}_scholar_modifier"
    // share no constant, so renaming one does not carry over to the other.
    static const MechanicShape shape = {
        "religions", 6, 1, false, "", "", "{}_school",
        {quoted("picture", {"GFX_icon_muslim_school_{}", "GFX_icon_school_{}"}),
         quoted("invite_scholar_modifier_display", {"{}_scholar_modifier", "{}"}, 0.5),
         trigger("potential_invite_scholar", 0.8), trigger("can_invite_scholar", 0.9),
         effect("on_invite_scholar", 0.9), own_lines()}};
    // The object is built once, on the first call, and the reference stays valid until static
    // destruction. Unlike the table it uses no namespace-scope vector, so it does not depend on
    // kPowers having been built.
    return shape;
}

}  // namespace gen_install
