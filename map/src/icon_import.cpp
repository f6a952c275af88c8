// Icon import. The command's paths are opened only when the strip must be
// read from the game, so a pending strip works without an installation.
#include "icon_import.hpp"

#include <algorithm>
#include <filesystem>
#include <new>
#include <system_error>

#include "core/src/ascii_case.hpp"
#include "core/src/json_base64.hpp"
#include "core/src/json_text_writer.hpp"
#include "dds_decoder.hpp"
#include "gamefiles/src/game_context.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "icon_strips.hpp"
#include "resample.hpp"
#include "strip_widening.hpp"
#include "tga_decoder.hpp"

namespace rk::map {

std::string imported_icon_json(const ImportedIcon& icon) {
    core::JsonObjectWriter out;
    out.text_field("file", icon.file);
    out.written_field("strip", [&icon](std::string& text) { core::write_json_base64(icon.strip, text); });
    out.written_field("tilePng", [&icon](std::string& text) { core::write_json_base64(icon.tile_png, text); });
    out.field("frameW", icon.frame_w);
    out.field("frameH", icon.frame_h);
    out.field("frame", icon.frame);
    return std::move(out).finish().text;
}

namespace {

// The kinds listed here are the ones that can be imported into. Their paths must match those in
// atlas_of_kind, or the import would change a strip other than the one shown.
std::optional<std::string_view> import_strip_path(std::string_view kind) {
    if (kind == "religions") return "gfx/interface/icon_religion.dds";
    if (kind == "trade_goods") return "gfx/interface/resources.dds";
    return std::nullopt;
}

// By the lower-cased ending; anything but DDS and TGA by its content. Each
// decoder is bounded by kMaxImportSide.
Result<DecodedImage> decode_source_picture(const std::string& path) {
    std::error_code error;
    const std::optional<std::string> bytes = gamefiles::read_whole_file(std::filesystem::path(path), error);
    // No bytes and no error code means the path named something other than a regular file, so the
    // message has to supply its own reason.
    if (!bytes) return fail("Failed to read " + path + ": " + (error ? error.message() : "not a regular file"));
    // Only the ending is judged on the lower-cased copy; the file is opened, and named in
    // messages, by the path as given.
    const std::string lower = core::to_ascii_lower(path);
    // DDS and TGA must be picked by name, because decode_image recognises only the signatures of
    // PNG, JPEG and BMP.
    if (lower.ends_with(".dds")) return decode_dds(*bytes, kMaxImportSide);
    if (lower.ends_with(".tga")) {
        Result<DecodedImage> picture = decode_tga(*bytes, PixelLayout::Rgba8, kMaxImportSide);
        if (!picture) return fail("Failed to decode TGA " + path + ": " + picture.error());
        return picture;
    }
    Result<DecodedImage> picture = decode_image(*bytes, PixelLayout::Rgba8, kMaxImportSide);
    if (!picture) return fail("Failed to decode image " + path + ": " + picture.error());
    return picture;
}

// A picture the user chose must not take the program down with it: even a
// failed allocation is an answer.
Result<DecodedImage> read_source_picture(const std::string& path) {
    // Catches failed allocations only; ordinary decoding failures already come back as a Result
    // and pass through unchanged.
    try {
        return decode_source_picture(path);
    } catch (const std::bad_alloc&) {
        return fail("Failed to decode image " + path + ": out of memory");
    }
}

// A pending strip wins over the game's copy, so several imports in a row build on each other
// instead of each starting again from the saved file.
Result<std::string> read_strip_bytes(const IconImportRequest& request, std::string_view rel) {
    if (request.pending_strip) return std::string(request.pending_strip->begin(), request.pending_strip->end());
    Result<gamefiles::GameContext> context = request.game.open();
    if (!context) return context.failure();
    return gamefiles::read_layered_file(*context, rel);
}

}  // namespace

// The checks run from cheap to costly: the kind before any file is read, then the user's picture,
// and the strip last. With a bad picture and a bad installation, the picture's failure is the
// answer.
Result<ImportedIcon> import_icon_frame(const IconImportRequest& request) {
    const std::optional<std::string_view> rel = import_strip_path(request.kind);
    if (!rel) return fail("import_icon: unsupported kind '" + request.kind + "'");
    Result<DecodedImage> picture = read_source_picture(request.source_path);
    if (!picture) return picture.failure();
    Result<std::string> strip_bytes = read_strip_bytes(request, *rel);
    if (!strip_bytes) return strip_bytes.failure();

    const std::string refused = "Can't import into the " + request.kind + " strip: ";
    Result<DecodedImage> strip = decode_dds(*strip_bytes);
    if (!strip) return fail(refused + strip.error());
    const std::uint32_t side = strip->height;
    // Frames are square, so the strip's height is their side. It must be ruled out as 0 here,
    // before the divisions by it below.
    if (strip->width == 0 || side == 0) return fail(refused + "strip has zero dimensions");
    // Frame 7 needs room for 8 frames. The sum is taken in 64 bits, as frame 4294967295 plus 1
    // would wrap to 0 in 32 bits and ask for no room.
    const std::optional<std::uint32_t> width =
        widened_strip_width(strip->width, side, std::uint64_t{request.frame} + 1);
    // A strip already wider than kMaxStripWidth is measured by its own width, so the message
    // doesn't state fewer frames than it has.
    if (!width)
        return fail(refused + "frame " + std::to_string(request.frame) + " is too large (a strip holds at most " +
                    std::to_string(std::max(kMaxStripWidth, strip->width) / side) + " frames of " +
                    std::to_string(side) + "x" + std::to_string(side) + ")");

    // The tile is side by side pixels whatever the picture's proportions, which the row copy below
    // relies on.
    Result<DecodedImage> tile = resample(*picture, side, side, ResampleFilter::Triangle);
    if (!tile) return fail(refused + tile.error());
    DecodedImage widened = widen_strip(*strip, *width);
    const std::size_t tile_row = std::size_t{side} * 4;
    // Overwrites the frame's square and leaves the other frames alone. With side 64, width 640 and
    // frame 3, row 2 starts at byte (2 * 640 + 3 * 64) * 4 = 5888. The row stays inside the strip
    // only because the width was chosen to hold frame + 1 frames.
    for (std::uint32_t y = 0; y < side; ++y)
        std::copy_n(tile->pixels.begin() + y * tile_row, tile_row,
                    widened.pixels.begin() + (std::size_t{y} * *width + std::size_t{request.frame} * side) * 4);

    Result<std::vector<std::uint8_t>> dds = encode_dds_bgra(widened.pixels.data(), widened.pixels.size(), *width, side);
    if (!dds) return fail(refused + dds.error());
    Result<std::vector<std::uint8_t>> tile_png = encode_png_rgba(tile->pixels.data(), side, side);
    if (!tile_png) return fail(refused + tile_png.error());
    return ImportedIcon{std::string(*rel), std::move(dds).value(), std::move(tile_png).value(), side, side,
                        request.frame};
}

}  // namespace rk::map
