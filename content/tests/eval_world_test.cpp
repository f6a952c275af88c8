// The evaluation world built from a small tree the test writes, dumped at
// three dates, and its cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "content/src/eval_world.hpp"
#include "content/src/trigger_eval.hpp"
#include "gamefiles/src/loc_cache.hpp"
#include "gamefiles/src/memo_cache.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::content {
namespace {

using gamefiles::GameDate;
using gamefiles::test::InstallTree;

// SWE is listed twice; GHO owns nothing but holds a core; NOR leaves the war
// on 1460.1.1; the emperor is SWE until "---" on 1450.1.1.
const gamefiles::test::TreeFiles kTree = {
    {"common/country_tags/00_countries.txt",
     "SWE = countries/Sweden.txt\nDAN = countries/Denmark.txt\nNOR = countries/Norway.txt\n"
     "GHO = countries/Ghost.txt\nSWE = countries/Sweden.txt\n"},
    {"map/definition.csv", "province;red;green;blue;x;x\n1;1;0;0;A;x\n2;2;0;0;B;x\n3;3;0;0;C;x\n4;4;0;0;D;x\n"
                           "9;9;0;0;Sea;x\n"},
    {"map/default.map", "sea_starts = { 9 }\nlakes = { }\n"},
    {"map/area.txt", "a_area = { 1 2 }\nb_area = { 2 }\nc_area = { 3 }\n"},
    {"map/region.txt", "r_region = { areas = { a_area } }\nq_region = { areas = { c_area } }\n"},
    {"map/superregion.txt", "s_superregion = { r_region }\n"},
    {"map/continent.txt", "europe = { 1 2 3 }\n"},
    {"common/cultures/00_cultures.txt", "scandinavian = { swedish = { } danish = { } }\n"},
    {"common/religions/00_religions.txt", "christian = { catholic = { icon = 1 } protestant = { icon = 2 } }\n"},
    {"history/provinces/1 - A.txt",
     "owner = SWE\nadd_core = SWE\nbase_tax = 3\nbase_production = 2\nbase_manpower = 1\nreligion = catholic\n"
     "culture = swedish\ntrade_goods = grain\nhre = yes\n"},
    {"history/provinces/2 - B.txt",
     "owner = SWE\nadd_core = SWE\nbase_tax = 1\nreligion = catholic\n1455.1.1 = { owner = DAN }\n"},
    {"history/provinces/3 - C.txt", "owner = DAN\nadd_core = DAN\nadd_core = GHO\nreligion = protestant\n"},
    {"history/provinces/4 - D.txt", "owner = NOR\n1475.1.1 = { owner = SWE }\n"},
    {"history/provinces/9 - Sea.txt", "owner = SWE\n"},
    {"history/countries/SWE - Sweden.txt",
     "government = monarchy\nreligion = catholic\nprimary_culture = swedish\ntechnology_group = western\n"
     "capital = +1\nmonarch = { name = Erik dynasty = A }\n1450.1.1 = { monarch = { dynasty = B } }\n"
     "1460.1.1 = { religion = protestant capital = 2 }\n1470.1.1 = { monarch = { name = NoDynasty } }\n"
     "1500.1.1 = { monarch = { dynasty = C } }\n"},
    {"history/countries/DAN - Denmark.txt", "religion = protestant\ncapital = 3a\n"},
    {"history/countries/NOR - Norway.txt", "capital = -4\n"},
    {"history/diplomacy/hre.txt", "emperor = DAN\n1400.1.1 = { emperor = SWE }\n1450.1.1 = { emperor = --- }\n"},
    {"history/diplomacy/subjects.txt",
     "vassal = { first = SWE second = NOR start_date = 1400.1.1 end_date = 1600.1.1 }\n"
     "union = { first = DAN second = NOR start_date = 1400.1.1 end_date = 1600.1.1 }\n"},
    {"history/wars/w.txt", "name = \"W\"\n1400.1.1 = { add_attacker = SWE add_defender = DAN add_defender = NOR }\n"
                           "1460.1.1 = { rem_defender = NOR }\n1475.1.1 = { rem_attacker = SWE rem_defender = DAN }\n"},
    {"dlc/sub/dlc001.dlc", "name = \"Extra\"\n"},
    {"dlc/dlc002.dlc", "name = \"Direct\"\n"},
    {"dlc/sub/dlc003.DLC", "name = \"Caps\"\n"},
};

// Renders a container as one brace-wrapped text, so a whole set fits into a dump line; an empty
// set gives {}. The order comes from the sort below, not from the container, and it is text order:
// ids 10 and 2 would come out as {10 2}. The one-digit ids of the tree sort alike both ways.
template <class Set>
std::string joined(const Set& set) {
    std::vector<std::string> items;
    for (const auto& item : set) {
        std::ostringstream s;
        s << item;
        items.push_back(s.str());
    }
    std::sort(items.begin(), items.end());
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : " ") + item;
    return "{" + out + "}";
}

