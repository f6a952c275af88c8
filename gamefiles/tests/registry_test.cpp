// Tests of the registry categories: the table, the three key modes, the
// upsert rule across installation and mod files, naming, the failures and
// the get_registry command row.
#include "gamefiles/src/registry.hpp"

#include <gtest/gtest.h>

#include "gamefiles/src/commands.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "core/tests/no_app.hpp"

namespace rk::gamefiles {
namespace {

namespace fs = std::filesystem;

constexpr auto& testdata = test::testdata_root;
using test::TempTree;

// `mod` is the name of a folder below the test data's `mods`, not a path. Without it the context
// has the installation alone. A failed open is recorded and gives an empty context, so the test
// runs on.
GameContext open(const fs::path& install, const std::optional<std::string>& mod = std::nullopt) {
    std::optional<std::string> mod_path;
    if (mod) mod_path = (testdata() / "mods" / *mod).string();
    Result<GameContext> context = open_game_context(install.string(), mod_path);
    EXPECT_TRUE(context.ok());
    return context.ok() ? std::move(context).value() : GameContext{};
}

// Unwraps a build that is expected to succeed; a failure is recorded under the category's name and
// gives an empty list. ASSERT macros need a function returning void, so the check here is an
// EXPECT. Tests that want the error call build_registry themselves.
std::vector<RegistryEntry> build(const GameContext& context, const std::string& name, const LocMap& loc = {}) {
    Result<std::vector<RegistryEntry>> entries = build_registry(context, loc, name);
    EXPECT_TRUE(entries.ok()) << name << ": " << (entries.ok() ? "" : entries.error());
    return entries.ok() ? std::move(entries).value() : std::vector<RegistryEntry>{};
}

// "key name source_file" per entry.
std::vector<std::string> rows(const std::vector<RegistryEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.key + " | " + e.name + " | " + e.source_file);
    return out;
}

// Keeps the entries' order, so comparing the result with a list also checks the order of the keys.
std::vector<std::string> keys(const std::vector<RegistryEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.key);
    return out;
}

// The order is part of the contract: the key_modes test below picks its rows by index, 0 for
// governments, 2 for technology_groups, 3 for graphical_cultures and 10 for subject_types.
TEST(registry_categories, sixteen_rows_in_table_order) {
    std::vector<std::string> names;
    for (const RegistryCategory& row : REGISTRY_CATEGORIES) names.emplace_back(row.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "governments", "government_reforms", "technology_groups", "graphical_cultures",
                         "ruler_personalities", "advisor_types", "buildings", "trade_goods", "event_modifiers",
                         "province_triggered_modifiers", "subject_types", "terrain_categories", "cb_types",
                         "wargoal_types", "peace_treaties", "rebel_types"}));
}

TEST(build_registry, every_category_reads_the_installation) {
    GameContext context = open(testdata() / "install");
    // Each list is compared whole, so a missing, additional or reordered key fails its category.
    // The pair type is spelled out because the nested braces could not be deduced.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"governments", {"monarchy", "republic", "some_type"}},
        {"government_reforms", {"feudalism_reform", "merchants_reform"}},
        {"technology_groups", {"western", "eastern"}},
        {"graphical_cultures", {"westerngfx", "easterngfx", "muslimgfx"}},
        {"ruler_personalities", {"just_personality", "cruel_personality"}},
        {"advisor_types", {"philosopher", "treasurer"}},
        {"buildings", {"temple", "workshop", "granary", "barracks"}},
        {"trade_goods", {"grain", "wine", "fish"}},
        {"event_modifiers", {"cafe_culture", "staple_port_rights"}},
        {"province_triggered_modifiers", {"gold_rush"}},
        {"subject_types", {"vassal", "march"}},
        {"terrain_categories", {"grasslands", "forest"}},
        {"cb_types", {"cb_restore_personal_union", "cb_core"}},
        {"wargoal_types", {"take_core"}},
        // The byte-order mark is part of the file's first word.
        {"peace_treaties", {"\xEF\xBB\xBF" "demand_gold", "annul_treaties"}},
        {"rebel_types", {"pretender_rebels"}},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(keys(build(context, name)), expected) << name;
}

