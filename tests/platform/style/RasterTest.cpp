// The rasteriser's blending loops, four pixels at a time where the processor allows, against the
// blend of one pixel written out channel by channel: every width (so every tail), offset, colour and
// coverage gives the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/style/Raster.h"

namespace {

// c * f / 255, rounded, as the style blends.
std::uint32_t Mul255(std::uint32_t c, std::uint32_t f) {
    std::uint32_t t = c * f + 128;
    return (t + (t >> 8)) >> 8;
}

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// Premultiplied source over destination, channel by channel.
std::uint32_t OverOne(std::uint32_t dst, std::uint32_t src) {
    std::uint32_t keep = 255 - Channel(src, 24), out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (Channel(src, shift) + Mul255(Channel(dst, shift), keep)) << shift;
    return out;
}

std::uint32_t ScaleOne(std::uint32_t color, std::uint32_t f) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) out |= Mul255(Channel(color, shift), f) << shift;
    return out;
}

struct TBuffer {
    static constexpr int Width = 48, Height = 3;
    std::vector<std::uint32_t> Pixels;
    explicit TBuffer(std::mt19937& random) : Pixels(Width * Height) {
        // Premultiplied pixels, as every buffer the style paints holds.
        for (std::uint32_t& p : Pixels) p = Premultiply(static_cast<TAlphaColor>(random()));
    }
    TRasterTarget Target() { return {Pixels.data(), Width}; }
};

TEST(Raster, TranslucentSpansAndMasksBlendLikeOnePixelAtATime) {
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        const int left = int(random() % 5), width = 1 + int(random() % 40);
        const std::uint32_t color = Premultiply(static_cast<TAlphaColor>(random()));
        SCOPED_TRACE(::testing::Message() << "left " << left << " width " << width << " colour " << std::hex << color);

        // A span of one colour.
        TBuffer span(random);
        const std::vector<std::uint32_t> before = span.Pixels;
        FillPixels(span.Target(), {left, 1, left + width, 2}, color);
        for (int x = 0; x < TBuffer::Width; ++x) {
            const std::size_t i = TBuffer::Width + x;
            const bool inside = x >= left && x < left + width;
            ASSERT_EQ(span.Pixels[i], inside ? OverOne(before[i], color) : before[i]) << "span pixel " << x;
        }

        // A coverage mask: clear runs, full coverage and everything between.
        TBuffer masked(random);
        const std::vector<std::uint32_t> under = masked.Pixels;
        std::vector<std::uint8_t> mask(width);
        for (std::uint8_t& m : mask) {
            const std::uint32_t kind = random() % 4;
            m = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(random());
        }
        if (round % 3 == 0) std::fill(mask.begin(), mask.begin() + std::min(width, 8), 0);  // a clear block
        FillMask(masked.Target(), {0, 0, TBuffer::Width, TBuffer::Height}, mask.data(), width, width, 1, left, 1,
                 color);
        for (int x = 0; x < TBuffer::Width; ++x) {
            const std::size_t i = TBuffer::Width + x;
            const bool inside = x >= left && x < left + width;
            ASSERT_EQ(masked.Pixels[i], inside ? OverOne(under[i], ScaleOne(color, mask[x - left])) : under[i])
                << "mask pixel " << x;
        }
    }
}

}  // namespace
