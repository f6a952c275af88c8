// Opening and validating project folders: which folders are projects, the
// name validate_project answers, open_mod's record (its own descriptor
// scanner, its strict UTF-8 reading, the sorted entry lists).
#include "projects/src/project_open.hpp"

#include "projects/src/project_folder.hpp"
#include "user_folders_fixture.hpp"

namespace rk::projects {
namespace {

namespace fs = std::filesystem;

using Pairs = std::vector<DescriptorPair>;
using List = std::vector<std::string>;

struct ScanCase {
    const char* what;
    std::string text;
    Pairs pairs;
};

TEST(ScanDescriptorPairs, keys_values_lists_and_comments) {
    // In the first row the list keeps its quoted texts and flattens inner braces, so the bare B is
    // dropped and A and C remain. In the "whole" row the quoted value ends at its closing quote;
    // line is then read as a key, finds no = before x and is dropped. In the user-dir row user
    // ends at the hyphen without an =, so scanning goes on with dir. An = at the end of the text
    // still gives a pair, with an empty value.
    const ScanCase cases[] = {
        {"quoted, bare and list values",
         "name = \"My Mod\"\nversion=1.2 tags = { \"A\" B { \"C\" } }\n",
         {{"name", "My Mod"}, {"version", "1.2"}, {"tags", List{"A", "C"}}}},
        {"a comment where a key may begin", "# name = \"x\"\nname = \"y\"", {{"name", "y"}}},
        {"a # inside values is text", "name = \"a#b\" path = c#d", {{"name", "a#b"}, {"path", "c#d"}}},
        {"key and = at the very end", "name =", {{"name", ""}}},
        {"after = line breaks are skipped and a bare value runs to whitespace",
         "name =\n\"whole\"line\nx",
         {{"name", "whole"}}},
        {"a bare value after a line break", "name =\nsecond_line_\"q\"", {{"name", "second_line_\"q\""}}},
        {"the key run stops at - and the dropped key's - is dropped too", "user-dir = \"x\"", {{"dir", "x"}}},
        {"a key without = is dropped", "lonely\nname=\"n\"", {{"name", "n"}}},
        {"an unterminated quote runs to the end", "name = \"open", {{"name", "open"}}},
        {"an unterminated list ends with the text", "tags = { \"a\" \"b", {{"tags", List{"a", "b"}}}},
        {"braces inside a bare value belong to it", "version = a{b}", {{"version", "a{b}"}}},
        {"non-ASCII letters make keys; U+3000 is white space",
         "n\xC3\xA4me\xE3\x80\x80=\xE3\x80\x80\"v\"",
         {{"n\xC3\xA4me", "v"}}},
        {"a key dropped at the end of the text", "name  ", {}},
    };
    for (const ScanCase& c : cases) EXPECT_EQ(scan_descriptor_pairs(c.text), c.pairs) << c.what;
}

class ProjectOpen : public UserFoldersTest {};

TEST_F(ProjectOpen, which_folders_are_projects) {
    // A single game folder such as map is enough, and so is a .mod file of another name. A regular
    // file called gfx does not count as the game folder gfx.
    make_dir("map_only/map");
    write_file("gfx_file/gfx", "not a folder");
    write_file("with_descriptor/other.mod", "name = \"x\"");
    write_file("a_file", "x");
    EXPECT_TRUE(looks_like_mod_project(root() / "map_only"));
    EXPECT_FALSE(looks_like_mod_project(root() / "gfx_file"));
    EXPECT_TRUE(looks_like_mod_project(root() / "with_descriptor"));
    EXPECT_FALSE(looks_like_mod_project(root() / "a_file"));
    EXPECT_FALSE(looks_like_mod_project(root() / "missing"));
}

struct NameCase {
    const char* what;
    const char* descriptor;  // nullptr: no descriptor, a "map" folder instead
    const char* name;
};

TEST_F(ProjectOpen, validate_answers_the_descriptor_name_else_the_folder_name) {
    // The first name key decides: when it holds a block, the later text is not used and the folder
    // name is answered. An empty quoted name is still a name, so the answer is empty and not Proj.
    // The lone byte E9 is not valid UTF-8 and is read as U+FFFD, which is EF BF BD in UTF-8.
    const NameCase cases[] = {
        {"a name", "name = \"Grand Mod\"\n", "Grand Mod"},
        {"kept untrimmed", "name = \"  spaced \"\n", "  spaced "},
        {"an empty quoted name", "name = \"\"\n", ""},
        {"a block first, a text later", "name = { x }\nname = \"later\"\n", "Proj"},
        {"no name", "version = \"1\"\n", "Proj"},
        {"no descriptor", nullptr, "Proj"},
        {"invalid UTF-8 read with replacement", "name = \"Caf\xE9\"\n", "Caf\xEF\xBF\xBD"},
    };
    for (const NameCase& c : cases) {
        // Without this the descriptor of the row before would still be there in the row that
        // expects none.
        fs::remove_all(root() / "Proj");
        if (c.descriptor)
            write_file("Proj/descriptor.mod", c.descriptor);
        else
            make_dir("Proj/map");
        auto name = validate_project((root() / "Proj").string());
        ASSERT_TRUE(name) << c.what << ": " << name.error();
        EXPECT_EQ(*name, c.name) << c.what;
        // The added "/./" leaves no plain last component, yet the folder must still be recognised
        // as Proj.
        auto trailing = validate_project((root() / "Proj").string() + "/./");
        EXPECT_EQ(trailing ? *trailing : trailing.error(), c.name) << c.what << " (trailing separator)";
    }
}

TEST_F(ProjectOpen, validate_refuses_what_is_no_project) {
    make_dir("empty");
    // An existing empty folder and a missing one get the same message, which begins with the path
    // as it was passed in.
    for (std::string path : {(root() / "empty").string(), (root() / "missing").string()}) {
        auto name = validate_project(path);
        ASSERT_FALSE(name);
        EXPECT_EQ(name.error(), path +
                                    " does not look like an RK4 mod project (no .mod descriptor or game folders "
                                    "like common/, map/, history/).");
    }
}

TEST_F(ProjectOpen, a_path_without_own_name_answers_its_text) {
    make_dir("Proj/map");
    // The path leads to Proj, which has a map folder and so is a project. Its last component is
    // "..", which is no name, so the whole text is answered and the path is not resolved.
    std::string path = (root() / "Proj" / "map" / "..").string();
    auto name = validate_project(path);
    ASSERT_TRUE(name) << name.error();
    EXPECT_EQ(*name, path);
}

TEST_F(ProjectOpen, open_mod_reads_the_descriptor_keys_and_lists_entries) {
    // Repeated keys are handled by kind: the last name wins, which differs from validate_project,
    // while the replace_path texts are gathered in file order. A replace_path with a block adds
    // nothing.
    write_file("Mod/descriptor.mod",
               "name = \"First\"\nname = \"Second\"\nversion = \"2.0\"\nsupported_version = \"1.37.*\"\n"
               "tags = { \"Gameplay\" \"Map\" }\nreplace_path = \"history/provinces\"\n"
               "replace_path = { \"ignored\" }\nreplace_path = \"history/wars\"\nreplace_path = \"common/x\"\n");
    // The mixed case shows that the order ignores it: by plain bytes Zeta would come before alpha,
    // and Beta before a_b. The name with the non-ASCII first letter comes after Zeta.
    make_dir("Mod/Zeta");
    make_dir("Mod/alpha");
    write_file("Mod/Beta", "");
    write_file("Mod/a_b", "");
    make_dir("Mod/\xC3\x84rger");
    // A link to a folder is listed among the files, not the directories.
    fs::create_directory_symlink(root() / "Mod" / "alpha", root() / "Mod" / "link_to_folder");
    auto info = open_mod((root() / "Mod").string());
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(Json(*info).dump(),
              R"({"path":")" + (root() / "Mod").string() +
                  R"(","name":"Second","version":"2.0","supported_version":"1.37.*","tags":["Gameplay","Map"],)"
                  R"("replace_paths":["history/provinces","history/wars","common/x"],"has_descriptor":true,)"
                  R"("directories":["alpha","Zeta","Ärger"],)"
                  R"("files":["a_b","Beta","descriptor.mod","link_to_folder"]})");
}