// temple shows both halves of the rule: it stands ahead of workshop, which comes from
// 00_buildings.txt, yet its source is zz_more.txt, the file that defined it last. marketplace, new
// in zz_more.txt, goes to the end.
TEST(build_registry, mod_keys_keep_first_place_and_take_last_definition) {
    std::vector<RegistryEntry> entries = build(open(testdata() / "install", "main_mod"), "buildings");
    // shared.txt of the mod hides the installation's shared.txt (barracks);
    // notes.txt.bak and the sub-folder are not read; Extra.TXT is.
    EXPECT_EQ(rows(entries), (std::vector<std::string>{
                                 "temple | Temple | common/buildings/zz_more.txt",
                                 "workshop | Workshop | common/buildings/00_buildings.txt",
                                 "granary | Granary | common/buildings/Extra.TXT",
                                 "armory | Armory | common/buildings/shared.txt",
                                 "marketplace | Marketplace | common/buildings/zz_more.txt"}));
    // The content has to come from the same file as source_file: temple carries the cost of 200
    // from zz_more.txt, while workshop, which no later file redefines, keeps its 100.
    EXPECT_EQ(entries[0].raw, script_block(parse_script("cost = 200")));
    EXPECT_EQ(entries[1].raw, script_block(parse_script("cost = 100")));
}

TEST(build_registry, replace_paths_apply_to_category_folders) {
    // The installation's pretender_rebels must be gone, not merely followed by the mod's key.
    EXPECT_EQ(keys(build(open(testdata() / "install", "main_mod"), "rebel_types")),
              std::vector<std::string>{"mod_rebels"});
    // A replace_path written as a block is ignored.
    EXPECT_EQ(keys(build(open(testdata() / "install", "main_mod"), "cb_types")),
              (std::vector<std::string>{"cb_restore_personal_union", "cb_core"}));
    // None of the installation's four buildings is left, so this mod's replacement of the folder
    // took effect.
    EXPECT_EQ(keys(build(open(testdata() / "install", "other_descriptor_mod"), "buildings")),
              std::vector<std::string>{"mod_hall"});
    // Without a descriptor the installation's folder still counts: granary and barracks come
    // through behind the mod's own key.
    EXPECT_EQ(keys(build(open(testdata() / "install", "no_descriptor_mod"), "buildings")),
              (std::vector<std::string>{"mod_temple", "granary", "barracks"}));
}

TEST(build_registry, names_by_localisation_key_or_humanized) {
    // The text looked up is derived from the key by a rule of the category. Where the derived key
    // has no text, the name is made from the key itself, as some_type becomes "Some Type".
    GameContext context = open(testdata() / "install");
    const LocMap loc{{"MONARCHY", "Kingdom"},  {"republic", "unused: governments look up upper case"},
                     {"vassal_title", "Vassal State"}, {"march", "unused: subject types add _title"},
                     {"temple", ""}};
    // monarchy is looked up as MONARCHY and found. republic has a text under its lower-case key
    // only, which must not be used, so its name falls back to "Republic".
    EXPECT_EQ(rows(build(context, "governments", loc)),
              (std::vector<std::string>{"monarchy | Kingdom | common/governments/00_governments.txt",
                                        "republic | Republic | common/governments/00_governments.txt",
                                        "some_type | Some Type | common/governments/00_governments.txt"}));
    // vassal is looked up as vassal_title. march has a text under the plain key only, so it too
    // falls back to the name made from the key.
    EXPECT_EQ(rows(build(context, "subject_types", loc)),
              (std::vector<std::string>{"vassal | Vassal State | common/subject_types/00_subject_types.txt",
                                        "march | March | common/subject_types/00_subject_types.txt"}));
    // An empty localisation text is a name too.
    EXPECT_EQ(build(context, "buildings", loc)[0].name, "");
}

