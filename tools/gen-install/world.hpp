// The synthetic world that gen-install writes out: provinces, countries and
// the word lists every file is made from. Built once from the seed, so every
// file writer sees the same provinces and tags.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gen_install {

class PlantedFaults;

// Our own generator (splitmix64) instead of <random>'s distributions, whose
// results differ between standard libraries: the output must be the same
// bytes on every machine.
struct Random {
    std::uint64_t state;

    std::uint64_t next();
    // 0 <= result < n; n must be positive.
    std::uint32_t below(std::uint32_t n);
    // Like below, but small results likelier: the least of three draws, cut
    // from one number so that every other draw stays where it was. The
    // game's cultures and religions are like that, a few held by many
    // countries and a long tail held by one or two.
    std::uint32_t skewed_below(std::uint32_t n);
    // low <= result <= high; low must not be above high.
    int between(int low, int high);
    double unit();
    bool chance(double p);
    template <class T>
    const T& pick(const std::vector<T>& items) { return items[below(static_cast<std::uint32_t>(items.size()))]; }
    template <class T>
    const T& skewed_pick(const std::vector<T>& items) {
        return items[skewed_below(static_cast<std::uint32_t>(items.size()))];
    }
};

struct Scale {
    int grid_columns;            // the map is a grid of province cells
    int grid_rows;
    int sea_provinces;           // the highest ids; they get no history file
    int countries;
    int map_width;
    int map_height;
    std::size_t filler_loc_bytes;  // English text beyond the names of things
    int filler_loc_files;
    int registry_factor;         // multiplies the number of registry blocks
    int mod_shadowed_provinces;
    int mod_shadowed_countries;
    int define_lines;            // common/defines.lua stops growing past this
    std::size_t idea_bytes;      // common/ideas grows to about this size
    int unit_files;
    int war_files;               // history/wars, one war a file
    std::size_t diplomacy_bytes; // history/diplomacy grows to about this size
    int interface_files;         // interface/*.gfx besides core.gfx, about 17 sprites each
    int scripted_triggers;       // common/scripted_triggers of the game and the mod
    int dlc_descriptors;         // dlc/*/*.dlc naming an expansion
    int events;                  // the game's events, in event_files files
    int event_files;
    int decisions;               // the game's decisions, in decision_files files
    int decision_files;
    int mission_series;          // the game's series of `missions` missions, in mission_files files
    int missions;
    int mission_files;
    int on_action_hooks;         // hook blocks of the game's common/on_actions
    int scripted_effects;        // the game's common/scripted_effects
    // Rows of map/definition.csv; those past the provinces lie at or above
    // default.map's max_provinces, held in reserve as large mods keep them,
    // with no pixels. 0: a row per province and no more.
    std::uint32_t definition_rows;
};

Scale full_scale();
Scale small_scale();
// Shaped like the large total conversions: the full map's size with more and
// smaller provinces, reserve definition rows, about 1,500 countries, 20,000
// events and 130 MB of script and localisation.
Scale large_scale();

struct Rgb {
    std::uint8_t r, g, b;
};

struct Province {
    std::uint32_t id;
    std::string name;
    Rgb color;
    bool sea = false;
    int owner = -1;  // index into World::countries; -1 for an uncolonised province
    std::string culture;
    std::string religion;
    std::string trade_goods;
    float seed_x = 0, seed_y = 0;  // centre of its colour region on the map
};

struct Country {
    std::string tag;
    std::string name;  // also the stem of its common/countries file
    std::string adjective;
    Rgb color;
    std::uint32_t capital = 0;
    std::string culture;
    std::string religion;
    std::string government;
    std::string technology_group;
};

// A culture group or religion group and the keys of its members.
struct Group {
    std::string key;
    std::vector<std::string> members;
};

// An estate of common/estates: the privileges and agendas its lists name,
// and those its own files in common/estate_privileges and
// common/estate_agendas define, in file order. The lists leave a few of
// the objects out, name a few that no file defines and share a few with
// another estate.
struct Estate {
    std::string key;
    std::vector<std::string> privileges, agendas;
    std::vector<std::string> privilege_objects, agenda_objects;
};

