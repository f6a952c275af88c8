/*
 * Makes up random condition text in the game's script language, drawing on the world's countries,
 * religions, cultures and provinces. condition() is the outer step: it returns either a single
 * line or a block, and fills blocks with lines from leaf() or province_leaf(). Blocks don't nest,
 * as condition() never calls itself. Every choice comes from the one random_ stream, so adding,
 * removing or moving a draw changes the text that follows it.
 */
#include "conditions.hpp"

#include <string>
#include <vector>

#include "core/src/ascii_case.hpp"

namespace gen_install {

namespace {

// Fixed lines that take nothing from the world; leaf() falls back on them for one of its 22
// outcomes.
const std::vector<std::string> kUnjudgedConditions = {
    "adm_tech = 5", "stability = 1", "has_idea_group = trade_ideas", "prestige = 20", "is_great_power = yes",
    "has_reform = monarchy_reform", "num_of_ports = 3", "is_lesser_in_union = no", "army_size = 40"};

}  // namespace

// Draws again until a province isn't sea, so the world must have at least one such province or the
// loop doesn't end.
std::uint32_t ConditionWriter::land_province() {
    for (;;) {
        const Province& p = random_.pick(world_.provinces);
        if (!p.sea) return p.id;
    }
}

// Returns one bare line, without indent or line end; condition() adds both. The country is drawn
// before the switch though only two cases use it, so each call spends that draw whichever case
// follows.
std::string ConditionWriter::leaf() {
    const Country& country = random_.pick(world_.countries);
    switch (random_.below(22)) {
    case 0: return "tag = " + country.tag;
    case 1: return "religion = " + random_.pick(world_.religions);
    case 2: return "primary_culture = " + random_.pick(world_.cultures);
    case 3: return "culture_group = " + random_.pick(world_.culture_groups).key;
    case 4: return "religion_group = " + random_.pick(world_.religion_groups).key;
    case 5: return "government = " + random_.pick(world_.governments);
    case 6: return "technology_group = " + random_.pick(world_.technology_groups);
    case 7: return "is_year = " + std::to_string(random_.between(1444, 1780));
    case 8: return "num_of_cities = " + std::to_string(random_.between(1, 30));
    case 9: return "total_development = " + std::to_string(random_.between(10, 400));
    case 10: return "owns = " + std::to_string(land_province());
    case 11: return "owns_core_province = " + std::to_string(land_province());
    case 12: return "dynasty = \"" + make_name(random_) + "\"";
    case 13:
        // Mostly expansions the installation has, now and then one it lacks.
        return "has_dlc = \"" + (random_.chance(0.8) ? random_.pick(dlcs_) : "Unreleased " + make_name(random_)) + "\"";
    case 14: return std::string("is_at_war = ") + (random_.chance(0.5) ? "yes" : "no");
    case 15: return std::string("is_subject = ") + (random_.chance(0.5) ? "yes" : "no");
    case 16: return "is_emperor = yes";
    case 17: return "is_part_of_hre = yes";
    case 18: return (random_.chance(0.5) ? "war_with = " : "exists = ") + country.tag;
    case 19: return "has_country_flag = " + make_words(random_, 1) + "_flag";
    case 20: return "capital = " + std::to_string(land_province());
    default: return random_.pick(kUnjudgedConditions);
    }
}

// Lines that ask about a province rather than a country, used inside the capital_scope block.
std::string ConditionWriter::province_leaf() {
    switch (random_.below(5)) {
    case 0: return "continent = " + random_.pick(continent_keys());
    case 1: return "owned_by = ROOT";
    case 2: return "is_capital = yes";
    case 3: return "province_id = " + std::to_string(land_province());
    default: return "is_coastal = yes";
    }
}

// `in` is the indent of the block's own lines, and its contents go one tab deeper. The text
// returned ends with a line break, so results can be joined as they are. Outcomes 9 to 13 fall to
// the default, so 5 in 14 are plain lines.
std::string ConditionWriter::condition(const std::string& in) {
    const std::string deeper = in + "\t";
    switch (random_.below(14)) {
    case 0: return in + "OR = {\n" + deeper + leaf() + "\n" + deeper + leaf() + "\n" + in + "}\n";
    case 1: return in + "NOT = {\n" + deeper + leaf() + "\n" + in + "}\n";
    case 2: return in + "AND = {\n" + deeper + leaf() + "\n" + deeper + leaf() + "\n" + in + "}\n";
    case 3: return in + "capital_scope = {\n" + deeper + province_leaf() + "\n" + in + "}\n";
    case 4:
        return in + "any_owned_province = {\n" + deeper +
               (random_.chance(0.5) ? "religion = " + random_.pick(world_.religions)
                                    : "trade_goods = " + random_.pick(world_.trade_goods)) +
               "\n" + in + "}\n";
    case 5:
        return in + "custom_trigger_tooltip = {\n" + deeper + "tooltip = " +
               rk::core::to_ascii_upper(make_words(random_, 1)) + "_TT\n" + deeper + leaf() + "\n" + in + "}\n";
    // Three lines against an amount of 2, so the amount is neither one nor all of them.
    case 6:
        return in + "calc_true_if = {\n" + deeper + "amount = 2\n" + deeper + leaf() + "\n" + deeper + leaf() +
               "\n" + deeper + leaf() + "\n" + in + "}\n";
    case 7: return in + random_.pick(world_.countries).tag + " = {\n" + deeper + leaf() + "\n" + in + "}\n";
    case 8:
        // Written where an effect belongs: the evaluator must not take it
        // for a condition.
        if (random_.chance(0.3)) return in + "hidden_effect = {\n" + deeper + "add_prestige = 5\n" + in + "}\n";
        // The other 70% of this case gives the same block as case 1, so hidden_effect turns up in
        // about 2 of 100 conditions (0.3 / 14).
        return in + "NOT = {\n" + deeper + leaf() + "\n" + in + "}\n";
    default: return in + leaf() + "\n";
    }
}

}  // namespace gen_install
