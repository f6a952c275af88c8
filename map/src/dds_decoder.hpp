// DDS textures decoded to 8-bit RGBA: uncompressed 32-bit pixels with channel
// masks, and the block-compressed BC1, BC2 and BC3 (fourCC DXT1 to DXT5, or a
// DX10 header naming DXGI 70 to 78). Our own code: the arithmetic of the
// channel expansion must be exact, and the packaged DXT library rounds
// differently. Every size is computed in 64 bits; a picture above 512 MiB
// decoded is refused from its header.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/src/result.hpp"
#include "image_codec.hpp"

namespace rk::map {

enum class BcFormat : std::uint8_t { Bc1, Bc2, Bc3 };

// The first image of the file, rows from the top, layout Rgba8. Errors are
// the user's sentences ("not a DDS file (bad magic)", ...).
Result<DecodedImage> decode_dds(std::string_view bytes);

// width × height × 4 RGBA bytes from the block grid; data longer than the
// grid (further mip levels) is fine.
Result<std::vector<std::uint8_t>> decode_bc_blocks(std::string_view data, std::uint32_t width,
                                                   std::uint32_t height, BcFormat format);

// The 16 RGBA pixels of one 8-byte colour block, row by row.
std::array<std::uint8_t, 64> decode_bc1_color_block(const std::uint8_t* block, bool transparency_allowed);

}  // namespace rk::map
