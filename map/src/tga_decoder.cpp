// The TGA reader. Pixels are read in stored order through one stream that
// hides the run-length packets (which may cross rows), each turned into RGBA
// and written where the origin bits place it.
#include "tga_decoder.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "gamefiles/src/huge_pages.hpp"
#include "little_endian.hpp"

namespace rk::map {

namespace {

// Decodes a TGA picture held in memory into 8-bit pixels of the requested layout. The header
// fields are checked first, then the colour map and the least possible amount of pixel data, and
// only then is the output allocated. The pixel loop takes one stored pixel at a time from the
// stream, converts it by picture kind and writes it where the origin bits say. The stream hands
// out pointers into the input, so those bytes must stay in place until decoding ends.
constexpr std::size_t kTgaHeaderBytes = 18;
constexpr std::uint8_t kTgaOriginRight = 0x10;
constexpr std::uint8_t kTgaOriginTop = 0x20;

// The values are the header's image types with the run-length bit cleared.
enum class Kind : std::uint8_t { ColourMapped = 1, TrueColour = 2, Grey = 3 };

using Rgba = std::array<std::uint8_t, 4>;

// 5-5-5 bits, blue lowest. The top bit is left alone: writers fill it
// inconsistently, and taking it as alpha would hide whole pictures.
Rgba from_555(std::uint16_t v) {
    // Adding 15, about half of 31, rounds to the nearest value: 16 gives (4080 + 15) / 31 = 132,
    // and 31 gives exactly 255.
    auto scale = [](unsigned c) { return static_cast<std::uint8_t>((c * 255 + 15) / 31); };
    return {scale(v >> 10 & 31), scale(v >> 5 & 31), scale(v & 31), 255};
}

// One true-colour value of 15, 16, 24 or 32 bits as stored (B, G, R[, A]).
Rgba true_colour(const unsigned char* p, unsigned bits) {
    switch (bits) {
        case 15:
        case 16: return from_555(read_le16(p));
        case 24: return {p[2], p[1], p[0], 255};
        // This is the 32-bit case; the decoder refuses other depths before calling, so four bytes
        // are there to read.
        default: return {p[2], p[1], p[0], p[3]};
    }
}

// The stored pixels one after another, packets unrolled.
class PixelStream {
public:
    PixelStream(std::string_view data, std::size_t pixel_bytes, bool rle)
        : at_(reinterpret_cast<const unsigned char*>(data.data())), end_(at_ + data.size()),
          pixel_bytes_(pixel_bytes), rle_(rle) {}

    // Absent when the data ends early.
    const unsigned char* next() {
        if (!rle_) return take();
        if (left_ == 0) {
            if (at_ == end_) return nullptr;
            const unsigned char packet = *at_++;
            // The low seven bits hold the count less one: 0x83 repeats one pixel 4 times, while
            // 0x03 is followed by 4 separate pixels.
            left_ = (packet & 0x7F) + 1u;
            // A repeated pixel is taken from the data once and then handed out again. A raw packet
            // must reset the pointer to null, or next() would go on returning the previous
            // packet's pixel.
            repeated_ = (packet & 0x80) != 0 ? take() : nullptr;
            if ((packet & 0x80) != 0 && !repeated_) return nullptr;
        }
        --left_;
        return repeated_ ? repeated_ : take();
    }

private:
    const unsigned char* take() {
        // Compares the bytes left instead of advancing first, so the pointer never passes the end.
        if (static_cast<std::size_t>(end_ - at_) < pixel_bytes_) return nullptr;
        const unsigned char* p = at_;
        at_ += pixel_bytes_;
        return p;
    }

