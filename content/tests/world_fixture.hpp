// A small evaluation world built by hand, for the evaluator's tables: three
// countries that exist (SWE, DAN, NOR) and one that owns nothing (GHO), one
// war, one subject, geography for the capitals, and a few scripted triggers.
#pragma once

#include <string_view>

#include "content/src/eval_world.hpp"
#include "edits/src/script_tree.hpp"

namespace rk::content::test {

// Builds a fixed evaluation world in memory, so that checks can rely on known countries, provinces
// and triggers. The first function turns script text into a trigger table; the second fills a
// world by hand and attaches such a table through a shared pointer to const. Some facts are held
// twice, such as province owners and overlords, and both copies have to be changed together.
inline ScriptedTriggerTable triggers_of(std::string_view text) {
    ScriptedTriggerTable table;
    add_file_triggers(table, text);
    return table;
}

inline EvalWorld small_world(std::uint32_t year) {
    EvalWorld w;
    w.year = year;
    EvalCountry swe;
    swe.tag = "SWE";
    swe.religion = "catholic";
    swe.primary_culture = "swedish";
    swe.government = "monarchy";
    swe.technology_group = "western";
    swe.capital = 1;
    swe.ruler_dynasty = "Vasa";
    // Province 7 is owned without being a core, and province 3 is a core that DAN owns, so
    // ownership and cores give different answers for SWE.
    swe.owned_provinces = {1, 2, 7};
    swe.cores = {1, 2, 3};
    swe.num_of_cities = 2;
    swe.total_development = 20;
    swe.capital_in_hre = true;
    swe.is_emperor = true;
    EvalCountry dan;
    dan.tag = "DAN";
    dan.religion = "protestant";
    dan.primary_culture = "danish";
    dan.owned_provinces = {3};
    EvalCountry nor;
    nor.tag = "NOR";
    // Neither this culture nor old_faith has an entry in the group maps below, which gives NOR the
    // case of a failed group lookup.
    nor.primary_culture = "norse_unlisted";
    nor.religion = "old_faith";
    nor.capital = 9;
    nor.overlord = "DAN";
    nor.owned_provinces = {4};
    EvalCountry gho;
    gho.tag = "GHO";
    w.countries = {{"SWE", swe}, {"DAN", dan}, {"NOR", nor}, {"GHO", gho}};
    EvalWar war;
    war.attackers = {"SWE"};
    war.defenders = {"DAN"};
    w.active_wars = {war};
    // Has to agree with each country's owned_provinces. NOR's capital, 9, is absent here, so that
    // capital has no owner.
    w.province_owners = {{1, "SWE"}, {2, "SWE"}, {7, "SWE"}, {3, "DAN"}, {4, "NOR"}};
    w.province_religions = {{1, "catholic"}, {2, "protestant"}, {3, "protestant"}};
    w.province_cultures = {{1, "swedish"}, {2, "swedish"}};
    w.province_trade_goods = {{1, "grain"}, {2, "iron"}};
    w.culture_groups = {{"swedish", "scandinavian"}, {"danish", "scandinavian"}};
    w.religion_groups = {{"catholic", "christian"}, {"protestant", "christian"}};
    w.continents = {{"europe", {1, 2, 3}}};
    w.province_areas = {{1, "uppland_area"}, {2, "uppland_area"}};
    w.province_regions = {{1, "scandinavia_region"}};
    w.province_superregions = {{1, "europe_superregion"}};
    w.overlords = {{"NOR", "DAN"}};
    w.dlc_names = {"Extra"};
    // self_call and the ping/pong pair recurse without end, and triple calls itself three times,
    // so unbounded expansion grows as 3, 9, 27 calls per level.
    w.scripted_triggers = std::make_shared<const ScriptedTriggerTable>(triggers_of(R"(
        My_Trigger = { tag = SWE }
        empty_trigger = { }
        self_call = { self_call = yes }
        triple = { triple = yes triple = yes triple = yes }
        calls_unknown = { strange_key = yes }
        ping = { pong = yes }
        pong = { ping = yes }
        deep_or_yes = { OR = { always = yes ping = yes } }
    )"));
    return w;
}

}  // namespace rk::content::test
