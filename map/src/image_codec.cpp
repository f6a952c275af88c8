// The image codec: the format check and the readers behind it (our own BMP
// and TGA readers, libpng, libjpeg-turbo), and the PNG writer: zlib deflates
// the image data in row bands on several threads, and libpng frames the
// chunks.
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

#include "bmp_decoder.hpp"
#include "core/src/ascii_case.hpp"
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

std::optional<Failure> refuse_picture_size(std::uint64_t width, std::uint64_t height, PixelLayout layout,
                                           std::uint32_t max_side) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width == 0 || height == 0) return fail("the picture has no pixels");
    if (width > max_side || height > max_side)
        return fail("a picture of " + size + " is larger than the " + std::to_string(max_side) + "x" +
                    std::to_string(max_side) + " taken here");
    if (width * height * static_cast<std::uint64_t>(layout) > kMaxDecodedBytes)
        return fail("a picture of " + size + " would need more than 512 MiB decoded");
    return std::nullopt;
}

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
