// Tests of the game context and the layered file access: opening, the
// descriptor, path keys and replace paths, mod-over-base shadowing in reads
// and listings, path order, the localisation listing and path escapes.
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "gamefiles/tests/temp_tree.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <csignal>

namespace rk::gamefiles {
namespace {

namespace fs = std::filesystem;

// A reference to the function, not to its result: each testdata() below is a call.
constexpr auto& testdata = test::testdata_root;

// The shared temporary tree, whose files here hold "x" unless a test says
// otherwise.
struct FilledTree : test::TempTree {
    // This hides the base class function to give the bytes a default. The qualified call is
    // needed, since a plain write(rel, bytes) would call itself without end.
    fs::path write(std::string_view rel, std::string_view bytes = "x") const { return test::TempTree::write(rel, bytes); }
    // Missing parent folders are made too, and a folder that already exists is no error.
    void folder(std::string_view rel) const { fs::create_directories(root / rel); }
};

// Opens a context that the test expects to be valid. The paths go in as text, as open_game_context
// takes them, so trailing slashes survive. A failed open is recorded with its error and an empty
// context is returned; an ASSERT cannot be used here because it needs a function that returns
// void.
GameContext must_open(const fs::path& install, const std::optional<fs::path>& mod = std::nullopt) {
    std::optional<std::string> mod_text;
    if (mod) mod_text = mod->string();
    Result<GameContext> context = open_game_context(install.string(), mod_text);
    EXPECT_TRUE(context.ok()) << (context.ok() ? "" : context.error());
    return context.ok() ? std::move(context).value() : GameContext{};
}

// Keeps the order of the listing, so comparing the result checks the order as well as the names.
std::vector<std::string> names(const std::vector<LayeredDirEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name);
    return out;
}

// Folds a failure into the text behind "ERROR ", so one table column can hold both contents and
// errors.
std::string read_text(const GameContext& context, const std::string& rel) {
    Result<std::string> bytes = read_layered_file(context, rel);
    return bytes.ok() ? *bytes : "ERROR " + bytes.error();
}

// ---- Opening ------------------------------------------------------------------

TEST(open_game_context, folder_checks_name_the_path_as_given) {
    FilledTree t;
    t.write("install/file.txt");
    t.folder("mod");
    // The trailing slash is deliberate: the messages below must show the path exactly as it was
    // passed, without tidying.
    const std::string install = t.root.string() + "/install/";
    struct Case {
        std::string install;
        std::optional<std::string> mod;
        std::string error;
    };
    // A file where a folder is needed counts as not found, and so does an empty path. In the last
    // row both paths are missing and the error names the base game, so the installation is checked
    // before the mod.
    const Case cases[] = {
        {t.root.string() + "/missing", std::nullopt, "Base game not found: " + t.root.string() + "/missing"},
        {install + "file.txt", std::nullopt, "Base game not found: " + install + "file.txt"},
        {"", std::nullopt, "Base game not found: "},
        {install, t.root.string() + "/nomod", "Mod project not found: " + t.root.string() + "/nomod"},
        {install, install + "file.txt", "Mod project not found: " + install + "file.txt"},
        {t.root.string() + "/missing", t.root.string() + "/nomod", "Base game not found: " + t.root.string() + "/missing"},
    };
    for (const Case& c : cases) {
        Result<GameContext> context = open_game_context(c.install, c.mod);
        // Stops the test before error() is asked of a context that did open.
        ASSERT_FALSE(context.ok()) << c.install;
        EXPECT_EQ(context.error(), c.error);
    }
}

// The roots and the cache key keep the text of the paths, slashes included. The same folder
// written with and without a trailing slash therefore has two different keys, and whatever is
// cached under one is not found under the other.
TEST(open_game_context, keeps_paths_as_written) {
    const std::string install = (testdata() / "install").string() + "/";
    const std::string mod = (testdata() / "mods" / "main_mod").string() + "//";
    GameContext context = must_open(install, fs::path(mod));
    EXPECT_EQ(context.install_root.native(), install);
    EXPECT_EQ(context.mod_root->native(), mod);
    CacheKey key = cache_key(context);
    EXPECT_EQ(key.install_path, install);
    EXPECT_EQ(key.mod_path, mod);
    EXPECT_NE(key, cache_key(must_open(testdata() / "install", testdata() / "mods" / "main_mod")));
    EXPECT_NE(cache_key(must_open(install)), key);
    // Without a mod the key holds no mod path at all, which is distinct from an empty one.
    EXPECT_EQ(cache_key(must_open(install)).mod_path, std::nullopt);
    // Two separate opens of the same text must agree, or nothing cached under the key would be
    // found again.
    EXPECT_EQ(cache_key(must_open(install)), cache_key(must_open(install)));
}

// Opening a mod fills replace_paths from its descriptor, in the descriptor's order. A trailing
// slash is kept, as in "history/diplomacy/", and that changes what the entry matches. A mod
// without a descriptor still opens, with an empty list.
TEST(open_game_context, replace_list_from_the_descriptor) {
    struct Case {
        const char* mod;
        std::vector<std::string> replace_paths;
    };
    const Case cases[] = {
        // Block values and nested replace_path entries are ignored.
        {"main_mod", {"history/provinces", "common/rebel_types", "history/diplomacy/"}},
        // No descriptor.mod: the one file with the extension "mod" ("notes.MOD"
        // and ".mod" do not count).
        {"other_descriptor_mod", {"common/buildings"}},
        {"no_descriptor_mod", {}},
        {"odd_mod", {"map"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(must_open(testdata() / "install", testdata() / "mods" / c.mod).replace_paths, c.replace_paths)
            << c.mod;
    }
    EXPECT_TRUE(must_open(testdata() / "install").replace_paths.empty());
    EXPECT_FALSE(must_open(testdata() / "install").mod_root.has_value());
}

// Once descriptor.mod exists as a file, the search ends with it, even if it cannot be read: the
// readable other.mod is not consulted. The mod still opens, only without replace paths.
TEST(read_descriptor_text, unreadable_descriptor_is_not_replaced_by_another) {
    FilledTree t;
    t.unreadable("mod/descriptor.mod");
    t.write("mod/other.mod", "replace_path = \"common\"");
    EXPECT_EQ(read_descriptor_text(t.root / "mod"), std::nullopt);
    EXPECT_TRUE(must_open(t.root, t.root / "mod").replace_paths.empty());
}

TEST(read_descriptor_text, other_mod_files_are_tried_in_turn) {
    FilledTree t;
    // A folder named descriptor.mod is not a descriptor file.
    t.folder("mod/descriptor.mod");
    // An unreadable candidate other than descriptor.mod is passed over, and the search goes on to
    // good.mod.
    t.unreadable("mod/broken.mod");
    // The file holds two backslashes between Good and Path, and then a byte that is not valid
    // UTF-8. The text comes back with that byte as the replacement character EF BF BD. The script
    // reader leaves both backslashes, and each becomes a slash, which gives "good//path" with the
    // double slash kept.
    t.write("mod/good.mod", "replace_path = \"Good\\\\Path\"\n\xFF");
    std::optional<std::string> text = read_descriptor_text(t.root / "mod");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "replace_path = \"Good\\\\Path\"\n\xEF\xBF\xBD");
    EXPECT_EQ(must_open(t.root, t.root / "mod").replace_paths, std::vector<std::string>{"good//path"});
    // A missing folder gives none and not an error, the same answer as a folder without a usable
    // descriptor.
    EXPECT_EQ(read_descriptor_text(t.root / "missing"), std::nullopt);
}

TEST(descriptor_replace_paths, top_level_scalars_with_the_exact_key) {
    // Of the six keys at hand, only the plain replace_path with a scalar value at the top level
    // counts. Replace_Path differs in case, { d } is a block, and e sits inside x. Duplicates
    // stay, values are lower-cased, and the spaces of " sp " are not trimmed.
    ScriptEntries entries = parse_script(
        "replace_path = \"A/B\" Replace_Path = \"c\" replace_path = { d } x = { replace_path = e } "
        "replace_path = \"A/B\" replace_path = \" sp \"");
    EXPECT_EQ(descriptor_replace_paths(entries), (std::vector<std::string>{"a/b", "a/b", " sp "}));
}

// ---- Path keys ------------------------------------------------------------------

TEST(path_key, slashes_and_unicode_lower_case_only) {
    // The key changes backslashes and letter case and nothing else: double slashes, dots and outer
    // spaces stay. Two spellings of one folder can therefore have different keys. A key can also
    // be longer in characters than its input, since one capital may map to two code points.
    const std::pair<std::string, std::string> cases[] = {
        {"History\\Provinces", "history/provinces"},
        {"/A//B/./C/", "/a//b/./c/"},
        {" Mixed Case \\", " mixed case /"},
        {"\xC3\x84rger", "\xC3\xA4rger"},              // Ä
        {"\xC4\xB0", "i\xCC\x87"},                     // İ maps to two code points
        {"\xCE\xA3\xCE\x91\xCE\xA3", "\xCF\x83\xCE\xB1\xCF\x83"},  // no final-sigma rule
        {"\xE1\xBA\x9E", "\xC3\x9F"},                  // capital sharp s
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(path_key(in), out) << in;
}

// The path is turned into its key first, then compared with each entry: it matches if it equals
// the entry or begins with the entry and a slash. That slash keeps "history/provinces_extra" apart
// from "history/provinces". A leading or doubled slash is not tidied away, so such a path does not
// match.
TEST(is_replaced_path, equal_or_below_a_replaced_path) {
    const std::vector<std::string> list{"history/provinces"};
    const std::pair<const char*, bool> cases[] = {
        {"history/provinces", true},
        {"History\\Provinces\\1 - Uppsala.txt", true},
        {"history/provinces/1 - Uppsala.txt", true},
        {"history/provinces_extra/x.txt", false},
        {"history", false},
        {"history/provinces/", true},
        {"/history/provinces", false},
        {"history//provinces", false},
    };
    for (const auto& [rel, replaced] : cases) EXPECT_EQ(is_replaced_path(list, rel), replaced) << rel;

    // The entry's own slash counts as part of it. Something below it must begin with
    // "history/provinces//", so "history/provinces/1.txt" is not replaced while
    // "history/provinces//1.txt" is.
    const std::vector<std::string> trailing{"history/provinces/"};
    EXPECT_FALSE(is_replaced_path(trailing, "history/provinces"));
    EXPECT_FALSE(is_replaced_path(trailing, "history/provinces/1.txt"));
    EXPECT_TRUE(is_replaced_path(trailing, "history/provinces/"));
    EXPECT_TRUE(is_replaced_path(trailing, "history/provinces//1.txt"));
    EXPECT_FALSE(is_replaced_path({}, "history"));
    EXPECT_TRUE(is_replaced_path({"x", "history"}, "HISTORY/a"));
}

TEST(file_origin, text_form) {
    EXPECT_EQ(origin_text(FileOrigin::Base), "base");
    EXPECT_EQ(origin_text(FileOrigin::Mod), "mod");
    EXPECT_EQ(Json(FileOrigin::Mod).dump(), "\"mod\"");
}

// ---- Layered reads and listings -------------------------------------------------

// Installation and mod of the shadowing cases; the mod replaces
// history/provinces.
struct LayeredFixture : ::testing::Test {
    FilledTree t;
    GameContext context;
    // The same installation without the mod, to show what the base holds where the mod shadows or
    // hides it.
    GameContext base_only;
    void SetUp() override {
        // The mod has an A.txt beside this a.txt, and likewise a capital form of the umlaut name
        // below. The pairs differ only in case, so they show whether shadowing compares names
        // exactly.
        t.write("install/common/a.txt", "base a");
        t.write("install/common/b.txt", "base b");
        t.write("install/common/\xC3\xA4.txt", "base \xC3\xA4");
        t.write("install/common/sub/deep.txt", "base deep");
        t.write("install/history/provinces/1.txt", "base 1");
        t.write("install/history/provinces/2.txt", "base 2");
        // This folder shares its beginning with the replaced history/provinces but must stay
        // visible.
        t.write("install/history/provinces_extra/x.txt", "base extra");
        t.write("install/history/countries/X.txt", "base X");
        // A file here and a folder of the same path in the mod, so the two layers disagree on what
        // map/thing is.
        t.write("install/map/thing", "base thing");
        // The byte FF is never valid in UTF-8, so listings have to show this name in a repaired
        // form.
        t.write("install/bad\xFF.txt", "bad name");
        t.unreadable("install/common/broken.txt");
        // The file holds capitals and one backslash; the entry takes effect only after it becomes
        // history/provinces.
        t.write("mod/descriptor.mod", "replace_path = \"History\\Provinces\"");
        t.write("mod/common/A.txt", "mod A");
        t.write("mod/common/b.txt", "mod b");
        t.write("mod/common/\xC3\x84.txt", "mod \xC3\x84");
        t.write("mod/history/provinces/1.txt", "mod 1");
        t.write("mod/history/provinces/3.txt", "mod 3");
        t.folder("mod/map/thing");
        t.write("mod/map/thing/inner.txt", "mod inner");
        // The contexts are opened after all files are written because the replace list is read at
        // opening.
        context = must_open(t.root / "install", t.root / "mod");
        base_only = must_open(t.root / "install");
    }
};

TEST_F(LayeredFixture, read_prefers_the_mod_and_honours_replace) {
    const std::pair<const char*, std::string> cases[] = {
        {"common/b.txt", "mod b"},
        {"common/a.txt", "base a"},
        {"common/A.txt", "mod A"},
        {"common\\b.txt", "mod b"},
        {"history/provinces/1.txt", "mod 1"},
        {"history/provinces/3.txt", "mod 3"},
        {"history/provinces/2.txt", "ERROR File not found: history/provinces/2.txt"},
        {"HISTORY/provinces/2.txt", "ERROR File not found: HISTORY/provinces/2.txt"},
        {"history/provinces_extra/x.txt", "base extra"},
        // A folder in the mod is not a file: the base file is read.
        {"map/thing", "base thing"},
        {"map/thing/inner.txt", "mod inner"},
        {"common", "ERROR File not found: common"},
        {"missing.txt", "ERROR File not found: missing.txt"},
        {"", "ERROR File not found: "},
    };
    for (const auto& [rel, expected] : cases) EXPECT_EQ(read_text(context, rel), expected) << rel;
    EXPECT_EQ(read_text(base_only, "common/b.txt"), "base b");
    EXPECT_EQ(read_text(base_only, "history/provinces/2.txt"), "base 2");
    // The resolver answers with the path in the layer that wins, or none where a read would say
    // not found.
    EXPECT_EQ(resolve_layered_file(context, "common/b.txt"), t.root / "mod" / "common/b.txt");
    EXPECT_EQ(resolve_layered_file(context, "history/provinces/2.txt"), std::nullopt);
}

TEST_F(LayeredFixture, read_failure_names_the_relative_path) {
    // rfind with position 0 tests whether the text begins with the prefix. The file exists, so the
    // message differs from "File not found".
    std::string text = read_text(context, "common/broken.txt");
    EXPECT_EQ(text.rfind("ERROR Failed to read common/broken.txt: ", 0), 0u) << text;
    // A reason must follow the prefix; its wording is left open because it is not the test's
    // concern.
    EXPECT_GT(text.size(), std::string("ERROR Failed to read common/broken.txt: ").size());
}

TEST_F(LayeredFixture, dir_listing_shadows_by_exact_name) {
    // Only an identical name shadows, so A.txt and a.txt both appear while b.txt appears once. The
    // order is by bytes: capitals before small letters, and the two umlaut names last because they
    // begin with C3. The folder sub is not listed.
    std::vector<LayeredDirEntry> common = list_layered_dir(context, "common");
    EXPECT_EQ(names(common), (std::vector<std::string>{"A.txt", "a.txt", "b.txt", "broken.txt", "\xC3\x84.txt",
                                                       "\xC3\xA4.txt"}));
    EXPECT_EQ(common[0].path, t.root / "mod" / "common" / "A.txt");
    EXPECT_EQ(common[1].path, t.root / "install" / "common" / "a.txt");
    EXPECT_EQ(common[2].path, t.root / "mod" / "common" / "b.txt");

    EXPECT_EQ(names(list_layered_dir(context, "history/provinces")), (std::vector<std::string>{"1.txt", "3.txt"}));
    // The replace check ignores case and hides the base folder, but the mod's folder on disk is
    // spelled in small letters and is not found under this spelling. Nothing is left from either
    // layer.
    EXPECT_EQ(names(list_layered_dir(context, "History\\Provinces/")), (std::vector<std::string>{}));
    EXPECT_EQ(names(list_layered_dir(base_only, "history/provinces")), (std::vector<std::string>{"1.txt", "2.txt"}));
    // The mod's thing is a folder, so it neither appears nor shadows the base file of that name.
    EXPECT_EQ(names(list_layered_dir(context, "map")), std::vector<std::string>{"thing"});
    EXPECT_EQ(names(list_layered_dir(context, "nowhere")), std::vector<std::string>{});
    EXPECT_EQ(names(list_layered_dir(context, "common/a.txt")), std::vector<std::string>{});
    // The root of the installation holds one file beside its folders, and the bad byte in its name
    // comes out as the replacement character.
    EXPECT_EQ(names(list_layered_dir(base_only, "")), std::vector<std::string>{"bad\xEF\xBF\xBD.txt"});
}

// Joins the relative path and the layer of each entry, so one comparison covers path, origin and
// order.
std::vector<std::string> tree_rows(const std::vector<LayeredTreeEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.rel + " " + std::string(origin_text(e.origin)));
    return out;
}

TEST_F(LayeredFixture, tree_listing_shadows_by_relative_path) {
    const std::vector<std::string> history{"history/countries/X.txt base", "history/provinces/1.txt mod",
                                           "history/provinces/3.txt mod", "history/provinces_extra/x.txt base"};
    EXPECT_EQ(tree_rows(list_layered_tree(context, "history")), history);
    // Slashes around the folder are dropped for the tree listing, so these rows must equal the
    // plain "history" ones, with no doubled slash in them.
    EXPECT_EQ(tree_rows(list_layered_tree(context, "/history/")), history);
    EXPECT_EQ(tree_rows(list_layered_tree(context, "//history//")), history);
    EXPECT_EQ(tree_rows(list_layered_tree(base_only, "history/provinces")),
              (std::vector<std::string>{"history/provinces/1.txt base", "history/provinces/2.txt base"}));
    // Unlike the folder listing, the tree walk goes down into sub.
    EXPECT_EQ(tree_rows(list_layered_tree(context, "common")),
              (std::vector<std::string>{"common/A.txt mod", "common/a.txt base", "common/b.txt mod",
                                        "common/broken.txt base", "common/sub/deep.txt base",
                                        "common/\xC3\x84.txt mod", "common/\xC3\xA4.txt base"}));
    std::vector<LayeredTreeEntry> all = list_layered_tree(context, "");
    // The base gives 8: four under common, since b.txt is shadowed, two under history, map/thing
    // and the bad name. The mod gives 7, its descriptor.mod included. The base file map/thing
    // stays because the mod has only map/thing/inner.txt, a different relative path.
    EXPECT_EQ(all.size(), 15u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](auto& a, auto& b) { return a.rel < b.rel; }));
    EXPECT_EQ(all.front().rel, "bad\xEF\xBF\xBD.txt");
    auto thing = std::find_if(all.begin(), all.end(), [](auto& e) { return e.rel == "map/thing/inner.txt"; });
    // The entry is dereferenced next, so the test must stop if it was not found.
    ASSERT_NE(thing, all.end());
    EXPECT_EQ(thing->path, t.root / "mod" / "map/thing/inner.txt");
    EXPECT_TRUE(list_layered_tree(context, "missing").empty());
}

