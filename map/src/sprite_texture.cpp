// A sprite's texture decoded by its file ending and encoded as PNG.
#include "sprite_texture.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/src/ascii_case.hpp"
#include "dds_decoder.hpp"
#include "gamefiles/src/layered_files.hpp"
#include "icon_strips.hpp"
#include "image_codec.hpp"
#include "sprite_index.hpp"

namespace rk::map {

namespace {

// Looks a sprite up by name, reads its texture, decodes it to RGBA pixels and encodes those as
// PNG. The file ending alone picks the decoder, with case ignored, so A.DDS goes to the DDS
// decoder, and an ending other than .dds or .tga is an error. A failure at any step ends the load
// and is returned to the caller.
Result<DecodedImage> decode_texture(std::string_view bytes, const std::string& path) {
    const std::string lower = core::to_ascii_lower(path);
    if (lower.ends_with(".dds")) return decode_dds(bytes);
    if (lower.ends_with(".tga")) {
        Result<DecodedImage> image = decode_image_as(bytes, ImageFormat::Tga, PixelLayout::Rgba8);
        if (!image) return fail("Failed to decode TGA " + path + ": " + image.error());
        return image;
    }
    return fail("unsupported texture format: " + path);
}

}  // namespace

Result<gamefiles::EncodedImage> load_sprite_png(const gamefiles::GameContext& context, std::string_view name) {
    // The index is read from the files on each call and must stay alive below, as sprite points
    // into it.
    const std::vector<SpriteEntry> index = read_sprite_index(context);
    const auto sprite = std::find_if(index.begin(), index.end(), [&](const SpriteEntry& e) { return e.name == name; });
    if (sprite == index.end()) return fail("Sprite not found: " + std::string(name));
    Result<std::string> bytes = gamefiles::read_layered_file(context, sprite->texturefile);
    if (!bytes) return bytes.failure();
    Result<DecodedImage> image = decode_texture(*bytes, sprite->texturefile);
    if (!image) return image.failure();
    return encode_png_rgba(image->pixels.data(), image->width, image->height);
}

}  // namespace rk::map
