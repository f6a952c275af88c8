// The icon atlases. Nothing is cached: the files are small and an edited mod
// must show at once.
#include "icon_atlas.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "core/src/json_text_writer.hpp"
#include "gamedata/src/numbers.hpp"
#include "gamefiles/src/northgate.hpp"
#include "gamefiles/src/script_queries.hpp"
#include "gamefiles/src/shared_loaders.hpp"
#include "headered_payload.hpp"
#include "icon_strips.hpp"

namespace rk::map {

namespace {

using gamefiles::GameContext;
using gamefiles::ScriptEntry;

// The order of the rows is the frame order, since build_file_list_atlas gives entry i frame i.
// Moving a row moves its picture in the atlas, and the index moves with it.
constexpr std::array<IconFile, 3> kDevelopmentIcons{{
    {"base_tax", "gfx/interface/development_button_base_tax.dds"},
    {"base_production", "gfx/interface/development_button_base_production.dds"},
    {"base_manpower", "gfx/interface/development_button_base_manpower.dds"},
}};

constexpr std::array<IconFile, 7> kTradeDetailIcons{{
    {"cot_inland_1", "gfx/interface/cot_icons/cot_inland_1.dds"},
    {"cot_inland_2", "gfx/interface/cot_icons/cot_inland_2.dds"},
    {"cot_inland_3", "gfx/interface/cot_icons/cot_inland_3.dds"},
    {"cot_coastal_1", "gfx/interface/cot_icons/cot_coastal_1.dds"},
    {"cot_coastal_2", "gfx/interface/cot_icons/cot_coastal_2.dds"},
    {"cot_coastal_3", "gfx/interface/cot_icons/cot_coastal_3.dds"},
    {"trade_modifier", "gfx/interface/icon_trade_power.dds"},
}};

// A fixed number of keys, not measured from the strip as for the estates. The atlas count still
// comes from the picture's width, so the two can differ.
constexpr std::uint32_t kIdeaModifierKeys = 18;

// "{prefix}{n}" to n for n below count.
IconIndex numbered_index(std::string_view prefix, std::uint32_t count) {
    IconIndex index;
    index.reserve(count);
    for (std::uint32_t n = 0; n < count; ++n) index.emplace_back(std::string(prefix) + std::to_string(n), n);
    return index;
}

// The strip is decoded before index_of runs, so a strip that can't be read is answered without
// loading scripts for the index. index_of gets the decoded strip because some kinds number their
// keys by its width; it runs before cut_strip_atlas has checked the dimensions, so it must cope
// with a height of 0.
Result<IconAtlas> strip_atlas(const GameContext& context, const GameContext* fallback, std::string_view kind,
                              std::string_view rel, IconIndex (*index_of)(const GameContext&, const DecodedImage&)) {
    Result<DecodedImage> strip = load_dds_strip(context, fallback, rel);
    if (!strip) return strip.failure();
    return cut_strip_atlas(kind, *strip, index_of(context, *strip));
}

}  // namespace

// The index is taken as given: its frame numbers are not compared with the count worked out here.
Result<IconAtlas> cut_strip_atlas(std::string_view kind, const DecodedImage& strip, IconIndex index) {
    const std::string name(kind);
    if (strip.width == 0 || strip.height == 0) return fail(name + " strip has zero dimensions");
    // At least one whole square frame must fit: 64x64 passes with one frame, 63x64 is refused.
    if (strip.width < strip.height) {
        const std::string h = std::to_string(strip.height);
        return fail(name + " strip too narrow (" + std::to_string(strip.width) + "\u00d7" + h + ") for a " + h +
                    "px frame");
    }
    Result<std::vector<std::uint8_t>> png = encode_png_rgba(strip.pixels.data(), strip.width, strip.height);
    if (!png) return png.failure();
    // The count rounds down: a 200x64 strip has 3 frames, and its last 8 columns stay in the PNG
    // without belonging to a frame. The zero check above keeps this division defined.
    return IconAtlas{name, std::move(index), std::move(png).value(), strip.height, strip.height,
                     strip.width / strip.height};
}

// Works in two passes, because the frame side is known only once every icon has been decoded. An
// empty list leaves the side at 0 and ends as the PNG encoder's failure, not as an empty atlas.
Result<IconAtlas> build_file_list_atlas(const GameContext& context, const GameContext* fallback,
                                        std::string_view kind, std::span<const IconFile> files) {
    std::vector<DecodedImage> icons;
    icons.reserve(files.size());
    std::uint32_t side = 0;
    for (const IconFile& file : files) {
        Result<DecodedImage> icon = load_dds_strip(context, fallback, file.file);
        if (!icon) return icon.failure();
        side = std::max({side, icon->width, icon->height});
        icons.push_back(std::move(icon).value());
    }
    // Icons of 32x32 and 40x24 give side 40 and a canvas of 80x40. The product is taken in 64 bits
    // and checked against the limit before the canvas is allocated.
    const std::uint64_t canvas_width = std::uint64_t{side} * icons.size();
    if (canvas_width * side * 4 > kMaxDecodedBytes)
        return fail(std::string(kind) + " atlas: a picture of " + std::to_string(canvas_width) + "x" +
                    std::to_string(side) + " would need more than 512 MiB decoded");
    std::vector<std::uint8_t> canvas(canvas_width * side * 4, 0);
    IconIndex index;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const DecodedImage& icon = icons[i];
        // With those two icons, the first lands at left 4, top 4 and the second at left 40, top 8.
        // An odd remainder rounds down, so the spare pixel falls to the right or the bottom.
        const std::size_t left = i * side + (side - icon.width) / 2;
        const std::size_t top = (side - icon.height) / 2;
        // Copied row by row because the row lengths differ: icon.width * 4 bytes in the icon,
        // canvas_width * 4 in the canvas.
        for (std::uint32_t y = 0; y < icon.height; ++y)
            std::copy_n(icon.pixels.begin() + std::size_t{y} * icon.width * 4, std::size_t{icon.width} * 4,
                        canvas.begin() + ((top + y) * canvas_width + left) * 4);
        index.emplace_back(std::string(files[i].key), static_cast<std::uint32_t>(i));
    }
    Result<std::vector<std::uint8_t>> png =
        encode_png_rgba(canvas.data(), static_cast<std::uint32_t>(canvas_width), side);
    if (!png) return png.failure();
    return IconAtlas{std::string(kind), std::move(index), std::move(png).value(), side, side,
                     static_cast<std::uint32_t>(icons.size())};
}