struct World {
    Scale scale;
    std::uint64_t seed;
    std::vector<Province> provinces;  // index = id - 1
    std::vector<Country> countries;
    std::vector<std::string> cultures;
    std::vector<std::string> religions;
    std::vector<std::string> trade_goods;
    std::vector<std::string> governments;
    std::vector<std::string> technology_groups;
    // Every culture and every religion in exactly one group.
    std::vector<Group> culture_groups;
    std::vector<Group> religion_groups;
    // The keys of common/ruler_personalities, which country histories give
    // their rulers, consorts and heirs.
    std::vector<std::string> ruler_personalities;
    // Planned before any file is written, so that country histories can
    // grant the privileges and province histories start revolts of the
    // rebel factions (those of common/rebel_types' second file).
    std::vector<Estate> estates;
    std::vector<std::string> estate_privileges;  // every privilege object, estate by estate
    std::vector<std::string> rebel_factions;
};

World make_world(const Scale& scale, std::uint64_t seed);
// The world's estates and rebel factions, from generators of their own.
std::vector<Estate> plan_estates(const Scale& scale, std::uint64_t seed);
std::vector<std::string> plan_rebel_factions(std::uint64_t seed);

// The group that holds the key (the first group when none does).
const Group& group_of(const std::vector<Group>& groups, const std::string& key);

// One water province in twenty-five is a lake, the others are seas.
bool is_lake(const Province& province);

// Impassable land: one uncolonised province in fifty-three, and province 7,
// owned, planted for the climate check. No dated history block changes the
// owner of one, so its owner is the same at every date.
bool is_impassable(const Province& province);

// The grid cell a province's colour region is centred in.
int column_of(const World& world, const Province& province);
int row_of(const World& world, const Province& province);

// The colour of province id on the map, never black and never shared.
Rgb province_color(std::uint32_t id);

// A capitalised made-up name; now and then with a letter outside ASCII, so
// that file names and texts are not all plain ASCII.
std::string make_name(Random& random);
// A run of made-up lower-case words.
std::string make_words(Random& random, int count);
// make_words of one word with the suffix, none twice.
std::vector<std::string> make_keys(Random& random, int count, std::string_view suffix);

// The output folder: every file is written through it, parents created.
struct OutputTree {
    std::filesystem::path root;
    void write(std::string_view rel, std::string_view content) const;
};

// Index into World::provinces of every pixel of the map, row by row from the
// top-left pixel: the Voronoi cells of the province seeds. The province,
// terrain and height bitmaps are all painted from it.
using ProvinceRaster = std::vector<std::uint32_t>;
ProvinceRaster province_raster(const World& world);

// A BMP as the game stores its map bitmaps: rows bottom-up, each padded to 4
// bytes; 24 bits per pixel (blue, green, red), or 8 with a 256-colour
// palette. Made with its pixels zeroed, to be filled through row().
class BmpFile {
public:
    // palette: 256 entries of blue, green, red and a zero byte (8 bits only).
    BmpFile(int width, int height, int bits_per_pixel, std::string_view palette = {});
    // Row y counted from the top.
    char* row(int y);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::size_t pixel_offset_ = 0;
    std::size_t row_bytes_ = 0;
    int height_ = 0;
};
// 256 greys, index i being (i, i, i): the palette of the height bitmap, and
// the start of the terrain bitmap's.
std::string grey_palette();

// One writer per part of the installation (each in its own file).
void write_province_map(const World& world, const ProvinceRaster& raster, const OutputTree& game);
void write_terrain_bitmap(const World& world, const ProvinceRaster& raster, const OutputTree& game);
void write_heightmap(const World& world, const ProvinceRaster& raster, const OutputTree& game);
class PlantedFaults;
void write_province_history(const World& world, const OutputTree& game, PlantedFaults& faults);
void write_countries(const World& world, const OutputTree& game);
void write_registry_folders(const World& world, const OutputTree& game);
void write_localisation(const World& world, const OutputTree& game);
void write_defines(const World& world, const OutputTree& game);
void write_bookmarks(const World& world, const OutputTree& game);
void write_cultures(const World& world, const OutputTree& game);
void write_religions(const World& world, const OutputTree& game);
void write_flags(const World& world, const OutputTree& game);
// Plants one finding of each kind of the areas, continents and climate checks.
void write_geography(const World& world, const OutputTree& game, PlantedFaults& faults);
// The land areas of map/area.txt and the land regions of map/region.txt in
// file order, each with the provinces it holds (a region through its own
// areas, not those it claims twice).
struct GeoUnit {
    std::string key;
    std::vector<std::uint32_t> provinces;
};
struct LandGeography {
    std::vector<GeoUnit> areas, regions;
};
LandGeography land_geography(const World& world);
// The continents of map/continent.txt, west to east.
const std::vector<std::string>& continent_keys();
// common/tradegoods' second file, of latent goods and a redefinition, and
// common/prices.
void write_trade_goods(const World& world, const OutputTree& game);
// The chance block of each good of common/tradegoods' first file, indented
// one tab; empty for a good without one.
std::vector<std::string> trade_good_chance_blocks(const World& world, const std::vector<std::string>& keys);
// A good's map colour as fractions, the way the game writes them, indented
// one tab.
std::string trade_good_color_line(Random& random);
// The number of goods the two common/tradegoods files define, each counted once.
std::size_t trade_good_count(const World& world);
// common/tradenodes in the game and the mod's own file of nodes; the routes'
// paths are read off the map's pixels.
// A file of drafted nodes plants one fault of each kind the trade-node check
// reports.
void write_trade_nodes(const World& world, const ProvinceRaster& raster, const OutputTree& game,
                       const OutputTree& mod, PlantedFaults& faults);