TEST_F(ProjectOpen, open_mod_without_a_usable_descriptor) {
    // Not valid UTF-8: no descriptor, and the other .mod file is not tried.
    write_file("Bad/descriptor.mod", "name = \"Caf\xE9\"");
    write_file("Bad/other.mod", "name = \"Other\"");
    auto bad = open_mod((root() / "Bad").string());
    ASSERT_TRUE(bad) << bad.error();
    // validate_project reads the same kind of bytes with a replacement character, whereas open_mod
    // drops the descriptor and falls back to the folder name.
    EXPECT_FALSE(bad->has_descriptor);
    EXPECT_EQ(bad->name, "Bad");

    // Without descriptor.mod the first readable .mod file counts; a tags
    // text is no list.
    write_file("Other/x.mod", "name = \"From x\" tags = \"solo\"");
    auto other = open_mod((root() / "Other").string());
    ASSERT_TRUE(other) << other.error();
    EXPECT_TRUE(other->has_descriptor);
    EXPECT_EQ(other->name, "From x");
    // A single text is not turned into a list of one tag.
    EXPECT_TRUE(other->tags.empty());
    EXPECT_EQ(other->version, std::nullopt);

    // open_mod needs just a directory. validate_project would refuse this empty folder, but here
    // it opens with its own name and empty lists.
    make_dir("Empty");
    auto empty = open_mod((root() / "Empty").string());
    ASSERT_TRUE(empty) << empty.error();
    EXPECT_EQ(Json(*empty).dump(),
              R"({"path":")" + (root() / "Empty").string() +
                  R"(","name":"Empty","version":null,"supported_version":null,"tags":[],"replace_paths":[],)"
                  R"("has_descriptor":false,"directories":[],"files":[]})");
}

TEST_F(ProjectOpen, open_mod_refuses_what_is_no_folder) {
    write_file("file.txt", "x");
    // A regular file and a path that does not exist are refused alike.
    for (std::string path : {(root() / "file.txt").string(), (root() / "missing").string()}) {
        auto info = open_mod(path);
        ASSERT_FALSE(info);
        EXPECT_EQ(info.error(), "Not a directory: " + path);
    }
}

}  // namespace
}  // namespace rk::projects
