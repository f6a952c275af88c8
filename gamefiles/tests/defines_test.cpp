// Tests of the defines reader: the value cleaning and classification, the
// line grammar (namespace openers, dotted and plain defines, what is
// ignored), the define files of a root and their order, merging the
// installation with the mod, and the quoted-value scan of the date range.
#include "gamefiles/src/defines.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "in_context.hpp"
#include "temp_tree.hpp"

namespace rk::gamefiles {
namespace {

using test::TempTree;
using test::in_context;

// The steps have a fixed order: cut at the first "--", trim white space, drop one trailing comma,
// trim again. The second trim matters for " 5 , ": the first leaves "5 ,", dropping the comma
// leaves "5 " and the last trim gives "5". Just one comma goes, so " 5 ,, " ends as "5 ,". Because
// the cut takes no notice of quotes, a quoted value holding "--" loses its tail, which is why the
// writer refuses such values.
TEST(clean_define_value, cuts_comment_trims_and_drops_one_comma) {
    // The row with "x" is padded with a tab, a UTF-8 no-break space and a UTF-8 ideographic space,
    // so trimming has to know multi-byte white space as well as ASCII. Input that is nothing but a
    // comment or a comma gives empty text, not a failure.
    const std::pair<std::string, std::string> cases[] = {
        {" 5, -- five", "5"},
        {"\"a--b\",", "\"a"},  // the comment cut ignores quotes
        {" 5 ,, ", "5 ,"},
        {" 5 , ", "5"},
        {"\t\xC2\xA0x\xE3\x80\x80", "x"},
        {"--all comment", ""},
        {",", ""},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(clean_define_value(in), out) << in;
}

// Surrounding quotes settle the type before the content is looked at, so "5" in quotes is a string
// while a bare 5 is a number. Bare text is then tried as a boolean in any letter case and as a
// number, and what fits neither is a string. A boolean is normalised to lower case, but a number
// keeps its spelling: 1e3 stays "1e3" and is not turned into 1000.
TEST(classify_define_value, types_and_normalised_values) {
    struct Case {
        std::string raw, type, value;
    };
    // A lone quote is too short to be a pair and stays in the value. For two quoted pieces joined
    // by "..", just the outermost quotes go, which leaves the inner two in place. A date such as
    // 1444.11.11 has two points, so it fails the number grammar and falls through to string. " 7 "
    // shows that classification trims by itself.
    const Case cases[] = {
        {"\"1444.11.11\"", "string", "1444.11.11"}, {"\"5\"", "string", "5"},   {"\"\"", "string", ""},
        {"\"", "string", "\""},                     {"TRUE", "bool", "true"},   {"False", "bool", "false"},
        {"1e3", "number", "1e3"},                   {"nan", "number", "nan"},   {"-Infinity", "number", "-Infinity"},
        {"-0.5", "number", "-0.5"},                 {".5", "number", ".5"},     {"5.", "number", "5."},
        {"abc", "string", "abc"},                   {"1444.11.11", "string", "1444.11.11"},
        {" 7 ", "number", "7"},                     {"", "string", ""},         {"\"a\" .. \"b\"", "string", "a\" .. \"b"},
    };
    for (const Case& c : cases) {
        ClassifiedDefine got = classify_define_value(c.raw);
        EXPECT_EQ(got.value_type, c.type) << c.raw;
        EXPECT_EQ(got.value, c.value) << c.raw;
    }
}

// The grammar takes at most one sign, then digits with an optional point and at least one digit on
// either side of it, then an optional exponent that needs digits of its own. The words inf,
// infinity and nan also count, signed or not and in any letter case. Leading zeros are fine, as in
// 007.
TEST(is_define_number, decimal_grammar) {
    const char* numbers[] = {"0", "+1", "-1", "1.5", ".5", "5.", "1e5", "1E+5", "2.5e-3", "inf", "+INF", "infinity",
                             "-NaN", "007"};
    // The whole text has to match, not just a beginning: "infinite" starts with "inf" and "1e5.0"
    // with "1e5", yet both are refused. " 1" is refused too, so a caller has to trim first, as
    // classify_define_value does for " 7 ".
    const char* not_numbers[] = {"", "+", "-", ".", "e5", "1e", "1e+", "1.2.3", "0x10", "1 000", "1,5", "infinite",
                                 "--1", "1e5.0", " 1"};
    for (const char* t : numbers) EXPECT_TRUE(is_define_number(t)) << t;
    for (const char* t : not_numbers) EXPECT_FALSE(is_define_number(t)) << t;
}

// One input text with the table and the namespace order expected from it. The name is printed when
// a check fails, since the cases share one loop.
struct GrammarCase {
    const char* name;
    std::string text;
    // Pairs of (namespace, key) and value. The value is the cleaned text before classification, so
    // a string still carries its quotes here, as "\"1444.11.11\"" does in the first case.
    std::vector<std::pair<std::pair<std::string, std::string>, std::string>> defines;
    // Namespaces in the order in which they first got a stored define. The table alone can't show
    // this: the dotted case expects "NGame" before the empty namespace.
    NamespaceOrder order;
};

// The reader goes line by line and carries one piece of state, the current namespace. An
// unindented opener sets it, an indented plain line uses it, and a dotted line names its own
// namespace without needing it. Closing braces are not tracked, so an indented line after "}"
// still belongs to the last opener. A maintainer who starts counting braces would change what
// several of these cases store.
TEST(read_define_text, line_grammar) {
    // In a dotted name the second piece is the namespace and the last is the key:
    // NDefines.NGame.X.B stores B under NGame and drops X. NDefines.NGame = 1 has too few pieces
    // and stores nothing, while NDefines..E has an empty namespace and is kept. In the last case
    // the literal is split before "A" because A is a hex digit and would otherwise be read as part
    // of the preceding escape.
    const GrammarCase cases[] = {
        {"table_inside_ndefines",
         "NDefines = {\nNGame = {\n\tSTART_DATE = \"1444.11.11\", -- first day\n\tMAX = 5,\n},\n}\n",
         {{{"NGame", "MAX"}, "5"}, {{"NGame", "START_DATE"}, "\"1444.11.11\""}},
         {"NGame"}},
        {"dotted_any_indentation_last_piece_is_the_key",
         "NDefines.NGame.A = 1\n   NDefines.NGame.X.B = 2\nNDefines.NGame = 1\nNDefines..E = 3\n",
         {{{"", "E"}, "3"}, {{"NGame", "A"}, "1"}, {{"NGame", "B"}, "2"}},
         {"NGame", ""}},
        {"closing_brace_does_not_end_the_namespace", "NGame = {\n\tA = 1,\n}\n\tX = 2\n",
         {{{"NGame", "A"}, "1"}, {{"NGame", "X"}, "2"}},
         {"NGame"}},
        {"indented_before_any_opener_and_unindented_plain_lines_ignored", "\tX = 2\nNGame = {\nY = 3\n\tZ = 4\n",
         {{{"NGame", "Z"}, "4"}},
         {"NGame"}},
        {"opener_without_spaces", "NDiplomacy={\n\tA = 1\n", {{{"NDiplomacy", "A"}, "1"}}, {"NDiplomacy"}},
        {"opener_followed_by_comment_opens_nothing", "NGame = {\n\tA = 1\nNOther = { -- c\n\tB = 2\n",
         {{{"NGame", "A"}, "1"}, {{"NGame", "B"}, "2"}},
         {"NGame"}},
        {"indented_opener_is_a_table_value_not_a_namespace", "NGame = {\n\tNInner = {\n\t\tC = 3\n",
         {{{"NGame", "C"}, "3"}},
         {"NGame"}},
        {"opener_name_rules", "Game = {\n\tA = 1\nN-X = {\n\tB = 2\nN1 = {\n\tC = 3\n",
         {{{"N1", "C"}, "3"}},
         {"N1"}},
        {"empty_and_table_values_not_stored", "NGame = {\n\tA = \n\tB = { 1, 2 }\n\tC = -- none\n\tD = ,\n",
         {},
         {}},
        {"comments_skipped_block_comments_not_recognised",
         "NGame = {\n\t-- A = 1\n--[[\n\tB = 2\n]]\n\t-C = 3\n",
         {{{"NGame", "B"}, "2"}},
         {"NGame"}},
        {"key_must_be_a_name", "NGame = {\n\tA B = 1\n\tA.B = 2\n\t = 3\n\tOK_1 = 4\n",
         {{{"NGame", "OK_1"}, "4"}},
         {"NGame"}},
        {"crlf_and_extra_carriage_returns", "NGame = {\r\n\tA = \"x\"\r\r\n\tB = 2",
         {{{"NGame", "A"}, "\"x\""}, {{"NGame", "B"}, "2"}},
         {"NGame"}},
        {"later_line_wins", "NGame = {\n\tA = 1\n\tA = 2\nNDefines.NGame.A = 3\n", {{{"NGame", "A"}, "3"}}, {"NGame"}},
        {"namespaces_noted_when_a_define_is_stored", "NEmpty = {\nNGame = {\n\tA = 1\nNDefines.NAi.B = 1\n",
         {{{"NAi", "B"}, "1"}, {{"NGame", "A"}, "1"}},
         {"NGame", "NAi"}},
        {"unicode_indentation", "NGame = {\n\xE3\x80\x80" "A = 1\n", {{{"NGame", "A"}, "1"}}, {"NGame"}},
    };
    for (const GrammarCase& c : cases) {
        // The table and the order are new for each case, so a define left by one case can't
        // satisfy or spoil the next.
        DefineTable table;
        NamespaceOrder order;
        read_define_text(c.text, table, order);
        // The expected pairs are loaded into a DefineTable so that both sides have the same type
        // and compare by content. The order of namespaces is checked apart from it, below.
        DefineTable expected(c.defines.begin(), c.defines.end());
        EXPECT_EQ(table, expected) << c.name;
        EXPECT_EQ(order, c.order) << c.name;
    }
}

// The first file ends with NGame still current. If that state leaked into the next file, the
// indented B = 2 at the top of 01.lua would be stored as NGame.B. It has to be ignored, and
// storing resumes at the NOther opener.
TEST(read_define_text, a_new_file_starts_without_a_namespace) {
    TempTree t;
    t.write("game/common/defines.lua", "NGame = {\n\tA = 1\n");
    t.write("game/common/defines/01.lua", "\tB = 2\nNOther = {\n\tC = 3\n");
    NamespaceOrder order;
    DefineTable table = read_define_table(t.root / "game", order);
    EXPECT_EQ(table, (DefineTable{{{"NGame", "A"}, "1"}, {{"NOther", "C"}, "3"}}));
}

TEST(list_define_files, defines_lua_then_lua_files_of_the_folder_in_path_order) {
    TempTree t;
    t.write("game/common/defines.lua", "");
    t.write("game/common/defines/b.lua", "");
    t.write("game/common/defines/B.LUA", "");
    t.write("game/common/defines/a.Lua", "");
    t.write("game/common/defines/notes.txt", "");
    t.write("game/common/defines/x.lua.bak", "");
    t.write("game/common/defines/.lua", "");
    t.write("game/common/defines/sub/c.lua", "");
    std::vector<std::string> names;
    // Paths are made relative to the temporary root, whose name differs between runs, so they can
    // be compared with fixed text.
    for (const auto& p : list_define_files(t.root / "game")) names.push_back(p.lexically_relative(t.root).string());
    EXPECT_EQ(names, (std::vector<std::string>{"game/common/defines.lua", "game/common/defines/B.LUA",
                                               "game/common/defines/a.Lua", "game/common/defines/b.lua"}));

    // A folder that happens to be called defines.lua is not taken for a file, and a root that
    // doesn't exist gives an empty list instead of an exception.
    TempTree folder;
    std::filesystem::create_directories(folder.root / "game/common/defines.lua");
    EXPECT_TRUE(list_define_files(folder.root / "game").empty());
    EXPECT_TRUE(list_define_files(folder.root / "nowhere").empty());
}

// A game and a mod folder with the given define files.
struct DefinesTree : TempTree {
    std::string game() const { return path("game"); }
    std::string mod() const { return path("mod"); }
    // Both folders are created even when a test writes no file into them, because a game or mod
    // path that doesn't exist is an error and not an empty layer.
    DefinesTree() {
        std::filesystem::create_directories(root / "game");
        std::filesystem::create_directories(root / "mod");
    }
};

// Turns a load result into JSON for comparison. A failed load is recorded with EXPECT, since the
// ASSERT macros can't be used in a function that returns a value, and gives JSON null. Null
// differs from an empty array, so a failure can't pass for "no defines".
Json entries_json(const Result<std::vector<DefineEntry>>& entries) {
    EXPECT_TRUE(entries.ok()) << (entries ? "" : entries.error());
    return entries ? Json(*entries) : Json();
}

// The dumped text is compared, which pins the field names and their order as well as the values.
// Without a mod the value equals the base value and overridden is false. The quotes of the source
// line are gone because the entry holds the classified value.
TEST(load_defines, installation_value_and_json_fields) {
    DefinesTree t;
    t.write("game/common/defines.lua", "NDefines = {\nNGame = {\n\tSTART_DATE = \"1444.11.11\", -- the start\n}\n}\n");
    EXPECT_EQ(entries_json(in_context(t.game(), std::nullopt, load_defines)).dump(),
              R"([{"namespace":"NGame","key":"START_DATE","dotted":"NDefines.NGame.START_DATE","value":"1444.11.11",)"
              R"("valueType":"string","baseValue":"1444.11.11","overridden":false}])");
}

// Overridden means that the mod names the define, not that the value differs: SAME is 3 in both
// layers and still counts. The type follows the winning value, so FLAG goes from a boolean to a
// number, while its base value is shown normalised, "true" for TRUE. A define known just to the
// mod has a null base value.
TEST(load_defines, the_mod_wins_define_by_define) {
    DefinesTree t;
    t.write("game/common/defines.lua",
            "NGame = {\n\tSTART_DATE = \"1444.11.11\",\n\tSAME = 3,\n\tFLAG = TRUE,\n}\nNDiplomacy = {\n\tX = 1\n}\n");
    t.write("mod/common/defines/zz_rktoolkit_defines.lua",
            "NDefines.NGame.START_DATE = \"1500.1.1\"\nNDefines.NGame.SAME = 3\nNDefines.NModOnly.NEW = abc\n"
            "NDefines.NGame.FLAG = 1e3\n");
    Json got = entries_json(in_context(t.game(), t.mod(), load_defines));
    const Json expected = Json::parse(R"([
      {"namespace":"NGame","key":"FLAG","dotted":"NDefines.NGame.FLAG","value":"1e3","valueType":"number","baseValue":"true","overridden":true},
      {"namespace":"NGame","key":"SAME","dotted":"NDefines.NGame.SAME","value":"3","valueType":"number","baseValue":"3","overridden":true},
      {"namespace":"NGame","key":"START_DATE","dotted":"NDefines.NGame.START_DATE","value":"1500.1.1","valueType":"string","baseValue":"1444.11.11","overridden":true},
      {"namespace":"NDiplomacy","key":"X","dotted":"NDefines.NDiplomacy.X","value":"1","valueType":"number","baseValue":"1","overridden":false},
      {"namespace":"NModOnly","key":"NEW","dotted":"NDefines.NModOnly.NEW","value":"abc","valueType":"string","baseValue":null,"overridden":true}
    ])");
    EXPECT_EQ(got, expected) << got.dump(1);
}

// Namespaces keep the order in which they were first met over all files, so NAi, first seen in the
// second file, comes last although it sorts before NDiplomacy. Keys are sorted by bytes within
// their namespace: C_KEY from the second file joins the NGame block, and a_key follows it because
// lower case letters have higher byte values.
TEST(load_defines, order_namespaces_first_met_keys_in_byte_order) {
    DefinesTree t;
    t.write("game/common/defines.lua", "NGame = {\n\tB_KEY = 1\n\tA_KEY = 1\n\ta_key = 1\n}\nNDiplomacy = {\n\tZ = 1\n\tA = 1\n}\n");
    t.write("game/common/defines/00_late.lua", "NDefines.NGame.C_KEY = 1\nNDefines.NAi.X = 1\n");
    std::vector<std::string> dotted;
    for (const Json& e : entries_json(in_context(t.game(), std::nullopt, load_defines))) dotted.push_back(e["dotted"]);
    EXPECT_EQ(dotted, (std::vector<std::string>{"NDefines.NGame.A_KEY", "NDefines.NGame.B_KEY", "NDefines.NGame.C_KEY",
                                                "NDefines.NGame.a_key", "NDefines.NDiplomacy.A",
                                                "NDefines.NDiplomacy.Z", "NDefines.NAi.X"}));
}

// A is 1 in defines.lua and 2 in 01_x.lua, and the later file wins. The mod's same.lua does not
// replace the game's file of that name: both are read, so both of their keys appear.
TEST(load_defines, files_of_both_layers_are_read_later_files_win) {
    DefinesTree t;
    t.write("game/common/defines.lua", "NDefines.NGame.A = 1\nNDefines.NGame.B = 1\n");
    t.write("game/common/defines/01_x.lua", "NDefines.NGame.A = 2\n");
    t.write("game/common/defines/same.lua", "NDefines.NGame.BASE_SAME = 1\n");
    t.write("mod/common/defines/same.lua", "NDefines.NGame.MOD_SAME = 1\n");
    // This file sorts between two readable ones. The load must still succeed and go on to
    // same.lua, so one file that can't be opened is passed over instead of ending the whole read.
    t.unreadable("game/common/defines/02_unreadable.lua");
    std::vector<std::pair<std::string, std::string>> got;
    for (const Json& e : entries_json(in_context(t.game(), t.mod(), load_defines))) got.emplace_back(e["key"], e["value"]);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{
                       {"A", "2"}, {"B", "1"}, {"BASE_SAME", "1"}, {"MOD_SAME", "1"}}));
}