TEST(list_layered_tree, links_back_to_an_ancestor_end) {
    FilledTree t;
    t.write("install/common/file.txt");
    // A relative link is resolved from the folder that holds it, so this one leads to install,
    // above the folder being listed.
    fs::create_directory_symlink("..", t.root / "install/common/up");
    // This link leads to its own folder; followed without a check, common/self/self and so on
    // would list the same file again and again.
    fs::create_directory_symlink(".", t.root / "install/common/self");
    // The links up and self are reached through this one as well, and there they must end too: the
    // second listing has one row below linked.
    fs::create_directory_symlink(t.root / "install/common", t.root / "install/linked");
    GameContext context = must_open(t.root / "install");
    EXPECT_EQ(tree_rows(list_layered_tree(context, "common")),
              (std::vector<std::string>{"common/file.txt base"}));
    // A link to a folder that is not an ancestor is walked like a folder.
    EXPECT_EQ(tree_rows(list_layered_tree(context, "")),
              (std::vector<std::string>{"common/file.txt base", "linked/file.txt base"}));
}

TEST(layered_files, replace_with_trailing_separator_hides_nothing) {
    FilledTree t;
    t.write("install/history/provinces/1.txt", "base 1");
    // The slash at the end is what matters: the entry would match only paths with a doubled slash,
    // so the base file stays visible to reads and to both listings.
    t.write("mod/descriptor.mod", "replace_path = \"history/provinces/\"");
    t.folder("mod/history");
    GameContext context = must_open(t.root / "install", t.root / "mod");
    EXPECT_EQ(read_text(context, "history/provinces/1.txt"), "base 1");
    EXPECT_EQ(names(list_layered_dir(context, "history/provinces")), std::vector<std::string>{"1.txt"});
    EXPECT_EQ(list_layered_tree(context, "history").size(), 1u);
}

