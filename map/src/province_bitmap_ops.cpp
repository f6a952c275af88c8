// The paint and dissolve operations on the province bitmap.
#include "province_bitmap_ops.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "bmp_writer.hpp"
#include "image_codec.hpp"
#include "map_colors.hpp"

namespace rk::map {

namespace {

PackedRgb pack(const edits::Rgb& c) { return pack_rgb(c.r, c.g, c.b); }

// The working image: R, G, B per pixel, row 0 first.
class RgbPixels {
public:
    explicit RgbPixels(DecodedImage& image) : image_(image) {}
    std::uint64_t count() const { return std::uint64_t{image_.width} * image_.height; }
    PackedRgb at(std::uint32_t p) const {
        const std::uint8_t* px = &image_.pixels[std::size_t{p} * 3];
        return pack_rgb(px[0], px[1], px[2]);
    }
    void set(std::uint32_t p, PackedRgb c) { store_rgb(&image_.pixels[std::size_t{p} * 3], c); }

    // Left, right, up, down, the last two only where they exist; rows wrap
    // east to west, columns do not. Stops when visit answers true.
    template <class Visit>
    void for_each_neighbour(std::uint32_t p, Visit&& visit) const {
        const std::uint32_t w = image_.width;
        const std::uint32_t x = p % w;
        const std::uint32_t y = p / w;
        if (visit(x == 0 ? p + w - 1 : p - 1)) return;
        if (visit(x == w - 1 ? p - w + 1 : p + 1)) return;
        if (y > 0 && visit(p - w)) return;
        if (y + 1 < image_.height) visit(p + w);
    }

private:
    DecodedImage& image_;
};

// The dissolve's assignment map: pixel index to the colour it will get, each
// pixel entered once. Open addressing, because the patch is usually a few
// thousand pixels of a map of millions and every pixel of it is looked up
// up to four times.
class Assignments {
public:
    explicit Assignments(std::size_t expected)
        : mask_(std::bit_ceil(std::max<std::size_t>(16, expected * 2)) - 1),
          shift_(64 - std::bit_width(mask_)),
          keys_(mask_ + 1, kEmpty),
          colors_(mask_ + 1) {}

    // False when the pixel has a colour already.
    bool enter(std::uint32_t p, PackedRgb c) {
        std::size_t slot = find(p);
        if (keys_[slot] == p) return false;
        keys_[slot] = p;
        colors_[slot] = c;
        return true;
    }
    const PackedRgb* get(std::uint32_t p) const {
        std::size_t slot = find(p);
        return keys_[slot] == p ? &colors_[slot] : nullptr;
    }

private:
    // No picture reaches this many pixels (the decoder's size limit).
    static constexpr std::uint32_t kEmpty = std::numeric_limits<std::uint32_t>::max();
    std::size_t find(std::uint32_t p) const {
        // Fibonacci hashing: the top bits of the product spread neighbouring
        // indices apart.
        std::size_t slot = static_cast<std::size_t>((std::uint64_t{p} * 0x9E3779B97F4A7C15ull) >> shift_);
        while (keys_[slot] != kEmpty && keys_[slot] != p) slot = (slot + 1) & mask_;
        return slot;
    }
    std::size_t mask_;
    int shift_;
    std::vector<std::uint32_t> keys_;
    std::vector<PackedRgb> colors_;
};

void paint(RgbPixels& image, const edits::Paint& op) {
    const PackedRgb color = pack(op.color);
    for (std::uint32_t p : op.pixels)
        if (p < image.count()) image.set(p, color);
}

// Each pixel of `from` takes the colour of the nearest target pixel reached
// through `from` pixels (ties to the seed queued first, seeds in ascending
// index); what no target reaches takes the first target.
Result<void> dissolve(RgbPixels& image, const edits::Dissolve& op) {
    if (op.into.empty()) return fail("dissolve needs at least one target province");
    const PackedRgb from = pack(op.from);
    std::vector<PackedRgb> into;
    into.reserve(op.into.size());
    for (const edits::Rgb& c : op.into) into.push_back(pack(c));

    std::vector<std::uint32_t> from_list;
    const auto count = static_cast<std::uint32_t>(image.count());
    for (std::uint32_t p = 0; p < count; ++p)
        if (image.at(p) == from) from_list.push_back(p);
    if (from_list.empty()) return {};

    // Nothing is recoloured until every pixel has its colour: seeds and
    // spread read the image as it was.
    Assignments assigned(from_list.size());
    std::vector<std::uint32_t> queue;
    queue.reserve(from_list.size());
    for (std::uint32_t p : from_list) {
        image.for_each_neighbour(p, [&](std::uint32_t n) {
            const PackedRgb c = image.at(n);
            if (std::find(into.begin(), into.end(), c) == into.end()) return false;
            assigned.enter(p, c);
            queue.push_back(p);
            return true;
        });
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::uint32_t q = queue[head];
        const PackedRgb c = *assigned.get(q);
        image.for_each_neighbour(q, [&](std::uint32_t n) {
            if (image.at(n) == from && assigned.enter(n, c)) queue.push_back(n);
            return false;
        });
    }
    for (std::uint32_t p : from_list) {
        const PackedRgb* c = assigned.get(p);
        image.set(p, c ? *c : into.front());
    }
    return {};
}

}  // namespace

Result<std::string> apply_bmp_ops(std::string_view bytes, const std::vector<edits::BmpOp>& ops) {
    auto decoded = decode_image_as(bytes, ImageFormat::Bmp, PixelLayout::Rgb8);
    if (!decoded) return fail("Failed to decode provinces.bmp: " + decoded.error());
    RgbPixels image(*decoded);
    for (const edits::BmpOp& op : ops) {
        if (const auto* p = std::get_if<edits::Paint>(&op.op)) {
            paint(image, *p);
        } else if (auto done = dissolve(image, std::get<edits::Dissolve>(op.op)); !done) {
            return done.failure();
        }
    }
    return encode_bmp24(decoded->pixels.data(), decoded->width, decoded->height);
}

}  // namespace rk::map
