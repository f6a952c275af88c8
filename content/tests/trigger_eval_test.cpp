// The evaluator against a small hand-built world: one row per rule of the
// groups, scopes, quantifiers and both leaf tables, and their edge cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/src/trigger_eval.hpp"
#include "content/tests/world_fixture.hpp"

namespace rk::content {
namespace {

using Keys = std::vector<std::string>;

// One judgement: the block is parsed and judged for the country tag in the small world at date.
// verdict is the text of verdict_text, and unevaluated holds the undecided keys in the order they
// should be reported.
struct Row {
    const char* block;
    const char* tag;
    const char* date;
    const char* verdict;
    Keys unevaluated;
};

// GoogleTest prints a parameter with this operator, which must stand in Row's namespace to be
// found. Without it a failing row would show as raw bytes, and these suites give their rows no
// names.
std::ostream& operator<<(std::ostream& os, const Row& r) { return os << r.tag << " @" << r.date << ": " << r.block; }

class EvalTable : public ::testing::TestWithParam<Row> {};

TEST_P(EvalTable, block_judged_for_the_country_with_its_undecided_keys) {
    const Row& r = GetParam();
    const auto date = gamefiles::parse_game_date(r.date);
    ASSERT_TRUE(date);
    // Just the year goes into the world, so month and day have no effect: 1499.12.31 counts as
    // 1499 and fails is_year = 1500.
    const EvalWorld world = test::small_world(date->year);
    const std::vector<edits::ScriptNode> nodes = edits::parse_nodes(r.block, {});
    // at() throws for a tag the world lacks, so a mistyped row fails instead of judging an empty
    // country.
    const auto [verdict, keys] = evaluate_for_country(nodes, world.countries.at(r.tag), world);
    EXPECT_EQ(verdict_text(verdict), std::string_view(r.verdict));
    // Checked whatever the verdict is: a block can be settled and still report undecided keys.
    EXPECT_EQ(keys, r.unevaluated);
}

constexpr const char* D = "1444.11.11";

// Verdicts have three values. In an AND a no outweighs an unknown, in an OR a yes does; otherwise
// one unknown makes the group unknown. An empty AND is yes and an empty OR no, so an empty NOT,
// the negated OR, is yes and an empty NAND no. The top level, limit and hidden_trigger work as
// AND. tooltip is passed over in custom_trigger_tooltip but is an undecided key under AND.
// calc_true_if, if and ELSE are undecided as a whole, under their own key. A repeated undecided
// key is reported once.
INSTANTIATE_TEST_SUITE_P(groups, EvalTable, ::testing::Values(
    Row{"", "SWE", D, "yes", {}},
    Row{"AND = { }", "SWE", D, "yes", {}},
    Row{"OR = { }", "SWE", D, "no", {}},
    Row{"NOT = { }", "SWE", D, "yes", {}},
    Row{"NAND = { }", "SWE", D, "no", {}},
    Row{"AND = { tag = SWE tag = DAN }", "SWE", D, "no", {}},
    Row{"AND = { tag = SWE odd_key = yes }", "SWE", D, "unknown", {"odd_key"}},
    Row{"OR = { tag = DAN tag = SWE }", "SWE", D, "yes", {}},
    Row{"OR = { tag = DAN odd_key = yes }", "SWE", D, "unknown", {"odd_key"}},
    Row{"OR = { tag = SWE odd_key = yes }", "SWE", D, "yes", {"odd_key"}},
    Row{"NOT = { tag = DAN }", "SWE", D, "yes", {}},
    Row{"NOR = { tag = DAN tag = SWE }", "SWE", D, "no", {}},
    Row{"NOT = { odd_key = yes }", "SWE", D, "unknown", {"odd_key"}},
    Row{"NAND = { tag = SWE always = yes }", "SWE", D, "no", {}},
    Row{"NAND = { tag = SWE tag = DAN }", "SWE", D, "yes", {}},
    Row{"limit = { tag = SWE }", "SWE", D, "yes", {}},
    Row{"hidden_trigger = { tag = DAN }", "SWE", D, "no", {}},
    Row{"custom_trigger_tooltip = { tooltip = MY_TT tag = SWE }", "SWE", D, "yes", {}},
    Row{"AND = { tooltip = MY_TT tag = SWE }", "SWE", D, "unknown", {"tooltip"}},
    Row{"calc_true_if = { amount = 1 tag = SWE }", "SWE", D, "unknown", {"calc_true_if"}},
    Row{"if = { limit = { tag = SWE } }", "SWE", D, "unknown", {"if"}},
    Row{"ELSE = { }", "SWE", D, "unknown", {"ELSE"}},
    // No short-circuit: the key after a "no" is still collected.
    Row{"tag = DAN mystery_key = yes", "SWE", D, "no", {"mystery_key"}},
    Row{"odd_key = yes odd_key = no other = 1", "SWE", D, "unknown", {"odd_key", "other"}}));

// ROOT and capital_scope match in either case, but a tag key must match exactly: swe is undecided.
// Entering DAN makes DAN the root, so ROOT = { tag = DAN } inside it is yes for SWE, while
// capital_scope leaves the root as it was. DAN has no capital to enter, so its capital_scope is
// unknown even around always = yes. The undecided scope is reported in lower case there, but as
// written when it stands inside another capital_scope.
INSTANTIATE_TEST_SUITE_P(scopes, EvalTable, ::testing::Values(
    Row{"ROOT = { tag = SWE }", "SWE", D, "yes", {}},
    Row{"root = { tag = DAN }", "SWE", D, "no", {}},
    Row{"THIS = { religion = catholic }", "SWE", D, "yes", {}},
    Row{"DAN = { religion = protestant }", "SWE", D, "yes", {}},
    Row{"DAN = { ROOT = { tag = DAN } }", "SWE", D, "yes", {}},
    Row{"XXX = { always = yes }", "SWE", D, "unknown", {"XXX"}},
    Row{"swe = { always = yes }", "SWE", D, "unknown", {"swe"}},
    Row{"FROM = { always = yes }", "SWE", D, "unknown", {"FROM"}},
    Row{"EMPEROR = { always = yes }", "SWE", D, "unknown", {"EMPEROR"}},
    Row{"capital_scope = { area = uppland_area }", "SWE", D, "yes", {}},
    Row{"capital_scope = { area = other_area }", "SWE", D, "no", {}},
    Row{"capital_scope = { always = yes }", "DAN", D, "unknown", {"capital_scope"}},
    Row{"CAPITAL_SCOPE = { always = yes }", "DAN", D, "unknown", {"capital_scope"}},
    Row{"capital_scope = { ROOT = { tag = SWE } }", "SWE", D, "yes", {}},
    Row{"capital_scope = { CAPITAL_SCOPE = { } }", "SWE", D, "unknown", {"CAPITAL_SCOPE"}}));

// The body is tested against the owned provinces. One condition outside those the quantifier can
// decide, such as is_capital or limit, leaves the quantifier as a whole undecided, and so does an
// empty body; what is reported is then the quantifier's name in lower case, not the inner key. For
// GHO both forms answer no, all_owned_province included. any_neighbor_country is not a quantifier
// the evaluator decides.
INSTANTIATE_TEST_SUITE_P(quantifiers, EvalTable, ::testing::Values(
    Row{"any_owned_province = { religion = catholic }", "SWE", D, "yes", {}},
    Row{"any_owned_province = { religion = catholic culture = swedish trade_goods = grain }", "SWE", D, "yes", {}},
    Row{"any_owned_province = { religion = protestant trade_goods = grain }", "SWE", D, "no", {}},
    Row{"all_owned_province = { culture = swedish }", "SWE", D, "no", {}},
    Row{"all_owned_province = { religion = protestant }", "DAN", D, "yes", {}},
    Row{"all_owned_province = { religion = catholic }", "GHO", D, "no", {}},
    Row{"any_owned_province = { religion = catholic }", "GHO", D, "no", {}},
    Row{"any_owned_province = { is_capital = yes }", "SWE", D, "unknown", {"any_owned_province"}},
    Row{"ANY_OWNED_PROVINCE = { limit = { religion = catholic } }", "SWE", D, "unknown", {"any_owned_province"}},
    Row{"any_owned_province = { }", "SWE", D, "unknown", {"any_owned_province"}},
    Row{"any_neighbor_country = { tag = DAN }", "SWE", D, "unknown", {"any_neighbor_country"}}));

// Keys match in either case, values such as dynasty or has_dlc exactly. A value of no turns the
// result round: SWE's tag is not "no", so tag = no is yes. Numbers mean at least, so two cities
// pass num_of_cities = 2 and fail 3; 1e999 acts as infinity and NaN as a threshold nothing
// reaches, both no, while 2O, with a letter O, is undecided. Province numbers must be digits with
// an optional plus and fit 32 bits: 4294967296 is one too many. Flags count as unset, a plain no
// and not an undecided key.
INSTANTIATE_TEST_SUITE_P(country_leaves, EvalTable, ::testing::Values(
    Row{"tag = SWE", "SWE", D, "yes", {}},
    Row{"TAG = SWE", "SWE", D, "yes", {}},
    Row{"A_Condition_Key_Far_Longer_Than_Any_Key_The_Evaluator_Judges_By_Its_Own_Table = yes", "SWE", D, "unknown", {"A_Condition_Key_Far_Longer_Than_Any_Key_The_Evaluator_Judges_By_Its_Own_Table"}},
    Row{"Total_Development = 20 Is_At_War = YES", "SWE", D, "yes", {}},
    Row{"was_tag = DAN", "SWE", D, "no", {}},
    Row{"tag = no", "SWE", D, "yes", {}},
    Row{"exists = yes", "SWE", D, "yes", {}},
    Row{"exists = yes", "GHO", D, "no", {}},
    Row{"exists = no", "GHO", D, "yes", {}},
    Row{"exists = DAN", "GHO", D, "yes", {}},
    Row{"exists = GHO", "SWE", D, "no", {}},
    Row{"exists = ZZZ", "SWE", D, "no", {}},
    Row{"always = yes", "SWE", D, "yes", {}},
    Row{"always = no", "SWE", D, "no", {}},
    Row{"owns = 1", "SWE", D, "yes", {}},
    Row{"OWNS = +1", "SWE", D, "yes", {}},
    Row{"owns = 3", "SWE", D, "no", {}},
    Row{"owns = abc", "SWE", D, "unknown", {"owns"}},
    Row{"owns = -5", "SWE", D, "unknown", {"owns"}},
    Row{"owns = 4294967296", "SWE", D, "unknown", {"owns"}},
    Row{"controls = 2", "SWE", D, "yes", {}},
    Row{"owns_core_province = 1", "SWE", D, "yes", {}},
    Row{"owns_core_province = 3", "SWE", D, "no", {}},
    Row{"owns_core_province = 7", "SWE", D, "no", {}},
    Row{"owns_core_province = x", "SWE", D, "unknown", {"owns_core_province"}},
    Row{"capital = 1", "SWE", D, "yes", {}},
    Row{"capital = 2", "SWE", D, "no", {}},
    Row{"capital = 1", "DAN", D, "no", {}},
    Row{"capital = +", "SWE", D, "unknown", {"capital"}},
    Row{"culture = swedish", "SWE", D, "yes", {}},
    Row{"primary_culture = danish", "SWE", D, "no", {}},
    Row{"culture = swedish", "GHO", D, "no", {}},
    Row{"religion = catholic", "SWE", D, "yes", {}},
    Row{"religion = no", "SWE", D, "yes", {}},
    Row{"government = monarchy", "SWE", D, "yes", {}},
    Row{"government = monarchy", "DAN", D, "no", {}},
    Row{"technology_group = western", "SWE", D, "yes", {}},
    Row{"dynasty = Vasa", "SWE", D, "yes", {}},
    Row{"dynasty = vasa", "SWE", D, "no", {}},
    Row{"culture_group = scandinavian", "SWE", D, "yes", {}},
    Row{"culture_group = scandinavian", "GHO", D, "no", {}},
    Row{"culture_group = scandinavian", "NOR", D, "unknown", {"culture_group"}},
    Row{"religion_group = christian", "DAN", D, "yes", {}},
    Row{"religion_group = muslim", "SWE", D, "no", {}},
    Row{"religion_group = christian", "GHO", D, "no", {}},
    Row{"Religion_Group = christian", "NOR", D, "unknown", {"Religion_Group"}},
    Row{"is_subject = yes", "NOR", D, "yes", {}},
    Row{"is_subject = yes", "SWE", D, "no", {}},
    Row{"is_subject = no", "SWE", D, "yes", {}},
    Row{"is_subject_of = DAN", "NOR", D, "yes", {}},
    Row{"is_subject_of = SWE", "NOR", D, "no", {}},
    Row{"overlord_of = NOR", "DAN", D, "yes", {}},
    Row{"overlord_of = NOR", "SWE", D, "no", {}},
    Row{"is_at_war = yes", "SWE", D, "yes", {}},
    Row{"is_at_war = yes", "DAN", D, "yes", {}},
    Row{"is_at_war = no", "NOR", D, "yes", {}},
    Row{"war_with = DAN", "SWE", D, "yes", {}},
    Row{"war_with = SWE", "DAN", D, "yes", {}},
    Row{"war_with = NOR", "SWE", D, "no", {}},
    Row{"is_emperor = yes", "SWE", D, "yes", {}},
    Row{"is_emperor = yes", "DAN", D, "no", {}},
    Row{"is_part_of_hre = yes", "SWE", D, "yes", {}},
    Row{"is_part_of_hre = no", "DAN", D, "yes", {}},
    Row{"is_year = 1500", "SWE", "1500.1.1", "yes", {}},
    Row{"is_year = 1500", "SWE", "1499.12.31", "no", {}},
    Row{"is_year = 1.5e3", "SWE", "1500.1.1", "yes", {}},
    Row{"is_year = soon", "SWE", D, "unknown", {"is_year"}},
    Row{"num_of_cities = 2", "SWE", D, "yes", {}},
    Row{"num_of_cities = 3", "SWE", D, "no", {}},
    Row{"num_of_cities = +2.0", "SWE", D, "yes", {}},
    Row{"total_development = 20", "SWE", D, "yes", {}},
    Row{"total_development = 20.5", "SWE", D, "no", {}},
    Row{"total_development = NaN", "SWE", D, "no", {}},
    Row{"total_development = inf", "SWE", D, "no", {}},
    Row{"total_development = -Infinity", "SWE", D, "yes", {}},
    Row{"total_development = 1e999", "SWE", D, "no", {}},
    Row{"total_development = 2O", "SWE", D, "unknown", {"total_development"}},
    Row{"has_dlc = Extra", "SWE", D, "yes", {}},
    Row{"has_dlc = extra", "SWE", D, "no", {}},
    Row{"map_setup = MAP_SETUP_RANDOM", "SWE", D, "no", {}},
    Row{"map_setup = map_setup_historical", "SWE", D, "yes", {}},
    Row{"has_country_flag = my_flag", "SWE", D, "no", {}},
    Row{"has_ruler_flag = f has_global_flag = g has_province_flag = h", "SWE", D, "no", {}},
    Row{"NOT = { has_country_flag = my_flag }", "SWE", D, "yes", {}},
    Row{"add_prestige = 10", "SWE", D, "unknown", {"add_prestige"}},
    Row{"some_effect = { add_prestige = 10 }", "SWE", D, "unknown", {"some_effect"}}));

// A value of yes asks for the body's verdict and no for its opposite; a tag or a block of
// parameters leaves the call undecided. Names match exactly, so my_trigger is not My_Trigger. An
// empty body is yes, like an empty AND. Undecided keys from inside a body are passed up even when
// the verdict is settled: calls_unknown reports strange_key although tag = DAN makes the block no.
// self_call, triple, ping and pong end as unknown under their own names.
INSTANTIATE_TEST_SUITE_P(scripted_triggers, EvalTable, ::testing::Values(
    Row{"My_Trigger = yes", "SWE", D, "yes", {}},
    Row{"My_Trigger = yes", "DAN", D, "no", {}},
    Row{"My_Trigger = no", "DAN", D, "yes", {}},
    Row{"my_trigger = yes", "SWE", D, "unknown", {"my_trigger"}},
    Row{"My_Trigger = { param = 1 }", "SWE", D, "unknown", {"My_Trigger"}},
    Row{"My_Trigger = SWE", "SWE", D, "unknown", {"My_Trigger"}},
    Row{"empty_trigger = yes", "SWE", D, "yes", {}},
    Row{"empty_trigger = no", "SWE", D, "no", {}},
    Row{"self_call = yes", "SWE", D, "unknown", {"self_call"}},
    Row{"triple = yes", "SWE", D, "unknown", {"triple"}},
    Row{"ping = yes", "SWE", D, "unknown", {"ping"}},
    Row{"pong = yes", "SWE", D, "unknown", {"pong"}},
    Row{"deep_or_yes = yes", "SWE", D, "yes", {"pong"}},
    Row{"calls_unknown = yes tag = DAN", "SWE", D, "no", {"strange_key"}}));

// Each block enters the capital's province, where the root is still the judged country: owned_by
// and owner accept ROOT, THIS or a tag. NOR's capital fails owned_by = ROOT with a no, but OWNER
// there is unknown, having no country to enter. is_capital = maybe counts as yes. The country rule
// for a value of no does not hold for area: area = no is a plain comparison and fails. culture,
// religion and scripted triggers are undecided in this scope, although a quantifier can test a
// province's religion and culture.
INSTANTIATE_TEST_SUITE_P(province_scope, EvalTable, ::testing::Values(
    Row{"capital_scope = { region = scandinavia_region superregion = europe_superregion continent = europe }", "SWE",
        D, "yes", {}},
    Row{"capital_scope = { region = other }", "SWE", D, "no", {}},
    Row{"capital_scope = { superregion = other }", "SWE", D, "no", {}},
    Row{"capital_scope = { continent = asia }", "SWE", D, "no", {}},
    Row{"capital_scope = { area = uppland_area }", "NOR", D, "no", {}},
    Row{"capital_scope = { owned_by = ROOT }", "SWE", D, "yes", {}},
    Row{"capital_scope = { owned_by = root owner = THIS }", "SWE", D, "yes", {}},
    Row{"capital_scope = { owned_by = SWE }", "SWE", D, "yes", {}},
    Row{"capital_scope = { owner = DAN }", "SWE", D, "no", {}},
    Row{"capital_scope = { owned_by = ROOT }", "NOR", D, "no", {}},
    Row{"capital_scope = { is_capital = yes }", "SWE", D, "yes", {}},
    Row{"capital_scope = { is_capital = maybe }", "SWE", D, "yes", {}},
    Row{"capital_scope = { is_capital = no }", "SWE", D, "no", {}},
    Row{"capital_scope = { DAN = { capital_scope = { is_capital = yes } } }", "SWE", D, "unknown",
        {"capital_scope"}},
    Row{"capital_scope = { province_id = +1 }", "SWE", D, "yes", {}},
    Row{"capital_scope = { province_id = 2 }", "SWE", D, "no", {}},
    Row{"capital_scope = { province_id = x }", "SWE", D, "unknown", {"province_id"}},
    Row{"capital_scope = { area = no }", "SWE", D, "no", {}},
    Row{"capital_scope = { OWNER = { tag = SWE } }", "SWE", D, "yes", {}},
    Row{"capital_scope = { CONTROLLER = { tag = SWE } }", "SWE", D, "yes", {}},
    Row{"capital_scope = { OWNER = { always = yes } }", "NOR", D, "unknown", {"OWNER"}},
    Row{"capital_scope = { THIS = { area = uppland_area } }", "SWE", D, "yes", {}},
    Row{"capital_scope = { DAN = { religion = protestant } }", "SWE", D, "yes", {}},
    Row{"capital_scope = { XXX = { always = yes } }", "SWE", D, "unknown", {"XXX"}},
    Row{"capital_scope = { FROM = { always = yes } }", "SWE", D, "unknown", {"FROM"}},
    Row{"capital_scope = { OR = { area = x area = uppland_area } }", "SWE", D, "yes", {}},
    Row{"capital_scope = { OR = { } }", "SWE", D, "no", {}},
    Row{"capital_scope = { NOR = { } }", "SWE", D, "yes", {}},
    Row{"capital_scope = { NOT = { area = uppland_area } }", "SWE", D, "no", {}},
    Row{"capital_scope = { NAND = { area = uppland_area } }", "SWE", D, "no", {}},
    Row{"capital_scope = { limit = { area = uppland_area } hidden_trigger = { } }", "SWE", D, "yes", {}},
    Row{"capital_scope = { custom_trigger_tooltip = { tooltip = X area = uppland_area } }", "SWE", D, "yes", {}},
    Row{"capital_scope = { calc_true_if = { } }", "SWE", D, "unknown", {"calc_true_if"}},
    Row{"capital_scope = { any_neighbor_province = { } }", "SWE", D, "unknown", {"any_neighbor_province"}},
    Row{"capital_scope = { culture = swedish religion = catholic }", "SWE", D, "unknown", {"culture", "religion"}},
    Row{"capital_scope = { My_Trigger = yes }", "SWE", D, "unknown", {"My_Trigger"}}));

}  // namespace
}  // namespace rk::content

