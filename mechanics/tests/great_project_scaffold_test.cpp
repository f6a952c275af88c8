// A great project copied from a monument: the text against a golden copy
// (default tiers, a scalar time, a canal source), where the source is found,
// its sprite, its entries, the key check, and the text read back as a
// project of the province it was copied into.
#include "mechanics/src/great_project_scaffold.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "edits/src/apply_edits.hpp"
#include "gamefiles/tests/hostile_words.hpp"
#include "gamefiles/tests/temp_tree.hpp"
#include "mechanics/src/great_projects.hpp"
#include "mechanics/tests/mechanics_rows.hpp"

namespace rk::mechanics {
namespace {

using gamefiles::test::GameTree;

// A canal with a scalar time, two tiers copied verbatim and two left out.
constexpr std::string_view kCanalSource =
    "old_canal = {\n"
    "\tstart = 3\n"
    "\ttime = 24\n"
    "\tbuild_cost = { 5 }\n"
    "\tcan_be_moved = yes\n"
    "\ttype = canal\n"
    "\tmove_days_per_unit_distance = 10\n"
    "\tbuild_trigger = { always = yes }\n"
    "\ttier_0 = {\n"
    "\t\t# the first tier\n"
    "\t\tupgrade_time = { months = 0 }\n"
    "\t}\n"
    "\ttier_1 = { upgrade_time = { months = 60 } }\n"
    "}\n";

// The layer is the tree folder, "game" for the installation or "mod" for the mod, so one helper
// places a source in either and a case can mix the two.
std::string scaffold_file(std::string_view layer, std::string_view name) {
    return std::string(layer) + "/common/great_projects/" + std::string(name);
}

// The provinces the tests copy projects into.
void write_map(const GameTree& tree) {
    // The scaffold refuses a province without a row in this table, so a test that copies into
    // another id has to add its row here first. The refusal test relies on id 2 staying absent.
    tree.write("game/map/definition.csv", "province;red;green;blue;x;x\n1;0;0;1;A;x\n9;0;0;9;I;x\n42;0;0;42;Q;x\n");
}

// Runs the scaffold where success is expected. It writes the map itself, so a caller only has to
// supply the source file, and opens the tree with its mod. A refusal is recorded as a failure that
// prints the error, and the caller gets an empty record, so its own checks fail instead of reading
// a result that isn't there.
GreatProjectScaffold scaffold(const GameTree& tree, std::string_view source, std::string_view key = "my_monument",
                              std::uint32_t province = 42) {
    write_map(tree);
    Result<GreatProjectScaffold> made = scaffold_great_project(tree.open(true), source, key, province);
    EXPECT_TRUE(made.ok()) << made.error();
    return made.ok() ? *made : GreatProjectScaffold{};
}

// Compares the copy twice, once as script text and once as the JSON record. A deliberate change to
// what the scaffold writes therefore needs both golden files changed together.
TEST(GreatProjectScaffold, a_canal_source_gives_the_golden_copy) {
    GameTree tree;
    tree.write(scaffold_file("game", "canals.txt"), kCanalSource);
    const GreatProjectScaffold made = scaffold(tree, "old_canal", "new_wonder", 42);
    const std::string golden = gamefiles::test::read_text(gamefiles::test::testdata_root().parent_path() /
                                                          "mechanics/tests/golden/great_project_copy.txt");
    // An empty golden text stops the test here, before a comparison that could say little.
    ASSERT_FALSE(golden.empty());
    // The golden file ends with a line break for the editors; the text does not.
    EXPECT_EQ(made.text + "\n", golden);
    // The comparison above would also hold if both texts had one line break more, so the missing
    // break is checked by itself.
    EXPECT_FALSE(made.text.ends_with("\n"));
    // The golden JSON is parsed and dumped again with the same indent, so the spacing of the file
    // on disk does not matter, while its values do.
    EXPECT_EQ(Json(made).dump(1),
              Json::parse(gamefiles::test::read_text(gamefiles::test::testdata_root().parent_path() /
                                                     "mechanics/tests/golden/great_project_scaffold.json"))
                  .dump(1));
}

// The source has neither a time nor a tier. The quoted cost " 250 " comes out bare and trimmed as
// 250, starting_tier is carried over, and the missing can_be_moved becomes no. Tiers 0 and 3 are
// looked at for their defaults: 0 months at factor 0, and 120 months at factor 1000.
TEST(GreatProjectScaffold, a_source_without_tiers_or_time_takes_the_defaults) {
    GameTree tree;
    tree.write(scaffold_file("game", "a.txt"), "bare = { build_cost = \" 250 \" starting_tier = 2 }\n");
    const std::string text = scaffold(tree, "bare").text;
    EXPECT_NE(text.find("\ttime = {\n\t\tmonths = 0\n\t}\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\tbuild_cost = 250\n\tcan_be_moved = no\n\tstarting_tier = 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ttier_0 = {\n\t\tupgrade_time = { months = 0 }\n\t\tcost_to_upgrade = { factor = 0 }\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\ttier_3 = {\n\t\tupgrade_time = { months = 120 }\n\t\tcost_to_upgrade = { factor = 1000 }\n"),
              std::string::npos)
        << text;
}

// Each case gives its candidate blocks different costs, so the cost found in the copy tells which
// file the scaffold took as its source.
TEST(GreatProjectScaffold, the_source_is_the_first_file_in_byte_order_whose_first_entry_is_a_block) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* cost;
    };
    // Files are ordered by the bytes of their names and not by layer: a.txt of the mod comes
    // before b.txt of the game, and B.txt before a.txt because "B" is 0x42 and "a" is 0x61. In the
    // scalar case the first src of a.txt is 5, so the whole file is passed over, its later block
    // with cost 1 too, and b.txt supplies cost 4. The extension is matched in either letter case,
    // which is why b.TXT is read.
    const std::vector<Case> cases = {
        {"mod over base, the mod's name sorting first",
         {{scaffold_file("game", "b.txt"), "src = { build_cost = 1 }"},
          {scaffold_file("mod", "a.txt"), "src = { build_cost = 2 }"}},
         "2"},
        {"upper case sorts first",
         {{scaffold_file("game", "a.txt"), "src = { build_cost = 1 }"},
          {scaffold_file("game", "B.txt"), "src = { build_cost = 3 }"}},
         "3"},
        {"a scalar first entry sends the search on",
         {{scaffold_file("game", "a.txt"), "src = 5\nsrc = { build_cost = 1 }"},
          {scaffold_file("game", "b.txt"), "src = { build_cost = 4 }"}},
         "4"},
        {"the key's letter case matters",
         {{scaffold_file("game", "a.txt"), "SRC = { build_cost = 1 }"},
          {scaffold_file("game", "b.txt"), "src = { build_cost = 5 }"}},
         "5"},
        {"a file of another extension is not searched",
         {{scaffold_file("game", "a.md"), "src = { build_cost = 1 }"},
          {scaffold_file("game", "b.TXT"), "src = { build_cost = 6 }"}},
         "6"},
    };
    for (const Case& c : cases) {
        // A new tree for each case, as files left over from an earlier one would join the search
        // and could sort first.
        GameTree tree;
        for (const auto& [rel, text] : c.files) tree.write(rel, text);
        // The tab before and the line break after the cost make this a match of the whole line, so
        // a cost of 1 would not be found in 10.
        EXPECT_NE(scaffold(tree, "src").text.find(std::string("\tbuild_cost = ") + c.cost + "\n"), std::string::npos)
            << c.name;
    }
}