// The event modifiers of markets and ports, and their keys, which province
// histories add and remove.
void write_trade_modifiers(const OutputTree& game);
const std::vector<std::string>& trade_history_modifier_keys();
void write_ideas(const World& world, const OutputTree& game);
// The land units, and two infantry units the mil table brings in at its
// first level, the second seven pips above every other infantry unit.
void write_units(const World& world, const OutputTree& game, PlantedFaults& faults);
std::vector<std::string> planted_unit_names();
// The ships of common/units, of the four naval categories, after the land
// units and as many of them.
void write_naval_units(const World& world, const OutputTree& game);
// The keys of the land and the naval unit files, in writing order; the
// technology tables enable them.
std::vector<std::string> land_unit_names(const World& world);
std::vector<std::string> naval_unit_names(const World& world);
// common/technologies: the adm, dip and mil tables of about 200 levels each,
// their level names in localisation, and a second dip file in the mod. The
// units no level enables are listed as faults.
void write_technologies(const World& world, const OutputTree& game, const OutputTree& mod, PlantedFaults& faults);
void write_wars(const World& world, const OutputTree& game, PlantedFaults& faults);
// Answers the names of the game's scripted triggers that are called with yes
// or no.
std::vector<std::string> write_scripted_triggers(const World& world, const OutputTree& game, const OutputTree& mod);
// The expansions whose descriptors dlc/ holds, in the order they are written.
std::vector<std::string> dlc_names(const World& world);
void write_dlc_descriptors(const World& world, const OutputTree& game);
void write_diplomacy(const World& world, const OutputTree& game, PlantedFaults& faults);
// Each plants a province listed twice and a set without provinces; the mod
// defines a colonial region's key again.
void write_colonial_regions(const World& world, const OutputTree& game, const OutputTree& mod, PlantedFaults& faults);
void write_trade_companies(const World& world, const OutputTree& game, PlantedFaults& faults);
void write_color_pools(const World& world, const OutputTree& game);
void write_province_names(const World& world, const OutputTree& game);
void write_mod(const World& world, const OutputTree& mod);
// common/mercenary_companies, homed in land provinces, and the localisation
// of the companies' names.
void write_mercenary_companies(const World& world, const OutputTree& game);
// interface/*.gfx and the textures they name, in the game and the mod;
// answers the names of the game's sprites in file order.
std::vector<std::string> write_sprites(const World& world, const OutputTree& game, const OutputTree& mod);
// events, decisions, missions, common/on_actions, common/scripted_effects
// and the mechanics folders of common/ in the game and the mod, with their
// localisation; their conditions call the scripted triggers, their event
// pictures, mission icons and holy order icons are mostly sprites of the
// game.
void write_script_content(const World& world, const std::vector<std::string>& scripted_triggers,
                          const std::vector<std::string>& sprites, const OutputTree& game, const OutputTree& mod);
// common/great_projects with the sprites and names of its projects; a
// generator of its own, so that no other file changes.
void write_great_projects(const World& world, const OutputTree& game);
// Dated empire flags and emperors, the celestial empire, imperial reforms, incidents and decrees.
void write_empires(const World& world, const OutputTree& game);
void write_government_names(const World& world, const OutputTree& game, const OutputTree& mod);
// The icon strips and single icons under gfx/interface that the icon
// atlases and the modifier icons read, in the game and the mod.
void write_icon_files(const World& world, const OutputTree& game, const OutputTree& mod);
// map/adjacencies.csv in the game and, with CRLF line ends, in the mod.
void write_adjacencies(const World& world, const ProvinceRaster& raster, const OutputTree& game,
                       const OutputTree& mod);