// ---- Escapes ------------------------------------------------------------------------

TEST(layered_files, paths_leaving_the_layers_are_refused) {
    FilledTree t;
    // The target exists and is readable, so the "not found" answers below come from the path check
    // and not from an absent file.
    t.write("outside/secret.txt", "secret");
    t.write("install/common/inside.txt", "inside");
    t.write("mod/common/inside.txt", "mod inside");
    GameContext context = must_open(t.root / "install", t.root / "mod");
    GameContext base_only = must_open(t.root / "install");
    // The forms are parent steps at the start and in the middle, the same with backslashes,
    // absolute paths with either slash, and paths that end on a layer's root or above it.
    const std::string escapes[] = {
        "../outside/secret.txt",
        "common/../../outside/secret.txt",
        "..\\outside\\secret.txt",
        "common\\..\\..\\outside\\secret.txt",
        (t.root / "outside/secret.txt").string(),
        "\\" + (t.root / "outside/secret.txt").string().substr(1),
        "common/..",
        "..",
    };
    for (const std::string& rel : escapes) {
        // Both contexts are tried because the mod and the base are separate roots, and a path must
        // not lead out of either.
        for (const GameContext* c : {&context, &base_only}) {
            EXPECT_EQ(resolve_layered_file(*c, rel), std::nullopt) << rel;
            EXPECT_EQ(read_text(*c, rel), "ERROR File not found: " + rel);
        }
    }
    // The last form begins with a slash, so dropping the outer slashes still leaves a parent step
    // that has to be refused.
    const std::string folder_escapes[] = {"..", "../outside", "common/../..", "..\\outside",
                                          (t.root / "outside").string(), "/../outside/"};
    for (const std::string& rel : folder_escapes) {
        EXPECT_TRUE(list_layered_dir(context, rel).empty()) << rel;
        EXPECT_TRUE(list_layered_tree(context, rel).empty()) << rel;
        EXPECT_TRUE(list_layered_tree(base_only, rel).empty()) << rel;
    }
    // Dots inside a name are no escape.
    t.write("install/common/..x..txt", "dots");
    // Only a part that is exactly two dots is a parent step. A single dot is allowed as well, and
    // the mod still comes first for such a path.
    EXPECT_EQ(read_text(context, "common/..x..txt"), "dots");
    EXPECT_EQ(read_text(context, "./common/inside.txt"), "mod inside");
}

