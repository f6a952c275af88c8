// The BMP reader. The headers are read in 64 bits and each field is checked
// against the file's length in the order a reader meets them, so no field of
// a damaged file can wrap an offset, point into the headers or reach past the
// end; the pixels are then read row by row from the checked layout.
#include "bmp_decoder.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "core/src/fan_out.hpp"
#include "gamefiles/src/huge_pages.hpp"
#include "little_endian.hpp"

namespace rk::map {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

bool known_header_size(std::uint32_t size) {
    return size == kCoreHeaderBytes || size == kInfoHeaderBytes || size == 52 || size == 56 || size == 108 ||
           size == 124;
}

std::string bmp_number(std::uint64_t v) { return std::to_string(v); }

// Rows decoded by one thread at a time.
constexpr std::size_t kPieceRows = 64;

// A channel cut out by its mask and scaled to 8 bits; a zero mask is 0.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    explicit Channel(std::uint32_t m) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        max = m >> shift;
    }
    std::uint8_t operator()(std::uint32_t pixel) const {
        if (max == 0) return 0;
        const std::uint64_t v = (pixel & mask) >> shift;
        return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
    }
};

}  // namespace

Result<BmpHeader> read_bmp_header(std::string_view bytes) { return read_bmp_header(bytes, bytes.size()); }

Result<BmpHeader> read_bmp_header(std::string_view bytes, std::uint64_t file_size) {
    // Every field read below lies in the first kBmpHeadBytes, and each is
    // read only once the file is known to reach past it.
    if (bytes.size() < std::min<std::uint64_t>(file_size, kBmpHeadBytes)) return fail("the BMP headers could not be read");
    if (file_size < 2 || bytes.substr(0, 2) != "BM") return fail("not a BMP file");
    if (file_size < kFileHeaderBytes + 4)
        return fail("the BMP file header is truncated (" + bmp_number(file_size) + " bytes)");
    const std::uint32_t header_bytes = read_le32(bytes, kFileHeaderBytes);
    if (!known_header_size(header_bytes)) return fail("unknown BMP header size " + bmp_number(header_bytes));
    std::uint64_t headers_end = kFileHeaderBytes + std::uint64_t{header_bytes};
    if (file_size < headers_end)
        return fail("the BMP header is truncated: " + bmp_number(file_size) + " bytes of the " + bmp_number(headers_end) +
                    " it needs");

    BmpHeader h;
    const bool core = header_bytes == kCoreHeaderBytes;
    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, compression = kRgb, colours_used = 0;
    if (core) {
        width = read_le16(bytes, 18);
        height = read_le16(bytes, 20);
        planes = read_le16(bytes, 22);
        h.bits = read_le16(bytes, 24);
        h.palette_entry_bytes = 3;
    } else {
        width = static_cast<std::int32_t>(read_le32(bytes, 18));
        height = static_cast<std::int32_t>(read_le32(bytes, 22));
        planes = read_le16(bytes, 26);
        h.bits = read_le16(bytes, 28);
        compression = read_le32(bytes, 30);
        colours_used = read_le32(bytes, 46);
    }
    if (planes != 1) return fail("the BMP has " + bmp_number(planes) + " colour planes (expected 1)");
    // -2^31 has no positive 32-bit form; it is refused with the others.
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return fail("the BMP size " + std::to_string(width) + "x" + std::to_string(height) + " has no pixels");
    h.width = static_cast<std::uint32_t>(width);
    h.top_down = height < 0;
    h.height = static_cast<std::uint32_t>(height < 0 ? -height : height);
    if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32)
        return fail("unsupported BMP bit depth " + bmp_number(h.bits));

    const bool bit_fields = compression == kBitFields || compression == kAlphaBitFields;
    if (compression == kRle8 || compression == kRle4) return fail("run-length encoded BMP files are not supported");
    if (compression != kRgb && !bit_fields) return fail("unknown BMP compression " + bmp_number(compression));
    if (bit_fields && h.bits != 16 && h.bits != 32)
        return fail("BMP bit-field masks with " + bmp_number(h.bits) + "-bit pixels (expected 16 or 32)");

    if (bit_fields) {
        // A 40-byte header is followed by the masks; longer ones hold them.
        const std::uint64_t masks_at = header_bytes == kInfoHeaderBytes ? headers_end : kFileHeaderBytes + 40;
        const bool alpha_stored = compression == kAlphaBitFields || header_bytes >= 56;
        if (header_bytes == kInfoHeaderBytes) headers_end += alpha_stored ? 16 : 12;
        if (file_size < headers_end) return fail("the BMP channel masks are truncated");
        h.red_mask = read_le32(bytes, masks_at);
        h.green_mask = read_le32(bytes, masks_at + 4);
        h.blue_mask = read_le32(bytes, masks_at + 8);
        if (alpha_stored) h.alpha_mask = read_le32(bytes, masks_at + 12);
    } else if (h.bits == 16) {
        h.red_mask = 0x7C00, h.green_mask = 0x03E0, h.blue_mask = 0x001F;
    } else if (h.bits == 32) {
        h.red_mask = 0x00FF0000, h.green_mask = 0x0000FF00, h.blue_mask = 0x000000FF, h.alpha_mask = 0xFF000000;
    }

    h.pixels_at = read_le32(bytes, 10);
    if (h.pixels_at < headers_end)
        return fail("the BMP pixel offset " + bmp_number(h.pixels_at) + " lies inside the headers, which end at " +
                    bmp_number(headers_end));
    if (h.bits <= 8) {
        // Fewer colours than the depth allows are fine when the header says
        // so; the pixels are checked against the count when read.
        const std::uint32_t full = 1u << h.bits;
        h.palette_entries = colours_used == 0 || colours_used > full ? full : colours_used;
        h.palette_at = static_cast<std::uint32_t>(headers_end);
        const std::uint64_t palette_end = headers_end + std::uint64_t{h.palette_entries} * h.palette_entry_bytes;
        if (palette_end > h.pixels_at || palette_end > file_size)
            return fail("the BMP palette is shorter than its " + bmp_number(h.palette_entries) + " colours: " +
                        bmp_number(std::min<std::uint64_t>(h.pixels_at, file_size) - headers_end) +
                        " bytes lie between the headers and the pixels");
    }
    h.stride = (std::uint64_t{h.width} * h.bits + 31) / 32 * 4;
    const std::uint64_t rows_end = std::uint64_t{h.pixels_at} + h.stride * h.height;
    if (rows_end > file_size)
        return fail("BMP pixel data is truncated: " + bmp_number(h.height) + " rows of " + bmp_number(h.stride) +
                    " bytes from offset " + bmp_number(h.pixels_at) + " need " + bmp_number(rows_end) + " bytes, the file has " +
                    bmp_number(file_size));
    return h;
}