// An unset value prints as -, which keeps it apart from one that is set but empty.
std::string opt(const std::optional<std::string>& v) { return v ? *v : "-"; }

// Puts the state that can change with the date, together with the per-country values, into one
// text, so that a single comparison covers it all and a failure shows which field moved. A change
// to this format has to be carried into the expected text of each case below.
std::string dump(const EvalWorld& w) {
    std::ostringstream s;
    s << "year " << w.year << "\n";
    // The keys are sorted first, so the dump does not rest on the iteration order of the map.
    // Being keyed by tag, the map gives the repeated SWE of the tag file one line.
    std::vector<std::string> tags;
    for (const auto& [tag, c] : w.countries) tags.push_back(tag);
    std::sort(tags.begin(), tags.end());
    for (const std::string& tag : tags) {
        const EvalCountry& c = w.countries.at(tag);
        // The tag is taken from the country, not from the map key, so a country stored under the
        // wrong key would show up in the text.
        s << c.tag << " rel=" << opt(c.religion) << " cul=" << opt(c.primary_culture) << " gov=" << opt(c.government)
          << " tech=" << opt(c.technology_group)
          << " cap=" << (c.capital ? std::to_string(*c.capital) : "-") << " dyn=" << opt(c.ruler_dynasty)
          << " over=" << opt(c.overlord) << " owned=" << joined(c.owned_provinces) << " cores=" << joined(c.cores)
          << " cities=" << c.num_of_cities << " dev=" << c.total_development << " hre=" << c.capital_in_hre
          << " emperor=" << c.is_emperor << "\n";
    }
    // Wars keep the order of active_wars, while the tags of each side are sorted. Without an
    // active war there is no line at all.
    for (const EvalWar& war : w.active_wars) s << "war " << joined(war.attackers) << " vs " << joined(war.defenders) << "\n";
    std::vector<std::string> subjects;
    // NOR is the second party of two agreements with the same span, a vassalage under SWE and a
    // union under DAN, yet it has a single overlord, SWE.
    for (const auto& [subject, overlord] : w.overlords) subjects.push_back(subject + "<" + overlord);
    s << "overlords " << joined(subjects) << "\n";
    // Province 1 stays with SWE, 2 passes to DAN on 1455.1.1 and 4 to SWE on 1475.1.1, so the
    // lines show a steady owner next to two changes.
    for (std::uint32_t id : {1u, 2u, 4u}) {
        auto it = w.province_owners.find(id);
        s << id << " owner=" << (it == w.province_owners.end() ? std::string("-") : it->second) << "\n";
    }
    return s.str();
}

// What does not change with the date.
std::string fixed_dump(const EvalWorld& w) {
    std::ostringstream s;
    s << "dlc " << joined(w.dlc_names) << "\n";
    for (std::uint32_t id : {1u, 2u, 3u}) {
        // Looks the current id up in whichever map it is handed. Gaps are expected, as province 3
        // has no superregion and province 2 no trade good, and they must print - where at() would
        // throw.
        auto at = [&](const auto& map) {
            auto it = map.find(id);
            return it == map.end() ? std::string("-") : it->second;
        };
        s << id << " area=" << at(w.province_areas) << " region=" << at(w.province_regions)
          << " super=" << at(w.province_superregions) << " rel=" << at(w.province_religions)
          << " cul=" << at(w.province_cultures) << " goods=" << at(w.province_trade_goods) << "\n";
    }
    s << "continents europe=" << joined(w.continents.at("europe")) << "\n";
    s << "groups " << w.culture_groups.at("danish") << " " << w.religion_groups.at("protestant") << "\n";
    return s.str();
}

struct DumpCase {
    const char* date;
    const char* expected;
};

class WorldDumps : public ::testing::TestWithParam<DumpCase> {};