// ---- Path order and the localisation listing ----------------------------------------

TEST(path_order_less, part_by_part_as_bytes) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    // Paths are compared one part at a time. For "l/a/x.yml" and "l/a.yml" the second parts are
    // "a" and "a.yml", and the shorter one comes first; comparing the whole text would reverse
    // this, since a dot sorts before a slash. Both slashes separate parts, so the two spellings of
    // l/a/x.yml are equal and neither is less. Bytes count as unsigned, which puts C3 after z.
    const Case cases[] = {
        {"l/a/x.yml", "l/a.yml", true},
        {"l/a.yml", "l/a/x.yml", false},
        {"l/a", "l/a/x", true},
        {"l/a/x", "l/a", false},
        {"l/B.yml", "l/a.yml", true},
        {"l/a\\x.yml", "l/a/x.yml", false},
        {"l/a/x.yml", "l/a\\x.yml", false},
        {"l/a", "l/a", false},
        {"l/\xC3\xA9", "l/z", false},
        {"", "a", true},
    };
    for (const Case& c : cases) EXPECT_EQ(path_order_less(std::string_view(c.a), std::string_view(c.b)), c.less)
        << c.a << " < " << c.b;
}

struct LocalisationFixture : ::testing::Test {
    FilledTree t;
    void SetUp() override {
        t.write("install/localisation/b/x_l_english.yml");
        t.write("install/localisation/b_l_english.yml");
        // The suffix has to match in any letter case, so this name counts.
        t.write("install/localisation/X_L_ENGLISH.YML");
        t.write("install/localisation/replace/r_l_english.yml");
        t.write("install/localisation/other_l_french.yml");
        // The suffix must end the name; here .bak follows it, so the file is left out.
        t.write("install/localisation/l_english.yml.bak");
        // The suffix fits, but the file lies outside the localisation folder and must not be
        // listed.
        t.write("install/common/stray_l_english.yml");
        t.write("mod/localisation/m_l_english.yml");
        t.write("mod/localisation/replace/z_l_english.yml");
        t.write("mod/localisation/replace/deep/d_l_english.yml");
        t.write("mod/localisation/Replace/cap_l_english.yml");
    }
    // Gives the paths relative to the tree, so that the first part names the layer. The order is
    // left as the listing returns it, because the tests compare it.
    std::vector<std::string> rels(const GameContext& context, std::string_view suffix = "_l_english.yml") {
        std::vector<std::string> out;
        for (const fs::path& p : list_localisation_files(context, suffix)) {
            out.push_back(fs::relative(p, t.root).string());
        }
        return out;
    }
    // The order is by path parts: capital X sorts before b, and the folder b comes before
    // b_l_english.yml because "b" is the shorter beginning.
    const std::vector<std::string> base{"install/localisation/X_L_ENGLISH.YML",
                                        "install/localisation/b/x_l_english.yml",
                                        "install/localisation/b_l_english.yml",
                                        "install/localisation/replace/r_l_english.yml"};
    // The capital R of Replace sorts before m, while the small-letter replace folder comes last,
    // with deep before its file z.
    const std::vector<std::string> mod{"mod/localisation/Replace/cap_l_english.yml",
                                       "mod/localisation/m_l_english.yml",
                                       "mod/localisation/replace/deep/d_l_english.yml",
                                       "mod/localisation/replace/z_l_english.yml"};
};

