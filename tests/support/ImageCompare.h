// Image checks for tests: PNG in and out, comparison with a golden image under tests/golden/, and
// probes of single pixels at points given in units.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Pixels as 0xAARRGGBB, premultiplied (the layout of a window buffer and of cairo's ARGB32).
struct TImage {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels;

    TImage() = default;
    TImage(int width, int height, std::uint32_t fill = 0);
    std::uint32_t& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
    std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
    void* Data() { return Pixels.data(); }
    int Stride() const { return Width * 4; }
};

// Raises std::runtime_error naming the file when it cannot be read or written.
TImage LoadPng(const std::string& path);
void SavePng(const TImage& image, const std::string& path);
// A copy of a buffer of premultiplied 32-bit pixels (stride in bytes).
TImage ImageFromBuffer(const void* pixels, int width, int height, int stride);

// How far an image may stray from its reference: a pixel differs when one of its channels is more than
// ChannelTolerance apart, and the images match while at most MaxDifferingShare of the pixels differ.
struct TImageTolerance {
    int ChannelTolerance = 2;
    double MaxDifferingShare = 0.001;
};

struct TImageDifference {
    bool SameSize = true;
    long DifferingPixels = 0;
    int LargestChannelDifference = 0;
    int FirstX = -1, FirstY = -1;  // the first differing pixel, row by row
    TImage Picture;                // differing pixels red over a faded copy of the actual image
};
TImageDifference CompareImages(const TImage& actual, const TImage& expected, int channelTolerance);

// Writes the image as OUT/NAME.png and compares it with tests/golden/NAME.png. On a mismatch it writes
// OUT/NAME_err.png and fails saying by how much; a missing reference fails, unless
// BRISVANE_UPDATE_GOLDEN=1 is set, which (re)writes the reference instead. OUT is $BRISVANE_TEST_OUT,
// else $BRISVANE_BUILD/test-output, else ./test-output; the references' folder may be moved with
// $BRISVANE_GOLDEN_DIR.
::testing::AssertionResult MatchesGolden(const TImage& actual, const std::string& name, TImageTolerance tolerance = {});

std::string OutputDirectory();
std::string GoldenDirectory();

// The colour, un-premultiplied as 0xAARRGGBB, of the pixel under the point (x, y) in units at the
// given density.
std::uint32_t ProbeUnits(const TImage& image, float x, float y, float density);
// "#AARRGGBB", for messages.
std::string ColourName(std::uint32_t color);
// Whether any pixel of the unit rectangle differs from color by more than tolerance in a channel: text
// or another mark lies there.
bool HasInkOtherThan(const TImage& image, float left, float top, float right, float bottom, float density,
                     std::uint32_t color, int tolerance = 8);
