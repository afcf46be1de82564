// The canvas's own rasteriser: rectangles, rounded rectangles, circles and glyph masks filled with
// one colour straight into a buffer of premultiplied 32-bit pixels, each within one clip rectangle.
#pragma once

#include <cstdint>

#include "platform/rtl/Types.h"

struct TRasterTarget {
    std::uint32_t* Pixels;
    int Stride;  // in pixels
};

// 0xAARRGGBB to premultiplied.
std::uint32_t Premultiply(TAlphaColor color);

// Every pixel of rect (already inside the buffer) covered with the premultiplied colour.
void FillPixels(TRasterTarget target, const TPixelRect& rect, std::uint32_t color);
// The rectangle left..right x top..bottom (device pixels) with corners of the given radius, its
// edges antialiased, drawn where it meets clip. A circle is the rounded square with radius half its side.
void FillRounded(TRasterTarget target, const TPixelRect& clip, double left, double top, double right, double bottom,
                 double radius, std::uint32_t color);
// The colour through an 8-bit coverage mask whose top-left pixel lies at (x, y), where it meets clip.
void FillMask(TRasterTarget target, const TPixelRect& clip, const std::uint8_t* mask, int maskStride, int width,
              int height, int x, int y, std::uint32_t color);
