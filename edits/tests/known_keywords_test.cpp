// The keyword tables: their size and order, the kinds they give, and their
// JSON form.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "edits/src/known_keywords.hpp"

namespace rk::edits {
namespace {

// Turns each row's kind into JSON and tallies the resulting string, so the expected maps are keyed
// by the spelled names and pin those too. kind_of picks the field, as keyword rows call it
// arg_kind and modifier rows kind. Row is deduced, so a table must already be a std::span; a
// vector would not convert here.
template <class Row>
std::map<std::string, int> kind_counts(std::span<const Row> rows, auto kind_of) {
    std::map<std::string, int> counts;
    for (const Row& row : rows) counts[Json(kind_of(row)).template get<std::string>()]++;
    return counts;
}

// insert tells through second whether the key was new, so the walk ends at the first repeat. The
// set holds views, not copies of the keys.
template <class Row>
bool keys_unique(std::span<const Row> rows) {
    std::set<std::string_view> keys;
    for (const Row& row : rows)
        if (!keys.insert(row.key).second) return false;
    return true;
}

// The kinds add up to the table size, for example 21 + 11 + 10 + 8 = 50 effects, so a new row
// means changing both a size and a tally. A kind without rows would be missing from the map rather
// than stand there as 0.
TEST(KnownKeywords, tables_have_their_rows_and_kinds) {
    EXPECT_EQ(known_effects().size(), 50u);
    EXPECT_EQ(known_triggers().size(), 58u);
    EXPECT_EQ(known_modifiers().size(), 141u);
    auto arg = [](const KnownKeyword& k) { return k.arg_kind; };
    EXPECT_EQ(kind_counts(known_effects(), arg),
              (std::map<std::string, int>{{"number", 21}, {"tag", 11}, {"string", 10}, {"block", 8}}));
    EXPECT_EQ(kind_counts(known_triggers(), arg),
              (std::map<std::string, int>{{"string", 18}, {"comparison", 14}, {"tag", 9}, {"bool", 9}, {"number", 8}}));
    EXPECT_EQ(kind_counts(known_modifiers(), [](const KnownModifier& m) { return m.kind; }),
              (std::map<std::string, int>{{"percent", 84}, {"flat", 45}, {"boolean", 12}}));
    EXPECT_TRUE(keys_unique(known_effects()));
    EXPECT_TRUE(keys_unique(known_triggers()));
    EXPECT_TRUE(keys_unique(known_modifiers()));
}

// Reads rows by index, the first and last of each table among them (49 of 50, 57 of 58, 140 of
// 141), so a row put in ahead of a listed one fails here. Comparing dumped text pins the order of
// the members as well.
TEST(KnownKeywords, rows_stand_in_table_order) {
    struct Case {
        std::span<const KnownKeyword> table;
        std::size_t index;
        const char* json;
    } cases[] = {
        {known_effects(), 0, R"j({"key":"add_prestige","argKind":"number","displayName":"Add prestige"})j"},
        {known_effects(), 13, R"j({"key":"add_manpower","argKind":"number","displayName":"Add manpower (k)"})j"},
        {known_effects(), 25, R"j({"key":"transfer_development","argKind":"block","displayName":"Transfer development"})j"},
        {known_effects(), 49, R"j({"key":"inherit","argKind":"tag","displayName":"Inherit"})j"},
        {known_triggers(), 0, R"j({"key":"tag","argKind":"tag","displayName":"Is country"})j"},
        {known_triggers(), 21, R"j({"key":"owns_or_non_sovereign_subject_of","argKind":"number","displayName":"Owns/subject holds"})j"},
        {known_triggers(), 55, R"j({"key":"legitimacy","argKind":"comparison","displayName":"Legitimacy"})j"},
        {known_triggers(), 56, R"j({"key":"manpower","argKind":"comparison","displayName":"Manpower (k)"})j"},
        {known_triggers(), 57, R"j({"key":"army_size","argKind":"comparison","displayName":"Army size"})j"},
    };
    for (const Case& c : cases) EXPECT_EQ(Json(c.table[c.index]).dump(), c.json) << c.index;
    EXPECT_EQ(Json(known_modifiers()[0]).dump(), R"j({"key":"discipline","kind":"percent"})j");
    EXPECT_EQ(Json(known_modifiers()[140]).dump(), R"j({"key":"may_establish_frontier","kind":"boolean"})j");
}

// A key must match letter for letter: prestige is Flat while Prestige has no kind. An unknown key
// gives an empty optional, not a default kind.
TEST(KnownKeywords, modifier_kinds_are_looked_up_exactly) {
    struct Case {
        const char* key;
        std::optional<ModifierKind> kind;
    } cases[] = {
        {"prestige", ModifierKind::Flat},
        {"legitimacy", ModifierKind::Flat},
        {"sea_repair", ModifierKind::Boolean},
        {"global_tax_modifier", ModifierKind::Percent},
        {"hostile_attrition", ModifierKind::Flat},
        {"land_attrition", ModifierKind::Percent},
        {"leader_land_manuever", ModifierKind::Flat},
        {"Prestige", std::nullopt},
        {"unknown_modifier", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(known_modifier_kind(c.key), c.kind) << c.key;
}

}  // namespace
}  // namespace rk::edits