// Builds the world directly and not through cached_eval_world, so a world from another case cannot
// answer. The date of a case must parse, because the result is dereferenced at once.
TEST_P(WorldDumps, world_at_the_date_holds_what_the_tree_says) {
    const InstallTree tree(kTree);
    const auto context = tree.open(false);
    const auto loc = gamefiles::cached_localisation(context);
    const EvalWorld world = build_eval_world(context, *loc, *gamefiles::parse_game_date(GetParam().date));
    EXPECT_EQ(dump(world), GetParam().expected);
}

// On 1444.11.11 SWE has dev 7: 3 + 2 + 1 from province 1 and 1 from province 2. Province 9 is in
// sea_starts, so it is owned but is no city, hence three provinces and cities=2. Entries dated on
// the very day count: on 1460.1.1 NOR is already out of the war, and on 1500.1.1 the dynasty is
// already C. The religion and capital dated 1460.1.1 do not reach the world, so SWE stays catholic
// with cap=1. Of the undated capitals, +1 gives 1, while 3a and -4 give -.
INSTANTIATE_TEST_SUITE_P(eval_world, WorldDumps, ::testing::Values(
    DumpCase{"1444.11.11",
             "year 1444\n"
             "DAN rel=protestant cul=- gov=- tech=- cap=- dyn=- over=- owned={3} cores={3} cities=1 dev=0 hre=0 emperor=0\n"
             "GHO rel=- cul=- gov=- tech=- cap=- dyn=- over=- owned={} cores={3} cities=0 dev=0 hre=0 emperor=0\n"
             "NOR rel=- cul=- gov=- tech=- cap=- dyn=- over=SWE owned={4} cores={} cities=1 dev=0 hre=0 emperor=0\n"
             "SWE rel=catholic cul=swedish gov=monarchy tech=western cap=1 dyn=A over=- owned={1 2 9} cores={1 2} "
             "cities=2 dev=7 hre=1 emperor=1\n"
             "war {SWE} vs {DAN NOR}\n"
             "overlords {NOR<SWE}\n"
             "1 owner=SWE\n2 owner=SWE\n4 owner=NOR\n"},
    DumpCase{"1460.1.1",
             "year 1460\n"
             "DAN rel=protestant cul=- gov=- tech=- cap=- dyn=- over=- owned={2 3} cores={3} cities=2 dev=1 hre=0 emperor=0\n"
             "GHO rel=- cul=- gov=- tech=- cap=- dyn=- over=- owned={} cores={3} cities=0 dev=0 hre=0 emperor=0\n"
             "NOR rel=- cul=- gov=- tech=- cap=- dyn=- over=SWE owned={4} cores={} cities=1 dev=0 hre=0 emperor=0\n"
             "SWE rel=catholic cul=swedish gov=monarchy tech=western cap=1 dyn=B over=- owned={1 9} cores={1 2} "
             "cities=1 dev=6 hre=1 emperor=0\n"
             "war {SWE} vs {DAN}\n"
             "overlords {NOR<SWE}\n"
             "1 owner=SWE\n2 owner=DAN\n4 owner=NOR\n"},
    // The dynasty-less monarch of 1470.1.1 leaves B; NOR's province went
    // to SWE, so NOR no longer exists, and the war has ended.
    DumpCase{"1480.1.1",
             "year 1480\n"
             "DAN rel=protestant cul=- gov=- tech=- cap=- dyn=- over=- owned={2 3} cores={3} cities=2 dev=1 hre=0 emperor=0\n"
             "GHO rel=- cul=- gov=- tech=- cap=- dyn=- over=- owned={} cores={3} cities=0 dev=0 hre=0 emperor=0\n"
             "NOR rel=- cul=- gov=- tech=- cap=- dyn=- over=SWE owned={} cores={} cities=0 dev=0 hre=0 emperor=0\n"
             "SWE rel=catholic cul=swedish gov=monarchy tech=western cap=1 dyn=B over=- owned={1 4 9} cores={1 2} "
             "cities=2 dev=6 hre=1 emperor=0\n"
             "overlords {NOR<SWE}\n"
             "1 owner=SWE\n2 owner=DAN\n4 owner=SWE\n"},
    DumpCase{"1500.1.1",
             "year 1500\n"
             "DAN rel=protestant cul=- gov=- tech=- cap=- dyn=- over=- owned={2 3} cores={3} cities=2 dev=1 hre=0 emperor=0\n"
             "GHO rel=- cul=- gov=- tech=- cap=- dyn=- over=- owned={} cores={3} cities=0 dev=0 hre=0 emperor=0\n"
             "NOR rel=- cul=- gov=- tech=- cap=- dyn=- over=SWE owned={} cores={} cities=0 dev=0 hre=0 emperor=0\n"
             "SWE rel=catholic cul=swedish gov=monarchy tech=western cap=1 dyn=C over=- owned={1 4 9} cores={1 2} "
             "cities=2 dev=6 hre=1 emperor=0\n"
             "overlords {NOR<SWE}\n"
             "1 owner=SWE\n2 owner=DAN\n4 owner=SWE\n"}));