TEST_F(LocalisationFixture, base_then_mod_then_mod_replace) {
    EXPECT_EQ(rels(must_open(t.root / "install")), base);
    // Base files come before mod files as a block; the two are not merged into one sorted list, so
    // the mod's names follow even those base names that sort after them.
    std::vector<std::string> both = base;
    both.insert(both.end(), mod.begin(), mod.end());
    EXPECT_EQ(rels(must_open(t.root / "install", t.root / "mod")), both);
    // The suffix passed in may be in any letter case too.
    EXPECT_EQ(rels(must_open(t.root / "install", t.root / "mod"), "_L_English.YML"), both);
    EXPECT_EQ(rels(must_open(t.root / "install"), "_l_french.yml"),
              std::vector<std::string>{"install/localisation/other_l_french.yml"});
}

TEST_F(LocalisationFixture, only_a_replaced_localisation_folder_drops_the_base) {
    // This entry names a folder below localisation, so the base files stay. The next descriptor
    // names localisation itself, in another letter case, and then the whole base part is dropped.
    t.write("mod/descriptor.mod", "replace_path = \"localisation/english\"");
    std::vector<std::string> both = base;
    both.insert(both.end(), mod.begin(), mod.end());
    EXPECT_EQ(rels(must_open(t.root / "install", t.root / "mod")), both);
    t.write("mod/descriptor.mod", "replace_path = \"Localisation\"");
    EXPECT_EQ(rels(must_open(t.root / "install", t.root / "mod")), mod);
}


