// The interface sprites: interface/*.gfx files of uneven size (comments, CRLF
// and Windows-1252 bytes in some, sprites redefined across files, texture
// paths with backslashes and doubled separators, both spellings of the
// texture key, definitions without a name) and the textures they name, a
// modest set shared by many sprites in BC1, BC3, uncompressed DDS and TGA,
// with one 512 x 512 and one 2048 x 2048 BC3 texture for the benchmarks. The
// mod overrides a few .gfx files of the same name with textures of its own.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dds_file.hpp"
#include "icon_pictures.hpp"
#include "tga_file.hpp"
#include "world.hpp"

namespace gen_install {

namespace {

enum class Format { bc1, bc3, bgra, tga24, tga32_rle };

struct Texture {
    std::string path;
    Format format;
    int width, height;
};

// What a sprite shows, which decides its name and its texture.
enum Family { icon, button, picture, event_picture, family_count };

struct TextureSet {
    std::vector<Texture> all;
    std::vector<std::size_t> by_family[family_count];
};

std::string encode(const Texture& texture, const RgbaImage& image) {
    switch (texture.format) {
    case Format::bc1: return dds_bc1_file(image);
    case Format::bc3: return dds_bc3_file(image);
    case Format::bgra: return dds_bgra_file(image);
    case Format::tga24: return tga_file(image, false, false);
    case Format::tga32_rle: return tga_file(image, true, true);
    }
    return {};
}

// A landscape of two gradients with a badge: event pictures and the
// benchmark textures, opaque and not one flat colour per block.
RgbaImage scene(int w, int h, int n) {
    RgbaImage image(w, h);
    const Rgb tint = badge_color(n, 8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.at(x, y);
            const bool sky = y < h * 2 / 5;
            p[0] = static_cast<std::uint8_t>(sky ? 90 + 100 * y / h : tint.r * (h + y) / (2 * h));
            p[1] = static_cast<std::uint8_t>(sky ? 140 + 80 * y / h : tint.g * (h + y) / (2 * h));
            p[2] = static_cast<std::uint8_t>(sky ? 220 : tint.b * (2 * h - y) / (2 * h) + 40 * x / w);
            p[3] = 255;
        }
    const int side = std::min(w, h) / 2;
    draw_badge(image, (w - side) / 2, h / 10, side, side, badge_color(n, 9), std::to_string(n));
    return image;
}

TextureSet make_textures(Random& random) {
    TextureSet set;
    std::set<std::string> used;
    auto add = [&](Family family, const std::string& folder, const std::string& suffix, Format format, int w, int h) {
        std::string stem;
        do stem = make_words(random, 1);
        while (!used.insert(stem).second);
        set.by_family[family].push_back(set.all.size());
        set.all.push_back({folder + stem + suffix, format, w, h});
    };
    const Format icon_formats[] = {Format::bc1, Format::bc3, Format::bgra};
    for (int i = 0; i < 80; ++i) {
        const int side = i % 4 == 0 ? 64 : i % 4 == 1 ? 24 : 32;
        // One name with the ending in capitals, as some mods write them.
        add(icon, "gfx/interface/icons/icon_", i == 17 ? ".DDS" : ".dds", icon_formats[i % 3], side, side);
    }
    for (int i = 0; i < 16; ++i) add(icon, "gfx/interface/icons/", ".tga", i % 4 == 0 ? Format::tga32_rle : Format::tga24, 48, 48);
    for (int i = 0; i < 30; ++i) add(button, "gfx/interface/buttons/", "_button.dds", i % 2 ? Format::bc3 : Format::bgra, 96, 32);
    for (int i = 0; i < 24; ++i) add(picture, "gfx/interface/pictures/", ".dds", i % 3 ? Format::bc1 : Format::bc3, 128, 96);
    for (int i = 0; i < 20; ++i) add(event_picture, "gfx/event_pictures/", "_event.dds", Format::bc1, 220, 140);
    return set;
}

void write_texture(const OutputTree& tree, const Texture& texture, int n) {
    const bool scenic = texture.width > 100;
    const RgbaImage image = scenic ? scene(texture.width, texture.height, n)
                                   : badge_picture(texture.width, texture.height, badge_color(n, 7), std::to_string(n));
    tree.write(texture.path, encode(texture, image));
}

// The path as a hand-written file may have it: now and then with
// backslashes, a doubled separator, or both.
std::string written_path(Random& random, std::string path) {
    const double roll = random.unit();
    if (roll < 0.06) {
        for (char& c : path)
            if (c == '/') c = '\\';
    } else if (roll < 0.10) {
        path.insert(path.find('/'), "/");
    } else if (roll < 0.12) {
        for (char& c : path)
            if (c == '/') c = '\\';
        path.insert(path.find('\\'), "\\");
    }
    return path;
}

std::string sprite_name(Random& random, Family family) {
    const std::string word = make_words(random, 1) + "_" + make_words(random, 1);
    switch (family) {
    case icon: return random.chance(0.7) ? "GFX_icon_" + word : "GFX_" + word;
    case button: return "GFX_" + word + "_button";
    case picture: return random.chance(0.5) ? "mission_" + word : "GFX_" + word;
    default: return "GFX_" + word + "_eventPicture";
    }
}

Family sprite_family(Random& random) {
    const double roll = random.unit();
    return roll < 0.55 ? icon : roll < 0.72 ? button : roll < 0.9 ? picture : event_picture;
}

struct Definition {
    std::string name;  // empty: a definition the game skips
    std::string texture;
    bool plain = false;  // written without variations, as the benchmarks' sprites
};

std::string definition_text(Random& random, const Definition& d) {
    if (d.plain)
        return "\tspriteType = {\n\t\tname = \"" + d.name + "\"\n\t\ttexturefile = \"" + d.texture + "\"\n\t}\n";
    const double kind = random.unit();
    std::string t = kind < 0.03 ? "\tcorneredTileSpriteType = {\n" : kind < 0.05 ? "\tframeAnimatedSpriteType = {\n"
                                                                                 : "\tspriteType = {\n";
    if (!d.name.empty()) t += "\t\tname = \"" + d.name + "\"\n";
    t += std::string("\t\t") + (random.chance(0.1) ? "textureFile" : "texturefile") + " = \"" +
         written_path(random, d.texture) + "\"\n";
    if (kind < 0.03) t += "\t\tsize = { x = 64 y = 64 }\n\t\tborderSize = { x = 8 y = 8 }\n";
    else if (kind < 0.05) t += "\t\tnoOfFrames = 8\n\t\tanimation_rate_fps = 12\n\t\tloop = yes\n";
    else if (random.chance(0.15)) t += "\t\tnoOfFrames = " + std::to_string(2 + random.below(3)) + "\n";
    if (random.chance(0.1)) t += "\t\teffectFile = \"gfx/FX/buttonstate.lua\"\n";
    if (random.chance(0.08)) t += "\t\tlegacy_lazy_load = no\n";
    if (random.chance(0.05)) t += "\t\ttransparencecheck = yes\n";
    return t + "\t}\n";
}

// One file's text: the definitions in one spriteTypes block, or split over
// two as some of the game's files have them.
std::string gfx_text(Random& random, const std::vector<Definition>& definitions, const std::string& comment,
                     bool two_blocks) {
    std::string t = comment + "\nspriteTypes = {\n";
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        if (two_blocks && i == definitions.size() / 2 && i > 0) t += "}\n\nspriteTypes = {\n";
        if (random.chance(0.05)) t += "\n\t# " + make_words(random, 2 + static_cast<int>(random.below(5))) + "\n";
        t += definition_text(random, definitions[i]);
    }
    return t + "}\n";
}

}  // namespace

