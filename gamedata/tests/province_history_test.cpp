// Tests of the province history record: the field rule statement by
// statement, the record's JSON form, the one-line text of values and the
// dated blocks of a file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gamedata/src/province_history.hpp"

namespace rk::gamedata {
namespace {

using gamefiles::GameDate;
using gamefiles::parse_script;

// Feeds the keyed entries, in script order, into one record that starts empty, so each statement
// acts on what the earlier ones left. Entries without a key are skipped because the field rule
// needs a key to choose a field.
ProvinceHistoryFields apply_statements(std::string_view script) {
    ProvinceHistoryFields fields;
    for (const gamefiles::ScriptEntry& entry : parse_script(script))
        if (entry.key) parse_province_history_field(fields, *entry.key, entry.value);
    return fields;
}

// The script's key and the record's JSON key can differ: add_core is checked under cores and
// add_local_autonomy under local_autonomy, so field holds the JSON name. In expected, a braced
// list of strings becomes a JSON array, and nullptr means the key is written as null, not left
// out.
struct FieldCase {
    const char* behaviour;
    const char* script;
    const char* field;
    Json expected;
};

class FieldRuleTable : public ::testing::TestWithParam<FieldCase> {};

// The cases compare the JSON form, so each row covers both the field rule and the conversion of
// that field. Using at() makes a misspelled field name throw and fail the row, where operator[]
// would quietly insert a null that could match a row expecting null.
TEST_P(FieldRuleTable, statements_in_order_give_the_field) {
    const FieldCase& c = GetParam();
    Json j = apply_statements(c.script);
    EXPECT_EQ(j.at(c.field), c.expected) << c.behaviour << ": " << c.script;
}

// A scalar that does not fit its field clears it: base_tax = 5 followed by many gives null, not 5.
// A block given for owner is ignored instead, so AAA stays. Whole-number fields cut toward zero,
// so 2.9 gives 2 and -1.5 gives -1 rather than -2; nan becomes 0 and 1e30 stops at INT64_MAX. For
// latent_trade_goods a block counts only through a bare word in it, so { a = b { c } } gives null
// just as { } does.
INSTANTIATE_TEST_SUITE_P(
    parse_province_history_field, FieldRuleTable,
    ::testing::Values(
        FieldCase{"add_core twice keeps one", "add_core = AAA add_core = AAA", "cores", {"AAA"}},
        FieldCase{"remove_core empties", "add_core = AAA remove_core = AAA", "cores", Json::array()},
        FieldCase{"remove_core of another tag keeps", "add_core = AAA remove_core = BBB", "cores", {"AAA"}},
        FieldCase{"cores keep their order", "add_core = BBB add_core = AAA", "cores", {"BBB", "AAA"}},
        FieldCase{"claims", "add_claim = AAA add_claim = BBB remove_claim = AAA", "claims", {"BBB"}},
        FieldCase{"discovered_by unique", "discovered_by = x discovered_by = y discovered_by = x", "discovered_by",
                  {"x", "y"}},
        FieldCase{"base_tax number", "base_tax = 5", "base_tax", 5.0},
        FieldCase{"base_tax then a word clears", "base_tax = 5 base_tax = many", "base_tax", nullptr},
        FieldCase{"a blank inside the number", "base_tax = \" 5\"", "base_tax", nullptr},
        FieldCase{"base_tax infinity written null", "base_tax = inf", "base_tax", nullptr},
        FieldCase{"unrest", "unrest = -2.5", "unrest", -2.5},
        FieldCase{"native_size", "native_size = 1e1", "native_size", 10.0},
        FieldCase{"add_local_autonomy replaces", "add_local_autonomy = 10 add_local_autonomy = 25",
                  "local_autonomy", 25.0},
        FieldCase{"extra_cost 2.9 truncates", "extra_cost = 2.9", "extra_cost", 2},
        FieldCase{"extra_cost -1.5 truncates toward zero", "extra_cost = -1.5", "extra_cost", -1},
        FieldCase{"extra_cost word", "extra_cost = 3 extra_cost = x", "extra_cost", nullptr},
        FieldCase{"center_of_trade nan is 0", "center_of_trade = nan", "center_of_trade", 0},
        FieldCase{"center_of_trade beyond range saturates", "center_of_trade = 1e30", "center_of_trade",
                  INT64_MAX},
        FieldCase{"hre yes", "hre = yes", "hre", true},
        FieldCase{"hre Yes after yes clears", "hre = yes hre = Yes", "hre", nullptr},
        FieldCase{"seat_in_parliament no", "seat_in_parliament = no", "seat_in_parliament", false},
        FieldCase{"is_city yes", "is_city = yes", "is_city", true},
        FieldCase{"a history key never a building", "is_city = yes hre = no", "buildings", Json::array()},
        FieldCase{"latent_trade_goods word", "latent_trade_goods = coal", "latent_trade_goods", "coal"},
        FieldCase{"latent_trade_goods block", "latent_trade_goods = { coal }", "latent_trade_goods", "coal"},
        FieldCase{"latent_trade_goods empty block", "latent_trade_goods = coal latent_trade_goods = { }",
                  "latent_trade_goods", nullptr},
        FieldCase{"latent_trade_goods keyed items only", "latent_trade_goods = { a = b { c } }",
                  "latent_trade_goods", nullptr},
        FieldCase{"owner block keeps owner", "owner = AAA owner = { BBB }", "owner", "AAA"},
        FieldCase{"owner quoted", "owner = \"A B\"", "owner", "A B"},
        FieldCase{"add_to_trade_company", "add_to_trade_company = trade_company_x", "trade_company",
                  "trade_company_x"},
        FieldCase{"capital", "capital = Ulm", "capital", "Ulm"},
        FieldCase{"building yes twice", "fort_15th = yes fort_15th = yes", "buildings", {"fort_15th"}},
        FieldCase{"building yes then no", "fort_15th = yes temple = yes fort_15th = no", "buildings", {"temple"}},
        FieldCase{"building word other than yes", "fort_15th = Yes", "buildings", Json::array()},
        FieldCase{"building block", "fort_15th = { yes }", "buildings", Json::array()}));

// The record and its JSON differ here on purpose: the field really holds the infinity or NaN, and
// only writing turns it into null. Code that reads the record directly therefore cannot take a set
// number to be finite.
TEST(province_history_fields, infinite_number_is_stored_and_written_null) {
    ProvinceHistoryFields fields = apply_statements("base_tax = -INF base_production = NaN");
    // The optional has to be checked with ASSERT, which ends the test, because dereferencing an
    // empty one on the next line would be undefined.
    ASSERT_TRUE(fields.base_tax);
    EXPECT_TRUE(std::isinf(*fields.base_tax));
    ASSERT_TRUE(fields.base_production);
    EXPECT_TRUE(std::isnan(*fields.base_production));
    Json j = fields;
    EXPECT_TRUE(j["base_tax"].is_null());
    EXPECT_TRUE(j["base_production"].is_null());
    // JSON has no literal for NaN or infinity, so the written text must not carry one.
    EXPECT_EQ(j.dump().find("NaN"), std::string::npos);
}

// Comparing the dumped text pins the order of the keys as well as their presence: unset values
// appear as null and empty lists as []. A field added to the record, renamed or moved changes this
// string.
TEST(province_history_fields, empty_record_writes_every_key_in_order) {
    EXPECT_EQ(Json(ProvinceHistoryFields{}).dump(),
              R"({"owner":null,"controller":null,"cores":[],"claims":[],"culture":null,"religion":null,)"
              R"("trade_goods":null,"latent_trade_goods":null,"base_tax":null,"base_production":null,)"
              R"("base_manpower":null,"capital":null,"is_city":null,"hre":null,"seat_in_parliament":null,)"
              R"("discovered_by":[],"buildings":[],"native_size":null,"native_ferocity":null,)"
              R"("native_hostileness":null,"center_of_trade":null,"extra_cost":null,"tribal_owner":null,)"
              R"("reformation_center":null,"local_autonomy":null,"unrest":null,"trade_company":null})");
}

// Each text and each number in the script is different, so a value that lands under the wrong key
// shows up in the dump. The key fort has no field of its own; its yes puts the name into
// buildings.
TEST(province_history_fields, every_field_reaches_its_key) {
    Json j = apply_statements(
        "owner = O controller = C add_core = K add_claim = L culture = U religion = R trade_goods = T "
        "latent_trade_goods = G base_tax = 1 base_production = 2 base_manpower = 3 capital = P is_city = yes "
        "hre = no seat_in_parliament = yes discovered_by = D fort = yes native_size = 4 native_ferocity = 5 "
        "native_hostileness = 6 center_of_trade = 7 extra_cost = 8 tribal_owner = W reformation_center = F "
        "add_local_autonomy = 9 unrest = 10 add_to_trade_company = Y");
    // The dump also separates the number types: base_tax = 1 is a floating value and prints as
    // 1.0, while center_of_trade and extra_cost are integers and print as 7 and 8.
    EXPECT_EQ(j.dump(),
              R"({"owner":"O","controller":"C","cores":["K"],"claims":["L"],"culture":"U","religion":"R",)"
              R"("trade_goods":"T","latent_trade_goods":"G","base_tax":1.0,"base_production":2.0,)"
              R"("base_manpower":3.0,"capital":"P","is_city":true,"hre":false,"seat_in_parliament":true,)"
              R"("discovered_by":["D"],"buildings":["fort"],"native_size":4.0,"native_ferocity":5.0,)"
              R"("native_hostileness":6.0,"center_of_trade":7,"extra_cost":8,"tribal_owner":"W",)"
              R"("reformation_center":"F","local_autonomy":9.0,"unrest":10.0,"trade_company":"Y"})");
}

// The second list holds near misses: another letter case, a trailing blank, the empty key, a
// building, and names such as cores that exist only as JSON keys. The statements behind that last
// group are spelled add_core, add_local_autonomy and add_to_trade_company.
TEST(province_history_fields, history_keys_are_the_table_exactly) {
    for (std::string_view key : PROVINCE_HISTORY_KEYS) EXPECT_TRUE(is_province_history_key(key)) << key;
    for (std::string_view key : {"Owner", "owner ", "", "fort_15th", "local_autonomy", "trade_company", "cores"})
        EXPECT_FALSE(is_province_history_key(key)) << key;
}

// The result has three outcomes, and no match is not the same as false. This is why hre = Yes
// after hre = yes leaves null in the field table rather than false.
TEST(province_history_fields, yes_and_no_are_exact_lower_case) {
    EXPECT_EQ(parse_yes_no("yes"), true);
    EXPECT_EQ(parse_yes_no("no"), false);
    for (std::string_view text : {"Yes", "NO", "y", "", "yes ", "true"}) EXPECT_EQ(parse_yes_no(text), std::nullopt);
}

// Removing "a" from a, b, a, c takes both copies and leaves b, c. Adding c then changes nothing,
// and adding "a" puts it at the end, not back in its earlier place.
TEST(province_history_fields, removing_takes_every_equal_entry_and_keeps_order) {
    std::vector<std::string> list{"a", "b", "a", "c"};
    remove_matching_entries(list, "a");
    EXPECT_EQ(list, (std::vector<std::string>{"b", "c"}));
    add_unique_entry(list, "c");
    add_unique_entry(list, "a");
    EXPECT_EQ(list, (std::vector<std::string>{"b", "c", "a"}));
}

struct TextCase {
    const char* script;
    const char* text;
};

class ValueTextTable : public ::testing::TestWithParam<TextCase> {};

// The script has to parse to exactly one entry, since only entries[0] is rendered; the ASSERT
// stops a row with none before it indexes an empty list.
TEST_P(ValueTextTable, value_renders_as_one_line) {
    gamefiles::ScriptEntries entries = parse_script(GetParam().script);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(script_value_to_text(entries[0].value), GetParam().text) << GetParam().script;
}

// Line breaks, comments and quotes are lost, and items are joined by single blanks. The text is
// therefore for display and cannot be parsed back reliably: { "q r" s = "t" } becomes { q r s = t
// }, where q and r would read as two separate words.
INSTANTIATE_TEST_SUITE_P(
    script_value_to_text, ValueTextTable,
    ::testing::Values(TextCase{"k = word", "word"}, TextCase{"k = \"two words\"", "two words"},
                      TextCase{"k = { }", "{ }"}, TextCase{"k = {\n}", "{ }"},
                      TextCase{"k = { a = 1 { c } }", "{ a = 1 { c } }"},
                      TextCase{"k = {\n  a = 1 # note\n  {\n    c\n  }\n}", "{ a = 1 { c } }"},
                      TextCase{"k = { a = { } b = { x = { y } } z }", "{ a = { } b = { x = { y } } z }"},
                      TextCase{"k = { \"q r\" s = \"t\" }", "{ q r s = t }"}));

// One call per level would need 200000 nested stack frames. The parser, the renderer and the
// destruction of the entries at the end of the test all meet this depth, so a recursive version of
// any of them can crash here.
TEST(script_value_to_text, deep_nesting_renders_without_exhausting_the_stack) {
    constexpr int depth = 200000;
    std::string script = "k = ";
    for (int i = 0; i < depth; ++i) script += "{ ";
    script += "x";
    for (int i = 0; i < depth; ++i) script += " }";
    gamefiles::ScriptEntries entries = parse_script(script);
    ASSERT_EQ(entries.size(), 1u);
    // substr(4) drops the leading "k = ". The rest was built with single blanks between tokens,
    // which is exactly the form the renderer gives, so input and output can be compared directly.
    EXPECT_EQ(script_value_to_text(entries[0].value), script.substr(4));
}

// The parsed entries are a temporary that is gone when this returns, so the blocks must not refer
// back into them. The default view date matters only to post_start.
std::vector<DatedBlock> dated(std::string_view script, GameDate view = {1444, 11, 11}) {
    return collect_dated_blocks(parse_script(script), view);
}

// Counting goes by the key as written, not by the date it means: 1500.1.01 starts its own count at
// 0 although it names the same day as 1500.1.1. The three blocks keyed 1500.1.1 get 0, 1 and 2
// even with others between them, empty blocks count too, and the blocks stay in file order.
TEST(collect_dated_blocks, occurrence_counts_each_exact_key_text) {
    std::vector<DatedBlock> blocks =
        dated("1500.1.1 = { a = 1 } 1500.1.01 = { b = 2 } 1500.1.1 = { c = 3 } 1400.1.1 = { } 1500.1.1 = { }");
    std::vector<std::pair<std::string, std::uint64_t>> seen;
    for (const DatedBlock& b : blocks) seen.emplace_back(b.date, b.occurrence_index);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::uint64_t>>{
                        {"1500.1.1", 0}, {"1500.1.01", 0}, {"1500.1.1", 1}, {"1400.1.1", 0}, {"1500.1.1", 2}}));
}

