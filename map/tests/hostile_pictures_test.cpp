// Tests of the hostile picture corpus (testdata/pictures/hostile, written by
// its make_pictures.py): every file through every reader that can meet it,
// as a game file of a mod and as a picture the user imports, fails with a
// reason and writes nothing; the valid seeds beside them decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "gamefiles/tests/temp_tree.hpp"
#include "map/src/country_flags.hpp"
#include "map/src/dds_decoder.hpp"
#include "map/src/icon_import.hpp"
#include "map/src/icon_strips.hpp"
#include "map/src/image_codec.hpp"
#include "map/src/map_image.hpp"
#include "map/src/province_bitmap_ops.hpp"
#include "map/src/province_map.hpp"
#include "map/src/sprite_texture.hpp"
#include "map_save_fixture.hpp"
#include "test_dds.hpp"
#include "view_date.hpp"

namespace rk::map {
namespace {

namespace fs = std::filesystem;
using gamefiles::test::GameTree;

// Feeds broken picture files to the decoders, game readers, imports and the save, and checks that
// a refusal carries a message. hostile_corpus loads a folder into name and byte pairs,
// hostile_readers picks callables by a file's ending, and hostile_outcome flattens their different
// result types into one comparable string. Readers that need files on disk get a temporary tree
// built for that one call, with a snapshot taken before and after. Further tests pin exact error
// texts, decode the valid seeds and run the BMP files through the save fixture.
fs::path hostile_folder(std::string_view name) { return gamefiles::test::testdata_root() / "pictures" / name; }

struct CorpusFile {
    std::string name;
    std::string bytes;
    // The text after the last dot, so "png-as-provinces.bmp" gives "bmp" and the choice of readers
    // follows the name, not the content. Without a dot, rfind returns npos, npos + 1 wraps to 0
    // and the whole name comes back.
    std::string ending() const { return name.substr(name.rfind('.') + 1); }
};

std::vector<CorpusFile> hostile_corpus(std::string_view folder) {
    std::vector<CorpusFile> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(hostile_folder(folder))) {
        // Text mode on Windows would turn CR LF pairs into LF and stop at a 0x1A byte, which would
        // damage the pictures.
        std::ifstream in(entry.path(), std::ios::binary);
        files.push_back({entry.path().filename().string(),
                         std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

// What a reader answered: its error, or "decoded".
template <class T>
std::string hostile_outcome(const Result<T>& result) {
    // An empty error passes through as an empty string, so the caller can still tell a failure
    // without a reason from one that has a reason.
    return result.ok() ? "decoded" : result.error();
}

// Every file of a tree with a hash of its bytes, to see that a reader wrote
// nothing.
std::vector<std::pair<std::string, std::size_t>> hostile_tree_files(const fs::path& root) {
    std::vector<std::pair<std::string, std::size_t>> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(entry.path().string(),
                           std::hash<std::string>{}(std::string((std::istreambuf_iterator<char>(in)),
                                                                std::istreambuf_iterator<char>())));
    }
    // The iterator promises no order; unsorted, two snapshots of an unchanged tree could differ.
    std::sort(files.begin(), files.end());
    return files;
}

// A game of one 4 × 2 province whose mod holds the file at rel.
void hostile_game(const GameTree& t, std::string_view rel, std::string_view bytes) {
    // The single colour 1, 2, 3 matches row 1 of definition.csv, so the base map is consistent and
    // the mod's file is the broken part.
    t.write("game/map/provinces.bmp", test::bmp_rgb(4, 2, test::solid_rgb(4, 2, {1, 2, 3})));
    t.write("game/map/definition.csv", "province;red;green;blue;x;x\n1;1;2;3;x;x\n");
    t.write("game/map/default.map", "sea_starts = { }\n");
    // Both sprites name textures the base game lacks, so load_sprite_png can find one only when
    // rel puts the hostile file at that path.
    t.write("game/interface/hostile.gfx",
            "spriteTypes = { spriteType = { name = \"GFX_hostile\" texturefile = \"gfx/hostile.dds\" }"
            " spriteType = { name = \"GFX_hostile_tga\" texturefile = \"gfx/hostile.tga\" } }\n");
    // 64 × 32 holds two frames of 32 × 32, so the import into frame 1 of religions has a valid
    // strip to work on and the picture is its only broken input.
    t.write("game/gfx/interface/icon_religion.dds", test::numbered_strip(64, 32));
    t.write("mod/" + std::string(rel), bytes);
}

using HostileReader = std::function<std::string(const CorpusFile&)>;

// The readers a file of each ending can meet, by name.
std::vector<std::pair<std::string, HostileReader>> hostile_readers(std::string_view ending) {
    std::vector<std::pair<std::string, HostileReader>> readers;
    // Wraps a reader of an opened game. rel and read are captured by value because the stored
    // callable outlives this function's locals. The tree is built anew on each call, so no file of
    // one run reaches the next.
    auto game_reader = [&](std::string name, std::string rel, auto read) {
        readers.emplace_back(std::move(name), [rel, read](const CorpusFile& file) {
            GameTree t;
            hostile_game(t, rel, file.bytes);
            const auto before = hostile_tree_files(t.root);
            const std::string outcome = read(t.open(true));
            EXPECT_EQ(hostile_tree_files(t.root), before) << "a reader wrote into the tree";
            return outcome;
        });
    };
    // Wraps a reader that takes a path the user chose. The picture lies in chosen/, outside game
    // and mod, and the mod gets an empty unused.txt in place of a hostile file, so the
    // installation stays valid. ok.png serves the pending strip reader.
    auto import_reader = [&](std::string name, auto read) {
        readers.emplace_back(std::move(name), [read](const CorpusFile& file) {
            GameTree t;
            hostile_game(t, "unused.txt", "");
            const std::string path = t.write("chosen/" + file.name, file.bytes).string();
            t.write("chosen/ok.png", test::png_of(test::solid_rgb(2, 2, {1, 2, 3}), 2, 2));
            const auto before = hostile_tree_files(t.root);
            const std::string outcome = read(t, path);
            EXPECT_EQ(hostile_tree_files(t.root), before) << "an import wrote into the tree";
            return outcome;
        });
    };
    import_reader("import_icon_frame", [](const GameTree& t, const std::string& path) {
        return hostile_outcome(import_icon_frame(
            {(t.root / "game").string(), (t.root / "mod").string(), "religions", 1, path, std::nullopt}));
    });
    if (ending == "dds") {
        readers.emplace_back("decode_dds", [](const CorpusFile& f) { return hostile_outcome(decode_dds(f.bytes)); });
        readers.emplace_back("read_dds_bgra",
                             [](const CorpusFile& f) { return hostile_outcome(read_dds_bgra(f.bytes)); });
        game_reader("load_sprite_png", "gfx/hostile.dds", [](const gamefiles::GameContext& c) {
            return hostile_outcome(load_sprite_png(c, "GFX_hostile"));
        });
        // The roles are swapped here: the hostile bytes are the pending strip and the valid ok.png
        // is the picture, so a refusal has to come from reading the strip.
        import_reader("import_icon_frame pending strip", [](const GameTree& t, const std::string& path) {
            std::ifstream in(path, std::ios::binary);
            const std::vector<std::uint8_t> strip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            return hostile_outcome(
                import_icon_frame({"", std::nullopt, "religions", 0, t.path("chosen/ok.png"), strip}));
        });
        // DDS files leave here, so convert_flag_image, added below, is not tried on them.
        return readers;
    }
    import_reader("convert_flag_image", [](const GameTree&, const std::string& path) {
        return hostile_outcome(convert_flag_image(path));
    });
    if (ending == "tga") {
        readers.emplace_back("decode_image_as TGA", [](const CorpusFile& f) {
            return hostile_outcome(decode_image_as(f.bytes, ImageFormat::Tga, PixelLayout::Rgba8));
        });
        game_reader("load_country_flag_png", "gfx/flags/SWE.tga", [](const gamefiles::GameContext& c) {
            return hostile_outcome(load_country_flag_png(c, "SWE"));
        });
        game_reader("load_sprite_png", "gfx/hostile.tga", [](const gamefiles::GameContext& c) {
            return hostile_outcome(load_sprite_png(c, "GFX_hostile_tga"));
        });
        return readers;
    }
    if (ending == "bmp") {
        readers.emplace_back("decode_image_as BMP", [](const CorpusFile& f) {
            return hostile_outcome(decode_image_as(f.bytes, ImageFormat::Bmp, PixelLayout::Rgb8));
        });
        // The list of operations is empty, so a failure can't come from an edit, only from reading
        // the bitmap.
        readers.emplace_back("apply_bmp_ops", [](const CorpusFile& f) {
            return hostile_outcome(apply_bmp_ops(f.bytes, {}));
        });
        game_reader("load_province_map", "map/provinces.bmp", [](const gamefiles::GameContext& c) {
            return hostile_outcome(load_province_map(c));
        });
        // Each mode meets the hostile file under its own name, such as map/terrain.bmp. mode
        // points at a string literal, which lives as long as the program, so the stored lambda can
        // keep the pointer.
        for (const char* mode : {"terrain", "heightmap"})
            game_reader(std::string("render_mode_image ") + mode, std::string("map/") + mode + ".bmp",
                        [mode](const gamefiles::GameContext& c) {
                            return hostile_outcome(render_mode_image(c, mode, test::kDate));
                        });
        return readers;
    }
    // Whatever is not dds, tga, bmp or png is taken as JPEG here, so a corpus file of a new format
    // needs a branch of its own above.
    const ImageFormat format = ending == "png" ? ImageFormat::Png : ImageFormat::Jpeg;
    readers.emplace_back("decode_image", [](const CorpusFile& f) {
        return hostile_outcome(decode_image(f.bytes, PixelLayout::Rgba8));
    });
    readers.emplace_back("decode_image_as", [format](const CorpusFile& f) {
        return hostile_outcome(decode_image_as(f.bytes, format, PixelLayout::Rgb8, kMaxImportSide));
    });
    return readers;
}

// A user import reads a picture by its content, so a valid PNG or JPEG
// named .bmp is a picture there; every game reader refuses it.
bool hostile_import_may_decode(const CorpusFile& file, std::string_view reader) {
    // The exemption covers one file with one reader: the same file must still fail in
    // convert_flag_image, and jpeg-as-provinces.bmp must fail in import_icon_frame.
    return file.name == "png-as-provinces.bmp" && reader == "import_icon_frame";
}

TEST(HostilePictures, every_reader_refuses_every_hostile_file_with_a_reason) {
    const std::vector<CorpusFile> corpus = hostile_corpus("hostile");
    // With an empty corpus the loops would check nothing and the test would pass.
    ASSERT_FALSE(corpus.empty());
    for (const CorpusFile& file : corpus) {
        for (const auto& [reader, read] : hostile_readers(file.ending())) {
            SCOPED_TRACE(file.name + " through " + reader);
            const std::string outcome = read(file);
            // The exempt pair is skipped only after it has run, so the check that an import writes
            // nothing still applies to it.
            if (hostile_import_may_decode(file, reader)) continue;
            EXPECT_NE(outcome, "decoded");
            EXPECT_FALSE(outcome.empty());
        }
    }
}

TEST(HostilePictures, the_generic_reader_names_what_each_file_breaks) {
    const struct {
        const char* file;
        // Compared in full, numbers included. In bmp-rows-past-end.bmp 8 rows of 48 bytes after
        // offset 54 need 8 × 48 + 54 = 438. In bmp-huge-dimensions.bmp 30000 × 90000 + 54 =
        // 2,700,000,054, which no longer fits a signed 32-bit integer.
        const char* error;
        // Rows that leave this out use the import limit. The TGA rows lift it so that the check
        // they name is reached: 65535 × 65535 pixels of 3 bytes are 12,884,508,675 bytes, far
        // above the 536,870,912 of 512 MiB.
        std::uint32_t max_side = kMaxImportSide;
    } cases[] = {
        {"bmp-truncated-file-header.bmp", "the BMP file header is truncated (5 bytes)"},
        {"bmp-truncated-header.bmp", "the BMP header is truncated: 30 bytes of the 54 it needs"},
        {"bmp-unknown-header-size.bmp", "unknown BMP header size 64"},
        {"bmp-short-palette.bmp",
         "the BMP palette is shorter than its 256 colours: 8 bytes lie between the headers and the pixels"},
        {"bmp-index-past-palette.bmp", "BMP colour index 7 lies outside its palette of 2 colours"},
        {"bmp-unknown-compression.bmp", "unknown BMP compression 7"},
        {"bmp-run-length-encoded.bmp", "run-length encoded BMP files are not supported"},
        {"bmp-bit-fields-on-8-bits.bmp", "BMP bit-field masks with 8-bit pixels (expected 16 or 32)"},
        {"bmp-masks-truncated.bmp", "the BMP channel masks are truncated"},
        {"bmp-offset-inside-headers.bmp", "the BMP pixel offset 20 lies inside the headers, which end at 54"},
        {"bmp-rows-past-end.bmp",
         "BMP pixel data is truncated: 8 rows of 48 bytes from offset 54 need 438 bytes, the file has 198"},
        {"bmp-huge-dimensions.bmp",
         "BMP pixel data is truncated: 30000 rows of 90000 bytes from offset 54 need 2700000054 bytes, the file has "
         "66"},
        {"bmp-negative-width.bmp", "the BMP size -4x2 has no pixels"},
        {"bmp-zero-height.bmp", "the BMP size 4x0 has no pixels"},
        {"bmp-seven-bits.bmp", "unsupported BMP bit depth 7"},
        {"bmp-two-planes.bmp", "the BMP has 2 colour planes (expected 1)"},
        {"jpeg-as-provinces.bmp", "not a BMP file (the content is JPEG)"},
        {"png-as-provinces.bmp", "not a BMP file (the content is PNG)"},
        // As a game file, without the side limit of an import: refused before
        // 192 MB are allocated.
        {"tga-rows-past-end.tga", "TGA pixel data is truncated", kAnySide},
        {"tga-run-length-without-data.tga", "TGA pixel data is truncated", kAnySide},
        {"tga-huge-dimensions.tga", "a picture of 65535x65535 would need more than 512 MiB decoded", kAnySide},
        {"jpeg-huge-dimensions.jpg", "a picture of 60000x60000 is larger than the 4096x4096 taken here"},
        {"jpeg-many-scans.jpg", "not a readable JPEG file (the JPEG has more than 100 progressive scans)"},
        {"png-huge-dimensions.png", "a picture of 100000x100000 is larger than the 4096x4096 taken here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(hostile_folder("hostile") / c.file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that can't be opened reads as no bytes, so a wrong name in the table fails here
        // and not as a misleading decoder error.
        ASSERT_FALSE(bytes.empty());
        const std::string_view name = c.file;
        // Taking the format from the name is what sends png-as-provinces.bmp to the BMP decoder
        // and its "the content is PNG" message.
        const std::optional<ImageFormat> format = image_format_for_name(name);
        ASSERT_TRUE(format);
        EXPECT_EQ(hostile_outcome(decode_image_as(bytes, *format, PixelLayout::Rgb8, c.max_side)), c.error);
    }
}

TEST(HostilePictures, the_seeds_decode) {
    for (const CorpusFile& file : hostile_corpus("seeds")) {
        SCOPED_TRACE(file.name);
        // DDS seeds have their own decoder; the others go through decode_image_as with the format
        // of their name.
        if (file.ending() == "dds") {
            EXPECT_EQ(hostile_outcome(decode_dds(file.bytes)), "decoded");
            continue;
        }
        const std::optional<ImageFormat> format = image_format_for_name(file.name);
        ASSERT_TRUE(format);
        EXPECT_EQ(hostile_outcome(decode_image_as(file.bytes, *format, PixelLayout::Rgba8)), "decoded");
    }
}

// The JPEG seed is grey 128 in every pixel, whichever way it was coded.
TEST(HostilePictures, jpeg_seeds_decode_to_their_grey) {
    for (const char* name : {"jpeg-baseline.jpg", "jpeg-progressive.jpg"}) {
        SCOPED_TRACE(name);
        std::ifstream in(hostile_folder("seeds") / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Result<DecodedImage> image = decode_image(bytes, PixelLayout::Rgba8);
        ASSERT_TRUE(image.ok()) << image.error();
        EXPECT_EQ(image->width, 8u);
        std::vector<std::uint8_t> grey;
        // 64 pixels at a width of 8 fix the height at 8 too. Exact bytes can be expected of a
        // lossy format here, because JPEG subtracts 128 from 8-bit samples before its transform,
        // so this grey becomes all zero coefficients.
        for (int i = 0; i < 64; ++i) grey.insert(grey.end(), {128, 128, 128, 255});
        EXPECT_EQ(image->pixels, grey);
    }
}

// A suite of its own, because GoogleTest refuses TEST and TEST_F under one suite name and
// HostilePictures uses TEST.
class HostileProvincesSave : public test::MapSaveTest {};

// A save whose provinceBmp edit meets a hostile provinces.bmp fails and
// writes no project.
TEST_F(HostileProvincesSave, a_hostile_bitmap_fails_the_save_and_writes_nothing) {
    const Json paint = {{"op", "paint"}, {"pixels", Json::array({0})}, {"color", {1, 2, 3}}};
    const Json edit = {{"kind", "provinceBmp"}, {"file", "map/provinces.bmp"}, {"ops", Json::array({paint})}};
    for (const CorpusFile& file : hostile_corpus("hostile")) {
        if (file.ending() != "bmp") continue;
        SCOPED_TRACE(file.name);
        // The rounds of the loop share the fixture's folder, so a project left by one file would
        // be counted against the next. remove_all does nothing for a folder that isn't there,
        // which is the case for proj in the first round.
        fs::remove_all(root() / "game");
        fs::remove_all(root() / "proj");
        make_installation("game");
        // Written after make_installation, so that the hostile bytes are what stands at this path
        // when the save runs.
        write_file("game/map/provinces.bmp", file.bytes);
        Result<Json> saved = save(Json::array({edit}));
        ASSERT_FALSE(saved.ok());
        EXPECT_TRUE(saved.error().starts_with("map/provinces.bmp: Failed to decode provinces.bmp: ")) << saved.error();
        EXPECT_FALSE(fs::exists(root() / "proj"));
    }
}

TEST_F(HostileProvincesSave, a_missing_bitmap_is_not_found) {
    make_installation("game");
    // The edit itself is well formed; the save stops at the lookup of its file, so the message has
    // no "Failed to decode" part.
    const Json paint = {{"op", "paint"}, {"pixels", Json::array({0})}, {"color", {1, 2, 3}}};
    Result<Json> saved = save(
        Json::array({{{"kind", "provinceBmp"}, {"file", "map/missing.bmp"}, {"ops", Json::array({paint})}}}));
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), "map/missing.bmp: not found in the mod or the game");
    EXPECT_FALSE(fs::exists(root() / "proj"));
}

// The testdata installation is 16 × 8; a mod's bitmap of another size is
// refused before its pixels are read, whichever file declares the size.
TEST(HostilePictures, a_provinces_bmp_of_another_size_is_refused) {
    const struct {
        const char* name;
        // The second row declares no width or height here, which leaves terrain.bmp to give the
        // size.
        std::string default_map;
        bool terrain;
        std::string error;
    } cases[] = {
        {"default.map declares 16x8", "width = 16\nheight = 8\n", false,
         "Failed to load map/provinces.bmp: the bitmap is 8x8, but the map is 16x8 (the width and height of "
         "map/default.map)"},
        {"terrain.bmp is 16x8", "sea_starts = { }\n", true,
         "Failed to load map/provinces.bmp: the bitmap is 8x8, but the map is 16x8 (the size of map/terrain.bmp)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameTree t;
        t.write("game/map/provinces.bmp", test::bmp_rgb(16, 8, test::solid_rgb(16, 8, {1, 2, 3})));
        t.write("game/map/definition.csv", "province;red;green;blue;x;x\n1;1;2;3;x;x\n");
        t.write("game/map/default.map", c.default_map);
        if (c.terrain) t.write("game/map/terrain.bmp", test::bmp_indexed(16, 8, std::vector<std::uint8_t>(128), {{0, 0, 0}}));
        // The control: without the mod the 16 × 8 bitmap loads, so the refusal below is due to the
        // mod's 8 × 8 file.
        ASSERT_TRUE(load_province_map(t.open(false)).ok());
        t.write("mod/map/provinces.bmp", test::bmp_rgb(8, 8, test::solid_rgb(8, 8, {1, 2, 3})));
        EXPECT_EQ(hostile_outcome(load_province_map(t.open(true))), c.error);
    }
}

}  // namespace
}  // namespace rk::map