namespace rk::content {
namespace {

// The answer's text is what a Json of the same records dumps, so the page
// reads it as before; bytes that are not UTF-8 become U+FFFD instead of
// failing the call.
TEST(TriggerEvaluationJson, text_is_the_json_of_the_records) {
    // The literal pins the exact bytes, and the dump below checks that the literal itself is what
    // Json would write.
    struct Case {
        TriggerEvaluation evaluation;
        const char* text;
    } cases[] = {
        {{}, R"({"verdicts":[],"unevaluated":[]})"},
        {{{{"AAA", TriggerVerdict::Yes}, {"AB", TriggerVerdict::No}, {"ab", TriggerVerdict::Unknown}}, {"odd_key"}},
         R"({"verdicts":[{"tag":"AAA","verdict":"yes"},{"tag":"AB","verdict":"no"},{"tag":"ab","verdict":"unknown"}],)"
         R"("unevaluated":["odd_key"]})"},
        {{{{"Q\"\\\n\x01\xC3\xA9", TriggerVerdict::Yes}}, {"<too deep>", "k\t"}},
         "{\"verdicts\":[{\"tag\":\"Q\\\"\\\\\\n\\u0001\xC3\xA9\",\"verdict\":\"yes\"}],"
         "\"unevaluated\":[\"<too deep>\",\"k\\t\"]}"},
        {{{{"B\xE9", TriggerVerdict::No}}, {}}, "{\"verdicts\":[{\"tag\":\"B\xEF\xBF\xBD\",\"verdict\":\"no\"}],\"unevaluated\":[]}"},
    };
    for (const Case& c : cases) {
        std::string text;
        write_json_text(c.evaluation, text);
        EXPECT_EQ(text, c.text);
        // dump() throws on a string that is not UTF-8, so the case with the lone E9 byte is held
        // against its literal alone. verdicts.empty() is asked first because verdicts[0] needs an
        // element.
        if (c.evaluation.verdicts.empty() || c.evaluation.verdicts[0].tag != "B\xE9") {
            // Json keeps keys in the order they are put in, so verdicts must come before
            // unevaluated, and tag before verdict below, for the dumps to match.
            Json records = {{"verdicts", Json::array()}, {"unevaluated", c.evaluation.unevaluated}};
            for (const CountryVerdict& v : c.evaluation.verdicts)
                records["verdicts"].push_back({{"tag", v.tag}, {"verdict", verdict_text(v.verdict)}});
            EXPECT_EQ(text, records.dump());
        }
    }
}

}  // namespace
}  // namespace rk::content

