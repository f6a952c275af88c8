// gen-install <folder> [--seed N] [--scale full|small|large]
//
// Writes a synthetic installation to <folder>/game and a mod on top of it to
// <folder>/mod. The same seed and scale always give the same bytes. Full
// scale: about 5,000 province histories, 900 countries, 60 MB of English
// localisation, a defines.lua of 3,000 lines, a 5632x2048 provinces.bmp with
// 8-bit palette terrain.bmp and heightmap.bmp of its size (terrain indices
// mixed inside each province) and the terrain block of terrain.txt naming
// them, a default.map with seas, lakes and an ignored second sea list,
// bookmarks, cultures (one file in UTF-8) and religions held by many countries
// each, about 1,000 areas with their regions and the other geography files,
// 3 MB of idea sets, 300 land and 300 naval unit files, adm, dip and mil
// technology tables of about 200 levels enabling most of them (a second dip
// file in the mod), 600 wars and those of the occupations at the default
// start, 1 MB of diplomacy with the emperors (sound at the default start), colonial regions and trade companies, trade goods with colours
// (some without) and chance blocks weighing climate, winter, geography,
// terrain, culture and religion groups, native size and development, latent
// goods and one good defined twice (CRLF), base prices for most goods, about
// 1,000 provinces without a trade good yet, with dated native sizes, 45 trade nodes (some without colour, one redefined in a
// later file, two more in the mod's own file) with about 200 routes of 4 to 8
// control points whose paths cross the seas, event modifiers of trade power
// and value that province histories add and remove beside their centres of
// trade, provinces occupied at the default start by other countries and by
// rebels (and one by pirates, without a war), a 128x128 TGA flag per country (a few 32-bit or
// run-length encoded), about 1,000 adjacency rows (sea straits between
// coastal provinces, land links and canals; the mod's copy with CRLF line
// ends), the two colour pools with comments behind their colours, and a
// province-names file for every tag, culture and culture group (Latin-1),
// about 300 interface/*.gfx files with several thousand sprites on textures
// in BC1, BC3, uncompressed DDS and TGA (gfx/interface/bench_512_bc3.dds and
// bench_2048_bc3.dds for the benchmarks), the icon strips and single icons
// of the icon atlases and some 300 modifier icons in gfx/interface/ideas_RK4,
// about 400 scripted triggers in a dozen files (one named ".TXT", a
// twentieth in the mod) calling each other up to six deep, some with
// parameters and three in a ring, about 20 expansion descriptors under dlc/
// beside three that name no expansion, and some country histories with
// dated blocks of two rulers or two heirs, a few of them with Latin-1
// dynasty names; about 6,000 events in 300 files (options firing events,
// hidden and triggered-only ones, mean times to happen with modifiers),
// 1,500 decisions in 60 files, 300 mission series of 5,000 missions in 100
// files whose requirements chain across series, 250 on_action hooks firing
// the events, 600 scripted effects, some with parameters, and the mod's
// copies and own files of each with some keys left without localisation;
// the mechanics folders of common/ at a large mod's sizes (about 300 static
// modifiers, 20 disasters naming the events they fire, 6 ages with their
// objectives and abilities, tens of each other kind, manufactories,
// governments and casus belli beside the registry's), with the mod's copies
// and redefinitions; 12 estates listing about 150 privileges and 250
// agendas in a file per estate (a few listed by two estates, named by no
// file or left unlisted), privileges granted by a few hundred country
// histories at the top, inside if blocks and in dated blocks, and 10 rebel
// factions with the lines and blocks a faction has (the mod, which
// replaces the folder, keeps them), whose revolts some province histories
// start, at the start or dated, and end again with revolt = { }; about 250
// mercenary companies in some 20 files of uneven size, a few provinces
// homing several; about 80 monuments with four tiers and 10 canals started
// in land provinces, with their sprites on tiny textures in an interface
// file of their own; small scale is a tiny tree for quick checks, large
// scale one shaped like the large total conversions (7,480 provinces on the
// same map, 520 reserve rows of map/definition.csv to 8,000, 1,500
// countries, 20,000 events, about 130 MB of script and localisation).
// The benchmarks read the folder named by RK_BENCH_INSTALL.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>
#include <system_error>

