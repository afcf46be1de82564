/*
 * Turns a rendered picture into a pass or a failure for a test. MatchesGolden saves the picture,
 * loads its reference, lets CompareImages count the pixels that stray and draw a marked copy, then
 * judges their share. ProbeUnits and HasInkOtherThan need no reference: they scale unit
 * coordinates by the density and look at the pixels directly. Pixels stay premultiplied
 * throughout, except in the colour ProbeUnits returns. Cairo draws and encodes straight on an
 * image's own memory, so the image must outlive the surface laid over it.
 */
#include "support/ImageCompare.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

// Shift 24 picks alpha, 16 red, 8 green and 0 blue. The result is signed so that callers can
// subtract two channels and take the absolute value.
int Channel(std::uint32_t color, int shift) { return static_cast<int>((color >> shift) & 0xFF); }

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// A variable set to an empty string counts as unset.
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

}  // namespace

TImage::TImage(int width, int height, std::uint32_t fill)
    : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height, fill) {}

TImage ImageFromBuffer(const void* pixels, int width, int height, int stride) {
    TImage image(width, height);
    // Goes row by row because the source stride may exceed width * 4: with width 3 and stride 16,
    // row 1 starts at byte 16 of the buffer but at byte 12 of the image.
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.At(0, y), static_cast<const unsigned char*>(pixels) + static_cast<std::size_t>(y) * stride,
                    static_cast<std::size_t>(width) * 4);
    return image;
}

TImage LoadPng(const std::string& path) {
    if (!Exists(path)) throw std::runtime_error(path + ": no such file");
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        std::string why = cairo_status_to_string(cairo_surface_status(png));
        cairo_surface_destroy(png);
        throw std::runtime_error(path + ": cannot read the PNG (" + why + ")");
    }
    int width = cairo_image_surface_get_width(png), height = cairo_image_surface_get_height(png);
    // Draw it into ARGB32 whatever format the file had (RGB24 for images without alpha).
    TImage image(width, height);
    cairo_surface_t* target = cairo_image_surface_create_for_data(static_cast<unsigned char*>(image.Data()),
                                                                  CAIRO_FORMAT_ARGB32, width, height, image.Stride());
    cairo_t* cr = cairo_create(target);
    // SOURCE replaces the target's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Pending drawing must reach the image's memory before the pixels are used without cairo.
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    cairo_surface_destroy(png);
    return image;
}

void SavePng(const TImage& image, const std::string& path) {
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    // A bare file name has no parent path, hence no folder to create.
    if (!dir.empty()) std::filesystem::create_directories(dir);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.Pixels.data())), CAIRO_FORMAT_ARGB32,
        image.Width, image.Height, image.Stride());
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(path + ": cannot write the PNG (" + cairo_status_to_string(status) + ")");
}

TImageDifference CompareImages(const TImage& actual, const TImage& expected, int channelTolerance) {
    TImageDifference d;
    if (actual.Width != expected.Width || actual.Height != expected.Height) {
        // The other fields keep their defaults here, zero differing pixels among them, so a caller
        // must test SameSize before reading the counts.
        d.SameSize = false;
        return d;
    }
    d.Picture = TImage(actual.Width, actual.Height);
    for (int y = 0; y < actual.Height; ++y)
        for (int x = 0; x < actual.Width; ++x) {
            std::uint32_t a = actual.At(x, y), e = expected.At(x, y);
            int largest = 0;
            for (int shift : {24, 16, 8, 0})
                largest = std::max(largest, std::abs(Channel(a, shift) - Channel(e, shift)));
            // Taken before the tolerance test, so it also reports differences small enough to be
            // accepted.
            d.LargestChannelDifference = std::max(d.LargestChannelDifference, largest);
            if (largest > channelTolerance) {
                if (d.DifferingPixels++ == 0) d.FirstX = x, d.FirstY = y;
                d.Picture.At(x, y) = 0xFFFF0000;
            } else {
                // A faded grey of the actual pixel, so the red marks can be placed on the picture.
                int grey = 192 + (Channel(a, 16) + Channel(a, 8) + Channel(a, 0)) / 12;
                // The three channels add up to at most 765, and 765 / 12 is 63, so grey runs from
                // 192 for black to 255 for white and never spills into the next channel.
                d.Picture.At(x, y) = 0xFF000000u | grey << 16 | grey << 8 | grey;
            }
        }
    return d;
}

std::string OutputDirectory() {
    std::string build = EnvOr("BRISVANE_BUILD", "");
    return EnvOr("BRISVANE_TEST_OUT", build.empty() ? std::string("test-output") : build + "/test-output");
}

std::string GoldenDirectory() {
    return EnvOr("BRISVANE_GOLDEN_DIR", std::string(BRISVANE_SOURCE_DIR) + "/tests/golden");
}