    const unsigned char* at_;
    const unsigned char* end_;
    std::size_t pixel_bytes_;
    bool rle_;
    // Pixels the current packet still owes; at 0 the next call reads a new packet byte. It lasts
    // across rows and stays unused for plain data.
    unsigned left_ = 0;
    const unsigned char* repeated_ = nullptr;
};

std::string bits_text(unsigned bits) { return std::to_string(bits) + "-bit"; }

}  // namespace

Result<DecodedImage> decode_tga(std::string_view bytes, PixelLayout layout, std::uint32_t max_side) {
    // Covers every fixed header read below, the last being byte 17.
    if (bytes.size() < kTgaHeaderBytes) return fail("the TGA header is truncated");
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned id_length = header[0];
    const unsigned map_type = header[1];
    const unsigned image_type = header[2];
    const unsigned map_first = read_le16(header + 3);
    const unsigned map_length = read_le16(header + 5);
    const unsigned map_bits = header[7];
    const std::uint32_t width = read_le16(header + 12);
    const std::uint32_t height = read_le16(header + 14);
    const unsigned bits = header[16];
    const std::uint8_t descriptor = header[17];

    if (map_type > 1) return fail("unknown TGA colour map type " + std::to_string(map_type));
    // Clearing bit 8 leaves the picture kind: type 10 becomes 2, true colour, with run-length
    // packets.
    const unsigned kind_number = image_type & ~8u;
    if (kind_number < 1 || kind_number > 3) return fail("unsupported TGA image type " + std::to_string(image_type));
    const auto kind = static_cast<Kind>(kind_number);
    const bool rle = (image_type & 8u) != 0;
    const auto is_colour_depth = [](unsigned b) { return b == 15 || b == 16 || b == 24 || b == 32; };
    switch (kind) {
        case Kind::ColourMapped:
            if (map_type != 1) return fail("a colour-mapped TGA without a colour map");
            if (bits != 8 && bits != 16) return fail("unsupported " + bits_text(bits) + " TGA colour index");
            if (!is_colour_depth(map_bits)) return fail("unsupported " + bits_text(map_bits) + " TGA colour map");
            break;
        case Kind::TrueColour:
            if (!is_colour_depth(bits)) return fail("unsupported " + bits_text(bits) + " true-colour TGA");
            break;
        case Kind::Grey:
            if (bits != 8 && bits != 16) return fail("unsupported " + bits_text(bits) + " grey TGA");
            break;
    }
    if (auto refused = refuse_picture_size(width, height, layout, max_side)) return *refused;
    // The layout's numeric value serves as the number of bytes per output pixel.
    const std::uint64_t out_channels = static_cast<std::uint64_t>(layout);

    // The colour map follows the image ID; true-colour and grey pictures may
    // carry one too, which they do not use.
    const std::size_t map_at = kTgaHeaderBytes + id_length;
    // Rounded up to whole bytes, so a 15-bit entry takes 2.
    const std::size_t map_entry_bytes = (map_bits + 7) / 8;
    // Counted even when the picture kind ignores the map, because the pixel data starts after it.
    const std::size_t map_bytes = map_type == 1 ? map_length * map_entry_bytes : 0;
    // Also keeps the subtraction in the pixel data check below from wrapping.
    if (map_at + map_bytes > bytes.size()) return fail("the TGA colour map is truncated");
    std::vector<Rgba> palette;
    if (kind == Kind::ColourMapped) {
        // Entry i stands for stored index map_first + i, so a map starting at 16 with 4 entries
        // serves indices 16 to 19.
        palette.reserve(map_length);
        for (std::size_t i = 0; i < map_length; ++i)
            palette.push_back(true_colour(header + map_at + i * map_entry_bytes, map_bits));
    }

    // The least data that can fill the picture, checked before the picture
    // is allocated: one byte and one pixel per 128 pixels when run-length
    // encoded, every pixel's bytes otherwise.
    const std::uint64_t pixel_bytes = (bits + 7) / 8;
    const std::uint64_t pixel_count = std::uint64_t{width} * height;
    // For 300 pixels of 24 bits this is 3 packets of 4 bytes, 12 in all, when run-length encoded,
    // and 900 bytes otherwise.
    const std::uint64_t least_data = rle ? (pixel_count + 127) / 128 * (1 + pixel_bytes) : pixel_count * pixel_bytes;
    if (bytes.size() - map_at - map_bytes < least_data) return fail("TGA pixel data is truncated");

    DecodedImage image;
    image.width = width;
    image.height = height;
    image.layout = layout;
    gamefiles::resize_on_huge_pages(image.pixels, std::size_t(width) * height * out_channels);

    PixelStream stream(bytes.substr(map_at + map_bytes), pixel_bytes, rle);
    const bool top_first = (descriptor & kTgaOriginTop) != 0;
    const bool right_first = (descriptor & kTgaOriginRight) != 0;
    // Signed, since a picture stored from the right is written backwards through each row.
    const std::ptrdiff_t step = right_first ? -std::ptrdiff_t(out_channels) : std::ptrdiff_t(out_channels);
    for (std::uint32_t stored_row = 0; stored_row < height; ++stored_row) {
        // Without the top bit the first stored row is the bottom one: at height 10, stored row 0
        // lands on row 9.
        const std::uint32_t y = top_first ? stored_row : height - 1 - stored_row;
        std::uint8_t* out = image.pixels.data() + (std::size_t(y) * width + (right_first ? width - 1 : 0)) * out_channels;
        for (std::uint32_t x = 0; x < width; ++x, out += step) {
            const unsigned char* p = stream.next();
            // Still needed after the size check, which is only a lower bound for run-length data:
            // short packets use more bytes per pixel.
            if (!p) return fail("TGA pixel data is truncated");
            Rgba rgba;
            switch (kind) {
                case Kind::TrueColour: rgba = true_colour(p, bits); break;
                // A 16-bit grey pixel is a grey byte followed by its alpha; an 8-bit one is
                // opaque.
                case Kind::Grey: rgba = {p[0], p[0], p[0], bits == 16 ? p[1] : std::uint8_t{255}}; break;
                case Kind::ColourMapped: {
                    const unsigned index = bits == 8 ? p[0] : read_le16(p);
                    // The lower bound is tested first, so the unsigned subtraction can't wrap.
                    if (index < map_first || index - map_first >= map_length)
                        return fail("TGA colour index " + std::to_string(index) + " lies outside the colour map");
                    rgba = palette[index - map_first];
                    break;
                }
            }
            // Copies only the channels the layout has; with three, alpha is dropped.
            for (std::uint64_t c = 0; c < out_channels; ++c) out[c] = rgba[c];
        }
    }
    return image;
}

}  // namespace rk::map