TEST(GreatProjectScaffold, time_and_tiers_come_from_the_source_block_itself) {
    // A block of the same key in another letter case stands before the
    // source: its time must not be copied.
    GameTree tree;
    // Both traps come first in the text: Src before src, and TIME before time. A lookup that
    // ignored letter case would copy months = 1 or months = 2 instead of 3, and tier_0 with a = 1
    // instead of b = 2.
    tree.write(scaffold_file("game", "a.txt"),
               "Src = { time = { months = 1 } tier_0 = { a = 1 } }\n"
               "src = { TIME = { months = 2 } time = { months = 3 } tier_0 = { b = 2 } }\n");
    const std::string text = scaffold(tree, "src").text;
    EXPECT_NE(text.find("\ttime = { months = 3 }\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ttier_0 = { b = 2 }\n"), std::string::npos) << text;
}

TEST(GreatProjectScaffold, sprite_and_localisation) {
    GameTree tree;
    tree.write(scaffold_file("game", "a.txt"), "with_sprite = { }\nno_sprite = { }\n");
    // The file itself holds doubled backslashes in the texture path. The scaffold is expected to
    // turn each pair into one forward slash, both in source_sprite and in the sprite definition it
    // writes.
    tree.write("game/interface/gp.gfx",
               "spriteTypes = { spriteType = { name = \"GFX_great_project_with_sprite\" "
               "texturefile = \"gfx\\\\gp\\\\with.dds\" } }\n");
    const GreatProjectScaffold with = scaffold(tree, "with_sprite", "grand_wonder");
    EXPECT_EQ(with.source_sprite, "gfx/gp/with.dds");
    EXPECT_EQ(with.gfx_file, "interface/zz_rktoolkit_gp_grand_wonder.gfx");
    EXPECT_EQ(with.gfx_text,
              "spriteTypes = {\n\tspriteType = {\n\t\tname = \"GFX_great_project_grand_wonder\"\n"
              "\t\ttexturefile = \"gfx/gp/with.dds\"\n\t}\n}\n");
    // The display name is made from the new key, grand_wonder giving Grand Wonder, and not from
    // the source's key. The description entry builds on that same name.
    EXPECT_EQ(with.loc_entries, (std::vector<KeyValueRow>{{"grand_wonder", "Grand Wonder"},
                                                         {"grand_wonder_desc", "Grand Wonder monument."}}));
    // A source without a sprite is no error: source_sprite stays empty and the new sprite
    // definition points at the placeholder texture.
    const GreatProjectScaffold without = scaffold(tree, "no_sprite");
    EXPECT_EQ(without.source_sprite, std::nullopt);
    EXPECT_NE(without.gfx_text.find("texturefile = \"gfx/interface/great_projects/great_project_place_holder.dds\""),
              std::string::npos);
}

