// Fuzz target of the reader of a picture the user imports: BMP, PNG or JPEG
// by content, no side above kMaxImportSide, or an error.
#include "fuzz_invariants.hpp"
#include "map/src/image_codec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    rk::Result<rk::map::DecodedImage> image =
        rk::map::decode_image(bytes, rk::map::PixelLayout::Rgba8, rk::map::kMaxImportSide);
    if (!image) return 0;
    if (image->width > rk::map::kMaxImportSide || image->height > rk::map::kMaxImportSide) __builtin_trap();
    // A compressed picture may be far larger than its file; only its buffer is checked.
    rk::map::fuzz::check_picture(*image, 1, std::uint64_t{rk::map::kMaxImportSide} * rk::map::kMaxImportSide * 4);
    return 0;
}
