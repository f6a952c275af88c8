// The uncompressed 24-bit BMP writer.
#include "bmp_writer.hpp"

#include <cstddef>

#include "gamefiles/src/huge_pages.hpp"

namespace rk::map {

namespace {

constexpr std::size_t kHeaderBytes = 54;  // file header 14 + information header 40

void put_le(std::string& out, std::size_t at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string encode_bmp24(const std::uint8_t* rgb, std::uint32_t width, std::uint32_t height) {
    const std::size_t row_bytes = std::size_t{width} * 3;
    const std::size_t padding = (4 - row_bytes % 4) % 4;
    const std::size_t stride = row_bytes + padding;
    const std::uint64_t image_size = std::uint64_t{height} * stride;
    // Reserved at its final size on huge pages (a whole map bitmap faulted
    // in 4 KiB pages costs more than writing it), then zero-filled, which
    // writes the padding bytes.
    std::string out;
    out.reserve(kHeaderBytes + image_size);
    gamefiles::prepare_large_storage(out);
    out.resize(kHeaderBytes + image_size);
    out[0] = 'B';
    out[1] = 'M';
    // Sizes are stored in 32 bits; larger files keep the low bits.
    put_le(out, 2, (kHeaderBytes + image_size) & 0xFFFFFFFFu, 4);
    put_le(out, 10, kHeaderBytes, 4);
    put_le(out, 14, 40, 4);
    put_le(out, 18, width, 4);
    put_le(out, 22, height, 4);  // positive: bottom-up rows
    put_le(out, 26, 1, 2);
    put_le(out, 28, 24, 2);
    put_le(out, 34, image_size & 0xFFFFFFFFu, 4);
    put_le(out, 38, 2835, 4);
    put_le(out, 42, 2835, 4);

    char* dst = out.data() + kHeaderBytes;
    for (std::uint32_t stored = 0; stored < height; ++stored, dst += stride) {
        const std::uint8_t* src = rgb + std::size_t{height - 1 - stored} * row_bytes;
        for (std::size_t at = 0; at < row_bytes; at += 3) {
            dst[at] = static_cast<char>(src[at + 2]);
            dst[at + 1] = static_cast<char>(src[at + 1]);
            dst[at + 2] = static_cast<char>(src[at]);
        }
    }
    return out;
}

}  // namespace rk::map