// One file of the registry folders with the keys it defines, and how the
// localisation names them (upper-cased key, or key plus a suffix).
struct RegistryFile {
    std::string rel;
    std::vector<std::string> keys;
    bool loc_upper = false;
    std::string loc_suffix;
};
std::vector<RegistryFile> registry_files(const World& world);

// The terrain categories that the palette indices of map/terrain.bmp stand
// for, to head the categories block of map/terrain.txt.
const std::vector<std::string>& terrain_palette_categories();
// The terrain block of map/terrain.txt: the type of every palette index the
// terrain bitmap uses, and of one index it never uses.
std::string terrain_block_text();

// The text with every "\n" made "\r\n", as files saved on Windows have it.
std::string with_crlf(const std::string& text);
// The text with the letters of U+0080 to U+00FF as single Windows-1252
// bytes, as the game's culture files store names.
std::string to_windows_1252(const std::string& utf8);
// "Y.M.D" without leading zeros.
std::string date_text(int year, int month, int day);
// "Y.MM.DD", as some hand-written history files have their dates.
std::string zero_padded_date_text(int year, int month, int day);
// The date in either form, with leading zeros one time in seven.
std::string any_date_text(Random& random, int year, int month, int day);
// "<indent>color = { R G B }" and a line break, each of R G B in 0..255.
std::string color_line(Random& random, const std::string& indent);
// "color = { R G B }" without indent or line break: integers or, half the
// time, fractions as some files write them.
std::string color_block(Random& random);
// The `names = { … }` blocks of a colonial region or trade company: one or
// two that name it for a country or a culture group, then the fallback one.
std::string names_blocks(const World& world, Random& random, const std::string& loc_key);
// The ids as lines of a block body, a dozen to a line, each line indented.
std::string id_lines(const std::vector<std::uint32_t>& ids, const std::string& indent);

// Statements of a province's history: those at the start, and the dated
// blocks that follow all others.
struct HistoryLines {
    std::string undated, dated;
};
// The revolts of the rebel factions in a province's history: at the start
// or in a dated block, now and then ended by a later one; empty for most
// provinces. From a generator of the province's own.
HistoryLines revolt_history(const World& world, const Province& province);
// The set_estate_privilege grants of a few hundred countries' histories,
// from a generator of the country's own, so that every other line of the
// history stays as it was; nothing for the other countries.
class PrivilegeGrants {
public:
    PrivilegeGrants(const World& world, const Country& country);
    // Lines among the statements at the top, now and then one inside an if
    // block.
    std::string top();
    // Lines to end a dated block with.
    std::string in_block();
    // Now and then a second block of the block's date, holding a grant.
    std::string after_block(const std::string& date);

private:
    std::string grant(const std::string& indent);

    const World& world_;
    Random random_;
    bool grants_;
};

// The country (index into World::countries) that holds the province at the
// default start while a war with its owner goes on, or -1; history/wars has
// a war between every such pair.
int start_occupier(const World& world, const Province& province);
// The pirates' tag, which holds one province at the default start without a
// war: a fault planted for the wars check.
inline constexpr const char* kPirates = "PIR";
// The id of that province (0 when the world has a country of that tag); its
// owner keeps its name in the mod.
std::uint32_t pirate_province(const World& world);
// The mod gives the country (index into World::countries) a name of its own.
bool mod_renames_country(const World& world, std::size_t index);
// "{name} ({tag})", as the checks name a country of the game.
std::string country_label(const Country& country);

// Text pieces shared by the base and the mod writers.
std::string province_history_text(const World& world, const Province& province, Random& random);
std::string province_history_file_name(const Province& province);
std::string country_file_text(const World& world, const Country& country, Random& random);
std::string country_history_text(const World& world, const Country& country, Random& random);
std::string country_history_file_name(const Country& country);
// Dated blocks holding two holders of one kind, to follow the history text of
// some countries (index into World::countries); empty for the others.
std::string two_holder_blocks(const World& world, std::size_t index, const std::string& history);
// A name with a letter outside ASCII, as the game's Scandinavian and French
// monarchs have them ("K\xC3\xA5rl").
std::string accented_name(Random& random);
std::string registry_block_text(const std::string& key, Random& random);
// The modifier keys that the idea sets, the religions and the registry
// blocks write, which the modifier icons are drawn for.
const std::vector<std::string>& idea_modifier_keys();
const std::vector<std::string>& religion_modifier_keys();
const std::vector<std::string>& registry_modifier_keys();

}  // namespace gen_install