// Province 2 stands in both a_area and b_area. The later one is reported as its area, but its
// region is r_region, which holds only a_area, so the region does not follow from the area shown.
// Of the three dlc files, only the one in a subfolder with a lower-case extension is named.
TEST(eval_world, geography_groups_and_dlc_names_come_from_their_files) {
    const InstallTree tree(kTree);
    const auto context = tree.open(false);
    const auto loc = gamefiles::cached_localisation(context);
    EXPECT_EQ(fixed_dump(build_eval_world(context, *loc, {1444, 11, 11})),
              "dlc {Extra}\n"
              "1 area=a_area region=r_region super=s_superregion rel=catholic cul=swedish goods=grain\n"
              "2 area=b_area region=r_region super=s_superregion rel=catholic cul=- goods=-\n"
              "3 area=c_area region=q_region super=- rel=protestant cul=- goods=-\n"
              "continents europe={1 2 3}\n"
              "groups scandinavian christian\n");
}

// GHO owns no province, so the run over all countries leaves it out, yet asked about directly it
// meets exists = no. The other three own land on this date and get no. The verdicts are compared
// unsorted, so their order by tag is checked too.
TEST(eval_world, country_without_provinces_is_judged_alone_but_not_listed) {
    const InstallTree tree(kTree);
    const auto context = tree.open(false);
    const auto loc = gamefiles::cached_localisation(context);
    const EvalWorld world = build_eval_world(context, *loc, {1444, 11, 11});
    const auto nodes = edits::parse_nodes("exists = no", {});
    const TriggerEvaluation all = evaluate_for_all_countries(nodes, world);
    std::vector<std::string> listed;
    for (const CountryVerdict& v : all.verdicts) listed.push_back(v.tag + "=" + std::string(verdict_text(v.verdict)));
    EXPECT_EQ(listed, (std::vector<std::string>{"DAN=no", "NOR=no", "SWE=no"}));
    EXPECT_EQ(evaluate_for_country(nodes, world.countries.at("GHO"), world).first, TriggerVerdict::Yes);
}

TEST(eval_world, second_call_hits_the_cache_and_invalidation_rebuilds_from_disk) {
    InstallTree tree(kTree);
    const auto context = tree.open(false);
    const auto loc = gamefiles::cached_localisation(context);
    const gamefiles::CacheKey key = gamefiles::cache_key(context);
    // Adds a date to the two paths of the undated key. The same key serves all four calls, so only
    // the state of the cache can make their answers differ.
    const gamefiles::DatedCacheKey dated{key.install_path, key.mod_path, {1444, 11, 11}};
    const auto first = cached_eval_world(dated, context, *loc);
    // Compares the pointers, not the contents: the second call has to hand back the very same
    // world.
    EXPECT_EQ(cached_eval_world(dated, context, *loc), first);
    tree.write("game/history/countries/DAN - Denmark.txt", "religion = catholic\n");
    tree.write("game/common/scripted_triggers/t.txt", "new_trigger = { }\n");
    // Both files are on disk by now, but the cached world still says protestant. A hit does not
    // notice changed files, so edits stay invisible until the caches are cleared.
    EXPECT_EQ(cached_eval_world(dated, context, *loc)->countries.at("DAN").religion, "protestant");
    gamefiles::clear_all_caches();
    // The context and loc date from before the clear, and still the rebuild finds a trigger file
    // that did not exist when the context was opened.
    const auto rebuilt = cached_eval_world(dated, context, *loc);
    EXPECT_NE(rebuilt, first);
    EXPECT_EQ(rebuilt->countries.at("DAN").religion, "catholic");
    EXPECT_TRUE(rebuilt->scripted_triggers->contains("new_trigger"));
    // The old world is read after the clear, so it has to outlive its cache entry and keep the
    // triggers it was built with.
    EXPECT_FALSE(first->scripted_triggers->contains("new_trigger"));
}

}  // namespace
}  // namespace rk::content
