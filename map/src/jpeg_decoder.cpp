// The JPEG reader. The library reports errors by longjmp, so the two steps
// that call it (header, then pixels) each keep only trivially destructible
// locals, and the buffer they fill is allocated between them.
#include "jpeg_decoder.hpp"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include <jpeglib.h>

#include "gamefiles/src/huge_pages.hpp"

namespace rk::map {

namespace {

// Encoders write about ten; every scan may walk the whole picture.
constexpr int kMaxScans = 100;
// 256 × 2^20 is 268,435,456 bytes. This bounds what the library allocates for itself, while the
// decoded pixels live in the caller's buffer and are limited by refuse_picture_size.
constexpr long kMaxWorkingMemory = long{256} << 20;

struct JpegErrors {
    // First, so that the library's pointer to it is a pointer to the whole.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Installed as error_exit, which the library expects never to return. The text is formatted before
// the jump, while the error's details are still at hand, and control lands in whichever of
// read_header or read_pixels armed the jump last.
[[noreturn]] void jpeg_stop(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// A warning means corrupt data, which the library would paint grey.
void stop_on_warning(j_common_ptr info, int level) {
    // Negative levels are warnings; zero and above are trace messages, which are dropped.
    if (level < 0) jpeg_stop(info);
}

void print_nothing(j_common_ptr) {}

// The library calls this through its progress hook while it decodes. Scan 100 still passes, and
// scan 101 writes its own message and leaves by the same jump as a library error.
void limit_scans(j_common_ptr info) {
    if (!info->is_decompressor) return;
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMaxScans) return;
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    std::snprintf(errors->message, sizeof errors->message, "the JPEG has more than %d progressive scans", kMaxScans);
    std::longjmp(errors->jump, 1);
}

class JpegReader {
public:
    JpegReader() = default;
    // The library's struct points at errors_ and progress_ inside this object, so a copy would
    // keep using the members of the original.
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;
    ~JpegReader() {
        if (created_) jpeg_destroy_decompress(&info_);
    }

    bool read_header(std::string_view bytes, PixelLayout layout) {
        // The error manager goes in before the decompressor is created, because creation itself
        // can already report an error.
        info_.err = jpeg_std_error(&errors_.manager);
        errors_.manager.error_exit = jpeg_stop;
        errors_.manager.emit_message = stop_on_warning;
        errors_.manager.output_message = print_nothing;
        if (setjmp(errors_.jump)) return false;
        jpeg_create_decompress(&info_);
        // Set before the header is parsed, so that a failure from here on still frees the
        // library's memory in the destructor.
        created_ = true;
        info_.mem->max_memory_to_use = kMaxWorkingMemory;
        progress_.progress_monitor = limit_scans;
        info_.progress = &progress_;
        // The source keeps a pointer and copies nothing: the bytes must stay alive until
        // read_pixels is done.
        jpeg_mem_src(&info_, reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info_, TRUE);
        // Chosen after the header is read, since reading it fills in the default output format.
        info_.out_color_space = layout == PixelLayout::Rgba8 ? JCS_EXT_RGBA : JCS_RGB;
        return true;
    }

    bool read_pixels(std::uint8_t* out, std::size_t stride, int channels) {
        // Armed anew, because the jump point set in read_header died when that function returned.
        if (setjmp(errors_.jump)) return false;
        jpeg_start_decompress(&info_);
        // The caller sized the buffer from the header's dimensions, so any other output size or
        // channel count would write rows past its end.
        if (info_.output_width != info_.image_width || info_.output_height != info_.image_height ||
            info_.output_components != channels) {
            std::snprintf(errors_.message, sizeof errors_.message, "the JPEG decodes to an unexpected layout");
            return false;
        }
        while (info_.output_scanline < info_.output_height) {
            // The library advances output_scanline itself. For a picture 100 wide with 4 channels
            // the stride is 400, and row 2 starts at byte 800.
            JSAMPROW row = out + std::size_t{info_.output_scanline} * stride;
            jpeg_read_scanlines(&info_, &row, 1);
        }
        jpeg_finish_decompress(&info_);
        return true;
    }

    std::uint32_t width() const { return info_.image_width; }
    std::uint32_t height() const { return info_.image_height; }
    std::string message() const { return std::string("not a readable JPEG file (") + errors_.message + ")"; }

private:
    jpeg_decompress_struct info_{};
    JpegErrors errors_{};
    jpeg_progress_mgr progress_{};
    bool created_ = false;
};

}  // namespace

Result<DecodedImage> decode_jpeg(std::string_view bytes, PixelLayout layout, std::uint32_t max_side) {
    JpegReader reader;
    if (!reader.read_header(bytes, layout)) return fail(reader.message());
    if (auto refused = refuse_picture_size(reader.width(), reader.height(), layout, max_side)) return *refused;
    // The layout's numeric value serves as its channel count.
    const std::size_t channels = static_cast<std::size_t>(layout);
    DecodedImage image{reader.width(), reader.height(), layout, {}};
    gamefiles::resize_on_huge_pages(image.pixels, std::size_t{image.width} * image.height * channels);
    if (!reader.read_pixels(image.pixels.data(), std::size_t{image.width} * channels, static_cast<int>(channels)))
        return fail(reader.message());
    return image;
}

}  // namespace rk::map
