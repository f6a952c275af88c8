// Tests of the province-name files: the tokenizer's entries, the file of
// one namer, and every namer of one province in their order.
#include "map/src/province_names.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::map {
namespace {

using Entries = std::vector<ProvinceNameEntry>;

// Checks reading from the text up: parse_province_names turns bytes into entries,
// load_province_names picks the file of one key and parses it, and load_name_assignments gathers
// what every file says about one province, ordered as compare_name_assignments orders them. The
// parser gives no errors, so broken text shows only as fewer or shorter entries. The loading tests
// build a base game, some with a mod, in a temporary tree. File names that differ only in case are
// separate files here, so those tests need a file system that keeps them apart.
TEST(parse_province_names, entries_of_the_file_form) {
    struct Case {
        const char* text;
        Entries expected;
    };
    // An entry is an id, "=" and a word or a block, whose first two words become name and capital.
    // In { A = { B } C } the inner signs are passed over, leaving A, B, C, so the entry is A with
    // capital B. An id must be digits with at most a leading plus and fit 32 bits: 4294967295 is
    // the largest. Byte F6 becomes one character and C3 A5 becomes two, so the text is not read as
    // UTF-8. In "x = 1 = y" the 1 is used up as the value of x, so nothing is left to be an id for
    // y.
    const std::vector<Case> cases = {
        {"123 = Alderholm", {{123, "Alderholm", std::nullopt}}},
        {"123 = \"Nya Borg\"", {{123, "Nya Borg", std::nullopt}}},
        {"123 = { \"Nya Borg\" \"Slottet\" }", {{123, "Nya Borg", "Slottet"}}},
        {"123 = { A B C }", {{123, "A", "B"}}},
        {"123 = { }", {{123, "", std::nullopt}}},
        {"1 = { A = { B } C } 2 = D", {{1, "A", "B"}, {2, "D", std::nullopt}}},
        {"1 = { A", {{1, "A", std::nullopt}}},
        {"+5 = x", {{5, "x", std::nullopt}}},
        {"-5 = x", {}},
        {"5x = x", {}},
        {"+ = x", {}},
        {"4294967296 = x", {}},
        {"4294967295 = x", {{4294967295u, "x", std::nullopt}}},
        {"= x", {}},
        {"0 = x", {{0, "x", std::nullopt}}},
        {"# 1 = x", {}},
        {"1 = x # 2 = y\n3 = z", {{1, "x", std::nullopt}, {3, "z", std::nullopt}}},
        {"1 = \"open", {{1, "open", std::nullopt}}},
        {"1 = \"a # = { } b\"", {{1, "a # = { } b", std::nullopt}}},
        {"1 = a 1 = b", {{1, "a", std::nullopt}, {1, "b", std::nullopt}}},
        {"1=a\t2=b\r\n3\f=\fc", {{1, "a", std::nullopt}, {2, "b", std::nullopt}, {3, "c", std::nullopt}}},
        // A vertical tab is part of a word.
        {"1 = a\vb", {{1, "a\vb", std::nullopt}}},
        {"1 = V\xF6xna", {{1, "V\u00F6xna", std::nullopt}}},
        {"1 = \xC3\xA5", {{1, "\u00C3\u00A5", std::nullopt}}},
        // A value of "=" or "}" starts no entry; scanning goes on after the id.
        {"1 = = 2 = x", {{2, "x", std::nullopt}}},
        {"1 = } 2 = x", {{2, "x", std::nullopt}}},
        // The last word with "=" but nothing after it.
        {"1 = x 2 =", {{1, "x", std::nullopt}}},
        // An invalid id still consumes its value.
        {"x = 1 = y", {}},
        {"x = { 1 = y } 2 = z", {{2, "z", std::nullopt}}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_province_names(c.text), c.expected) << c.text;
}

TEST(load_province_names, the_first_readable_file_of_the_key_in_any_ascii_case) {
    // `source_file` is expected even when `exists` is false: it is then the key, in its own case,
    // with ".txt" added.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files;
        const char* key;
        const char* source_file;
        bool exists;
        Entries entries;
    };
    // Upper-case letters have smaller byte values than lower-case ones, so ABC.txt is tried before
    // abc.txt. The ending is stricter than the name: .txt and .TXT count, .Txt does not. An empty
    // file still exists, with no entries, which differs from having no file.
    const std::vector<Case> cases = {
        {"byte order puts upper case first",
         {{"game/common/province_names/abc.txt", "1 = lower"}, {"game/common/province_names/ABC.txt", "1 = upper"}},
         "abc", "common/province_names/ABC.txt", true, {{1, "upper", std::nullopt}}},
        {"only .txt and .TXT", {{"game/common/province_names/abc.Txt", "1 = x"}}, "abc",
         "common/province_names/abc.txt", false, {}},
        {"upper-case suffix", {{"game/common/province_names/SWE.TXT", "1 = x"}}, "swe",
         "common/province_names/SWE.TXT", true, {{1, "x", std::nullopt}}},
        {"the name must be the key", {{"game/common/province_names/abcd.txt", "1 = x"}}, "abc",
         "common/province_names/abc.txt", false, {}},
        {"an empty file exists", {{"game/common/province_names/abc.txt", ""}}, "abc",
         "common/province_names/abc.txt", true, {}},
        {"mod shadows base",
         {{"game/common/province_names/swedish.txt", "1 = base"}, {"mod/common/province_names/swedish.txt", "1 = mod"}},
         "swedish", "common/province_names/swedish.txt", true, {{1, "mod", std::nullopt}}},
        {"no folder", {}, "Key", "common/province_names/Key.txt", false, {}},
    };
    for (const Case& c : cases) {
        gamefiles::test::GameTree t;
        for (const auto& [rel, text] : c.files) t.write(rel, text);
        const ProvinceNames names = load_province_names(t.open(true), c.key);
        EXPECT_EQ(names.key, c.key) << c.name;
        EXPECT_EQ(names.source_file, c.source_file) << c.name;
        EXPECT_EQ(names.exists, c.exists) << c.name;
        EXPECT_EQ(names.entries, c.entries) << c.name;
    }
}

TEST(load_province_names, an_unreadable_match_gives_way_to_the_next) {
    gamefiles::test::GameTree t;
    // This name sorts before abc.TXT, so it is tried first; stopping at it would lose the entry
    // for 7.
    t.unreadable("game/common/province_names/ABC.txt");
    t.write("game/common/province_names/abc.TXT", "7 = seven");
    const ProvinceNames names = load_province_names(t.open(false), "abc");
    EXPECT_EQ(names.source_file, "common/province_names/abc.TXT");
    EXPECT_EQ(names.entries, (Entries{{7, "seven", std::nullopt}}));
}

TEST(province_names_json, keys_in_order) {
    // Comparing the dumped text, not the parsed value, also fixes the order of the keys. A missing
    // capital is written as null and its key is kept.
    EXPECT_EQ(Json(ProvinceNames{"k", "common/province_names/k.txt", true, {{1, "a", std::nullopt}, {2, "b", "c"}}})
                  .dump(),
              R"({"key":"k","source_file":"common/province_names/k.txt","exists":true,"entries":[)"
              R"({"id":1,"name":"a","capital":null},{"id":2,"name":"b","capital":"c"}]})");
    EXPECT_EQ(Json(ProvinceNameAssignment{"SWE", "Sweden", "tag", "n", std::nullopt, "s"}).dump(),
              R"({"key":"SWE","label":"Sweden","kind":"tag","name":"n","capital":null,"source_file":"s"})");
}

TEST(compare_name_assignments, kind_then_key_bytes) {
    // Only kind and key are filled in, since these two decide the order.
    auto row = [](const char* kind, const char* key) { return ProvinceNameAssignment{key, "", kind, "", {}, ""}; };
    struct Case {
        ProvinceNameAssignment a;
        ProvinceNameAssignment b;
        bool before;
    };
    // Kind comes first: culture, then group, then tag, whatever the keys. Keys compare by unsigned
    // bytes, so "B" (66) goes before "a" (97), a prefix before the longer key, and byte C3 (195)
    // after "z" (122), where a signed comparison would put it first. Equal rows give false, as a
    // sort needs from its comparison.
    const std::vector<Case> cases = {
        {row("culture", "z"), row("group", "a"), true},
        {row("group", "z"), row("tag", "a"), true},
        {row("tag", "a"), row("culture", "z"), false},
        {row("other", "a"), row("tag", "b"), true},
        {row("tag", "B"), row("tag", "a"), true},
        {row("tag", "ab"), row("tag", "abc"), true},
        {row("tag", "\xC3\xA5"), row("tag", "z"), false},
        {row("tag", "a"), row("tag", "a"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compare_name_assignments(c.a, c.b), c.before) << c.a.kind << " " << c.a.key << " / " << c.b.key;
}

TEST(load_name_assignments, every_namer_of_the_province_in_kind_and_key_order) {
    gamefiles::test::GameTree t;
    // Kinds follow from this file: swedish is a culture and scandinavian a group. "both" is a
    // group and also a culture in it, and it is expected once, as a culture.
    t.write("game/common/cultures/00_cultures.txt",
            "scandinavian = { swedish = { } danish = { } }\nboth = { both = { } }\n");
    // Each name covers one rule: the first of two entries for a province counts, Swedish.txt does
    // not match the culture in lower case and so falls under tag, NOR.txt names only another
    // province, and FIN.Txt has an ending that is not accepted.
    const std::vector<std::pair<const char*, const char*>> files = {
        {"SWE.txt", "1 = Uppsala 1 = Second"},
        {"DAN.txt", "1 = { \"Upsal\" \"Borg\" }"},
        {"scandinavian.txt", "1 = Norden"},
        {"swedish.txt", "1 = Upsala"},
        {"Swedish.txt", "1 = misspelt"},
        {"both.txt", "1 = Both"},
        {"abc.TXT", "1 = upper"},
        {"abc.txt", "1 = lower"},
        {"NOR.txt", "2 = Elsewhere"},
        {"FIN.Txt", "1 = never"},
        {"zzz.txt", "1 = base"},
    };
    for (const auto& [name, text] : files) t.write(std::string("game/common/province_names/") + name, text);
    // The mod's file of the same name replaces the base one, so one row with "mod" is expected,
    // not two.
    t.write("mod/common/province_names/zzz.txt", "1 = mod");
    // An unreadable file is left out and does not stop the listing.
    t.unreadable("game/common/province_names/AAA.txt");

    const gamefiles::GameContext context = t.open(true);
    gamefiles::LocMap loc;
    // SWE alone has a localised label; the others show their key with the first letter in upper
    // case, as abc becomes Abc.
    loc.emplace("SWE", "Sweden");
    std::vector<std::tuple<std::string, std::string, std::string, std::string, std::optional<std::string>>> got;
    for (const ProvinceNameAssignment& r : load_name_assignments(context, loc, 1)) {
        // The two abc files give rows with the same kind and key, so the name tells which ending
        // to expect.
        EXPECT_EQ(r.source_file, "common/province_names/" + r.key + (r.name == "upper" ? ".TXT" : ".txt"));
        got.emplace_back(r.kind, r.key, r.label, r.name, r.capital);
    }
    using Row = std::tuple<std::string, std::string, std::string, std::string, std::optional<std::string>>;
    // The order is part of the check. abc.TXT stands before abc.txt, as "T" (84) is smaller than
    // "t" (116), and both rows are kept, unlike in load_province_names, which settles on one file.
    EXPECT_EQ(got, (std::vector<Row>{
                       {"culture", "both", "Both", "Both", std::nullopt},
                       {"culture", "swedish", "Swedish", "Upsala", std::nullopt},
                       {"group", "scandinavian", "Scandinavian", "Norden", std::nullopt},
                       {"tag", "DAN", "DAN", "Upsal", "Borg"},
                       {"tag", "SWE", "Sweden", "Uppsala", std::nullopt},
                       {"tag", "Swedish", "Swedish", "misspelt", std::nullopt},
                       {"tag", "abc", "Abc", "upper", std::nullopt},
                       {"tag", "abc", "Abc", "lower", std::nullopt},
                       {"tag", "zzz", "Zzz", "mod", std::nullopt},
                   }));
    // No file names province 3, which gives an empty list.
    EXPECT_TRUE(load_name_assignments(context, loc, 3).empty());
}

}  // namespace
}  // namespace rk::map
