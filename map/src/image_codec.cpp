// The image codec: the format check and the readers behind it (our own BMP
// and TGA readers, libpng, libjpeg-turbo), and the PNG writer: zlib deflates
// the image data in row bands on as many threads as there are cores free,
// and the chunks are framed here, straight into the file's one buffer.
#include "image_codec.hpp"

#include <zlib.h>

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <thread>

#include "bmp_decoder.hpp"
#include "core/src/ascii_case.hpp"
#include "gamefiles/src/huge_pages.hpp"
#include "jpeg_decoder.hpp"
#include "png_decoder.hpp"
#include "tga_decoder.hpp"

namespace rk::map {

namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::string_view kJpegSignature{"\xFF\xD8\xFF", 3};
constexpr std::string_view kBmpSignature{"BM", 2};

std::optional<ImageFormat> sniff_format(std::string_view bytes) {
    if (bytes.starts_with(kPngSignature)) return ImageFormat::Png;
    if (bytes.starts_with(kJpegSignature)) return ImageFormat::Jpeg;
    if (bytes.starts_with(kBmpSignature)) return ImageFormat::Bmp;
    return std::nullopt;
}

std::string_view format_name(ImageFormat format) {
    switch (format) {
        case ImageFormat::Png: return "PNG";
        case ImageFormat::Jpeg: return "JPEG";
        case ImageFormat::Bmp: return "BMP";
        case ImageFormat::Tga: return "TGA";
    }
    return "image";
}

Result<DecodedImage> decode_checked(std::string_view bytes, ImageFormat format, PixelLayout layout,
                                    std::uint32_t max_side) {
    try {
        switch (format) {
            case ImageFormat::Png: return decode_png(bytes, layout, max_side);
            case ImageFormat::Jpeg: return decode_jpeg(bytes, layout, max_side);
            case ImageFormat::Bmp: return decode_bmp(bytes, layout, max_side);
            case ImageFormat::Tga: return decode_tga(bytes, layout, max_side);
        }
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
    return fail("unknown image format");
}

}  // namespace

std::optional<ImageFormat> image_format_for_name(std::string_view file_name) {
    const std::string lower = core::to_ascii_lower(file_name);
    const std::string_view name = lower;
    if (name.ends_with(".png")) return ImageFormat::Png;
    if (name.ends_with(".jpg") || name.ends_with(".jpeg")) return ImageFormat::Jpeg;
    if (name.ends_with(".bmp")) return ImageFormat::Bmp;
    if (name.ends_with(".tga")) return ImageFormat::Tga;
    return std::nullopt;
}

Result<DecodedImage> decode_image(std::string_view bytes, PixelLayout layout, std::uint32_t max_side) {
    const std::optional<ImageFormat> format = sniff_format(bytes);
    if (!format) return fail("unknown image format (expected BMP, PNG or JPEG)");
    return decode_checked(bytes, *format, layout, max_side);
}

Result<DecodedImage> decode_image_as(std::string_view bytes, ImageFormat format, PixelLayout layout,
                                     std::uint32_t max_side) {
    const std::optional<ImageFormat> sniffed = sniff_format(bytes);
    // A TGA has no signature of its own, but no TGA header can begin like
    // one of the other three (its second byte is 0 or 1).
    if (sniffed != (format == ImageFormat::Tga ? std::nullopt : std::optional(format))) {
        std::string message = "not a " + std::string(format_name(format)) + " file";
        if (sniffed) message += " (the content is " + std::string(format_name(*sniffed)) + ")";
        return fail(std::move(message));
    }
    return decode_checked(bytes, format, layout, max_side);
}

namespace {

// Rows are deflated in bands of at least this many raw bytes, at most one
// per core of the machine and kMaxBands; a smaller picture is one band. The
// bands follow from the picture and the machine alone, never from the load,
// so the same pixels always give the same bytes.
constexpr std::size_t kMinBandBytes = std::size_t{2} << 20;
constexpr unsigned kMaxBands = 8;
// What deflate writes goes into blocks this size, small enough for the
// allocator to keep and hand out again without asking the system.
constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

// The cores this thread may run on (its affinity mask: a taskset or a
// container's share) that no other runnable thread holds now, by the running
// count in /proc/loadavg. Bands deflated on more threads than that only take
// turns on the same cores, and the turns cost more than one thread doing the
// bands in order.
unsigned free_cores() {
    const unsigned online = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t set;
    CPU_ZERO(&set);
    const unsigned allowed = sched_getaffinity(0, sizeof set, &set) == 0 ? unsigned(CPU_COUNT(&set)) : online;
    // "0.52 0.58 0.59 3/467 12345": the 3 running include this thread. The
    // averages are skipped as words, so that no locale's decimal point matters.
    unsigned running = 1;
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%*s %*s %*s %u", &running) != 1 || running == 0) running = 1;
        std::fclose(file);
    }
    const unsigned others = running - 1;
    const unsigned idle = online > others ? online - others : 1;
    return std::max(1u, std::min(allowed, idle));
}

// A band's deflate output in blocks filled in order: deflate writes each
// block once, and none is moved, grown or zeroed first. Growing one buffer
// cost as much as a fifth of the deflating, most of it in page faults.
struct DeflatedBand {
    std::vector<std::unique_ptr<Bytef[]>> blocks;
    std::size_t size = 0;
    uLong adler = 1;
    std::uint64_t raw_length = 0;
    bool ok = false;
};

// Each row is handed to deflate in one call from this copy, led by its
// filter byte, and its Adler-32 summed over the copy while it is in the
// cache: summed from the picture and fed in two calls (filter byte, then the
// row), the same bytes took a quarter more time. The row source writes the
// row into it.
using RowCopy = std::vector<Bytef>;

// One band as raw deflate data, by a stream just initialised or reset. Each
// band but the last ends with a full flush, so the bands join into one
// stream at byte boundaries; the last ends the stream.
DeflatedBand deflate_band(z_stream& stream, RowCopy& copy, const PngRowSource& rows, std::size_t stride,
                          std::uint32_t first_row, std::uint32_t end_row, bool last) {
    DeflatedBand band;
    stream.avail_out = 0;
    copy[0] = 0;
    for (std::uint32_t row = first_row; row < end_row; ++row) {
        rows(row, copy.data() + 1);
        band.adler = adler32(band.adler, copy.data(), static_cast<uInt>(copy.size()));
        stream.next_in = copy.data();
        stream.avail_in = static_cast<uInt>(copy.size());
        const int flush = row + 1 < end_row ? Z_NO_FLUSH : (last ? Z_FINISH : Z_FULL_FLUSH);
        while (true) {
            if (stream.avail_out == 0) {
                band.blocks.push_back(std::make_unique_for_overwrite<Bytef[]>(kBlockBytes));
                stream.next_out = band.blocks.back().get();
                stream.avail_out = static_cast<uInt>(kBlockBytes);
            }
            const int status = deflate(&stream, flush);
            if (status == Z_STREAM_ERROR) return band;
            if (flush == Z_FINISH ? status == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out != 0) break;
        }
    }
    band.size = stream.total_out;
    band.raw_length = std::uint64_t{end_row - first_row} * (stride + 1);
    band.ok = true;
    return band;
}

// The rows' bands, each row led by filter type 0. Each thread takes the next
// band not yet taken, so a band slowed by its content or the load holds up
// no other.
Result<std::vector<DeflatedBand>> deflate_rows(const PngRowSource& rows, std::size_t stride, std::uint32_t height,
                                               PngBands split) {
    const unsigned bands = std::clamp(split.bands, 1u, height);
    std::vector<DeflatedBand> results(bands);
    std::atomic<unsigned> next{0};
    std::atomic<bool> out_of_memory{false};
    auto band_rows = [&](unsigned band) { return std::uint32_t(std::uint64_t{height} * band / bands); };
    auto work = [&] {
        z_stream stream{};
        if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
        try {
            RowCopy copy(stride + 1);
            for (unsigned b = next++; b < bands; b = next++) {
                if (deflateReset(&stream) != Z_OK) break;
                results[b] = deflate_band(stream, copy, rows, stride, band_rows(b), band_rows(b + 1), b + 1 == bands);
            }
        } catch (const std::bad_alloc&) {
            out_of_memory = true;
        }
        deflateEnd(&stream);
    };
    {
        std::vector<std::jthread> workers;
        try {
            for (unsigned t = 1; t < std::min(split.threads, bands); ++t) workers.emplace_back(work);
        } catch (const std::exception&) {
            // Without another thread the bands are deflated by those running.
        }
        work();
    }
    if (out_of_memory) return fail("out of memory");
    for (const DeflatedBand& band : results)
        if (!band.ok) return fail("deflate failed");
    return results;
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Appends one chunk: its length, its type, the data gathered from the
// pieces, and the CRC of type and data.
void put_chunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::span<const Bytef>> pieces) {
    std::size_t length = 0;
    for (std::span<const Bytef> piece : pieces) length += piece.size();
    put_u32(out, static_cast<std::uint32_t>(length));
    out.insert(out.end(), type.begin(), type.end());
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), static_cast<uInt>(type.size()));
    for (std::span<const Bytef> piece : pieces) {
        out.insert(out.end(), piece.begin(), piece.end());
        crc = crc32_z(crc, piece.data(), piece.size());
    }
    put_u32(out, static_cast<std::uint32_t>(crc));
}

