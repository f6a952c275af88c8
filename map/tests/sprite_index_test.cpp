// Tests of the sprite index: which definitions count, where a redefined
// name stays and which texture it takes, the mod's files over the base's,
// the texture path's separators, and the name prefix filter.
#include "map/src/sprite_index.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamefiles/tests/temp_tree.hpp"

namespace rk::map {
namespace {

using gamefiles::test::GameTree;

// Tests write .gfx files into a temporary tree, read them through the sprite index and reduce the
// entries to name and texture, the pair compared here. The results are compared as vectors, so the
// order of the entries matters as much as their content. The filter test goes through list_sprites
// instead and compares names alone.
struct Sprite {
    std::string name;
    std::string texturefile;
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

// Keeps the order of the entries, since the tests check where a redefined name ends up.
std::vector<Sprite> simplified(const std::vector<SpriteEntry>& entries) {
    std::vector<Sprite> out;
    for (const SpriteEntry& e : entries) out.push_back({e.name, e.texturefile});
    return out;
}

// GoogleTest finds this operator through the type's namespace and uses it to print mismatches as
// name=texture instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Sprite& s) { return os << s.name << "=" << s.texturefile; }

struct File {
    std::string rel;
    std::string text;
};

// Paths in files start with game/ or mod/. The mod files may be written in either case; with_mod
// alone decides whether they are read.
std::vector<Sprite> index_of(const std::vector<File>& files, bool with_mod = false) {
    GameTree tree;
    for (const File& f : files) tree.write(f.rel, f.text);
    return simplified(read_sprite_index(tree.open(with_mod)));
}

TEST(SpriteIndex, definitions_and_their_textures) {
    // The texts are raw strings, so the doubled backslash really is two characters in the file.
    // Each run of separators becomes one slash, also at the start and end: //GFX///x.DDS/ gives
    // /GFX/x.DDS/ with its letter case kept. The key texturefile beats textureFile wherever it
    // stands, and when its first occurrence is a block, a second texturefile is not tried, only
    // textureFile. A definition left without a name or texture is dropped, as is a block that has
    // no key.
    const struct {
        const char* name;
        std::string gfx;
        std::vector<Sprite> expected;
    } cases[] = {
        {"any block key is a definition",
         R"(spriteTypes = { spriteType = { name = "A" texturefile = "gfx/a.dds" }
                           corneredTileSpriteType = { name = B texturefile = gfx/b.tga } })",
         {{"A", "gfx/a.dds"}, {"B", "gfx/b.tga"}}},
        {"backslashes and doubled separators",
         R"(spriteTypes = { spriteType = { name = I texturefile = "gfx\\interface\icon.dds" } })",
         {{"I", "gfx/interface/icon.dds"}}},
        {"runs of slashes, nothing else changed",
         R"(spriteTypes = { spriteType = { name = I texturefile = "//GFX///x.DDS/" } })",
         {{"I", "/GFX/x.DDS/"}}},
        {"texturefile before textureFile",
         R"(spriteTypes = { spriteType = { name = T textureFile = "gfx/b.dds" texturefile = "gfx/a.dds" } })",
         {{"T", "gfx/a.dds"}}},
        {"a block texturefile falls back to textureFile",
         R"(spriteTypes = { spriteType = { name = T texturefile = { x } textureFile = "gfx/b.dds" } })",
         {{"T", "gfx/b.dds"}}},
        {"only the first texturefile is looked at",
         R"(spriteTypes = { spriteType = { name = T texturefile = { x } texturefile = "gfx/a.dds" } })",
         {}},
        {"no name, a block name, another spelling of the texture key",
         R"(spriteTypes = { spriteType = { texturefile = "gfx/a.dds" }
                           spriteType = { name = { N } texturefile = "gfx/a.dds" }
                           spriteType = { name = N TextureFile = "gfx/a.dds" }
                           spriteType = { name = M } })",
         {}},
        {"bare words, scalars and empty blocks skipped",
         R"(spriteTypes = { word spriteType = x spriteType = { } { name = K texturefile = k.dds }
                           spriteType = { name = S texturefile = s.dds } })",
         {{"S", "s.dds"}}},
        {"several spriteTypes blocks; the key's case matters",
         R"(spriteTypes = { a = { name = A texturefile = a.dds } }
            spritetypes = { b = { name = B texturefile = b.dds } }
            spriteTypes = x
            spriteTypes = { c = { name = C texturefile = c.dds } })",
         {{"A", "a.dds"}, {"C", "c.dds"}}},
        {"names compared with their case",
         R"(spriteTypes = { a = { name = n texturefile = 1.dds } a = { name = N texturefile = 2.dds } })",
         {{"n", "1.dds"}, {"N", "2.dds"}}},
    };
    for (const auto& c : cases) {
        // Every case gets a fresh tree with a single file, so redefinitions across cases cannot
        // mix.
        EXPECT_EQ(index_of({{"game/interface/x.gfx", c.gfx}}), c.expected) << c.name;
    }
}

