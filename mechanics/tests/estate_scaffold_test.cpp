// The new estate object's text through the command row: the templates
// filled byte for byte, the agenda's estate, and the refusals.
#include <string>

#include <gtest/gtest.h>

#include "gamefiles/tests/hostile_words.hpp"
#include "mechanics_rows.hpp"

namespace rk::mechanics {
namespace {

// The answers are compared as dumped text, so the order of the fields counts as well as every tab
// and line break of the script.
TEST(EstateScaffold, each_kind_fills_its_template) {
    struct Case {
        Json args;
        Json answer;
    };
    // Puts the key in once and the estate twice, for the reward of 10 loyalty and for the loss of
    // 5. The rows that expect an agenda share this text, so they differ only in those two words.
    const auto agenda_text = [](const std::string& key, const std::string& estate) {
        return key +
               " = {\n\tcan_select = {\n\t}\n\tselection_weight = {\n\t\tfactor = 1\n\t}\n\ttask_requirements = {\n\t}\n"
               "\ttask_completed_effect = {\n\t\tadd_estate_loyalty = {\n\t\t\testate = " +
               estate +
               "\n\t\t\tloyalty = 10\n\t\t}\n\t}\n\tfailing_effect = {\n\t\tadd_estate_loyalty = {\n\t\t\testate = " +
               estate + "\n\t\t\tloyalty = -5\n\t\t}\n\t}\n}";
    };
    // The name is the key with underscores turned into spaces and each word capitalised: my_estate
    // gives "My Estate". A key without underscores, such as "Ärger.Väg-1", stays whole. The
    // description key is the key with "_desc" added. The privilege row passes an estate that must
    // not appear in its text, and the agenda row with a null estate expects estate_nobles.
    const Case cases[] = {
        {{{"kind", "estate"}, {"key", "my_estate"}},
         {{"key", "my_estate"},
          {"file", "common/estates/zz_rktoolkit_estates.txt"},
          {"text",
           "my_estate = {\n\ticon = 1\n\tcolor = { 128 128 128 }\n\ttrigger = {\n\t\talways = yes\n\t}\n"
           "\tcountry_modifier_happy = {\n\t}\n\tcountry_modifier_neutral = {\n\t}\n\tcountry_modifier_angry = {\n\t}\n"
           "\tland_ownership_modifier = {\n\t}\n\tprovince_independence_weight = {\n\t\tfactor = 1\n\t}\n"
           "\tbase_influence = 20\n\tinfluence_from_dev_modifier = 1.0\n\tprivileges = {\n\t}\n\tagendas = {\n\t}\n}"},
          {"locNameKey", "my_estate"},
          {"locDescKey", "my_estate_desc"},
          {"locName", "My Estate"}}},
        {{{"kind", "privilege"}, {"key", "estate_nobles_royal_guard"}, {"estate", "estate_ignored"}},
         {{"key", "estate_nobles_royal_guard"},
          {"file", "common/estate_privileges/zz_rktoolkit_estate_privileges.txt"},
          {"text",
           "estate_nobles_royal_guard = {\n\ticon = privilege_grant_autonomy\n\tland_share = 0\n\tmax_absolutism = 0\n"
           "\tloyalty = 0.05\n\tinfluence = 0.05\n\tis_valid = {\n\t}\n\tcan_select = {\n\t}\n\ton_granted = {\n\t}\n"
           "\ton_revoked = {\n\t}\n\tbenefits = {\n\t}\n\tpenalties = {\n\t}\n\tai_will_do = {\n\t\tfactor = 1\n\t}\n}"},
          {"locNameKey", "estate_nobles_royal_guard"},
          {"locDescKey", "estate_nobles_royal_guard_desc"},
          {"locName", "Estate Nobles Royal Guard"}}},
        {{{"kind", "agenda"}, {"key", "estate_nobles_build_roads"}, {"estate", nullptr}},
         {{"key", "estate_nobles_build_roads"},
          {"file", "common/estate_agendas/zz_rktoolkit_estate_agendas.txt"},
          {"text", agenda_text("estate_nobles_build_roads", "estate_nobles")},
          {"locNameKey", "estate_nobles_build_roads"},
          {"locDescKey", "estate_nobles_build_roads_desc"},
          {"locName", "Estate Nobles Build Roads"}}},
        // Characters outside [a-z0-9_] go in as they are.
        {{{"kind", "agenda"}, {"key", "Ärger.Väg-1"}, {"estate", "Estate.Ö"}},
         {{"key", "Ärger.Väg-1"},
          {"file", "common/estate_agendas/zz_rktoolkit_estate_agendas.txt"},
          {"text", agenda_text("Ärger.Väg-1", "Estate.Ö")},
          {"locNameKey", "Ärger.Väg-1"},
          {"locDescKey", "Ärger.Väg-1_desc"},
          {"locName", "Ärger.Väg-1"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(test::call("scaffold_estate_object", c.args), c.answer.dump()) << c.args;
}

// The key is a plain "a", so if estate_nobles turned up in the text it could only come from the
// template or a fallback, not from the key.
TEST(EstateScaffold, the_agenda_of_another_estate_names_it_in_both_blocks) {
    const Json answer = Json::parse(
        test::call("scaffold_estate_object", {{"kind", "agenda"}, {"key", "a"}, {"estate", "estate_clergy"}}));
    const std::string text = answer["text"];
    // The searched text runs on to the loyalty value, so the first search matches only the reward
    // block and the second only the failure block. Finding the estate name alone would not show
    // that both were filled.
    EXPECT_NE(text.find("estate = estate_clergy\n\t\t\tloyalty = 10\n"), std::string::npos) << text;
    EXPECT_NE(text.find("estate = estate_clergy\n\t\t\tloyalty = -5\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("estate_nobles"), std::string::npos) << text;
}

// A refusal comes back as a text starting with ERROR in place of the JSON answer, so whole
// messages are compared.
TEST(EstateScaffold, refusals) {
    struct Case {
        Json args;
        std::string error;
    };
    // Kinds match exactly, capitals included. The second row also has an empty key, but the error
    // speaks of the kind, so the kind is checked first.
    const Case cases[] = {
        {{{"kind", "Estate"}, {"key", "a"}}, "ERROR Unknown estate object kind: Estate"},
        {{{"kind", "estates"}, {"key", ""}}, "ERROR Unknown estate object kind: estates"},
        {{{"kind", "agenda"}, {"key", "a}"}, {"estate", "b"}},
         "ERROR Invalid key \"a}\": a word written into a script cannot hold the character }"},
    };
    for (const Case& c : cases) EXPECT_EQ(test::call("scaffold_estate_object", c.args), c.error) << c.args;
    // The estate is checked whenever it is given, for every kind.
    for (const char* kind : {"estate", "privilege", "agenda"})
        for (const gamefiles::test::HostileWord& word : gamefiles::test::hostile_words()) {
            // No estate is passed here, so the refusal can only be about the key.
            EXPECT_EQ(test::call("scaffold_estate_object", {{"kind", kind}, {"key", word.text}}),
                      "ERROR " + gamefiles::test::word_refusal("key", word))
                << kind << " key: " << word.name;
            // The key "a" is valid, which leaves the estate as the only possible cause. Kinds
            // whose text never uses the estate must refuse it as well.
            EXPECT_EQ(test::call("scaffold_estate_object", {{"kind", kind}, {"key", "a"}, {"estate", word.text}}),
                      "ERROR " + gamefiles::test::word_refusal("estate", word))
                << kind << " estate: " << word.name;
        }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the message must begin by naming the missing key, and its remaining wording is left open.
    EXPECT_EQ(test::call("scaffold_estate_object", {{"kind", "estate"}}).rfind("ERROR invalid args `key`", 0), 0u);
}

}  // namespace
}  // namespace rk::mechanics