// The sharp s has no single capital in the full mapping but becomes SS, so the key grows by a
// letter: its upper form is STRASSE_GOV. A mapping of one character to one, or of ASCII letters
// alone, would miss the text.
TEST(build_registry, upper_key_uses_full_unicode_mapping) {
    TempTree t;
    // The literal is split after \x9F because a hex escape takes every hex digit that follows, and
    // the e of the key is one.
    t.write("install/common/governments/g.txt", "stra\xC3\x9F" "e_gov = { }");
    t.write("install/common/rebel_types/r.txt", "stra\xC3\x9F" "e = { }");
    GameContext context = open(t.root / "install");
    const LocMap loc{{"STRASSE_GOV", "Street Government"}, {"stra\xC3\x9F" "e_title", "Street Rebels"}};
    EXPECT_EQ(build(context, "governments", loc)[0].name, "Street Government");
    // Rebel types keep the key's case and add _title, so here the sharp s must stay as it is.
    EXPECT_EQ(build(context, "rebel_types", loc)[0].name, "Street Rebels");
}

TEST(build_registry, single_file_categories) {
    GameContext base = open(testdata() / "install");
    std::vector<RegistryEntry> cultures = build(base, "graphical_cultures");
    // This file is a list of bare words, so there is no definition to keep and raw is an empty
    // block rather than a scalar.
    for (const RegistryEntry& e : cultures) {
        EXPECT_TRUE(e.raw.is_block && e.raw.block.empty()) << e.key;
        EXPECT_EQ(e.source_file, "common/graphicalculturetype.txt");
    }
    std::vector<RegistryEntry> terrain = build(base, "terrain_categories");
    // Stops the test here on a wrong count, since the lines below index the list.
    ASSERT_EQ(terrain.size(), 2u);
    EXPECT_EQ(terrain[0].source_file, "map/terrain.txt");
    EXPECT_EQ(terrain[0].raw, script_block(parse_script("color = { 86 124 27 }")));

    // The mod's technology.txt has groups = western first: nothing is read.
    EXPECT_TRUE(build(open(testdata() / "install", "odd_mod"), "technology_groups").empty());
}

TEST(build_registry, windows_1252_bytes_read_as_replacement) {
    std::vector<RegistryEntry> entries = build(open(testdata() / "install"), "event_modifiers");
    ASSERT_EQ(entries.size(), 2u);
    // EF BF BD is U+FFFD in UTF-8. It takes the place of the one byte that is not valid UTF-8, and
    // the three letters before it are kept.
    EXPECT_EQ(find_scalar(entries[0].raw.block, "name"), "Caf\xEF\xBF\xBD");
}

TEST(build_registry, failures) {
    GameContext base = open(testdata() / "install");
    // Names are matched exactly: a capital, a trailing space or a missing underscore makes the
    // name unknown, and so does an empty one. The message repeats the name unchanged.
    for (const char* name : {"Governments", "unknown", "", "buildings ", "advisortypes"}) {
        Result<std::vector<RegistryEntry>> r = build_registry(base, {}, name);
        ASSERT_FALSE(r.ok()) << name;
        EXPECT_EQ(r.error(), std::string("Unknown registry: ") + name);
    }
    // The installation has map/terrain.txt, as the single-file test shows, but with this mod on
    // top there is none to read. For a category read from one file that is an error, not an empty
    // list.
    Result<std::vector<RegistryEntry>> terrain = build_registry(open(testdata() / "install", "odd_mod"), {}, "terrain_categories");
    ASSERT_FALSE(terrain.ok());
    EXPECT_EQ(terrain.error(), "File not found: map/terrain.txt");

    TempTree t;
    // The file is there only so that the install folder exists; a missing folder would already
    // fail in open_game_context.
    t.write("install/readme.txt", "empty installation");
    GameContext empty = open(t.root / "install");
    // A missing folder means no entries, while the missing single file on the next line is an
    // error that names its path.
    EXPECT_TRUE(build(empty, "buildings").empty());
    EXPECT_EQ(build_registry(empty, {}, "technology_groups").error(), "File not found: common/technology.txt");
}

