// The PNG reader. libpng reports errors by longjmp, so the two steps that
// call it (header and transforms, then rows) each keep only trivially
// destructible locals, and the buffer they fill is allocated between them.
#include "png_decoder.hpp"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "gamefiles/src/huge_pages.hpp"

namespace rk::map {

namespace {

// The largest ancillary chunk kept; the pixels never pass through one.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{8} << 20;

// Serves one decode: read_header first, then the size, then read_rows. libpng keeps a pointer to
// this object for its callbacks, so it must stay at one address and cannot be copied.
class PngReader {
public:
    // Only a view is kept, so the bytes must outlive the reader.
    explicit PngReader(std::string_view bytes) : bytes_(bytes) {}
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    // Accepts null pointers, so this also works after a creation that failed halfway.
    ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

    bool read_header(PixelLayout layout) {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, stop, ignore_warning);
        info_ = png_ ? png_create_info_struct(png_) : nullptr;
        if (!info_) {
            std::snprintf(message_, sizeof message_, "out of memory");
            return false;
        }
        // Errors raised by the calls below come back here through stop(), with message_ already
        // filled.
        if (setjmp(jump_)) return false;
        png_set_read_fn(png_, this, read_bytes);
        png_set_chunk_malloc_max(png_, kMaxChunkBytes);
        png_read_info(png_, info_);
        const int color_type = png_get_color_type(png_, info_);
        png_set_expand(png_);
        png_set_strip_16(png_);
        // color_type is the stored type, read before the transforms. Grey needs three channels to
        // fit either layout.
        if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png_);
        // The 0xFF filler goes only to pictures without alpha; existing alpha stays.
        if (layout == PixelLayout::Rgba8)
            png_set_add_alpha(png_, 0xFF, PNG_FILLER_AFTER);
        else
            png_set_strip_alpha(png_);
        png_set_interlace_handling(png_);
        // Applies the transforms to info_, so that read_rows compares the size of the output rows.
        png_read_update_info(png_, info_);
        return true;
    }

    bool read_rows(png_bytepp rows, std::size_t stride) {
        // A new jump target is needed because the one set in read_header died with that call.
        if (setjmp(jump_)) return false;
        // Each row has room for exactly stride bytes, so a larger row would be written past its
        // end.
        if (png_get_rowbytes(png_, info_) != stride) {
            std::snprintf(message_, sizeof message_, "the PNG decodes to an unexpected layout");
            return false;
        }
        png_read_image(png_, rows);
        return true;
    }

    std::uint32_t width() const { return png_get_image_width(png_, info_); }
    std::uint32_t height() const { return png_get_image_height(png_, info_); }
    std::string message() const { return std::string("not a readable PNG file (") + message_ + ")"; }

private:
    [[noreturn]] static void stop(png_structp png, png_const_charp message) {
        // The text is copied before the jump and cut to 199 characters.
        auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
        std::snprintf(reader->message_, sizeof reader->message_, "%s", message ? message : "damaged");
        std::longjmp(reader->jump_, 1);
    }
    static void ignore_warning(png_structp, png_const_charp) {}
    static void read_bytes(png_structp png, png_bytep out, size_t length) {
        auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
        // at_ never passes the size, so the subtraction cannot wrap. With 10 bytes left, a request
        // for 12 ends in png_error, which does not return.
        if (reader->bytes_.size() - reader->at_ < length) png_error(png, "the file ends early");
        std::memcpy(out, reader->bytes_.data() + reader->at_, length);
        reader->at_ += length;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    std::jmp_buf jump_;
    char message_[200] = {};
};

}  // namespace

Result<DecodedImage> decode_png(std::string_view bytes, PixelLayout layout, std::uint32_t max_side) {
    PngReader reader(bytes);
    if (!reader.read_header(layout)) return fail(reader.message());
    // Runs before the pixels are allocated, so a refused size costs no memory.
    if (auto refused = refuse_picture_size(reader.width(), reader.height(), layout, max_side)) return *refused;
    const std::size_t stride = std::size_t{reader.width()} * static_cast<std::size_t>(layout);
    DecodedImage image{reader.width(), reader.height(), layout, {}};
    gamefiles::resize_on_huge_pages(image.pixels, stride * image.height);
    std::vector<png_bytep> rows(image.height);
    // libpng writes through these pointers, so the pixel buffer must not be resized after this.
    for (std::uint32_t y = 0; y < image.height; ++y) rows[y] = image.pixels.data() + std::size_t{y} * stride;
    if (!reader.read_rows(rows.data(), stride)) return fail(reader.message());
    return image;
}

}  // namespace rk::map