// A write cut short (here by a file-size limit, as a full disk would) leaves
// the existing file as it was and no temporary file beside it.
TEST(write_whole_file, a_failed_write_leaves_the_old_file_whole) {
    FilledTree t;
    const fs::path file = t.root / "descriptor.mod";
    const std::string old_text(100, 'o');
    {
        // The unnamed stream closes at the end of this statement, so the old text is on disk
        // before the process forks.
        std::ofstream(file, std::ios::binary) << old_text;
    }
    // The size limit and the signal setting last for the life of a process, so they are applied in
    // a child and the test process stays as it was.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over the file-size limit would otherwise kill the child. With the signal ignored,
        // the write fails with an error that the function can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Both the soft and the hard limit are 16 bytes, so a text of 1000 bytes cannot be written
        // in full.
        rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::error_code error;
        // The exit code carries the outcome: 0 for written, 1 for failed with the error set, 2 for
        // failed without one. The child leaves through _exit so that it does not run the exit
        // handlers or flush the buffers it copied from the test process.
        bool written = write_whole_file(file, std::string(1000, 'n'), error);
        ::_exit(written ? 0 : error ? 1 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit status means something only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(file, std::ios::binary);
    std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(now, old_text);
    // One entry in the folder means that only descriptor.mod is there, so the failed write left
    // nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(t.root), fs::directory_iterator()), 1);

    std::error_code error;
    // Without the limit the same call succeeds, and the old 100 bytes are replaced entirely by the
    // 3 new ones.
    ASSERT_TRUE(write_whole_file(file, "new", error)) << error.message();
    std::ifstream again(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), "new");
}

}  // namespace
}  // namespace rk::gamefiles