#include "planted_faults.hpp"
#include "world.hpp"

namespace fs = std::filesystem;

namespace {

// Marks a folder as ours, so a second run may delete what the first wrote
// and nothing else.
constexpr const char* kMarker = "gen-install.txt";

int usage() {
    std::fprintf(stderr, "usage: gen-install <folder> [--seed N] [--scale full|small|large]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    std::uint64_t seed = 1;
    std::string scale_name = "full";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            seed = std::strtoull(argv[++i], &end, 10);
            if (!end || *end) return usage();
        } else if (arg == "--scale" && i + 1 < argc) {
            scale_name = argv[++i];
            if (scale_name != "full" && scale_name != "small" && scale_name != "large") return usage();
        } else if (folder.empty() && arg.rfind("--", 0) != 0) {
            folder = arg;
        } else {
            return usage();
        }
    }
    if (folder.empty()) return usage();

    const auto started = std::chrono::steady_clock::now();
    try {
        const fs::path root(folder);
        for (const char* part : {"game", "mod"}) {
            if (!fs::exists(root / part)) continue;
            if (!fs::exists(root / kMarker)) {
                std::fprintf(stderr, "%s holds a %s folder that gen-install did not write; not touching it\n",
                             folder.c_str(), part);
                return 1;
            }
            fs::remove_all(root / part);
        }
        const gen_install::OutputTree game{root / "game"};
        const gen_install::OutputTree mod{root / "mod"};
        game.write("../gen-install.txt", "seed " + std::to_string(seed) + "\nscale " + scale_name + "\n");

        const gen_install::Scale scale = scale_name == "full"    ? gen_install::full_scale()
                                         : scale_name == "small" ? gen_install::small_scale()
                                                                 : gen_install::large_scale();
        const gen_install::World world = gen_install::make_world(scale, seed);
        gen_install::PlantedFaults faults;
        {
            // The pixels' provinces, only while the map bitmaps and the
            // adjacency table are made from them.
            const gen_install::ProvinceRaster raster = gen_install::province_raster(world);
            gen_install::write_province_map(world, raster, game);
            gen_install::write_terrain_bitmap(world, raster, game);
            gen_install::write_heightmap(world, raster, game);
            gen_install::write_adjacencies(world, raster, game, mod);
            gen_install::write_trade_nodes(world, raster, game, mod, faults);
        }
        gen_install::write_province_history(world, game, faults);
        gen_install::write_countries(world, game);
        gen_install::write_flags(world, game);
        gen_install::write_registry_folders(world, game);
        gen_install::write_localisation(world, game);
        gen_install::write_defines(world, game);
        gen_install::write_bookmarks(world, game);
        gen_install::write_cultures(world, game);
        gen_install::write_religions(world, game);
        gen_install::write_geography(world, game, faults);
        gen_install::write_trade_modifiers(game);
        gen_install::write_trade_goods(world, game);
        gen_install::write_ideas(world, game);
        gen_install::write_units(world, game, faults);
        gen_install::write_naval_units(world, game);
        gen_install::write_technologies(world, game, mod, faults);
        gen_install::write_wars(world, game, faults);
        const std::vector<std::string> scripted_triggers = gen_install::write_scripted_triggers(world, game, mod);
        gen_install::write_dlc_descriptors(world, game);
        gen_install::write_diplomacy(world, game, faults);
        gen_install::write_colonial_regions(world, game, mod, faults);
        gen_install::write_trade_companies(world, game, faults);
        gen_install::write_color_pools(world, game);
        gen_install::write_province_names(world, game);
        gen_install::write_mercenary_companies(world, game);
        gen_install::write_mod(world, mod);
        const std::vector<std::string> sprites = gen_install::write_sprites(world, game, mod);
        gen_install::write_icon_files(world, game, mod);
        gen_install::write_script_content(world, scripted_triggers, sprites, game, mod);
        gen_install::write_great_projects(world, game);
        gen_install::write_empires(world, game);
        gen_install::write_government_names(world, game, mod);
        faults.write(game);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gen-install: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s/game and %s/mod written in %.1f s\n", folder.c_str(), folder.c_str(), seconds);
    return 0;
}
