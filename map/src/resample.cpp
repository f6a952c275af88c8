// Picture resizing. Each axis gets a table of taps per output pixel (the
// first source pixel and its weights), computed once; the vertical pass sums
// whole source rows into float rows, which keeps the inner loop a straight
// run over memory, and the horizontal pass sums those into bytes.
#include "resample.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace rk::map {

namespace {

// Reach of the filter on each side of its centre, in source pixels, before axis_taps widens it for
// shrinking.
double filter_radius(ResampleFilter filter) { return filter == ResampleFilter::Lanczos3 ? 3.0 : 1.0; }

// Lanczos3 is sinc(x) × sinc(x / 3) written as one fraction, Triangle a straight ramp from 1 down
// to 0. The weights are not normalised here: at x = 0.5 they are about 0.608 and 0.5, and
// axis_taps divides by their sum. Lanczos3 goes negative between 1 and 2, about −0.135 at 1.5, so
// a weighted sum can leave the byte range.
double filter_weight(ResampleFilter filter, double x) {
    x = std::abs(x);
    if (filter == ResampleFilter::Triangle) return x < 1.0 ? 1.0 - x : 0.0;
    // At zero the fraction below would be 0 / 0; its limit there is 1.
    if (x < 1e-9) return 1.0;
    if (x >= 3.0) return 0.0;
    const double pi_x = std::numbers::pi * x;
    return 3.0 * std::sin(pi_x) * std::sin(pi_x / 3.0) / (pi_x * pi_x);
}

// The taps of one axis: output pixel i reads source pixels first[i] to
// first[i] + count[i] − 1 with weights[i × width ..].
struct AxisTaps {
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> count;
    std::vector<float> weights;
    // Slots per output pixel in weights, so the stride of that table. count[i] may be smaller, and
    // the slots after it stay zero.
    std::size_t width = 0;
};

AxisTaps axis_taps(std::uint32_t source, std::uint32_t target, ResampleFilter filter) {
    const double scale = double(target) / double(source);
    const double widen = scale < 1.0 ? 1.0 / scale : 1.0;
    const double radius = filter_radius(filter) * widen;
    AxisTaps taps;
    // From floor to ceil a window spans less than 2 × radius + 2 pixels, so this many slots hold
    // it wherever its centre falls.
    taps.width = static_cast<std::size_t>(std::ceil(radius)) * 2 + 2;
    taps.first.resize(target);
    taps.count.resize(target);
    taps.weights.assign(taps.width * target, 0.0f);
    std::vector<double> raw(taps.width);
    for (std::uint32_t i = 0; i < target; ++i) {
        // Pixel centres at half steps on both sides.
        const double centre = (i + 0.5) / scale;
        // The window is cut to the picture, so no tap reads before the first source pixel or past
        // the last.
        const auto lo = static_cast<std::int64_t>(std::max(0.0, std::floor(centre - radius)));
        const auto hi = static_cast<std::int64_t>(std::min(double(source), std::ceil(centre + radius)));
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(hi - lo, std::int64_t(taps.width)));
        double sum = 0;
        for (std::size_t k = 0; k < n; ++k) {
            // Distance between the two pixel centres, divided by widen to bring it back to the
            // filter's own range.
            raw[k] = filter_weight(filter, (double(lo) + double(k) + 0.5 - centre) / widen);
            sum += raw[k];
        }
        taps.first[i] = static_cast<std::uint32_t>(lo);
        taps.count[i] = static_cast<std::uint32_t>(n);
        float* weights = &taps.weights[i * taps.width];
        if (sum == 0.0) {
            // No tap reaches a centre (a degenerate spacing): the nearest pixel.
            const auto nearest = std::clamp<std::int64_t>(std::int64_t(centre), 0, source - 1);
            taps.first[i] = static_cast<std::uint32_t>(nearest);
            taps.count[i] = 1;
            weights[0] = 1.0f;
            continue;
        }
        for (std::size_t k = 0; k < n; ++k) weights[k] = static_cast<float>(raw[k] / sum);
    }
    return taps;
}

// The clamp comes before the cast because Lanczos3 can overshoot, and converting an out-of-range
// float to a byte is undefined. Adding 0.5 makes the truncating cast round to nearest; 255 becomes
// 255.5 and still gives 255.
std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// Expects rows already at the target height but still source_width pixels wide. Channels is a
// template argument, which fixes the bound of the per-channel loops at compile time.
template <std::size_t Channels>
void horizontal_pass(const std::vector<float>& rows, std::uint32_t source_width, std::uint32_t height,
                     const AxisTaps& taps, std::uint32_t width, std::uint8_t* out) {
    for (std::uint32_t y = 0; y < height; ++y) {
        const float* row = rows.data() + std::size_t(y) * source_width * Channels;
        std::uint8_t* to = out + std::size_t(y) * width * Channels;
        for (std::uint32_t x = 0; x < width; ++x, to += Channels) {
            float sum[Channels] = {};
            const float* weights = &taps.weights[x * taps.width];
            const float* from = row + std::size_t(taps.first[x]) * Channels;
            for (std::uint32_t k = 0; k < taps.count[x]; ++k, from += Channels)
                for (std::size_t c = 0; c < Channels; ++c) sum[c] += weights[k] * from[c];
            for (std::size_t c = 0; c < Channels; ++c) to[c] = to_byte(sum[c]);
        }
    }
}

}  // namespace

Result<DecodedImage> resample(const DecodedImage& source, std::uint32_t width, std::uint32_t height,
                              ResampleFilter filter) {
    if (source.width == 0 || source.height == 0) return fail("the picture has no pixels");
    if (width == 0 || height == 0) return fail("cannot resize to an empty picture");
    // The layout's enum value doubles as its number of bytes per pixel.
    const std::size_t channels = static_cast<std::size_t>(source.layout);
    // Both passes index through raw pointers, so the buffer has to be as large as the dimensions
    // say.
    if (source.pixels.size() != std::size_t(source.width) * source.height * channels)
        return fail("the picture's pixels do not match its size");
    const std::size_t row_values = std::size_t(source.width) * channels;
    // The float rows between the passes are the largest buffer.
    if (std::uint64_t{width} * height * channels > kMaxDecodedBytes ||
        std::uint64_t{row_values} * height * sizeof(float) > 4 * kMaxDecodedBytes)
        return fail("a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                    " is too large to resize to");

    const AxisTaps vertical = axis_taps(source.height, height, filter);
    const AxisTaps horizontal = axis_taps(source.width, width, filter);

    // Sums stay unrounded here, even below 0 or above 255, so rounding happens just once, in
    // to_byte.
    std::vector<float> rows(row_values * height, 0.0f);
    for (std::uint32_t y = 0; y < height; ++y) {
        float* sum = rows.data() + std::size_t(y) * row_values;
        const float* weights = &vertical.weights[y * vertical.width];
        for (std::uint32_t k = 0; k < vertical.count[y]; ++k) {
            const std::uint8_t* from = source.pixels.data() + std::size_t(vertical.first[y] + k) * row_values;
            const float w = weights[k];
            for (std::size_t i = 0; i < row_values; ++i) sum[i] += w * static_cast<float>(from[i]);
        }
    }

    DecodedImage out;
    out.width = width;
    out.height = height;
    out.layout = source.layout;
    out.pixels.resize(std::size_t(width) * height * channels);
    if (channels == 4)
        horizontal_pass<4>(rows, source.width, height, horizontal, width, out.pixels.data());
    else
        horizontal_pass<3>(rows, source.width, height, horizontal, width, out.pixels.data());
    return out;
}

}  // namespace rk::map
