// The image codec: stb_image decodes (compiled here, limited to BMP, PNG and
// JPEG; TGA has its own reader), zlib deflates PNG image data in row bands on
// several threads, and libpng frames the chunks.
#include "image_codec.hpp"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "gamefiles/src/huge_pages.hpp"

namespace {
// stb's picture buffers are as large as the decoded map.
void* stb_allocate(std::size_t size) {
    void* p = std::malloc(size);
    rk::gamefiles::advise_huge_pages(p, size);
    return p;
}
void* stb_reallocate(void* old, std::size_t size) {
    void* p = std::realloc(old, size);
    rk::gamefiles::advise_huge_pages(p, size);
    return p;
}
}  // namespace

#define STBI_MALLOC(size) stb_allocate(size)
#define STBI_REALLOC(p, size) stb_reallocate(p, size)
#define STBI_FREE(p) std::free(p)
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

#include "core/src/ascii_case.hpp"
#include "little_endian.hpp"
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

// stb reads past the end of a BMP as zero bytes, so a cut-off file would
// decode as black rows, and a few header bytes could claim hundreds of
// megabytes. Uncompressed rows must lie inside the file.
std::optional<std::string> check_bmp_rows_fit(std::string_view bytes, std::uint32_t width, std::uint32_t height) {
    if (bytes.size() < 30) return std::nullopt;  // stb reports the header itself
    const std::uint32_t header_size = read_le32(bytes, 14);
    const bool core_header = header_size == 12;
    if (!core_header && bytes.size() < 34) return std::nullopt;
    const std::uint32_t bits = core_header ? read_le16(bytes, 24) : read_le16(bytes, 28);
    const std::uint32_t compression = core_header ? 0 : read_le32(bytes, 30);
    // RLE rows have no fixed length; stb refuses them anyway.
    if (compression != 0 && compression != 3) return std::nullopt;
    const std::uint64_t stride = (std::uint64_t{width} * bits + 31) / 32 * 4;
    const std::uint64_t end = std::uint64_t{read_le32(bytes, 10)} + stride * height;
    if (end > bytes.size()) return "BMP pixel data is truncated";
    return std::nullopt;
}

Result<DecodedImage> decode_checked(std::string_view bytes, ImageFormat format, PixelLayout layout) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return fail("the file is too large to decode");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        const char* reason = stbi_failure_reason();
        return fail(std::string("not a readable ") + std::string(format_name(format)) + " file" +
                    (reason ? std::string(" (") + reason + ")" : std::string()));
    }
    // A top-down BMP reports its height negative.
    const std::int64_t rows = format == ImageFormat::Bmp && height < 0 ? -std::int64_t{height} : height;
    if (width <= 0 || rows <= 0) return fail("the picture has no pixels");
    const std::uint64_t out_channels = static_cast<std::uint64_t>(layout);
    if (std::uint64_t(width) * std::uint64_t(rows) * out_channels > kMaxDecodedBytes)
        return fail("a picture of " + std::to_string(width) + "x" + std::to_string(rows) +
                    " would need more than 512 MiB decoded");
    if (format == ImageFormat::Bmp)
        if (auto truncated = check_bmp_rows_fit(bytes, std::uint32_t(width), std::uint32_t(rows)))
            return fail(std::move(*truncated));

    int got_width = 0, got_height = 0, file_channels = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(data, length, &got_width, &got_height, &file_channels, int(out_channels)),
        &stbi_image_free);
    if (!decoded) {
        const char* reason = stbi_failure_reason();
        return fail(reason ? std::string(reason) : std::string("the picture could not be decoded"));
    }
    DecodedImage image;
    image.width = static_cast<std::uint32_t>(got_width);
    image.height = static_cast<std::uint32_t>(got_height);
    image.layout = layout;
    const std::size_t size = std::size_t(got_width) * std::size_t(got_height) * std::size_t(out_channels);
    gamefiles::resize_on_huge_pages(image.pixels, size);
    std::memcpy(image.pixels.data(), decoded.get(), size);
    return image;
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

