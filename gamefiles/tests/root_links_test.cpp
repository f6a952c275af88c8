// Links and special files planted in a mod or an installation: what the
// layered reads and the folder listings make of them, that no read waits on
// a named pipe, and which paths a save refuses to write through.
#include "gamefiles/src/root_links.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "gamefiles/src/defines.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "gamefiles/tests/temp_tree.hpp"

namespace rk::gamefiles {
namespace {

namespace fs = std::filesystem;

// A mod over an installation, with a folder of the user's beside them that
// links must not reach.
struct PlantedTree : test::TempTree {
    // The three folders are siblings, so from mod/common the relative path ../../outside leaves
    // the mod and reaches the user's folder. a.txt exists in the installation only, which lets a
    // test tell whether it shows through.
    PlantedTree() {
        write("outside/secret.txt", "secret");
        write("outside/folder/secret.txt", "secret in a folder");
        write("install/common/a.txt", "base a");
        write("mod/common/real.txt", "mod real");
        write("mod/other/deep.txt", "mod deep");
    }
    // The target is stored as given and need not exist. A relative one is resolved from the folder
    // that holds the link, not from the root: "../other/deep.txt" in mod/common means
    // mod/other/deep.txt. The parent folders are made first because create_symlink does not make
    // them.
    void link(std::string_view rel, const fs::path& target) const {
        fs::create_directories((root / rel).parent_path());
        fs::create_symlink(target, root / rel);
    }
    // Takes the mod's path as the test spells it, so that the same folder can also be opened
    // through a link to it.
    GameContext open(const fs::path& mod) const {
        Result<GameContext> context = open_game_context((root / "install").string(), mod.string());
        EXPECT_TRUE(context.ok()) << (context.ok() ? "" : context.error());
        return context.ok() ? std::move(context).value() : GameContext{};
    }
};

// Folds success and failure into one string, so a table of cases can state either outcome in one
// column.
std::string read_text(const GameContext& context, std::string_view rel) {
    Result<std::string> bytes = read_layered_file(context, rel);
    return bytes.ok() ? *bytes : "ERROR " + bytes.error();
}

std::vector<std::string> dir_names(const GameContext& context, std::string_view rel) {
    std::vector<std::string> out;
    for (const LayeredDirEntry& e : list_layered_dir(context, rel)) out.push_back(e.name);
    return out;
}

// The entries are paths such as linked_in/deep.txt, not bare file names as in dir_names.
std::vector<std::string> tree_rels(const GameContext& context, std::string_view rel) {
    std::vector<std::string> out;
    for (const LayeredTreeEntry& e : list_layered_tree(context, rel)) out.push_back(e.rel);
    return out;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(root_links, a_link_is_followed_only_while_it_stays_in_its_layer) {
    PlantedTree t;
    const fs::path mod = t.root / "mod";
    struct Case {
        const char* rel;     // planted in the mod as a link
        fs::path target;
        const char* text;    // what the layered read gives
        bool listed;         // whether the folder listings show it
    };
    // What counts is where the link finally ends, not how it is written: relative and absolute
    // targets are both followed inside the mod. The installation is another layer, so a mod link
    // into it is refused like one to the user's folder. a.txt is listed although its link is
    // refused, because the installation supplies that name.
    const Case cases[] = {
        {"common/secret.txt", t.root / "outside/secret.txt", "ERROR File not found: common/secret.txt", false},
        {"common/up.txt", "../../outside/secret.txt", "ERROR File not found: common/up.txt", false},
        // The installation's file shows through the mod's link that leads out.
        {"common/a.txt", t.root / "outside/secret.txt", "base a", true},
        {"common/sibling.txt", "real.txt", "mod real", true},
        {"common/across.txt", "../other/deep.txt", "mod deep", true},
        {"common/absolute.txt", mod / "other/deep.txt", "mod deep", true},
        // A link inside the mod to a link that leads out leads out.
        {"common/chain.txt", "secret.txt", "ERROR File not found: common/chain.txt", false},
        {"common/dangling.txt", "nothing.txt", "ERROR File not found: common/dangling.txt", false},
        {"common/into_install.txt", t.root / "install/common/a.txt", "ERROR File not found: common/into_install.txt",
         false},
    };
    // common/chain.txt points at common/secret.txt, itself one of the planted links, so following
    // a single step would wrongly find it inside the mod.
    for (const Case& c : cases) t.link("mod/" + std::string(c.rel), c.target);
    t.link("mod/linked_out", t.root / "outside/folder");
    t.link("mod/linked_in", mod / "other");
    // The rule holds for the installation's layer as well, not only for the mod.
    t.link("install/common/base_out.txt", t.root / "outside/secret.txt");
    // A mod opened through a link to its folder is the same mod.
    t.link("mod_alias", mod);

    // Through the alias the mod's root is spelled mod_alias, while the target of absolute.txt lies
    // under mod. Both have to be resolved before they are compared, or links that stay inside
    // would be refused.
    for (const fs::path& opened : {mod, t.root / "mod_alias"}) {
        const GameContext context = t.open(opened);
        const std::vector<std::string> listed = dir_names(context, "common");
        const std::vector<std::string> walked = tree_rels(context, "");
        for (const Case& c : cases) {
            const std::string rel = c.rel;
            EXPECT_EQ(read_text(context, rel), c.text) << rel << " opened as " << opened;
            // The folder listing gives bare names, so "common/a.txt" is cut to "a.txt"; the tree
            // walk on the next line is compared by the full path.
            EXPECT_EQ(contains(listed, rel.substr(rel.find('/') + 1)), c.listed) << rel;
            EXPECT_EQ(contains(walked, rel), c.listed) << rel;
        }
        EXPECT_EQ(read_text(context, "common/base_out.txt"), "ERROR File not found: common/base_out.txt");
        EXPECT_FALSE(contains(listed, "base_out.txt"));
        // A folder link: out of the mod nothing below it, inside it all.
        EXPECT_EQ(read_text(context, "linked_out/secret.txt"), "ERROR File not found: linked_out/secret.txt");
        EXPECT_TRUE(list_layered_dir(context, "linked_out").empty());
        EXPECT_TRUE(list_layered_tree(context, "linked_out").empty());
        EXPECT_EQ(read_text(context, "linked_in/deep.txt"), "mod deep");
        EXPECT_EQ(dir_names(context, "linked_in"), std::vector<std::string>{"deep.txt"});
        EXPECT_TRUE(contains(walked, "linked_in/deep.txt"));
        // The prefix covers the link itself as well as anything below it.
        for (const std::string& rel : walked) EXPECT_FALSE(rel.starts_with("linked_out")) << rel;
    }
    EXPECT_EQ(t.read("outside/secret.txt"), "secret");
}

// These scans have their own listing code paths to check: localisation files through a context,
// defines and descriptors straight from the mod folder. Each gets one real file beside links that
// lead out.
TEST(root_links, the_other_folder_scans_leave_out_links_that_lead_out) {
    PlantedTree t;
    t.write("mod/localisation/m_l_english.yml", "l_english:\n");
    t.link("mod/localisation/out_l_english.yml", t.root / "outside/secret.txt");
    t.write("mod/common/defines/00_own.lua", "NDefines = {}");
    t.link("mod/common/defines/01_out.lua", t.root / "outside/secret.txt");
    t.link("mod/common/defines.lua", t.root / "outside/secret.txt");
    t.write("mod/own.mod", "name = \"Own\"");
    t.link("mod/descriptor.mod", t.root / "outside/secret.txt");
    t.link("mod/out.mod", t.root / "outside/secret.txt");

    std::vector<std::string> loc;
    for (const fs::path& p : list_localisation_files(t.open(t.root / "mod"), "_l_english.yml"))
        loc.push_back(p.filename().string());
    EXPECT_EQ(loc, std::vector<std::string>{"m_l_english.yml"});
    // Both places for defines hold a link here, the single file common/defines.lua and an entry of
    // the folder; only the real 00_own.lua may remain.
    EXPECT_EQ(list_define_files(t.root / "mod"), std::vector<fs::path>{t.root / "mod/common/defines/00_own.lua"});
    EXPECT_EQ(list_descriptor_files(t.root / "mod"), std::vector<fs::path>{t.root / "mod/own.mod"});
    // descriptor.mod leads out and must count as absent, so the text comes from own.mod and not
    // from the secret file.
    EXPECT_EQ(read_descriptor_text(t.root / "mod"), "name = \"Own\"");
}

// Runs `read` in a child process that a blocked open or read cannot keep:
// it is killed after a few seconds. The child's exit code is `read`'s answer.
int in_child_with_deadline(const std::function<int()>& read) {
    // The child works on a copy of the test's memory, so `read` can use the objects it captured,
    // but only the exit code comes back. _exit ends the child on the spot, without returning into
    // the test run or running exit handlers.
    pid_t child = ::fork();
    if (child == 0) {
        ::alarm(5);
        ::_exit(read());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A normal exit gives `read`'s own answer. A child killed by a signal gives 100 plus the
    // signal's number, for example 114 on Linux, where SIGALRM is 14, so a read that hung can't be
    // taken for the 0 of success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

TEST(root_links, a_named_pipe_in_a_mod_is_no_file_and_no_read_waits_on_it) {
    PlantedTree t;
    // Opening a named pipe for reading normally blocks until something opens it for writing, and
    // nothing here ever does.
    ASSERT_EQ(::mkfifo((t.root / "mod/common/pipe.txt").c_str(), 0644), 0);
    // A pipe in the place of a base file: the base file shows through.
    ASSERT_EQ(::mkfifo((t.root / "mod/common/a.txt").c_str(), 0644), 0);
    const GameContext context = t.open(t.root / "mod");
    // The checks are stored as functions so that none of them touches a pipe before it runs in its
    // own child.
    const struct {
        const char* what;
        std::function<bool()> holds;
    } cases[] = {
        {"the read finds no file",
         [&] { return read_text(context, "common/pipe.txt") == "ERROR File not found: common/pipe.txt"; }},
        {"the base file shows through", [&] { return read_text(context, "common/a.txt") == "base a"; }},
        {"the folder listing leaves it out",
         [&] { return dir_names(context, "common") == std::vector<std::string>{"a.txt", "real.txt"}; }},
        {"the tree listing leaves it out", [&] { return !contains(tree_rels(context, "common"), "common/pipe.txt"); }},
        {"a whole-file read of it fails at once", [&] {
             // The refusal must come from the file's type, so the message is checked too; a mere
             // failure to read would not show that.
             std::error_code error;
             return !read_whole_file(t.root / "mod/common/pipe.txt", error) && error.message() == "not a regular file";
         }},
    };
    // Turns the check into an exit code, 0 when it holds. A wrong result gives 1 and a blocked
    // read more than 100, so the failure output tells them apart.
    for (const auto& c : cases) EXPECT_EQ(in_child_with_deadline([&] { return c.holds() ? 0 : 1; }), 0) << c.what;
}

TEST(refuse_write_through_link, a_link_as_the_file_or_on_the_way_is_refused) {
    PlantedTree t;
    const fs::path project = t.root / "mod";
    t.link("mod/out.txt", t.root / "outside/secret.txt");
    t.link("mod/in.txt", "common/real.txt");
    t.link("mod/out_folder", t.root / "outside/folder");
    t.link("mod/in_folder", "other");
    // The target does not exist, so a check that follows links would take this for a new file; the
    // link itself has to be looked at.
    t.link("mod/common/dangling.txt", t.root / "nowhere");
    // Paths that do not exist yet may be written, also with new folders on the way. The message
    // repeats the path as it was given, "./" included, and for a link on the way it names that
    // folder.
    const struct {
        const char* rel;
        const char* error;  // nullptr: may be written
    } cases[] = {
        {"common/real.txt", nullptr},
        {"common/new.txt", nullptr},
        {"new/folder/file.txt", nullptr},
        {"./common//real.txt", nullptr},
        {"out.txt", "Refusing to write out.txt: it is a symbolic link"},
        {"in.txt", "Refusing to write in.txt: it is a symbolic link"},
        {"./in.txt", "Refusing to write ./in.txt: it is a symbolic link"},
        {"common/dangling.txt", "Refusing to write common/dangling.txt: it is a symbolic link"},
        {"out_folder/secret.txt", "Refusing to write out_folder/secret.txt: out_folder is a symbolic link"},
        {"out_folder/new/x.txt", "Refusing to write out_folder/new/x.txt: out_folder is a symbolic link"},
        {"in_folder/deep.txt", "Refusing to write in_folder/deep.txt: in_folder is a symbolic link"},
    };
    for (const auto& c : cases) {
        Result<void> checked = refuse_write_through_link(project, c.rel);
        if (!c.error) EXPECT_TRUE(checked.ok()) << c.rel << ": " << (checked.ok() ? "" : checked.error());
        else EXPECT_EQ(checked.ok() ? "" : checked.error(), c.error) << c.rel;
    }
}

}  // namespace
}  // namespace rk::gamefiles
