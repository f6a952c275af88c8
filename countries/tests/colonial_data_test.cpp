// get_colonial_data: every set of one kind in reading order, each field
// decoded as the colonial panel shows it, and the kinds it refuses.
#include "countries/src/colonial_data.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "countries/tests/countries_rows.hpp"
#include "gamedata/src/colonial_membership.hpp"
#include "gamedata/src/key_color.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::countries {
namespace {

using gamefiles::Rgb;
using gamefiles::test::GameTree;
using gamefiles::test::InstallTree;
using gamefiles::test::TreeFiles;

const char* const kRegions = "common/colonial_regions/";
const char* const kCompanies = "common/trade_companies/";

// Loads one kind the way the panel's data is built, with the tree's own localisation. The mod
// layer is opened only when asked for.
ColonialData load_sets(const GameTree& tree, std::string_view kind, bool with_mod = false) {
    const gamefiles::GameContext context = tree.open(with_mod);
    const gamefiles::LocMap loc = gamefiles::load_localisation(context);
    return gamefiles::test::loaded(load_colonial_data(context, loc, kind));
}

// The one entry of a regions file holding "colonial_x = { block }".
ColonialEntry region_of(const std::string& block, const std::string& loc = "") {
    // The block is put in unchanged between two line feeds, so a test can compare raw text byte
    // for byte.
    TreeFiles files = {{std::string(kRegions) + "00_regions.txt", "colonial_x = {\n" + block + "\n}\n"}};
    // Without loc lines no localisation file is written, and names then come from the humanized
    // key.
    if (!loc.empty()) files["localisation/colonial_l_english.yml"] = "l_english:\n" + loc;
    const InstallTree tree(files);
    ColonialData data = load_sets(tree, "colonial_regions");
    EXPECT_EQ(data.entries.size(), 1u) << block;
    // The count above is checked without stopping, so an empty result returns a default entry here
    // instead of reading past the end.
    return data.entries.empty() ? ColonialEntry{} : data.entries[0];
}

// Key and file joined in one row, so a single comparison covers the order, the layer that won and
// repeated keys.
std::vector<std::string> keys_and_files(const ColonialData& data) {
    std::vector<std::string> rows;
    for (const ColonialEntry& e : data.entries) rows.push_back(e.key + " " + e.source_file);
    return rows;
}

TEST(get_colonial_data, the_colour_is_the_first_color_block_else_the_key_colour) {
    struct Case {
        const char* behaviour;
        const char* block;
        Rgb color;
        bool has_color;
    };
    // The expected fallback is computed from the key region_of uses, so the test holds whatever
    // colour key_color gives it.
    const Rgb own_key = gamedata::unpack_rgb(gamedata::key_color("colonial_x"));
    // The first color statement decides even when it is unusable: "color = red" followed by a
    // valid block gives the key's colour, not 10 20 30. has_color tells the fallback from a colour
    // the file states.
    const Case cases[] = {
        {"its own colour", "color = { 10 20 30 }", {10, 20, 30}, true},
        {"no colour", "provinces = { 1 }", own_key, false},
        {"a word", "color = red", own_key, false},
        {"an unusable first colour hides a valid second", "color = red\ncolor = { 10 20 30 }", own_key, false},
        {"too few numbers first", "color = { 1 2 }\ncolor = { 10 20 30 }", own_key, false},
        {"the first of two valid colours", "color = { 1 2 3 }\ncolor = { 10 20 30 }", {1, 2, 3}, true},
    };
    for (const Case& c : cases) {
        const ColonialEntry entry = region_of(c.block);
        EXPECT_EQ(entry.color, c.color) << c.behaviour;
        EXPECT_EQ(entry.has_color, c.has_color) << c.behaviour;
    }
}

TEST(get_colonial_data, naming_rules_are_the_names_blocks_with_their_raw_text) {
    // Used both in the input and as the expected raw, so tabs and line feeds inside the block have
    // to come back exactly.
    const std::string first = "{\n\t\ttrigger = { has_country_flag = f }\n\t\tname = \"A\"\n\t}";
    const ColonialEntry entry = region_of("\tnames = unnamed\n\tnames = " + first + "\n\tnames = {\n\t\tname = \"B\"\n\t}",
                                          " A:0 \"Alpha\"\n B:0 \"Beta\"\n");
    // A stop, not a mere failure, because both rules are indexed below.
    ASSERT_EQ(entry.names.size(), 2u) << "the scalar names is not a rule";
    // Indexes count the blocks alone: this rule is the second names statement of the region but
    // has index 0, since the scalar before it takes none.
    EXPECT_EQ(entry.names[0].index, 0u);
    EXPECT_EQ(entry.names[0].name_key, "A");
    EXPECT_EQ(entry.names[0].name, "Alpha");
    EXPECT_TRUE(entry.names[0].has_trigger);
    EXPECT_EQ(entry.names[0].raw, first);
    EXPECT_EQ(entry.names[1].index, 1u);
    EXPECT_EQ(entry.names[1].name, "Beta");
    EXPECT_FALSE(entry.names[1].has_trigger);
    EXPECT_EQ(entry.names[1].raw, "{\n\t\tname = \"B\"\n\t}");
    // The region's own name is the text of its first rule, whether or not that rule has a trigger.
    EXPECT_EQ(entry.name, "Alpha");
}

TEST(get_colonial_data, the_display_name_is_the_first_named_rule_else_the_key) {
    struct Case {
        const char* behaviour;
        const char* block;
        const char* name;
        const char* first_name_key;
    };
    // In first_name_key a null pointer skips the look at the rules, while "" expects a rule
    // without a usable key. In the second row the first name is a block, so the B after it is not
    // tried and the region falls back to its humanized key. EMPTY shows that a rule can have a key
    // and still give no display name.
    const Case cases[] = {
        {"no names block: the key humanized", "provinces = { 1 }", "Colonial X", nullptr},
        {"a first name that is a block gives no key", "names = { name = { a } name = B }", "Colonial X", ""},
        {"a rule without name is passed over", "names = { }\nnames = { name = B }", "Beta", ""},
        {"a name key without text is humanized", "names = { name = some_key }", "Some Key", "some_key"},
        {"a name key whose text is empty is passed over", "names = { name = EMPTY }\nnames = { name = B }", "Beta",
         "EMPTY"},
        {"a trigger that is a word", "names = { trigger = yes name = B }", "Beta", "B"},
    };
    for (const Case& c : cases) {
        // The same texts serve every row: B has one, EMPTY has an empty one, and some_key has
        // none, which is why it is humanized.
        const ColonialEntry entry = region_of(c.block, " B:0 \"Beta\"\n EMPTY:0 \"\"\n");
        EXPECT_EQ(entry.name, c.name) << c.behaviour;
        if (c.first_name_key) {
            // Keeps names[0] below from being read when there is no rule.
            ASSERT_FALSE(entry.names.empty()) << c.behaviour;
            EXPECT_EQ(entry.names[0].name_key, c.first_name_key) << c.behaviour;
            // Holds for the row with "trigger = yes" too, since only a block counts as a trigger.
            EXPECT_FALSE(entry.names[0].has_trigger) << c.behaviour;
        }
    }
}

TEST(get_colonial_data, provinces_come_from_the_first_provinces_block) {
    struct Case {
        const char* behaviour;
        const char* block;
        std::vector<std::uint32_t> expected;
    };
    // In the first row x is no number and -4 cannot be an id, so both drop out, while +3 reads as
    // 3 and the second 2 stays. A second provinces statement is not added to the first.
    const Case cases[] = {
        {"words and negatives skipped, repeats and a plus kept", "provinces = { 1 2 x 2 +3 -4 }", {1, 2, 2, 3}},
        {"a scalar", "provinces = 5", {}},
        {"the first statement only", "provinces = { 1 }\nprovinces = { 2 }", {1}},
    };
    for (const Case& c : cases) EXPECT_EQ(region_of(c.block).provinces, c.expected) << c.behaviour;
}

TEST(get_colonial_data, the_four_values_are_numbers_of_scalars) {
    struct Case {
        const char* behaviour;
        const char* block;
        std::optional<double> tax_income;
    };
    // No value and a value that is not a number both come out as nullopt. An unreadable first
    // statement is not replaced by a later good one: "x" then 4 gives nothing.
    const Case cases[] = {
        {"a number", "tax_income = 2.5", 2.5},
        {"a block", "tax_income = { 5 }", std::nullopt},
        {"a word", "tax_income = high", std::nullopt},
        {"blanks inside quotes are trimmed", "tax_income = \" 3 \"", 3.0},
        {"the first statement decides", "tax_income = x\ntax_income = 4", std::nullopt},
        {"none", "provinces = { 1 }", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(region_of(c.block).tax_income, c.tax_income) << c.behaviour;
    // The three native values are read together to show that each key reaches its own field.
    // Negative numbers are kept here, unlike among the provinces.
    const ColonialEntry natives = region_of("native_size = 5\nnative_ferocity = 1.5\nnative_hostileness = -2");
    // Comparing an optional with a number also fails when the optional is empty, so no separate
    // check is needed.
    EXPECT_EQ(natives.native_size, 5.0);
    EXPECT_EQ(natives.native_ferocity, 1.5);
    EXPECT_EQ(natives.native_hostileness, -2.0);
}

TEST(get_colonial_data, weight_tables_keep_keyed_numbers_in_order) {
    struct Case {
        const char* behaviour;
        const char* block;
        std::vector<std::pair<std::string, double>> expected;
    };
    // Of "gold = 5 fur = many 7" only gold stays: many is no number and 7 has no key. A repeated
    // key is neither summed nor replaced, so gold appears with 1 and again with 0.5.
    const Case cases[] = {
        {"a word and a keyless item skipped", "trade_goods = { gold = 5 fur = many 7 }", {{"gold", 5}}},
        {"repeated keys kept, blocks skipped", "trade_goods = { gold = 1 x = { 2 } gold = 0.5 }", {{"gold", 1}, {"gold", 0.5}}},
        {"a scalar table", "trade_goods = gold", {}},
        {"the first table only", "trade_goods = { a = 1 }\ntrade_goods = { b = 2 }", {{"a", 1}}},
    };
    for (const Case& c : cases) {
        // Turned into pairs so that keys, weights and order are compared at once.
        std::vector<std::pair<std::string, double>> rows;
        for (const WeightEntry& w : region_of(c.block).trade_goods) rows.emplace_back(w.key, w.weight);
        EXPECT_EQ(rows, c.expected) << c.behaviour;
    }
    // Each table has a different key and weight, so swapped culture and religion tables would
    // show.
    const ColonialEntry tables = region_of("culture = { swedish = 2 }\nreligion = { catholic = 3 }");
    ASSERT_EQ(tables.culture.size(), 1u);
    EXPECT_EQ(tables.culture[0].key, "swedish");
    ASSERT_EQ(tables.religion.size(), 1u);
    EXPECT_EQ(tables.religion[0].weight, 3.0);
}

TEST(get_colonial_data, other_keys_are_listed_once_in_order) {
    // The second discount adds nothing, and extra is listed although its block is empty. color and
    // provinces are missing from the result because they have fields of their own.
    EXPECT_EQ(region_of("color = { 1 2 3 }\ndiscount = 1\ndiscount = 2\nflag = yes\nprovinces = { 1 }\nextra = { }").raw_extra,
              (std::vector<std::string>{"discount", "flag", "extra"}));
    EXPECT_EQ(region_of("Color = { 1 2 3 }").raw_extra, std::vector<std::string>{"Color"})
        << "known keys compare byte for byte";
}

TEST(get_colonial_data, a_trade_company_lists_the_region_keys_and_decodes_none) {
    // The keys a region would decode (tax_income, trade_goods, native_size) are set here with
    // valid values, so empty fields below come from the kind and not from bad input.
    const InstallTree tree({{std::string(kCompanies) + "00_companies.txt",
                             "tc = {\n\tcolor = { 1 2 3 }\n\ttax_income = 3\n\ttrade_goods = { gold = 5 }\n"
                             "\tnative_size = 2\n\tprovinces = { 7 }\n\tnames = { name = TC_Name }\n}\n"}});
    const ColonialData data = load_sets(tree, "trade_companies");
    EXPECT_EQ(data.dir, "common/trade_companies");
    EXPECT_EQ(data.project_file, "common/trade_companies/zz_rktoolkit_trade_companies.txt");
    // Says that this kind has no weight tables at all, which an empty trade_goods alone could not
    // tell from a region that states none.
    EXPECT_FALSE(data.has_weight_tables);
    ASSERT_EQ(data.entries.size(), 1u);
    const ColonialEntry& tc = data.entries[0];
    EXPECT_EQ(tc.tax_income, std::nullopt);
    EXPECT_EQ(tc.native_size, std::nullopt);
    EXPECT_TRUE(tc.trade_goods.empty());
    // What is not decoded is still listed, in file order, so the panel can tell that the block has
    // more in it. color, provinces and names are decoded for both kinds and do not appear.
    EXPECT_EQ(tc.raw_extra, (std::vector<std::string>{"tax_income", "trade_goods", "native_size"}));
    EXPECT_EQ(tc.provinces, std::vector<std::uint32_t>{7});
    ASSERT_EQ(tc.names.size(), 1u);
    EXPECT_EQ(tc.names[0].name_key, "TC_Name");
    EXPECT_EQ(tc.source_file, "common/trade_companies/00_companies.txt");
}

TEST(get_colonial_data, files_and_blocks_in_reading_order_nothing_merged) {
    GameTree tree;
    // Two of the four statements are sets. The scalar and the block without a key give no entry.
    tree.write(std::string("game/") + kRegions + "00_base.txt", "a = { }\nb = { }\nscalar = 5\n{ keyless }\n");
    // The extension matches in any letter case, but it has to be the last one: notes.txt.bak below
    // is not read.
    tree.write(std::string("game/") + kRegions + "Extra.TXT", "c = { }\n");
    tree.write(std::string("game/") + kRegions + "notes.txt.bak", "never = { }\n");
    tree.write(std::string("game/") + kRegions + "shared.txt", "hidden = { }\n");
    // A mod file of the same relative path replaces the base file as a whole, so hidden disappears
    // instead of standing beside d.
    tree.write(std::string("mod/") + kRegions + "shared.txt", "d = { }\n");
    tree.write(std::string("mod/") + kRegions + "zz_mod.txt", "a = { }\n");
    const std::string dir = "common/colonial_regions/";
    // Files of both layers are sorted into one list by name. The key a stands twice, from
    // 00_base.txt and zz_mod.txt, because sets are not merged across files.
    EXPECT_EQ(keys_and_files(load_sets(tree, "colonial_regions", true)),
              (std::vector<std::string>{"a " + dir + "00_base.txt", "b " + dir + "00_base.txt", "c " + dir + "Extra.TXT",
                                        "d " + dir + "shared.txt", "a " + dir + "zz_mod.txt"}));
    // Without the mod the four are a, b, c and hidden.
    EXPECT_EQ(keys_and_files(load_sets(tree, "colonial_regions", false)).size(), 4u) << "the base alone keeps hidden";
}

TEST(get_colonial_data, a_key_twice_in_a_file_gives_two_entries_whose_rules_take_the_first_blocks_raw) {
    // The temporary tree lives until the end of this full statement, so its files are still there
    // while load_sets reads them.
    const ColonialData data = load_sets(InstallTree(TreeFiles{{std::string(kRegions) + "00_regions.txt",
                                                 "dup = {\n\tnames = { name = FIRST }\n}\n"
                                                 "dup = {\n\tnames = { name = SECOND }\n\tnames = { name = THIRD }\n}\n"}}),
                                   "colonial_regions");
    ASSERT_EQ(data.entries.size(), 2u);
    const ColonialEntry& second = data.entries[1];
    ASSERT_EQ(second.names.size(), 2u);
    // The key comes from the entry's own block, but the raw text is looked up by set key and rule
    // index, which leads into the first dup block. Rule 0 finds FIRST there and rule 1 finds
    // nothing.
    EXPECT_EQ(second.names[0].name_key, "SECOND");
    EXPECT_EQ(second.names[0].raw, "{ name = FIRST }");
    EXPECT_EQ(second.names[1].raw, "") << "the first block has no second rule";
}

// Compares two separate readers of the same folders, load_colonial_data and colonial_membership,
// so a change to the rules of one alone fails here.
TEST(get_colonial_data, keys_colours_and_provinces_are_those_the_map_modes_show) {
    const std::filesystem::path testdata = gamefiles::test::testdata_root();
    for (const char* kind : {"colonial_regions", "trade_companies"}) {
        // Opened with a mod over the install, so the layering of files has to agree as well as the
        // parsing.
        const auto context = gamefiles::open_game_context((testdata / "install").string(),
                                                          (testdata / "mods/validation_faults").string());
        ASSERT_TRUE(context.ok());
        // An empty localisation is enough, as no names are compared.
        const ColonialData data = gamefiles::test::loaded(load_colonial_data(*context, gamefiles::LocMap{}, kind));
        const std::vector<gamedata::ColonialMembership> shown = gamedata::colonial_membership(*context, data.dir);
        // Has to stop on a mismatch, because the loop uses one index for both lists.
        ASSERT_EQ(data.entries.size(), shown.size()) << kind;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(data.entries[i].key, shown[i].key) << kind << " " << i;
            EXPECT_EQ(data.entries[i].color, shown[i].color) << shown[i].key;
            EXPECT_EQ(data.entries[i].has_color, shown[i].has_color) << shown[i].key;
            EXPECT_EQ(data.entries[i].provinces, shown[i].provinces) << shown[i].key;
        }
    }
}

// Goes through the command by name rather than load_colonial_data, since the order of the checks
// and the error text belong to the answer the window gets.
TEST(get_colonial_data, refuses_other_kinds_after_the_paths) {
    const InstallTree tree;
    struct Case {
        const char* behaviour;
        Json args;
        std::string expected;
    };
    // The kind is compared with its letter case. The last two rows have a bad kind and a bad path
    // together, so the path message proves that paths are checked first.
    const Case cases[] = {
        {"capitals", {{"kind", "Colonial_Regions"}, {"installPath", tree.path("game")}},
         "ERROR Unknown colonial kind: Colonial_Regions"},
        {"empty", {{"kind", ""}, {"installPath", tree.path("game")}}, "ERROR Unknown colonial kind: "},
        {"a bad path first", {{"kind", "x"}, {"installPath", tree.path("nowhere")}},
         "ERROR Base game not found: " + tree.path("nowhere")},
        {"a bad mod path", {{"kind", "x"}, {"installPath", tree.path("game")}, {"modPath", tree.path("nomod")}},
         "ERROR Mod project not found: " + tree.path("nomod")},
    };
    for (const Case& c : cases) EXPECT_EQ(test::call("get_colonial_data", c.args), c.expected) << c.behaviour;
}

TEST(get_colonial_data, answers_in_field_order_with_non_finite_numbers_as_null) {
    // inf, NaN and infinity are all read as numbers, not skipped as words: gold keeps its row in
    // trade_goods, and only its weight is lost on output.
    const InstallTree tree({{std::string(kRegions) + "00_regions.txt",
                             "r = { color = { 1 2 3 } native_size = inf tax_income = NaN "
                             "trade_goods = { gold = infinity fish = 1 } provinces = { 4 } names = { name = N } }\n"}});
    const Json answer = Json::parse(test::call("get_colonial_data", {{"kind", "colonial_regions"}, {"installPath", tree.path("game")}}));
    // The whole text is compared, so a renamed, added or moved field fails. JSON has no non-finite
    // numbers, so native_size and tax_income come out as null, just like native_ferocity, which
    // the file never states.
    EXPECT_EQ(answer.dump(),
              "{\"kind\":\"colonial_regions\",\"dir\":\"common/colonial_regions\","
              "\"project_file\":\"common/colonial_regions/zz_rktoolkit_colonial_regions.txt\",\"has_weight_tables\":true,"
              "\"entries\":[{\"key\":\"r\",\"name\":\"N\",\"color\":[1,2,3],\"has_color\":true,\"provinces\":[4],"
              "\"names\":[{\"index\":0,\"name_key\":\"N\",\"name\":\"N\",\"has_trigger\":false,\"raw\":\"{ name = N }\"}],"
              "\"tax_income\":null,\"native_size\":null,\"native_ferocity\":null,\"native_hostileness\":null,"
              "\"trade_goods\":[{\"key\":\"gold\",\"weight\":null},{\"key\":\"fish\",\"weight\":1.0}],"
              "\"culture\":[],\"religion\":[],\"raw_extra\":[],\"source_file\":\"common/colonial_regions/00_regions.txt\"}]}");
    // The same tree has no trade_companies folder, which is answered with an empty list and not an
    // error.
    const Json none = Json::parse(test::call("get_colonial_data", {{"kind", "trade_companies"}, {"installPath", tree.path("game")}}));
    EXPECT_EQ(none["entries"], Json::array()) << "a missing folder has no sets";
}

TEST(get_colonial_data, hostile_bytes_give_fewer_entries_never_a_fault) {
    struct Case {
        const char* behaviour;
        std::string text;
        std::size_t entries;
    };
    // An unclosed block ends with the text and still counts. The row of 100000 opening braces
    // checks that depth does not exhaust the stack; it leaves the one keyed entry a.
    const Case cases[] = {
        {"an unclosed block", "a = { names = { name = X ", 1},
        {"a stray closing brace", "a = { } }", 1},
        {"invalid UTF-8 in a name", "a = { names = { name = \"\xff\" } }", 1},
        {"deep nesting", std::string("a = ") + std::string(100000, '{'), 1},
        {"nothing", "", 0},
    };
    for (const Case& c : cases) {
        const ColonialData data = load_sets(InstallTree(TreeFiles{{std::string(kRegions) + "x.txt", c.text}}), "colonial_regions");
        // Reaching this line for each row is half of the test: the load has to return a result,
        // whatever the bytes.
        EXPECT_EQ(data.entries.size(), c.entries) << c.behaviour;
    }
    // Loads the invalid UTF-8 row again to look at its content, not just its count.
    const ColonialData bad = load_sets(InstallTree(TreeFiles{{std::string(kRegions) + "x.txt", "a = { names = { name = \"\xff\" } }"}}),
                                  "colonial_regions");
    ASSERT_EQ(bad.entries.size(), 1u);
    ASSERT_EQ(bad.entries[0].names.size(), 1u);
    // The byte FF cannot occur in UTF-8 and becomes U+FFFD, written EF BF BD. The name key and the
    // raw text take different routes through the reader and have to agree on it.
    EXPECT_EQ(bad.entries[0].names[0].name_key, "\xEF\xBF\xBD");
    EXPECT_EQ(bad.entries[0].names[0].raw, "{ name = \"\xEF\xBF\xBD\" }");
}

}  // namespace
}  // namespace rk::countries