// Having no define files is a valid state and gives an empty list. A game or mod folder that
// doesn't exist is an error naming the path, for both loaders. A mod of nullopt is different
// again: it means that no mod is in use.
TEST(load_defines, no_files_and_context_errors) {
    DefinesTree t;
    EXPECT_EQ(entries_json(in_context(t.game(), t.mod(), load_defines)), Json::array());
    Result<std::vector<DefineEntry>> missing = in_context(t.path("nope"), std::nullopt, load_defines);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "Base game not found: " + t.path("nope"));
    Result<DefineDates> no_mod = in_context(t.game(), t.path("nomod"), load_define_dates);
    ASSERT_FALSE(no_mod.ok());
    EXPECT_EQ(no_mod.error(), "Mod project not found: " + t.path("nomod"));
}

// The date scan has its own rules, apart from the define table. It takes START_DATE and END_DATE
// under any namespace or none, reads the text between the first two quotes after the sign, and
// lets the last matching line win, with mod files read after the game's. Each date falls back to
// its default separately, so one may come from a file and the other not.
TEST(load_define_dates, quoted_values_last_line_wins_defaults_otherwise) {
    struct Case {
        const char* name;
        std::string game_text;
        std::string mod_text;
        std::string start, end;
    };
    // An unquoted 1400.1.1 is not taken here, although classify_define_value would call such text
    // a string. A line with a single quote is skipped and leaves the default, but an empty pair of
    // quotes is a real match: END_DATE becomes "" and not 1821.1.2. MY_START_DATE and XSTART_DATE
    // show that the key has to match whole, not by its ending.
    const Case cases[] = {
        {"no_files", "", "", "1444.11.11", "1821.1.2"},
        {"installation_table", "NGame = {\n\tSTART_DATE = \"1400.1.1\",\n\tEND_DATE = \"1800.1.1\"\n}\n", "",
         "1400.1.1", "1800.1.1"},
        {"mod_override_file_wins", "NGame = {\n\tSTART_DATE = \"1400.1.1\",\n}\n",
         "NDefines.NGame.START_DATE = \"1500.1.1\"\n", "1500.1.1", "1821.1.2"},
        {"unquoted_value_not_taken", "NGame = {\n\tSTART_DATE = 1400.1.1,\n}\n", "", "1444.11.11", "1821.1.2"},
        {"namespace_plays_no_part", "NDefines.NOther.START_DATE = \"1.2.3\"\n", "", "1.2.3", "1821.1.2"},
        {"commented_line_skipped", "\t-- START_DATE = \"1.1.1\"\n", "", "1444.11.11", "1821.1.2"},
        {"other_key_suffix_not_matched", "MY_START_DATE = \"1.1.1\"\nXSTART_DATE = \"2.2.2\"\n", "", "1444.11.11",
         "1821.1.2"},
        {"first_two_quotes_after_the_sign", "START_DATE = \"1.1.1\" -- was \"2.2.2\"\r\n", "", "1.1.1", "1821.1.2"},
        {"one_quote_only_skipped", "START_DATE = \"1.1.1\nEND_DATE = \"\"\n", "", "1444.11.11", ""},
    };
    for (const Case& c : cases) {
        DefinesTree t;
        // Empty text means that the file is not written at all, so "no_files" tests absent files
        // and not empty ones.
        if (!c.game_text.empty()) t.write("game/common/defines.lua", c.game_text);
        if (!c.mod_text.empty()) t.write("mod/common/defines/zz.lua", c.mod_text);
        Result<DefineDates> dates = in_context(t.game(), t.mod(), load_define_dates);
        ASSERT_TRUE(dates.ok()) << c.name;
        EXPECT_EQ(dates->start_date, c.start) << c.name;
        EXPECT_EQ(dates->end_date, c.end) << c.name;
    }
    // A new tree without files or mod pins the JSON field names together with both defaults.
    DefinesTree t;
    EXPECT_EQ(Json(*in_context(t.game(), std::nullopt, load_define_dates)).dump(),
              R"({"startDate":"1444.11.11","endDate":"1821.1.2"})");
}

