// The blank-world project: its folders, its descriptor and tag list byte for
// byte, and the two refusals that come before anything is created.
#include "projects/src/blank_project.hpp"

#include "user_folders_fixture.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::projects {
namespace {

namespace fs = std::filesystem;

using gamefiles::test::read_text;

// Runs scaffold_blank_project on real folders below the fixture's root and checks the returned
// name, the error text and what is on disk afterwards. The tests cover a full scaffold with and
// without a launcher version, the choice of the project name, the refusals, a failure part way and
// a linked folder. Error messages and written files are compared literally, so a change of wording
// or line order in the scaffold has to be made here too.
class BlankProject : public UserFoldersTest {};

struct BlankCase {
    const char* what;
    const char* settings;  // launcher-settings.json; nullptr: none
    const char* descriptor;
};

TEST_F(BlankProject, five_empty_folders_a_descriptor_and_the_special_countries) {
    const BlankCase cases[] = {
        {"with the launcher version", R"({"rawVersion":"v1.37.2.0"})",
         "name=\"World\"\nsupported_version=\"1.37.*\"\nreplace_path=\"history/provinces\"\n"
         "replace_path=\"history/countries\"\nreplace_path=\"history/diplomacy\"\nreplace_path=\"history/wars\"\n"
         "replace_path=\"common/country_tags\"\n"},
        {"without", nullptr,
         "name=\"World\"\nreplace_path=\"history/provinces\"\nreplace_path=\"history/countries\"\n"
         "replace_path=\"history/diplomacy\"\nreplace_path=\"history/wars\"\nreplace_path=\"common/country_tags\"\n"},
    };
    for (const BlankCase& c : cases) {
        // Both cases use the same two folders. Without the removal, the launcher-settings.json of
        // the first case would still be there for the second, which expects no supported_version
        // line, and World would already hold a descriptor.
        fs::remove_all(root() / "game");
        fs::remove_all(root() / "World");
        fs::path game = make_installation("game");
        if (c.settings) write_file("game/launcher-settings.json", c.settings);
        fs::path world = make_dir("World");
        auto name = scaffold_blank_project(game.string(), world.string());
        ASSERT_TRUE(name) << c.what << ": " << name.error();
        EXPECT_EQ(*name, "World");
        EXPECT_EQ(read_text(world / "descriptor.mod"), c.descriptor) << c.what;
        // The three escaped bytes are one UTF-8 dash. The space after \x94 matters: a hex digit
        // there would be read as part of the escape.
        EXPECT_EQ(read_text(world / "common/country_tags/00_countries.txt"),
                  "# Special countries \xE2\x80\x94 the only tags a blank world registers.\n"
                  "REB = \"countries/Rebels.txt\"\nPIR = \"countries/Pirates.txt\"\nNAT = \"countries/Natives.txt\"\n");
        // Only four of the five folders are tested for emptiness, as common/country_tags holds the
        // tag list checked above.
        for (const char* rel : {"history/provinces", "history/countries", "history/diplomacy", "history/wars"}) {
            EXPECT_TRUE(fs::is_directory(world / rel)) << rel;
            EXPECT_TRUE(fs::is_empty(world / rel)) << rel;
        }
    }
}

TEST_F(BlankProject, the_name_falls_back_to_blank_mod_and_loses_unsafe_characters) {
    fs::path game = make_installation("game");
    // The target is not made beforehand, so the scaffold has to create it. Its name loses the two
    // quotes, which would otherwise end the quoted value in the descriptor early.
    auto quoted = scaffold_blank_project(game.string(), (root() / "say \"hi\"").string());
    ASSERT_TRUE(quoted) << quoted.error();
    EXPECT_EQ(*quoted, "say hi");
    // The expected first line, name="say hi" with its line break, is exactly 14 characters long.
    EXPECT_EQ(read_text(root() / "say \"hi\"" / "descriptor.mod").substr(0, 14), "name=\"say hi\"\n");

    // The child folder must exist for the ".." after it to resolve. The path's last component is
    // then "..", which gives no usable name, so the fallback applies.
    make_dir("parent/child");
    auto dotdot = scaffold_blank_project(game.string(), (root() / "parent" / "child" / "..").string());
    ASSERT_TRUE(dotdot) << dotdot.error();
    EXPECT_EQ(*dotdot, "Blank Mod");
}

TEST_F(BlankProject, refusals_come_before_anything_is_created) {
    fs::path game = make_installation("game");
    fs::path not_game = make_dir("not_game");
    write_file("taken/other.mod", "name = \"Taken\"");

    // The target already holds a .mod file as well, so getting this message shows that the
    // installation is checked before the target.
    auto no_install = scaffold_blank_project(not_game.string(), (root() / "taken").string());
    ASSERT_FALSE(no_install);
    EXPECT_EQ(no_install.error(), "Not a valid RK4 installation (map/provinces.bmp missing): " + not_game.string());

    auto taken = scaffold_blank_project(game.string(), (root() / "taken").string());
    ASSERT_FALSE(taken);
    // The file is called other.mod, so a .mod file need not be named descriptor.mod to count as a
    // project.
    EXPECT_EQ(taken.error(), "That folder already contains a mod project: " + (root() / "taken").string());
    EXPECT_FALSE(fs::exists(root() / "taken" / "history"));
    EXPECT_FALSE(fs::exists(root() / "taken" / "descriptor.mod"));

    // Game folders without a descriptor are no obstacle.
    make_dir("has_common/common/buildings");
    EXPECT_TRUE(scaffold_blank_project(game.string(), (root() / "has_common").string()));
}

TEST_F(BlankProject, a_failure_part_way_leaves_what_was_made) {
    fs::path game = make_installation("game");
    // A plain file takes the place of the last history folder. The diplomacy folder found below
    // shows that earlier folders stay, and the absent descriptor that it is not written before the
    // folders are done.
    write_file("World/history/wars", "a file where a folder goes");
    auto name = scaffold_blank_project(game.string(), (root() / "World").string());
    ASSERT_FALSE(name);
    EXPECT_EQ(name.error(), "Failed to create history/wars: Not a directory");
    EXPECT_TRUE(fs::is_directory(root() / "World" / "history" / "diplomacy"));
    EXPECT_FALSE(fs::exists(root() / "World" / "descriptor.mod"));
}

}  // namespace
}  // namespace rk::projects

namespace rk::projects {
namespace {

// A folder of the target that links into the installation must not receive
// the blank world's country list.
TEST_F(BlankProject, a_linked_folder_leading_outside_gets_no_file) {
    fs::path game = make_installation("game");
    write_file("game/common/country_tags/00_countries.txt", "SWE = \"countries/Sweden.txt\"\n");
    fs::create_directories(root() / "World" / "common");
    // The link stands where the scaffold expects its own folder, so the error comes from writing
    // the tag list and names that file.
    fs::create_directory_symlink(game / "common" / "country_tags", root() / "World" / "common" / "country_tags");
    auto name = scaffold_blank_project(game.string(), (root() / "World").string());
    ASSERT_FALSE(name);
    EXPECT_EQ(name.error(), "Failed to write common/country_tags/00_countries.txt: the folder leads outside the project");
    // Read through the installation's own path, to show that the original line was not replaced by
    // way of the link.
    std::ifstream in(game / "common" / "country_tags" / "00_countries.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "SWE = \"countries/Sweden.txt\"\n");
}

}  // namespace
}  // namespace rk::projects