::testing::AssertionResult MatchesGolden(const TImage& actual, const std::string& name, TImageTolerance tolerance) {
    std::string out = OutputDirectory() + "/" + name + ".png";
    std::string err = OutputDirectory() + "/" + name + "_err.png";
    std::string golden = GoldenDirectory() + "/" + name + ".png";
    // Saved before any verdict, so the output can be looked at even when the reference is missing
    // or has another size.
    SavePng(actual, out);
    // Drops the picture of an earlier run; afterwards an _err file exists only if this run found
    // too many differing pixels.
    std::filesystem::remove(err);
    if (EnvOr("BRISVANE_UPDATE_GOLDEN", "") == "1") {
        SavePng(actual, golden);
        return ::testing::AssertionSuccess() << "wrote the reference " << golden;
    }
    if (!Exists(golden))
        return ::testing::AssertionFailure() << "no reference " << golden << " for " << out
                                             << "; look at the output and set BRISVANE_UPDATE_GOLDEN=1 to keep it";
    TImage expected = LoadPng(golden);
    TImageDifference d = CompareImages(actual, expected, tolerance.ChannelTolerance);
    if (!d.SameSize)
        return ::testing::AssertionFailure()
               << name << ": the output is " << actual.Width << " x " << actual.Height << " pixels, the reference "
               << golden << " " << expected.Width << " x " << expected.Height;
    // With the default share of 0.001, a 100 x 50 image passes with 5 differing pixels (5 / 5000 =
    // 0.001) and fails with 6.
    double share = static_cast<double>(d.DifferingPixels) / (static_cast<double>(actual.Width) * actual.Height);
    if (share <= tolerance.MaxDifferingShare) return ::testing::AssertionSuccess();
    SavePng(d.Picture, err);
    return ::testing::AssertionFailure() << name << ": " << d.DifferingPixels << " pixels (" << share * 100
                                         << " %, allowed " << tolerance.MaxDifferingShare * 100
                                         << " %) differ by more than " << tolerance.ChannelTolerance
                                         << " in a channel (largest " << d.LargestChannelDifference
                                         << "), the first at (" << d.FirstX << ", " << d.FirstY << "): actual "
                                         << ColourName(actual.At(d.FirstX, d.FirstY)) << ", reference "
                                         << ColourName(expected.At(d.FirstX, d.FirstY)) << "; see " << err;
}

// The point belongs to the pixel that contains it: x = 10.5 at density 2.625 gives 27.56, so
// column 27. Rounding down rather than towards zero sends a slightly negative point to -1, where
// it is rejected instead of probing column 0.
std::uint32_t ProbeUnits(const TImage& image, float x, float y, float density) {
    int px = static_cast<int>(std::floor(x * density)), py = static_cast<int>(std::floor(y * density));
    if (px < 0 || py < 0 || px >= image.Width || py >= image.Height)
        throw std::out_of_range("probe (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the image");
    std::uint32_t p = image.At(px, py);
    int a = Channel(p, 24);
    // Opaque pixels are the same in both forms, and at alpha 0 there is no colour to recover and
    // the division below would be by zero.
    if (a == 0 || a == 255) return p;
    auto un = [&](int shift) {
        // Adding a / 2 rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // The cap keeps a channel larger than its alpha from overflowing into its neighbour.
        return static_cast<std::uint32_t>(std::min(255, (Channel(p, shift) * 255 + a / 2) / a)) << shift;
    };
    return static_cast<std::uint32_t>(a) << 24 | un(16) | un(8) | un(0);
}

// Formats the value as given; MatchesGolden passes raw pixels, so its messages show premultiplied
// colours.
std::string ColourName(std::uint32_t color) {
    char text[16];
    std::snprintf(text, sizeof text, "#%08X", color);
    return text;
}

// Compares stored pixels, so a translucent color must be given premultiplied. The rectangle grows
// outward to whole pixels: left 10.2 and right 12.3 at density 2 cover columns 20 to 24. It is
// then clipped to the image, and a rectangle wholly outside yields false.
bool HasInkOtherThan(const TImage& image, float left, float top, float right, float bottom, float density,
                     std::uint32_t color, int tolerance) {
    int x0 = std::max(0, static_cast<int>(std::floor(left * density)));
    int y0 = std::max(0, static_cast<int>(std::floor(top * density)));
    int x1 = std::min(image.Width, static_cast<int>(std::ceil(right * density)));
    int y1 = std::min(image.Height, static_cast<int>(std::ceil(bottom * density)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int shift : {24, 16, 8, 0})
                if (std::abs(Channel(image.At(x, y), shift) - Channel(color, shift)) > tolerance) return true;
    return false;
}