// A mod file replaces the base file of the same relative path as a whole, so Base vanishes instead
// of standing beside Mod. The extension matches in any letter case, while other extensions and
// subfolders are left out.
TEST(SpriteIndex, files_in_name_order_and_the_mod_over_the_base) {
    const std::vector<File> files = {
        {"game/interface/a.gfx",
         "spriteTypes = { s = { name = One texturefile = a1.dds } "
         "s = { name = Two texturefile = a2.dds } }"},
        {"game/interface/b.GFX",
         "spriteTypes = { s = { name = One texturefile = b1.dds } "
         "s = { name = Three texturefile = b3.dds } }"},
        {"game/interface/x.gfx", "spriteTypes = { s = { name = Base texturefile = base.dds } }"},
        {"game/interface/notes.txt", "spriteTypes = { s = { name = Txt texturefile = t.dds } }"},
        {"game/interface/sub/c.gfx", "spriteTypes = { s = { name = Sub texturefile = c.dds } }"},
        {"mod/interface/x.gfx", "spriteTypes = { s = { name = Mod texturefile = mod.dds } }"},
    };
    // One is defined in a.gfx and again in b.GFX: it keeps its first place ahead of Two but takes
    // the later texture, b1.dds.
    const std::vector<Sprite> base_only = {
        {"One", "b1.dds"}, {"Two", "a2.dds"}, {"Three", "b3.dds"}, {"Base", "base.dds"}};
    EXPECT_EQ(index_of(files, false), base_only);
    const std::vector<Sprite> with_mod = {
        {"One", "b1.dds"}, {"Two", "a2.dds"}, {"Three", "b3.dds"}, {"Mod", "mod.dds"}};
    EXPECT_EQ(index_of(files, true), with_mod);
}

TEST(SpriteIndex, unreadable_or_malformed_files_lose_only_their_own_definitions) {
    GameTree tree;
    // The outer block is never closed, yet the definition completed before the end of the file
    // still counts.
    tree.write("game/interface/a.gfx", "spriteTypes = { s = { name = A texturefile = a.dds } ");
    tree.unreadable("game/interface/b.gfx");
    // The byte FF cannot occur in UTF-8. It is read as the replacement character U+FFFD, whose
    // three bytes EF BF BD appear in the expected name, and the definition survives.
    tree.write("game/interface/c.gfx", "spriteTypes = { s = { name = \"C\xFF\" texturefile = c.dds } }");
    const std::vector<Sprite> expected = {{"A", "a.dds"}, {"C\xEF\xBF\xBD", "c.dds"}};
    EXPECT_EQ(simplified(read_sprite_index(tree.open(false))), expected);
}

// Letter case is ignored beyond ASCII too, as äRA finds ÄRA_x. The names come back in their
// original spelling and in index order.
TEST(SpriteIndex, prefix_filter_ignores_case) {
    GameTree tree;
    tree.write("game/interface/a.gfx",
               "spriteTypes = { s = { name = GFX_icon_a texturefile = a.dds } s = { name = gfx_ICON_b texturefile = "
               "b.dds } s = { name = GFX_other texturefile = c.dds } s = { name = \"ÄRA_x\" texturefile = d.dds } }");
    const gamefiles::GameContext context = tree.open(false);
    // An empty filter and an absent one both list everything. GFX_Icon is longer than the prefix
    // shared by all GFX names, so it has to leave out GFX_other.
    const struct {
        std::optional<std::string> filter;
        std::vector<std::string> names;
    } cases[] = {
        {"GFX_Icon", {"GFX_icon_a", "gfx_ICON_b"}},
        {"", {"GFX_icon_a", "gfx_ICON_b", "GFX_other", "ÄRA_x"}},
        {std::nullopt, {"GFX_icon_a", "gfx_ICON_b", "GFX_other", "ÄRA_x"}},
        {"äRA", {"ÄRA_x"}},
        {"nothing", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const SpriteEntry& e : list_sprites(context, c.filter)) names.push_back(e.name);
        EXPECT_EQ(names, c.names) << c.filter.value_or("(none)");
    }
}

TEST(SpriteIndex, entry_json_keys) {
    // The assignment relies on the implicit conversion from SpriteEntry to Json, so the test
    // covers that conversion along with the key names.
    Json j = SpriteEntry{"GFX_a", "gfx/a.dds"};
    EXPECT_EQ(j.dump(), R"({"name":"GFX_a","texturefile":"gfx/a.dds"})");
}

}  // namespace
}  // namespace rk::map
