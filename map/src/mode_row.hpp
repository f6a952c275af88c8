// One row of the map-mode table: everything the image, the mode data and the
// commands ask of a mode. The rules it names take the row itself, so they
// read it here rather than from the table.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/src/result.hpp"
#include "map_colors.hpp"

namespace rk::map {

struct MapMode;
struct ModeColors;
struct ColorSources;
struct ModeData;
struct DataSources;

// A painted mode's colours; default_land is the row's.
using ColorRule = Result<ModeColors> (*)(const MapMode& mode, const ColorSources& in);

using DataRule = Result<ModeData> (*)(const MapMode& mode, const DataSources& in);

// How a mode's image is made.
enum class ModeImage : std::uint8_t {
    // The provinces in their colours from the colour rule, borders drawn in.
    Painted,
    // The bitmap at `file` as it is, without the province map.
    FileBitmap,
    // The province bitmap's own colours, without borders.
    ProvinceBitmap,
};

struct MapMode {
    std::string_view id = {};
    std::string_view label = {};
    // The bitmap shown as it is, with nothing to pick or recolour.
    bool view_only = false;
    // Read from the province history at the view date.
    bool dated = false;
    // The groups stand for game keys that edits and jumps look up.
    bool indexed = false;
    // Takes the user's culture colours stored for the project.
    bool user_colors = false;
    ModeImage image = ModeImage::Painted;
    // The game file a FileBitmap image shows. The other modes' loaders name
    // the files they read.
    std::string_view file = {};
    // The game folder whose blocks a colonial mode's rules read.
    std::string_view folder = {};
    // The zones of map/climate.txt the mode shows.
    std::span<const std::string_view> zones = {};
    // The colour of land without an entry.
    PackedRgb default_land = kDefaultLandColor;
    // Null for the images that are not painted.
    ColorRule colors = nullptr;
    // Null for the raster modes, whose image is used as it is.
    DataRule data = nullptr;
};

}  // namespace rk::map
