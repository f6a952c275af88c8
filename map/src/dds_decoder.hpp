// DDS textures decoded to 8-bit RGBA: uncompressed 32-bit pixels with channel
// masks, and the block-compressed BC1, BC2 and BC3 (fourCC DXT1 to DXT5, or a
// DX10 header naming DXGI 70 to 78). Our own code: the arithmetic of the
// channel expansion must be exact, and the packaged DXT library rounds
// differently. Every size is computed in 64 bits; a picture above 512 MiB
// decoded is refused from its header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "decoded_image.hpp"

namespace rk::map {

enum class BcFormat : std::uint8_t { Bc1, Bc2, Bc3 };

// The header fields both DDS readers look at (the strips' strict reader too).
struct DdsHeader {
    std::uint32_t height = 0;
    std::uint32_t width = 0;
    std::uint32_t pixel_format_flags = 0;
    std::array<char, 4> four_cc{};
    std::uint32_t rgb_bit_count = 0;
    std::uint32_t red_mask = 0;
    std::uint32_t green_mask = 0;
    std::uint32_t blue_mask = 0;
    std::uint32_t alpha_mask = 0;
};

inline constexpr std::size_t kDdsHeaderBytes = 128;
inline constexpr std::uint32_t kDdsFourCcFlag = 0x4;

// "not a DDS file (bad magic)" below 128 bytes or without "DDS ";
// "unexpected DDS header size" unless it says 124.
Result<DdsHeader> read_dds_header(std::string_view bytes);

// The four code bytes as text, invalid UTF-8 as U+FFFD, zero bytes kept.
std::string four_cc_text(const std::array<char, 4>& four_cc);

// 32-bit pixels right after the header, each channel cut out by its mask;
// a zero alpha mask is opaque. "truncated DDS pixel data" when the data is
// shorter than width × height × 4 bytes.
Result<DecodedImage> decode_masked_pixels(std::string_view data, const DdsHeader& header);

// The first image of the file, rows from the top, layout Rgba8. Errors are
// the user's sentences ("not a DDS file (bad magic)", ...). A max_side below
// kAnySide also refuses a texture without pixels.
Result<DecodedImage> decode_dds(std::string_view bytes, std::uint32_t max_side = kAnySide);

// width × height × 4 RGBA bytes from the block grid; data longer than the
// grid (further mip levels) is fine.
Result<std::vector<std::uint8_t>> decode_bc_blocks(std::string_view data, std::uint32_t width,
                                                   std::uint32_t height, BcFormat format);

// The 16 RGBA pixels of one 8-byte colour block, row by row.
std::array<std::uint8_t, 64> decode_bc1_color_block(const std::uint8_t* block, bool transparency_allowed);

}  // namespace rk::map