Result<DecodedImage> decode_image(std::string_view bytes, PixelLayout layout) {
    const std::optional<ImageFormat> format = sniff_format(bytes);
    if (!format) return fail("unknown image format (expected BMP, PNG or JPEG)");
    return decode_checked(bytes, *format, layout);
}

Result<DecodedImage> decode_image_as(std::string_view bytes, ImageFormat format, PixelLayout layout) {
    const std::optional<ImageFormat> sniffed = sniff_format(bytes);
    // A TGA has no signature of its own, but no TGA header can begin like
    // one of the other three (its second byte is 0 or 1).
    if (sniffed != (format == ImageFormat::Tga ? std::nullopt : std::optional(format))) {
        std::string message = "not a " + std::string(format_name(format)) + " file";
        if (sniffed) message += " (the content is " + std::string(format_name(*sniffed)) + ")";
        return fail(std::move(message));
    }
    if (format == ImageFormat::Tga) return decode_tga(bytes, layout);
    return decode_checked(bytes, format, layout);
}

namespace {

// Rows are deflated in bands of at least this many raw bytes, one band per
// thread; a smaller picture is one band.
constexpr std::size_t kMinBandBytes = std::size_t{2} << 20;
constexpr unsigned kMaxBands = 8;

struct DeflatedBand {
    std::vector<std::uint8_t> bytes;
    uLong adler = 1;
    std::uint64_t raw_length = 0;
    bool ok = false;
};

// One band as raw deflate data. Each band but the last ends with a full
// flush, so the bands join into one stream at byte boundaries; the last
// ends the stream.
DeflatedBand deflate_band(const std::uint8_t* pixels, std::size_t stride, std::uint32_t first_row,
                          std::uint32_t end_row, bool last) {
    DeflatedBand band;
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return band;
    const std::uint64_t raw = std::uint64_t{end_row - first_row} * (stride + 1);
    band.bytes.resize(deflateBound(&stream, static_cast<uLong>(std::min<std::uint64_t>(raw, 0xFFFFFFFFu))) + 64);
    stream.next_out = band.bytes.data();
    stream.avail_out = static_cast<uInt>(band.bytes.size());
    static const Bytef kNoFilter = 0;
    bool failed = false;
    for (std::uint32_t row = first_row; row < end_row && !failed; ++row) {
        const std::uint8_t* data = pixels + std::size_t(row) * stride;
        band.adler = adler32(band.adler, &kNoFilter, 1);
        band.adler = adler32(band.adler, data, static_cast<uInt>(stride));
        const bool final_row = row + 1 == end_row;
        for (auto [input, length] : {std::pair{&kNoFilter, std::size_t{1}}, std::pair{data, stride}}) {
            stream.next_in = const_cast<Bytef*>(input);
            stream.avail_in = static_cast<uInt>(length);
            const int flush = !final_row || input == &kNoFilter ? Z_NO_FLUSH : (last ? Z_FINISH : Z_FULL_FLUSH);
            while (true) {
                if (stream.avail_out == 0) {
                    const std::size_t used = band.bytes.size();
                    band.bytes.resize(used * 2);
                    stream.next_out = band.bytes.data() + used;
                    stream.avail_out = static_cast<uInt>(band.bytes.size() - used);
                }
                const int status = deflate(&stream, flush);
                if (status == Z_STREAM_ERROR) { failed = true; break; }
                if (flush == Z_FINISH ? status == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out != 0)
                    break;
            }
            if (failed) break;
        }
    }
    band.bytes.resize(stream.total_out);
    deflateEnd(&stream);
    band.raw_length = raw;
    band.ok = !failed;
    return band;
}

// One zlib stream (header, the bands in order, the combined Adler-32) of
// the rows, each row led by filter type 0.
std::optional<std::vector<std::uint8_t>> deflate_rows(const std::uint8_t* pixels, std::size_t stride,
                                                     std::uint32_t height) {
    const std::size_t raw = stride * height;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    const unsigned bands = static_cast<unsigned>(
        std::clamp<std::size_t>(raw / kMinBandBytes, 1, std::min({threads, kMaxBands, std::max(height, 1u)})));
    std::vector<DeflatedBand> results(bands);
    auto band_rows = [&](unsigned band) { return std::uint32_t(std::uint64_t{height} * band / bands); };
    {
        std::vector<std::jthread> workers;
        for (unsigned b = 1; b < bands; ++b)
            workers.emplace_back([&, b] {
                results[b] = deflate_band(pixels, stride, band_rows(b), band_rows(b + 1), b + 1 == bands);
            });
        results[0] = deflate_band(pixels, stride, band_rows(0), band_rows(1), bands == 1);
    }
    std::vector<std::uint8_t> stream{0x78, 0x01};
    uLong adler = 1;
    for (const DeflatedBand& band : results) {
        if (!band.ok) return std::nullopt;
        stream.insert(stream.end(), band.bytes.begin(), band.bytes.end());
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.raw_length));
    }
    for (int shift = 24; shift >= 0; shift -= 8) stream.push_back(static_cast<std::uint8_t>(adler >> shift));
    return stream;
}