std::vector<std::string> write_sprites(const World& world, const OutputTree& game, const OutputTree& mod) {
    Random random{world.seed ^ 0x47465853ull};
    const TextureSet textures = make_textures(random);
    for (std::size_t i = 0; i < textures.all.size(); ++i) write_texture(game, textures.all[i], static_cast<int>(i));
    const Texture bench[] = {{"gfx/interface/bench_512_bc3.dds", Format::bc3, 512, 512},
                             {"gfx/interface/bench_2048_bc3.dds", Format::bc3, 2048, 2048}};
    for (const Texture& texture : bench) write_texture(game, texture, texture.width);

    // core.gfx, as the game's, is by far the largest; the others hold from
    // one to about sixty sprites.
    std::vector<std::string> stems = {"core"};
    for (const std::string& stem : make_keys(random, world.scale.interface_files, ""))
        if (stem != "core") stems.push_back(stem);
    std::set<std::string> names;
    std::vector<std::string> in_order;
    std::vector<std::vector<Definition>> files;
    for (std::size_t f = 0; f < stems.size(); ++f) {
        std::vector<Definition> defs;
        if (f == 0)
            for (const Texture& texture : bench) defs.push_back({"GFX_bench_" + std::to_string(texture.width) + "_bc3", texture.path, true});
        const int count = f == 0 ? 60 * world.scale.registry_factor + 40 : 1 + static_cast<int>(random.skewed_below(64));
        for (int k = 0; k < count; ++k) {
            const Family family = sprite_family(random);
            const std::vector<std::size_t>& pool = textures.by_family[family];
            const std::string texture = textures.all[pool[random.below(static_cast<std::uint32_t>(pool.size()))]].path;
            if (random.chance(0.01)) {
                defs.push_back({"", texture});
            } else if (!in_order.empty() && random.chance(0.03)) {
                // A name defined before, here with another texture.
                defs.push_back({random.pick(in_order), texture});
            } else {
                std::string name;
                do name = sprite_name(random, family);
                while (!names.insert(name).second);
                in_order.push_back(name);
                defs.push_back({name, texture});
            }
        }
        files.push_back(std::move(defs));
    }
    // One name with its ending in capitals; the reader takes it all the same.
    auto gfx_path = [&stems](std::size_t f) { return "interface/" + stems[f] + (f == 9 ? ".GFX" : ".gfx"); };
    for (std::size_t f = 0; f < files.size(); ++f) {
        std::string comment = "# " + make_words(random, 3 + static_cast<int>(random.below(5)));
        if (f % 37 == 5) comment += "\n# Gr\xC3\xA4nssnittets ikoner \xE2\x80\x93 \xC3\xB6versikt";
        if (f % 53 == 7) comment += to_windows_1252("\n# Ic\xC3\xB4nes de l'interface, r\xC3\xA9vis\xC3\xA9" "es");
        std::string text = gfx_text(random, files[f], comment, f % 17 == 2);
        if (f % 8 == 3) text = with_crlf(text);
        game.write(gfx_path(f), text);
    }
    // Interface layouts beside the sprite files, which the sprite index
    // leaves alone.
    for (std::size_t f = 1; f < stems.size(); f += 50)
        game.write("interface/" + stems[f] + ".gui", "guiTypes = {\n\tcontainerWindowType = {\n\t\tname = \"" + stems[f] +
                                                        "_window\"\n\t\tposition = { x = 0 y = 0 }\n\t}\n}\n");

    // The mod's copies of a few files replace the game's whole: half of
    // their sprites again, on the mod's own textures, and one new sprite.
    std::vector<Texture> mod_textures;
    for (int i = 0; i < 6; ++i)
        mod_textures.push_back({"gfx/interface/mod_icons/" + make_words(random, 1) + "_" + std::to_string(i) + ".dds",
                                i % 2 ? Format::bc3 : Format::bc1, 32, 32});
    for (std::size_t i = 0; i < mod_textures.size(); ++i) write_texture(mod, mod_textures[i], 500 + static_cast<int>(i));
    for (std::size_t f = 1; f < files.size(); f += std::max<std::size_t>(1, files.size() / 3)) {
        std::vector<Definition> defs;
        for (std::size_t k = 0; k < files[f].size(); k += 2)
            defs.push_back({files[f][k].name, random.pick(mod_textures).path});
        defs.push_back({"GFX_icon_mod_" + stems[f], random.pick(mod_textures).path});
        mod.write(gfx_path(f), gfx_text(random, defs, "# Overridden by the mod", false));
    }
    return in_order;
}

}  // namespace gen_install