namespace {

std::string index_outside_palette(unsigned index, std::uint32_t palette_entries) {
    return "BMP colour index " + bmp_number(index) + " lies outside its palette of " + bmp_number(palette_entries) +
           " colours";
}

}  // namespace

const std::uint8_t* BmpIndexRows::row(std::uint32_t y) const {
    const std::uint64_t stored = header.top_down ? y : header.height - 1 - y;
    return reinterpret_cast<const std::uint8_t*>(bytes.data()) + header.pixels_at + stored * header.stride;
}

Result<BmpIndexRows> read_bmp_indices(std::string_view bytes) {
    Result<BmpHeader> header = read_bmp_header(bytes);
    if (!header) return header.failure();
    if (header->bits != 8)
        return fail("the BMP has " + bmp_number(header->bits) + "-bit pixels, expected 8-bit palette indices");
    BmpIndexRows rows{*header, bytes};
    // As decode_bmp, in the file's order: an index the palette does not
    // reach has no colour.
    if (header->palette_entries < 256)
        for (std::uint32_t stored = 0; stored < header->height; ++stored) {
            const std::uint8_t* row =
                reinterpret_cast<const std::uint8_t*>(bytes.data()) + header->pixels_at + stored * header->stride;
            for (std::uint32_t x = 0; x < header->width; ++x)
                if (row[x] >= header->palette_entries) return fail(index_outside_palette(row[x], header->palette_entries));
        }
    return rows;
}

namespace {

// The rows from the file's bytes in memory when file is given, else read
// by read, into pixels of the picture's size.
Result<void> decode_rows(const BmpHeader& h, std::string_view head, const std::uint8_t* file,
                         const BmpRowReader* read, PixelLayout layout, std::span<std::uint8_t> pixels) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(head.data());
    std::array<std::array<std::uint8_t, 3>, 256> palette{};
    for (std::uint32_t i = 0; i < h.palette_entries; ++i) {
        const std::uint8_t* p = data + h.palette_at + std::size_t{i} * h.palette_entry_bytes;
        palette[i] = {p[2], p[1], p[0]};
    }
    const Channel red(h.red_mask), green(h.green_mask), blue(h.blue_mask), alpha(h.alpha_mask);

    const std::size_t channels = static_cast<std::size_t>(layout);
    // The bytes a row's pixels take, its padding left out.
    const std::size_t row_bytes = (std::size_t{h.width} * h.bits + 7) / 8;
    // A 24-bit row decoded to RGB has the size it is stored in: a row that
    // is read is read into its place in the picture and its channels
    // swapped there.
    const bool in_place = h.bits == 24 && channels == 3;

