// The map-mode images. The pixel pass looks a province's colours up once per
// run of equal ids, from a flat table where the ids allow, because a hash
// lookup per pixel would cost more than the PNG encoding of the whole map.
#include "map_image.hpp"

#include <algorithm>
#include <string>

#include "core/src/fan_out.hpp"
#include "dated_loads.hpp"
#include "gamefiles/src/huge_pages.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "image_codec.hpp"
#include "map_modes.hpp"
#include "province_id_table.hpp"

namespace rk::map {

namespace {

// How one province is painted.
struct Ink {
    PackedRgb color = 0;
    PackedRgb stripe = 0;
    bool striped = false;
    bool water = false;
};

class ProvinceInks {
public:
    ProvinceInks(const ProvinceMap& map, const ModeColors& colors) : default_{colors.default_land} {
        for (std::uint32_t id : map.water) {
            Ink& ink = at(id);
            ink.color = kWaterColor;
            ink.water = true;
        }
        for (const auto& [id, color] : colors.colors) at(id).color = color;
        for (const auto& [id, color] : colors.stripes) {
            Ink& ink = at(id);
            ink.stripe = color;
            ink.striped = true;
        }
    }

    const Ink& operator[](std::uint32_t id) const {
        // The id of undefined pixels is never water and has no colour of its
        // own, whatever the source files list.
        if (id == kNoProvince) return default_;
        const Ink* ink = table_.find(id);
        return ink ? *ink : default_;
    }

private:
    Ink& at(std::uint32_t id) { return *table_.try_emplace(id, default_).first; }

    Ink default_;
    ProvinceIdTable<Ink> table_;
};

// A border between two water provinces: each channel × 0.86, truncated.
PackedRgb darkened(PackedRgb color) {
    auto channel = [](PackedRgb c) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<float>(c & 0xFF) * 0.86f, 0.0f, 255.0f));
    };
    return pack_rgb(channel(color), channel(color >> 8), channel(color >> 16));
}

// Rows painted by one thread at a time.
constexpr std::size_t kPieceRows = 64;

enum Border : std::uint8_t { kNoBorder = 0, kWaterBorder = 1, kFullBorder = 2 };

Border border_between(bool v_water, std::uint32_t neighbour, const ProvinceInks& inks) {
    return v_water && inks[neighbour].water ? kWaterBorder : kFullBorder;
}

// The encoder's failure as every map image reports it.
Result<EncodedImage> map_png(Result<std::vector<std::uint8_t>> png) {
    if (!png) return fail("Failed to encode map image: " + png.error());
    return std::move(png).value();
}

// Paints one row at a time: each row reads only the ids of its own and the
// row above, so rows paint on any thread in any order.
class MapPainter {
public:
    MapPainter(const ProvinceMap& map, const ModeColors& colors) : map_(map), inks_(map, colors) {}

    void paint_row(std::size_t y, std::uint8_t* pixels) const {
        const std::size_t width = map_.width;
        const std::uint32_t* row = map_.ids.data() + y * width;
        // The first row has no upper neighbour: compare it with itself.
        const std::uint32_t* up = y > 0 ? row - width : row;
        bool left_water = false;
        for (std::size_t x = 0; x < width;) {
            const std::uint32_t v = row[x];
            std::size_t end = x + 1;
            while (end < width && row[end] == v) ++end;
            const Ink& ink = inks_[v];
            // Without stripes both bands are the base colour.
            const PackedRgb bands[2] = {ink.color, ink.striped ? ink.stripe : ink.color};
            for (std::size_t i = x; i < end; ++i) {
                PackedRgb color = bands[((i + y) & 8) != 0];
                // Inside a run the left neighbour is the same province.
                Border border = i == x && x > 0 ? (ink.water && left_water ? kWaterBorder : kFullBorder) : kNoBorder;
                if (up[i] != v && border != kFullBorder)
                    border = std::max(border, border_between(ink.water, up[i], inks_));
                if (border == kWaterBorder) color = darkened(color);
                else if (border == kFullBorder) color = kBorderColor;
                store_rgb(pixels + i * 3, color);
            }
            left_water = ink.water;
            x = end;
        }
    }

private:
    const ProvinceMap& map_;
    const ProvinceInks inks_;
};

}  // namespace