// The unreadable file sits between two good ones, so third proves that reading goes on after the
// skip and first that earlier keys are kept.
TEST(build_registry, unreadable_folder_file_is_skipped) {
    TempTree t;
    t.write("install/common/buildings/a.txt", "first = { }");
    t.unreadable("install/common/buildings/b.txt");
    t.write("install/common/buildings/c.txt", "third = { }");
    EXPECT_EQ(keys(build(open(t.root / "install"), "buildings")), (std::vector<std::string>{"first", "third"}));
}

// Feeds script text straight to the key collection, without a context or files, to pin what counts
// as a key in each mode.
TEST(collect_category_keys, key_modes) {
    const RegistryCategory& governments = REGISTRY_CATEGORIES[0];
    const RegistryCategory& technology = REGISTRY_CATEGORIES[2];
    const RegistryCategory& cultures = REGISTRY_CATEGORIES[3];
    const RegistryCategory& subjects = REGISTRY_CATEGORIES[10];
    struct Case {
        const RegistryCategory* row;
        const char* text;
        std::vector<std::string> keys;
    };
    // For governments only keyed blocks count: b is a scalar, the c in the loose block is nested
    // too deep, and pre_dharma_mapping is left out in exactly that case. For technology the first
    // `groups` decides, even if it is a scalar, and its scalar g2 is dropped. Graphical cultures
    // take bare words, quoted or not, skip keyed entries and keep the repeated w1 once. Subject
    // types leave out default and dummy, but not Default.
    const Case cases[] = {
        {&governments, "a = { } b = 5 { c = { } } \"d\" = { } pre_dharma_mapping = { } PRE_DHARMA_MAPPING = { }",
         {"a", "d", "PRE_DHARMA_MAPPING"}},
        {&technology, "x = { } groups = { g1 = { } g2 = 1 g3 = { } } groups = { g4 = { } }", {"g1", "g3"}},
        {&technology, "groups = 5 groups = { g = { } }", {}},
        {&technology, "Groups = { g = { } }", {}},
        {&cultures, "w1 k = v \"w2\" { b } k2 = { } w1", {"w1", "w2"}},
        {&subjects, "default = { } dummy = { } vassal = { } Default = { }", {"vassal", "Default"}},
    };
    for (const Case& c : cases) {
        // A fresh collection for each case, because collect_category_keys adds to what it is
        // given.
        CategoryKeys found;
        collect_category_keys(*c.row, parse_script(c.text), "f.txt", found);
        std::vector<std::string> got;
        for (const auto& k : found.keys) got.push_back(k.key);
        EXPECT_EQ(got, c.keys) << c.text;
    }
}

TEST(upsert_category_key, first_place_last_content) {
    CategoryKeys found;
    upsert_category_key(found, "a", script_scalar("1"), "one.txt");
    upsert_category_key(found, "b", script_scalar("2"), "one.txt");
    // The second a must overwrite slot 0 instead of adding a third key: afterwards the list is a
    // with 3 from two.txt, then b with 2 from one.txt.
    upsert_category_key(found, "a", script_scalar("3"), "two.txt");
    ASSERT_EQ(found.keys.size(), 2u);
    EXPECT_EQ(found.keys[0].key, "a");
    EXPECT_EQ(found.keys[0].raw.scalar, "3");
    EXPECT_EQ(found.keys[0].source_file, "two.txt");
    EXPECT_EQ(found.keys[1].key, "b");
    EXPECT_EQ(found.keys[1].source_file, "one.txt");
}

TEST(registry_entry, json_fields_in_order) {
    RegistryEntry e{"temple", "Temple", "common/buildings/a.txt", script_block(parse_script("cost = 1"))};
    const std::string expected =
        R"({"key":"temple","name":"Temple","source_file":"common/buildings/a.txt","raw":[{"key":"cost","value":"1"}]})";
    // Compared as text because the order of the fields matters: source_file comes before raw,
    // which an alphabetical order would turn round. The cost stays the string "1", not a number.
    EXPECT_EQ(Json(e).dump(), expected);
    // The list text must agree with the single entry's own JSON, and an empty list is still an
    // array.
    EXPECT_EQ(registry_json_text({e}), "[" + expected + "]");
    EXPECT_EQ(registry_json_text({}), "[]");
}