// The PNG file: signature, IHDR, one zlib stream (header, the bands in
// order, their combined Adler-32) in IDAT chunks of at most 1 GiB, and IEND,
// written into one buffer of the file's size.
std::vector<std::uint8_t> frame_png(std::uint32_t width, std::uint32_t height, PixelLayout layout,
                                    const std::vector<DeflatedBand>& bands) {
    static constexpr Bytef kZlibHeader[] = {0x78, 0x01};
    uLong adler = 1;
    std::vector<std::span<const Bytef>> stream{kZlibHeader};
    for (const DeflatedBand& band : bands) {
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.raw_length));
        for (std::size_t at = 0, block = 0; at < band.size; at += kBlockBytes, ++block)
            stream.emplace_back(band.blocks[block].get(), std::min(kBlockBytes, band.size - at));
    }
    const std::array<Bytef, 4> trailer = {Bytef(adler >> 24), Bytef(adler >> 16), Bytef(adler >> 8), Bytef(adler)};
    stream.emplace_back(trailer);

    // The stream cut into the IDAT chunks' pieces.
    constexpr std::size_t kChunk = std::size_t{1} << 30;
    std::vector<std::vector<std::span<const Bytef>>> chunks(1);
    std::size_t in_chunk = 0;
    for (std::span<const Bytef> piece : stream) {
        while (!piece.empty()) {
            if (in_chunk == kChunk) {
                chunks.emplace_back();
                in_chunk = 0;
            }
            const std::size_t taken = std::min(piece.size(), kChunk - in_chunk);
            chunks.back().push_back(piece.first(taken));
            piece = piece.subspan(taken);
            in_chunk += taken;
        }
    }

    std::array<Bytef, 13> header{};
    for (int i = 0; i < 4; ++i) {
        header[i] = Bytef(width >> (24 - 8 * i));
        header[4 + i] = Bytef(height >> (24 - 8 * i));
    }
    header[8] = 8;
    header[9] = layout == PixelLayout::Rgba8 ? 6 : 2;
    std::size_t stream_size = 0;
    for (std::span<const Bytef> piece : stream) stream_size += piece.size();
    std::vector<std::uint8_t> out;
    out.reserve(kPngSignature.size() + (12 + header.size()) + 12 * chunks.size() + stream_size + 12);
    gamefiles::prepare_large_storage(out);
    out.insert(out.end(), kPngSignature.begin(), kPngSignature.end());
    const std::span<const Bytef> header_piece[] = {header};
    put_chunk(out, "IHDR", header_piece);
    for (const auto& pieces : chunks) put_chunk(out, "IDAT", pieces);
    put_chunk(out, "IEND", {});
    return out;
}

}  // namespace

