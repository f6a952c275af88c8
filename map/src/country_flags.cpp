// The country flags. Pictures are decoded straight to RGB: the resampler
// treats every channel alike, so resizing with alpha and dropping it after
// gives the same pixels as dropping it first.
#include "country_flags.hpp"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/src/json_base64.hpp"
#include "gamedata/src/country_tag_check.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "gamefiles/src/whole_file.hpp"
#include "image_codec.hpp"
#include "map_image.hpp"
#include "resample.hpp"
#include "tga_writer.hpp"

namespace rk::map {

// Turns flag pictures into the forms the game and the interface need. load_country_flag_png goes
// from a tag to a PNG: it validates the tag, reads the layered TGA, decodes it and encodes it
// again at its own size. convert_flag_image goes from a picture on disk to a TGA and a PNG, and
// flag_images_json writes that pair as JSON, where base64 text needs no escaping.
std::string flag_images_json(const FlagImages& images) {
    std::string out = "{\"tga\":";
    core::write_json_base64(images.tga, out);
    out.append(",\"preview\":");
    core::write_json_base64(images.preview, out);
    out.push_back('}');
    return out;
}

Result<gamefiles::EncodedImage> load_country_flag_png(const gamefiles::GameContext& context, std::string_view tag) {
    if (Result<void> valid = gamedata::validate_country_tag(tag); !valid) return valid.failure();
    Result<std::string> bytes = gamefiles::read_layered_file(context, "gfx/flags/" + std::string(tag) + ".tga");
    if (!bytes) return bytes.failure();
    Result<DecodedImage> image = decode_image_as(*bytes, ImageFormat::Tga, PixelLayout::Rgb8);
    if (!image) return fail("Failed to load flag for " + std::string(tag) + ": " + image.error());
    return encode_map_png(image->pixels, image->width, image->height);
}

Result<FlagImages> convert_flag_image(std::string_view path) {
    const std::string shown(path);
    auto unreadable = [&](const std::string& why) { return fail("Failed to read image " + shown + ": " + why); };
    // Worked out early but reported only after the read, so a missing file with an unknown ending
    // is described as unreadable rather than as a wrong format.
    const std::optional<ImageFormat> format = image_format_for_name(path);
    std::error_code error;
    const std::optional<std::string> bytes = gamefiles::read_whole_file(std::filesystem::path(shown), error);
    // The read can yield nothing without setting an error code; the fixed text covers that case.
    if (!bytes) return unreadable(error ? error.message() : std::string("not a regular file"));
    if (!format) return unreadable("no image decoder for this file ending (expected PNG, JPEG, BMP or TGA)");
    Result<DecodedImage> picture = decode_image_as(*bytes, *format, PixelLayout::Rgb8, kMaxImportSide);
    if (!picture) return unreadable(picture.error());

    // The proportions are not kept: a 256 × 64 picture is halved across and doubled down.
    Result<DecodedImage> flag = resample(*picture, kFlagSide, kFlagSide, ResampleFilter::Lanczos3);
    if (!flag) return fail("Failed to encode TGA: " + flag.error());
    Result<std::vector<std::uint8_t>> tga = encode_tga_rgb(flag->pixels, kFlagSide, kFlagSide);
    if (!tga) return fail("Failed to encode TGA: " + tga.error());
    // Encoded from the same resampled pixels as the TGA, so the preview shows the stretched result
    // and not the source picture.
    Result<gamefiles::EncodedImage> preview = encode_map_png(flag->pixels, kFlagSide, kFlagSide);
    if (!preview) return preview.failure();
    return FlagImages{std::move(tga).value(), std::move(preview).value()};
}

}  // namespace rk::map