// ---- The command ----------------------------------------------------------------

using core::test::NoApp;

// GoogleTest makes a new fixture for each test, so the commands are registered into an empty table
// every time.
struct CommandFixture : ::testing::Test {
    core::CommandTable table;
    NoApp app;
    void SetUp() override { register_gamefiles_commands(table, LocReportReaders{}); }
    // The JSON text answered, or "ERROR " and the error text.
    std::string call(const Json& args) {
        const core::CommandRow* row = table.find("get_registry");
        EXPECT_NE(row, nullptr);
        core::CallArgs call_args = args;
        Result<core::Answer> answer = row->run(core::CommandCall{"get_registry", call_args, app});
        if (!answer) return "ERROR " + answer.error();
        // A command may answer with finished JSON text or with a Json value. The text is passed on
        // byte for byte and the value is dumped, so callers see a string either way; std::get
        // throws if the answer is neither.
        if (auto* text = std::get_if<core::JsonText>(&*answer)) return text->text;
        return std::get<Json>(*answer).dump();
    }
};

TEST_F(CommandFixture, get_registry_answers_and_fails) {
    const std::string install = (testdata() / "install").string();
    const std::string mod = (testdata() / "mods" / "main_mod").string();
    Json answer = Json::parse(call({{"name", "buildings"}, {"installPath", install}, {"modPath", mod}}));
    ASSERT_TRUE(answer.is_array());
    EXPECT_EQ(answer[0]["key"], "temple");
    EXPECT_EQ(answer[0]["source_file"], "common/buildings/zz_more.txt");
    EXPECT_EQ(answer[0].begin().key(), "key");
    // A null modPath counts as no mod: the size is that of the installation's temple, workshop,
    // granary and barracks, where main_mod would give five.
    EXPECT_EQ(Json::parse(call({{"name", "buildings"}, {"installPath", install}, {"modPath", nullptr}})).size(), 4u);

    struct Case {
        Json args;
        std::string error;
    };
    // The second case is wrong in two ways, an unknown name and a missing installation, and must
    // report the installation: the paths are checked before the name.
    const Case cases[] = {
        {{{"name", "Governments"}, {"installPath", install}}, "Unknown registry: Governments"},
        {{{"name", "unknown"}, {"installPath", install + "/nope"}}, "Base game not found: " + install + "/nope"},
        {{{"name", "buildings"}, {"installPath", install}, {"modPath", mod + "x"}}, "Mod project not found: " + mod + "x"},
        {{{"name", "terrain_categories"}, {"installPath", install}, {"modPath", (testdata() / "mods/odd_mod").string()}},
         "File not found: map/terrain.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(call(c.args), "ERROR " + c.error);
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the message open.
    EXPECT_EQ(call({{"installPath", install}}).rfind("ERROR invalid args `name` for command `get_registry`", 0), 0u);
}

// None of the 100000 braces is closed, so the parser must also accept the end of the text inside a
// block. Work that recursed once per level, in parsing, writing the JSON or freeing the tree,
// could exhaust the stack.
TEST_F(CommandFixture, deeply_nested_definition_is_answered) {
    TempTree t;
    std::string text = "deep = ";
    for (int i = 0; i < 100000; ++i) text += "{ ";
    t.write("install/common/buildings/deep.txt", text);
    std::string answer = call({{"name", "buildings"}, {"installPath", (t.root / "install").string()}});
    // The first brace opens deep's own block, whose only entry is a block without a key, hence the
    // null. The answer is checked by its start and its last character, and a failure prints only
    // 200 characters of it.
    EXPECT_EQ(answer.rfind(R"([{"key":"deep","name":"Deep","source_file":"common/buildings/deep.txt","raw":[{"key":null)", 0), 0u)
        << answer.substr(0, 200);
    EXPECT_EQ(answer.back(), ']');
}

}  // namespace
}  // namespace rk::gamefiles