PngBands png_bands(std::size_t row_bytes, std::uint32_t height) {
    const std::size_t raw = row_bytes * height;
    const unsigned machine = std::max(1u, std::thread::hardware_concurrency());
    const unsigned bands = static_cast<unsigned>(
        std::clamp<std::size_t>(raw / kMinBandBytes, 1, std::min({machine, kMaxBands, std::max(height, 1u)})));
    // A picture of one band asks nothing of the system.
    return {bands, bands > 1 ? std::min(bands, free_cores()) : 1};
}

Result<std::vector<std::uint8_t>> encode_png(const std::uint8_t* pixels, std::uint32_t width, std::uint32_t height,
                                             PixelLayout layout) {
    return encode_png(pixels, width, height, layout,
                      png_bands(std::size_t(width) * static_cast<std::size_t>(layout), height));
}

Result<std::vector<std::uint8_t>> encode_png(const std::uint8_t* pixels, std::uint32_t width, std::uint32_t height,
                                             PixelLayout layout, PngBands split) {
    const std::size_t stride = std::size_t(width) * static_cast<std::size_t>(layout);
    return encode_png_rows(
        [&](std::uint32_t y, std::uint8_t* out) { std::memcpy(out, pixels + std::size_t(y) * stride, stride); }, width,
        height, layout, split);
}

Result<std::vector<std::uint8_t>> encode_png_rows(const PngRowSource& rows, std::uint32_t width, std::uint32_t height,
                                                  PixelLayout layout, PngBands split) {
    if (width == 0 || height == 0) return fail("a PNG needs at least one pixel");
    const std::size_t stride = std::size_t(width) * static_cast<std::size_t>(layout);
    // zlib takes a row and its filter byte in one call, and a PNG's sides
    // are 31-bit.
    if (stride >= std::numeric_limits<uInt>::max() || height > 0x7FFFFFFFu)
        return fail("the picture is too large for a PNG");
    try {
        Result<std::vector<DeflatedBand>> bands = deflate_rows(rows, stride, height, split);
        if (!bands) return bands.failure();
        return frame_png(width, height, layout, *bands);
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
}

}  // namespace rk::map