// Each rejected entry fails in one way: a scalar under a date, a fourth number, no key, a plain
// key, a month that is not a number. The last key is accepted despite its blanks and plus sign,
// and date keeps that spelling unchanged.
TEST(collect_dated_blocks, only_date_keyed_blocks_count) {
    std::vector<DatedBlock> blocks = dated(
        "1400.1.1 = AAA\n1400.1.1.1 = { owner = B }\n{ owner = C }\nowner = D\n"
        "1400.x.1 = { owner = E }\n\" 1400 . 2 . +3 \" = { owner = F }");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].date, " 1400 . 2 . +3 ");
}

// The comparison is strict, so a block dated on the view date itself is not after the start.
// 1444.12.1 and 1445.1.1 are later despite their smaller day numbers, and 1444.10.30 is earlier
// despite its larger one, so year, month and day must be compared in that order.
TEST(collect_dated_blocks, post_start_only_after_the_view_date) {
    std::vector<DatedBlock> blocks =
        dated("1444.11.11 = { } 1444.11.12 = { } 1444.12.1 = { } 1445.1.1 = { } 1444.10.30 = { }");
    std::vector<bool> post;
    for (const DatedBlock& b : blocks) post.push_back(b.post_start);
    EXPECT_EQ(post, (std::vector<bool>{false, true, true, true, false}));
}

// Items without a key are kept with an empty key rather than dropped. Since block values are
// flattened to text, is_block is what tells a real block from a scalar that happens to look like
// one.
TEST(collect_dated_blocks, entries_are_every_item_as_text) {
    std::vector<DatedBlock> blocks = dated("1500.1.1 = { owner = \"A\" word add_core = { x } { } }");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(Json(blocks[0]).dump(),
              R"({"date":"1500.1.1","post_start":true,"occurrence_index":0,"entries":[)"
              R"({"key":"owner","value":"A","is_block":false},{"key":"","value":"word","is_block":false},)"
              R"({"key":"add_core","value":"{ x }","is_block":true},{"key":"","value":"{ }","is_block":true}]})");
}

}  // namespace
}  // namespace rk::gamedata