// Checks the exact wording of each refusal, first for the source, key, province and copied values,
// then for the shared list of hostile words used as the key.
TEST(GreatProjectScaffold, refusals) {
    GameTree tree;
    // The quoted cost runs over a line break. Written bare into the copy, its brace would close
    // the project early and the rest would stand as an owner statement of its own, so such a value
    // has to be refused, not copied.
    tree.write(scaffold_file("game", "a.txt"),
               "src = { }\nscalar = 1\nhostile = { build_cost = \"1 }\nowner = EVIL\" }\n"
               "hostile_tier = { starting_tier = \"0\n1\" }\n");
    write_map(tree);
    struct Case {
        const char* source;
        std::string key;
        std::uint32_t province;
        std::string error;
    };
    // The prefix of the sprite file name has 16 bytes and its extension 4, which leaves 235 for
    // the key; 236 is the first length refused, and the message quotes only its first 60 bytes.
    // The hostile cost holds blanks as well as a line break and is refused for white space, while
    // the hostile tier holds a line break alone and is refused for that.
    const std::vector<Case> cases = {
        {"missing", "ok_key", 1, "Source monument not found: missing"},
        {"scalar", "ok_key", 1, "Source monument not found: scalar"},
        {"src", "..", 1, "Invalid key \"..\": a name that becomes a file name cannot be \"..\""},
        // "zz_rktoolkit_gp_{key}.gfx" within the file system's 255 bytes.
        {"src", std::string(236, 'k'), 1,
         "Invalid key \"" + std::string(60, 'k') + "...\": a name that becomes a file name cannot be longer than 235 bytes"},
        {"src", "ok_key", 2, "Province 2 is not on the map: map/definition.csv has no row for it"},
        {"src", "ok_key", 4294967295u, "Province 4294967295 is not on the map: map/definition.csv has no row for it"},
        // Values copied bare from a mod's monument.
        {"hostile", "ok_key", 1,
         "Invalid build_cost of monument hostile \"1 }\\nowner = EVIL\": a word written into a script cannot hold "
         "white space"},
        {"hostile_tier", "ok_key", 1,
         "Invalid starting_tier of monument hostile_tier \"0\\n1\": a word written into a script cannot hold a line "
         "break"},
    };
    for (const Case& c : cases) {
        Result<GreatProjectScaffold> made = scaffold_great_project(tree.open(true), c.source, c.key, c.province);
        // This has to be an ASSERT, since the next line reads the error, which only a refused
        // result has.
        ASSERT_FALSE(made.ok()) << c.source << " " << c.key;
        EXPECT_EQ(made.error(), c.error);
    }
    // The source and province are valid here, so the key alone can cause the refusal. The expected
    // message comes from the shared helper, which keeps the wording equal to that of other users
    // of the list.
    for (const gamefiles::test::HostileWord& word : gamefiles::test::hostile_words()) {
        Result<GreatProjectScaffold> made = scaffold_great_project(tree.open(true), "src", word.text, 1);
        ASSERT_FALSE(made.ok()) << word.name;
        EXPECT_EQ(made.error(), gamefiles::test::word_refusal("key", word)) << word.name;
    }
}