std::vector<std::uint8_t> paint_map(const ProvinceMap& map, const ModeColors& colors) {
    const MapPainter painter(map, colors);
    const std::size_t width = map.width;
    std::vector<std::uint8_t> out;
    gamefiles::resize_on_huge_pages(out, width * map.height * 3);
    core::fan_out_ranges(map.height, kPieceRows, [&](std::size_t first_row, std::size_t end_row) {
        for (std::size_t y = first_row; y < end_row; ++y) painter.paint_row(y, out.data() + y * width * 3);
    });
    return out;
}

Result<EncodedImage> encode_map_png(std::span<const std::uint8_t> rgb, std::uint32_t width, std::uint32_t height) {
    const std::uint64_t expected = std::uint64_t{width} * height * 3;
    if (rgb.size() != expected)
        return fail("Failed to encode map image: " + std::to_string(rgb.size()) + " bytes for " + std::to_string(width) +
                    "x" + std::to_string(height) + " pixels, expected " + std::to_string(expected));
    return map_png(encode_png(rgb.data(), width, height, PixelLayout::Rgb8));
}

Result<EncodedImage> load_raw_bmp_mode(const gamefiles::GameContext& context, std::string_view rel) {
    Result<std::string> bytes = gamefiles::read_layered_file(context, rel);
    if (!bytes) return bytes.failure();
    Result<DecodedImage> image = decode_image_as(*bytes, ImageFormat::Bmp, PixelLayout::Rgb8);
    if (!image) return fail("Failed to load " + std::string(rel) + ": " + image.error());
    return encode_map_png(image->pixels, image->width, image->height);
}

Result<EncodedImage> render_mode_image(const gamefiles::GameContext& context, std::string_view mode,
                                       const gamefiles::GameDate& date) {
    const MapMode* row = find_map_mode(mode);
    // The raw bitmaps need no province map, so they show even when the
    // definition table is broken.
    if (row && row->image == ModeImage::FileBitmap) return load_raw_bmp_mode(context, row->file);
    Result<std::shared_ptr<const ProvinceMap>> map = fail("");
    load_beside_history(row, context, [&] { map = cached_province_map(gamefiles::cache_key(context), context); });
    if (!map) return map.failure();
    const ProvinceMap& province_map = **map;
    if (row && row->image == ModeImage::ProvinceBitmap)
        return encode_map_png(province_map.rgb, province_map.width, province_map.height);
    // An unknown id is reported by mode_colors, after the province map.
    Result<ModeColors> colors = mode_colors(context, province_map, mode, date);
    if (!colors) return colors.failure();
    // Each row is painted as the encoder takes it, so the painted map never
    // exists whole: tens of megabytes of fresh pages less per image.
    const MapPainter painter(province_map, *colors);
    const std::size_t row_bytes = std::size_t{province_map.width} * 3;
    return map_png(encode_png_rows([&](std::uint32_t y, std::uint8_t* out) { painter.paint_row(y, out); },
                                   province_map.width, province_map.height, PixelLayout::Rgb8,
                                   png_bands(row_bytes, province_map.height)));
}

Result<std::shared_ptr<const EncodedImage>> render_map_mode_cached(const gamefiles::GameContext& context,
                                                                   std::string_view mode,
                                                                   const gamefiles::GameDate& date) {
    // Emptied whole before the lookup, so even a cached key renders anew.
    if (gamefiles::map_image_cache_len() >= 24) gamefiles::clear_map_image_cache();
    const gamefiles::CacheKey context_key = gamefiles::cache_key(context);
    const gamefiles::MapImageKey key{context_key.install_path, context_key.mod_path, std::string(mode), date};
    return gamefiles::map_image_cache().get_or_try_compute(key, [&] { return render_mode_image(context, mode, date); });
}

}  // namespace rk::map
