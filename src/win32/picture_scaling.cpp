// Area-averaging resampler for premultiplied pixels.
#include "win32/picture_scaling.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tidora::win32 {

namespace {

// For each new pixel along one axis, the old pixels it covers and by how much.
struct Span {
    int first = 0;
    std::vector<double> weights;
};

// For each new pixel i the window is centred at (i + 0.5) × from / to and is at least one old
// pixel wide, clipped to [0, from]; each old pixel it touches is weighted by how much of it lies
// inside. Shrinking 4 to 2: step 2, pixel 0 covers [0, 2), so weights 0.5 and 0.5. Growing 2 to 4:
// step 0.5, pixel 1 covers [0.25, 1.25), so weights 0.75 and 0.25.
std::vector<Span> spansOf(int from, int to)
{
    std::vector<Span> spans(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        // Growing: each new pixel still averages over at least one old pixel's width.
        const double centre = (i + 0.5) * step;
        const double half = std::max(step, 1.0) / 2;
        const double begin = std::max(0.0, centre - half);
        const double end = std::min(static_cast<double>(from), centre + half);
        Span& span = spans[static_cast<std::size_t>(i)];
        span.first = static_cast<int>(std::floor(begin));
        double total = 0;
        for (int k = span.first; k < end; ++k) {
            const double covered = std::min(end, k + 1.0) - std::max(begin, static_cast<double>(k));
            span.weights.push_back(covered);
            total += covered;
        }
        // Dividing by the covered length makes the weights sum to 1, so a window clipped at an
        // edge still averages rather than darkening the edge pixels.
        for (double& weight : span.weights)
            weight /= total;
    }
    return spans;
}

} // namespace

Pixels resampled(const Pixels& source, int width, int height)
{
    Pixels result{width, height, {}};
    // The result keeps the requested width and height but has no pixels when either size is zero
    // or negative.
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0)
        return result;
    // An unchanged size returns an exact copy, without rounding through doubles.
    if (width == source.width && height == source.height)
        return source;
    const std::vector<Span> across = spansOf(source.width, width);
    const std::vector<Span> down = spansOf(source.height, height);

    // Across first, into four channels of doubles per pixel.
    using Channels = std::array<double, 4>;
    // The intermediate has the new width but the old height, and stays in doubles so that rounding
    // happens only once, at the end.
    std::vector<Channels> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(source.height));
    for (int y = 0; y < source.height; ++y) {
        const std::uint32_t* row =
            &source.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width)];
        for (int x = 0; x < width; ++x) {
            const Span& span = across[static_cast<std::size_t>(x)];
            Channels sum{};
            for (std::size_t k = 0; k < span.weights.size(); ++k) {
                const std::uint32_t pixel = row[static_cast<std::size_t>(span.first) + k];
                // Channel c sits at bits 8c, so c runs blue, green, red, alpha; alpha is weighted
                // like the colours, which premultiplied pixels allow, and an all-zero pixel adds
                // nothing.
                for (std::size_t c = 0; c < 4; ++c)
                    sum[c] += span.weights[k] * static_cast<double>((pixel >> (8 * c)) & 0xFF);
            }
            rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)] = sum;
        }
    }
    result.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const Span& span = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            Channels sum{};
            for (std::size_t k = 0; k < span.weights.size(); ++k) {
                const Channels& above =
                    rows[(static_cast<std::size_t>(span.first) + k) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)];
                for (std::size_t c = 0; c < 4; ++c)
                    sum[c] += span.weights[k] * above[c];
            }
            std::uint32_t pixel = 0;
            for (std::size_t c = 0; c < 4; ++c)
                pixel |= static_cast<std::uint32_t>(std::clamp(std::lround(sum[c]), 0L, 255L)) << (8 * c);
            result.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)] = pixel;
        }
    }
    return result;
}

} // namespace tidora::win32