struct PngWriter {
    std::vector<std::uint8_t> out;
    std::string error;
    std::jmp_buf jump;
};

void png_write_to_vector(png_structp png, png_bytep data, size_t length) {
    auto* writer = static_cast<PngWriter*>(png_get_io_ptr(png));
    try {
        writer->out.insert(writer->out.end(), data, data + length);
    } catch (...) {
        png_error(png, "out of memory");
    }
}

[[noreturn]] void png_fail(png_structp png, png_const_charp message) {
    auto* writer = static_cast<PngWriter*>(png_get_error_ptr(png));
    writer->error = message ? message : "PNG writing failed";
    std::longjmp(writer->jump, 1);
}

void png_ignore_warning(png_structp, png_const_charp) {}

// Between setjmp and any longjmp only trivially destructible locals live.
bool write_png_chunks(PngWriter& writer, std::uint32_t width, std::uint32_t height, int color_type,
                      const std::vector<std::uint8_t>& idat) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writer, png_fail, png_ignore_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        writer.error = "PNG writer could not be created";
        return false;
    }
    if (setjmp(writer.jump)) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &writer, png_write_to_vector, nullptr);
    png_set_IHDR(png, info, width, height, 8, color_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The image data is deflated by us, so it goes out as plain chunks.
    constexpr std::size_t kChunk = std::size_t{1} << 30;
    for (std::size_t at = 0; at < idat.size(); at += kChunk)
        png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), idat.data() + at,
                        std::min(kChunk, idat.size() - at));
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

Result<std::vector<std::uint8_t>> encode_png(const std::uint8_t* pixels, std::uint32_t width, std::uint32_t height,
                                             PixelLayout layout) {
    if (width == 0 || height == 0) return fail("a PNG needs at least one pixel");
    const std::size_t stride = std::size_t(width) * static_cast<std::size_t>(layout);
    // zlib takes a row in one call, and a PNG's sides are 31-bit.
    if (stride > std::numeric_limits<uInt>::max() || height > 0x7FFFFFFFu)
        return fail("the picture is too large for a PNG");
    std::optional<std::vector<std::uint8_t>> idat;
    try {
        idat = deflate_rows(pixels, stride, height);
    } catch (const std::exception&) {
        return fail("out of memory");
    }
    if (!idat) return fail("deflate failed");
    PngWriter writer;
    const int color_type = layout == PixelLayout::Rgba8 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    if (!write_png_chunks(writer, width, height, color_type, *idat)) return fail(writer.error);
    return std::move(writer.out);
}

}  // namespace rk::map