namespace rk::content {
namespace {

// The small world with more countries, so that a block leaves several
// countries alike: one sharing SWE's culture and religion without a capital,
// one of a culture and religion in no group, one of another group, one
// subject of SWE at war beside it.
EvalWorld wider_world() {
    EvalWorld w = test::small_world(1444);
    // Tag, religion, primary culture, capital, overlord and the one province
    // owned, a city: most countries have one city or more.
    auto add = [&](const char* tag, const char* religion, const char* culture, std::optional<std::uint32_t> capital,
                   const char* overlord, std::uint32_t province) {
        EvalCountry c;
        c.tag = tag;
        if (*religion) c.religion = religion;
        c.primary_culture = culture;
        c.capital = capital;
        if (*overlord) c.overlord = overlord;
        c.owned_provinces = {province};
        c.num_of_cities = 1;
        w.countries.emplace(tag, std::move(c));
        // Ownership is held here and in the country's own list, and the two must agree. emplace
        // keeps an entry that is already there, so each call needs a province nobody owns yet, or
        // the old owner would stay in this map. The same goes for a tag already in the world.
        w.province_owners.emplace(province, tag);
    };
    // Matches SWE in religion and culture, so culture = swedish holds for more than one country;
    // the tag and the capital still tell them apart.
    add("FIN", "catholic", "swedish", std::nullopt, "", 5);
    add("KAR", "old_faith", "karelian", 6, "", 6);
    // The link to SWE is stored on the country here and again in overlords below; leaving out
    // either would make the world contradict itself.
    add("LIV", "", "danish", std::nullopt, "SWE", 8);
    add("NOV", "orthodox", "finnish", std::nullopt, "", 10);
    w.culture_groups.emplace("finnish", "ugric");
    w.religion_groups.emplace("orthodox", "eastern");
    // front() needs the small world to have a war. LIV joins its attackers, so being a subject and
    // being at war meet in one country.
    w.active_wars.front().attackers.insert("LIV");
    w.overlords.emplace("LIV", "SWE");
    return w;
}

class IndexedEvaluationTable : public ::testing::TestWithParam<const char*> {};

// Judging the countries the block tells apart one by one and the rest once
// gives every country the verdict, and the call the keys, of judging each.
TEST_P(IndexedEvaluationTable, agrees_with_judging_every_country) {
    const EvalWorld world = wider_world();
    const std::vector<edits::ScriptNode> nodes = edits::parse_nodes(GetParam(), {});
    const CountryIndex index(world);
    // The yardstick: each country judged on its own, in the order of the index, which the
    // positions below refer to.
    const TriggerEvaluation each = evaluate_for_countries(nodes, world, index.countries());
    // listed pairs a position in index.countries() with a verdict for the countries judged apart,
    // and rest is the one verdict shared by the others.
    const IndexedEvaluation indexed = evaluate_indexed(nodes, world, index);
    std::vector<CountryVerdict> verdicts;
    auto listed = indexed.listed.begin();
    for (std::uint32_t at = 0; at < index.countries().size(); ++at) {
        // The iterator moves on at a match alone, so listed has to be in rising order of position:
        // with 1 and 3 listed among five countries the verdicts are rest, listed, rest, listed,
        // rest. An entry out of order would not be met again, and the countries from there on
        // would get rest.
        const bool apart = listed != indexed.listed.end() && listed->first == at;
        verdicts.push_back({index.countries()[at]->tag, apart ? (listed++)->second : indexed.rest});
    }
    ASSERT_EQ(verdicts.size(), each.verdicts.size());
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        EXPECT_EQ(verdicts[i].tag, each.verdicts[i].tag);
        EXPECT_EQ(verdict_text(verdicts[i].verdict), verdict_text(each.verdicts[i].verdict)) << verdicts[i].tag;
    }
    // Undecided keys must agree in order too, although the indexed way judges the remaining
    // countries just once.
    EXPECT_EQ(indexed.unevaluated, each.unevaluated);
}

// Passing means that both ways agree, not that the verdict is right; the tables above fix the
// verdicts. The blocks differ in how they split the countries: one tag, an attribute several
// share, a threshold, a question with one answer for the whole world such as is_year, or a scope
// on a fixed country such as DAN. Under NOT = { tag = SWE } the countries left over are yes
// instead of no. Pairs such as religion_group = christian NOT = { tag = SWE } split twice.
// num_of_cities = -1 is a threshold below any count, and NaN one that nothing reaches.
INSTANTIATE_TEST_SUITE_P(blocks, IndexedEvaluationTable, ::testing::Values(
    "", "tag = SWE", "TAG = FIN", "was_tag = ZZZ", "tag = no", "NOT = { tag = SWE }",
    "tag = KAR NOT = { has_country_flag = f }", "OR = { tag = SWE tag = DAN }",
    "culture = swedish", "primary_culture = danish", "religion = catholic", "religion = no",
    "government = monarchy", "technology_group = western", "dynasty = Vasa",
    "culture_group = scandinavian", "NOT = { culture_group = scandinavian }", "religion_group = christian",
    "is_subject = yes", "is_subject = no", "is_subject_of = DAN", "overlord_of = NOR", "overlord_of = LIV",
    "is_at_war = yes", "is_at_war = no", "war_with = DAN", "war_with = SWE", "is_emperor = yes",
    "is_part_of_hre = no", "owns = 1", "owns = 5", "owns = abc", "owns_core_province = 1", "controls = 8",
    "capital = 6", "capital = x", "exists = yes", "exists = no", "exists = DAN", "always = no", "is_year = 1400",
    "is_year = soon", "has_dlc = Extra", "map_setup = map_setup_random", "has_country_flag = f",
    "num_of_cities = 2", "total_development = 2O", "add_prestige = 10", "some_effect = { x = 1 }",
    "tag = SWE strange = yes", "culture_group = scandinavian mystery = 1",
    "root = { tag = SWE }", "this = { culture = danish }", "SWE = { culture = swedish }",
    "capital_scope = { region = scandinavia_region }", "capital_scope = { is_capital = yes }",
    "any_owned_province = { culture = swedish }", "any_owned_province = { area = uppland_area }",
    "all_owned_province = { religion = catholic }", "any_owned_province = { trade_goods = iron culture = swedish }",
    "all_owned_province = { culture = }", "NOT = { any_owned_province = { religion = protestant } }", "any_neighbor_country = { tag = DAN }",
    "My_Trigger = yes", "My_Trigger = no", "my_trigger = yes", "My_Trigger = SWE", "ping = yes",
    "triple = yes", "self_call = yes", "deep_or_yes = yes", "empty_trigger = no", "NOT = { My_Trigger = yes }",
    "NOT = { total_development = 10 }", "num_of_cities = 0", "NOT = { num_of_cities = 0 } tag = SWE",
    "num_of_cities = 1", "NOT = { num_of_cities = 1 } culture = danish", "is_at_war = no government = monarchy",
    "NOT = { is_subject = yes } religion_group = christian", "religion_group = christian NOT = { tag = SWE }",
    "capital_scope = { owned_by = ROOT } culture = danish", "is_part_of_hre = no culture_group = ugric",
    "any_owned_province = { culture = swedish } NOT = { total_development = -1 }", "total_development = NaN", "num_of_cities = -1", "DAN = { culture = danish }",
    "ZZZ = { tag = SWE }", "capital_scope = { area = uppland_area }", "capital_scope = { continent = europe }",
    "capital_scope = { owned_by = root }", "capital_scope = { owner = KAR }", "capital_scope = { province_id = 6 }",
    "capital_scope = { province_id = x is_capital = no }", "capital_scope = { root = { tag = NOR } }",
    "capital_scope = { this = { region = scandinavia_region } }", "capital_scope = { owner = { tag = SWE } }",
    "capital_scope = { DAN = { tag = DAN } odd = 1 }", "capital_scope = { OR = { superregion = europe_superregion province_id = 9 } }", "OR = { tag = FIN NOV = { religion = orthodox } }",
    "calls_unknown = yes tag = DAN", "custom_trigger_tooltip = { tooltip = t tag = DAN }",
    "OR = { culture = swedish AND = { religion_group = christian NOT = { tag = DAN } } }"));

}  // namespace
}  // namespace rk::content