// Religions sit one level down, as blocks inside a group's block. Other blocks in a group pass the
// same test and drop out only by having no readable "icon".
IconIndex religion_icon_index(const GameContext& context) {
    IconIndex index;
    for (const ScriptEntry& group : gamefiles::load_layered_folder_scripts(context, "common/religions")) {
        if (!group.key || !group.value.is_block) continue;
        for (const ScriptEntry& religion : group.value.block) {
            if (!religion.key || !religion.value.is_block) continue;
            const std::optional<std::uint32_t> icon =
                gamedata::first_number(religion.value.block, "icon", gamedata::parse_u32);
            // The script counts icons from 1 and the atlas from 0, so 5 becomes frame 4. Both 0
            // and 1 give frame 0; without the max, 0 would wrap round to 4294967295.
            if (icon) index.emplace_back(*religion.key, std::max<std::uint32_t>(*icon, 1) - 1);
        }
    }
    return index;
}

// The frame comes from the load order alone; nothing inside a good's block is read. A good added
// ahead of others therefore shifts the frame of each one after it.
IconIndex trade_good_icon_index(const GameContext& context) {
    IconIndex index;
    std::uint32_t position = 0;
    for (std::string& key : gamefiles::keyed_block_keys(gamefiles::load_layered_folder_scripts(context, "common/tradegoods")))
        index.emplace_back(std::move(key), position++);
    return index;
}

namespace {

Result<IconAtlas> atlas_of_kind(const GameContext& context, const GameContext* fallback, std::string_view kind) {
    // These lambdas must stay free of captures, as strip_atlas takes a plain function pointer.
    // What they need comes in through the parameters.
    if (kind == "religions")
        return strip_atlas(context, fallback, kind, "gfx/interface/icon_religion.dds",
                           [](const GameContext& c, const DecodedImage&) { return religion_icon_index(c); });
    if (kind == "trade_goods")
        return strip_atlas(context, fallback, kind, "gfx/interface/resources.dds",
                           [](const GameContext& c, const DecodedImage&) { return trade_good_icon_index(c); });
    if (kind == "idea_modifiers")
        return strip_atlas(context, fallback, kind, "gfx/interface/modifiers.dds",
                           [](const GameContext&, const DecodedImage&) {
                               return numbered_index("modifier_", kIdeaModifierKeys);
                           });
    if (kind == "estates")
        return strip_atlas(context, fallback, kind, "gfx/interface/estates_icons.dds",
                           [](const GameContext&, const DecodedImage& strip) {
                               // A 320x64 strip gives estate_0 to estate_4. The max guards against
                               // dividing by a height of 0, which cut_strip_atlas refuses only
                               // after this has run.
                               return numbered_index("estate_", strip.width / std::max<std::uint32_t>(strip.height, 1));
                           });
    if (kind == "development") return build_file_list_atlas(context, fallback, kind, kDevelopmentIcons);
    if (kind == "trade_details") return build_file_list_atlas(context, fallback, kind, kTradeDetailIcons);
    return fail("Unknown icon atlas kind: " + std::string(kind));
}

}  // namespace

std::vector<std::uint8_t> encode_icon_atlas(const IconAtlas& atlas) {
    // std::map orders std::string keys by their bytes as unsigned chars.
    std::map<std::string, std::uint32_t> frames;
    // A later entry overwrites an earlier one: a to 0, b to 1, a to 2 leaves a at 2. A plain
    // insert would keep 0.
    for (const auto& [key, frame] : atlas.index) frames.insert_or_assign(key, frame);
    core::JsonObjectWriter out;
    out.text_field("kind", atlas.kind);
    out.field("frameW", atlas.frame_w);
    out.field("frameH", atlas.frame_h);
    out.field("count", atlas.count);
    core::JsonRows index = out.open_object("index");
    for (const auto& [key, frame] : frames) index.field(key, std::optional<std::uint64_t>(frame));
    out.close_object();
    // The header must be complete before the payload is started, since its length goes in front of
    // it: a header of 300 bytes begins the answer with 2C 01 00 00.
    const std::string header = std::move(out).finish().text;
    std::vector<std::uint8_t> bytes = start_headered_payload(header, atlas.png.size());
    bytes.insert(bytes.end(), atlas.png.begin(), atlas.png.end());
    return bytes;
}

Result<std::vector<std::uint8_t>> build_icon_atlas(const GameContext& context, std::string_view kind) {
    // Held in a local for the whole call, because atlas_of_kind gets only a pointer to it; null
    // stands for a context without a mod.
    const std::optional<GameContext> fallback_context = strip_fallback(context);
    Result<IconAtlas> atlas = atlas_of_kind(context, fallback_context ? &*fallback_context : nullptr, kind);
    if (!atlas) return atlas.failure();
    return encode_icon_atlas(*atlas);
}

}  // namespace rk::map