TEST(GreatProjectScaffold, the_command_row_and_its_arguments) {
    GameTree tree;
    tree.write(scaffold_file("game", "a.txt"), "src = { }\n");
    write_map(tree);
    const Json args = {{"installPath", tree.path("game")}, {"sourceKey", "src"}, {"newKey", "copy"},
                       {"provinceId", 9}};
    const std::string answer = test::call("scaffold_great_project_cmd", args);
    EXPECT_NE(answer.find(R"("key":"copy","file":"common/great_projects/zz_rktoolkit_great_projects.txt")"),
              std::string::npos)
        << answer;
    // A province id is unsigned, so -1 is refused while the arguments are read and the error names
    // the argument, not the map.
    Json negative = args;
    negative["provinceId"] = -1;
    EXPECT_TRUE(test::call("scaffold_great_project_cmd", negative).starts_with("ERROR invalid args `provinceId`"));
    // The first 25 characters are exactly the text compared here; what follows them in the message
    // is left out of the comparison.
    EXPECT_EQ(test::call("scaffold_great_project_cmd", {{"installPath", tree.path("nowhere")}, {"sourceKey", "src"},
                                                        {"newKey", "copy"}, {"provinceId", 9}})
                  .substr(0, 25),
              "ERROR Base game not found");
}

TEST(GreatProjectScaffold, the_copy_reads_back_as_a_project_of_its_province) {
    GameTree tree;
    tree.write(scaffold_file("game", "canals.txt"), kCanalSource);
    const GreatProjectScaffold made = scaffold(tree, "old_canal", "new_wonder", 42);
    // The copy is never written to disk. It is handed over as a pending file creation, so this
    // also shows that a new project appears in its province before the edits are saved. The line
    // break is added because the scaffold's text ends without one.
    const std::vector<edits::TypedEdit> pending = {{edits::CreateFile{made.file, made.text + "\n"}}};
    // The source canal starts in province 3, so asking for province 42 must return the copy alone.
    const ProvinceMonuments found =
        load_province_monuments(tree.open(true), {}, 42, pending, edits::game_file_writers());
    ASSERT_EQ(found.monuments.size(), 1u);
    const GreatProjectDetail& copy = found.monuments[0];
    EXPECT_EQ(copy.key, "new_wonder");
    // The file exists only as a pending edit, and such a file counts as the mod's.
    EXPECT_EQ(copy.origin, gamefiles::FileOrigin::Mod);
    // The source is a canal, but the copy is written as a monument.
    EXPECT_EQ(copy.project_type, "monument");
    // An empty list means the reader knows each key the scaffold wrote at project level.
    EXPECT_EQ(copy.raw_extra, std::vector<std::string>{});
    // The source has only a build_trigger and two tiers, so the remaining blocks and tiers found
    // here were filled in by the scaffold.
    for (const ScriptBlock& block : copy.script_blocks) EXPECT_TRUE(block.present) << block.name;
    for (const ProjectTier& tier : copy.tiers) EXPECT_TRUE(tier.present) << tier.index;
    EXPECT_EQ(copy.scalars[1].value, "0") << "the default time's months";
    EXPECT_EQ(copy.scalars[2].value, "1000") << "a block as build cost takes the default";
    EXPECT_EQ(copy.scalars[3].value, "yes");
    EXPECT_EQ(copy.scalars[6].present, false) << "move days are not carried over";
    // Tier 1 keeps the 60 months of the source, while tier 2, which the source lacks, gets the
    // default 120 months and factor 1000.
    EXPECT_EQ(copy.tiers[1].scalars[0].value, "60");
    EXPECT_EQ(copy.tiers[2].scalars[0].value, "120");
    EXPECT_EQ(copy.tiers[2].scalars[1].value, "1000");
    EXPECT_TRUE(copy.tiers[3].modifier_blocks[2].present);
    // Tier 0 was copied with its comment line, which must not be read back as an unknown key.
    EXPECT_EQ(copy.tiers[0].raw_extra, std::vector<std::string>{});
}

}  // namespace
}  // namespace rk::mechanics