    // Pieces of rows decode on every core; the failure reported is that of
    // the first row in the file's order, as one pass in order would meet it.
    struct Piece {
        std::optional<Failure> failure;
        bool any_alpha = false;
    };
    const std::size_t pieces = (h.height + kPieceRows - 1) / kPieceRows;
    std::vector<Piece> results(pieces);
    core::fan_out_items(pieces, [&](std::size_t piece) {
        Piece& result = results[piece];
        std::vector<std::uint8_t> scratch(file || in_place ? 0 : row_bytes);
        const std::uint32_t end = static_cast<std::uint32_t>(std::min<std::size_t>(h.height, (piece + 1) * kPieceRows));
        for (std::uint32_t stored = static_cast<std::uint32_t>(piece * kPieceRows); stored < end; ++stored) {
            const std::uint32_t y = h.top_down ? stored : h.height - 1 - stored;
            std::uint8_t* out = pixels.data() + std::size_t{y} * h.width * channels;
            const std::uint64_t offset = h.pixels_at + stored * h.stride;
            std::uint8_t* into = in_place ? out : scratch.data();
            const std::uint8_t* row = file ? file + offset : into;
            if (!file) {
                if (Result<void> read_row = (*read)(offset, {into, row_bytes}); !read_row) {
                    result.failure = read_row.failure();
                    return;
                }
            }
            if (in_place) {
                // Each pixel is read whole before it is written, so the row
                // may already lie where it is written.
                for (std::uint32_t x = 0; x < h.width; ++x, row += 3, out += 3) {
                    const std::uint8_t b = row[0], g = row[1], r = row[2];
                    out[0] = r, out[1] = g, out[2] = b;
                }
                continue;
            }
            for (std::uint32_t x = 0; x < h.width; ++x, out += channels) {
                std::uint8_t a = 255;
                if (h.bits <= 8) {
                    const std::size_t bit = std::size_t{x} * h.bits;
                    const unsigned index = (row[bit / 8] >> (8 - h.bits - bit % 8)) & ((1u << h.bits) - 1);
                    if (index >= h.palette_entries) {
                        result.failure = fail(index_outside_palette(index, h.palette_entries));
                        return;
                    }
                    out[0] = palette[index][0], out[1] = palette[index][1], out[2] = palette[index][2];
                } else if (h.bits == 24) {
                    const std::uint8_t* p = row + std::size_t{x} * 3;
                    out[0] = p[2], out[1] = p[1], out[2] = p[0];
                } else {
                    const std::uint32_t v =
                        h.bits == 16 ? read_le16(row + std::size_t{x} * 2) : read_le32(row + std::size_t{x} * 4);
                    out[0] = red(v), out[1] = green(v), out[2] = blue(v);
                    if (h.alpha_mask != 0) {
                        a = alpha(v);
                        result.any_alpha = result.any_alpha || a != 0;
                    }
                }
                if (channels == 4) out[3] = a;
            }
        }
    });
    bool any_alpha = false;
    for (const Piece& piece : results) {
        if (piece.failure) return *piece.failure;
        any_alpha = any_alpha || piece.any_alpha;
    }
    if (channels == 4 && h.alpha_mask != 0 && !any_alpha)
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return {};
}

}  // namespace

Result<DecodedImage> decode_bmp(std::string_view bytes, PixelLayout layout, std::uint32_t max_side) {
    Result<BmpHeader> header = read_bmp_header(bytes);
    if (!header) return header.failure();
    const BmpHeader& h = *header;
    if (auto refused = refuse_picture_size(h.width, h.height, layout, max_side)) return *refused;
    DecodedImage image{h.width, h.height, layout, {}};
    gamefiles::resize_on_huge_pages(image.pixels, std::size_t{h.width} * h.height * static_cast<std::size_t>(layout));
    Result<void> decoded =
        decode_rows(h, bytes, reinterpret_cast<const std::uint8_t*>(bytes.data()), nullptr, layout, image.pixels);
    if (!decoded) return decoded.failure();
    return image;
}

Result<void> decode_bmp_rows(const BmpHeader& header, std::string_view head, const BmpRowReader& read,
                             PixelLayout layout, std::span<std::uint8_t> pixels) {
    const std::uint64_t expected = std::uint64_t{header.width} * header.height * static_cast<std::size_t>(layout);
    if (pixels.size() != expected)
        return fail("the BMP needs " + bmp_number(expected) + " bytes of pixels, " + bmp_number(pixels.size()) +
                    " were given");
    return decode_rows(header, head, nullptr, &read, layout, pixels);
}

}  // namespace rk::map
