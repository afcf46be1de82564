// A window buffer in units at the phone's density, with a canvas over it, for the style's tests.
#pragma once

#include <cmath>

#include "platform/style/Canvas.h"
#include "support/ImageCompare.h"

inline constexpr float PhoneDensity = 2.625f;  // 420 dpi

struct TFrame {
    TImage Image;
    TCanvas Canvas;

    TFrame(float width, float height, std::uint32_t fill = 0xFF00FF00, float density = PhoneDensity)
        : Image(static_cast<int>(std::lround(width * density)), static_cast<int>(std::lround(height * density)), fill),
          Canvas(Image.Data(), Image.Width, Image.Height, Image.Stride(), density) {}

    std::uint32_t Probe(float x, float y) const { return ProbeUnits(Image, x, y, Canvas.Scale()); }
};