// Runs both readers over the shared sample folders. Each entry is folded into one line of text, so
// a failure shows the name, value, type and origin together. START_DATE has to come out as
// 1500.1.1 from the define table and from the date scan alike, since the two find it by different
// rules.
TEST(load_defines, testdata_installation_and_main_mod) {
    const std::string install = (test::testdata_root() / "install").string();
    const std::string mod = (test::testdata_root() / "mods/main_mod").string();
    std::vector<std::string> rows;
    for (const Json& e : entries_json(in_context(install, mod, load_defines)))
        rows.push_back(e["dotted"].get<std::string>() + "=" + e["value"].get<std::string>() + ":" +
                       e["valueType"].get<std::string>() + (e["overridden"].get<bool>() ? " overridden" : "") +
                       (e["baseValue"].is_null() ? " mod-added" : ""));
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "NDefines.NGame.DEBUG_MODE=false:bool", "NDefines.NGame.END_DATE=1821.1.2:string",
                        "NDefines.NGame.MAX_ROWS=12:number", "NDefines.NGame.START_DATE=1500.1.1:string overridden",
                        "NDefines.NDiplomacy.TRUCE_YEARS=5:number", "NDefines.NMod.MOD_ONLY=0.25:number overridden mod-added"}));
    Result<DefineDates> dates = in_context(install, mod, load_define_dates);
    ASSERT_TRUE(dates.ok());
    EXPECT_EQ(dates->start_date, "1500.1.1");
    EXPECT_EQ(dates->end_date, "1821.1.2");
}

}  // namespace
}  // namespace rk::gamefiles
