#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Frame.h"
#include "platform/rtl/Exceptions.h"

namespace {

constexpr std::uint32_t Green = 0xFF00FF00;
constexpr std::uint32_t Red = 0xFFFF0000;

TEST(CanvasTest, RejectsBuffersItCannotDrawInto) {
    std::vector<std::uint32_t> pixels(100);
    struct {
        void* Pixels;
        int Width, Height, Stride;
        float Scale;
    } cases[] = {
        {nullptr, 10, 10, 40, 1},       {pixels.data(), 0, 10, 40, 1},  {pixels.data(), 10, -1, 40, 1},
        {pixels.data(), 10, 10, 36, 1}, {pixels.data(), 10, 10, 42, 1}, {pixels.data(), 10, 10, 40, 0},
    };
    for (const auto& c : cases) {
        try {
            TCanvas canvas(c.Pixels, c.Width, c.Height, c.Stride, c.Scale);
            ADD_FAILURE() << "accepted " << c.Width << " x " << c.Height << " stride " << c.Stride;
        } catch (const EArgumentException& e) {
            EXPECT_NE(e.Message().find("cannot be drawn into"), std::string::npos) << e.Message();
        }
    }
}

// Unit edges land on whole pixels by rounding: 5 units at 2.625 is 13.125 pixels, so column 13 is the
// first filled and 139 (53 units = 139.125) the first clear.
TEST(CanvasTest, FillsSnapToWholePixels) {
    TFrame f(60, 60);
    f.Canvas.FillRect({5, 5, 53, 53}, Red);
    for (int x : {12, 139}) EXPECT_EQ(f.Image.At(x, 50), Green) << x;
    for (int x : {13, 138}) EXPECT_EQ(f.Image.At(x, 50), Red) << x;
    for (int y : {12, 139}) EXPECT_EQ(f.Image.At(50, y), Green) << y;
    for (int y : {13, 138}) EXPECT_EQ(f.Image.At(50, y), Red) << y;
}

// Dimming blends each colour with black before it is drawn; the results must be exactly those of black
// at that opacity laid over the colour.
TEST(CanvasTest, DimBlendsColoursWithBlackExactly) {
    struct {
        std::uint32_t Color;
        float Dim;
        std::uint32_t Expected;
    } cases[] = {
        {0xFFEEEEEE, 0.3f, 0xFFA7A7A7},   // the drawer's shadow over the background: 238 * 0.7 = 166.6
        {0xFFFFFFFF, 0.3f, 0xFFB3B3B3},   // over the toolbar: 255 * 0.7 = 178.5
        {0xFF767676, 0.15f, 0xFF646464},  // the bars mid-slide: 118 * 0.85 = 100.3
        {0xFFEEEEEE, 0.0f, 0xFFEEEEEE},  {0xFFEEEEEE, 1.0f, 0xFF000000},
    };
    for (const auto& c : cases) {
        TFrame f(10, 10);
        f.Canvas.SetDim(c.Dim);
        EXPECT_EQ(f.Canvas.EffectiveColor(c.Color), c.Expected);
        f.Canvas.FillRect({0, 0, 10, 10}, c.Color);
        EXPECT_EQ(f.Probe(5, 5), c.Expected) << ColourName(c.Color) << " dimmed " << c.Dim;
    }
}

// A translucent fill over a dimmed area comes out as if the dimming lay over both.
TEST(CanvasTest, DimmedTranslucentFillMatchesDimmingLaidOver) {
    TFrame f(10, 10);
    f.Canvas.SetDim(0.3f);
    f.Canvas.FillRect({0, 0, 10, 10}, 0xFFEEEEEE);
    f.Canvas.FillRect({0, 0, 10, 10}, 0x80000000);
    // Undimmed: 238 * (1 - 128/255) = 118.5; dimmed afterwards: 83.
    std::uint32_t p = f.Probe(5, 5);
    EXPECT_NEAR(p & 0xFF, 83, 1) << ColourName(p);
}

TEST(CanvasTest, SaveRestoreBringsBackTranslationOpacityDimAndClip) {
    TFrame f(40, 10);
    f.Canvas.Save();
    f.Canvas.Translate(10, 0);
    f.Canvas.ClipRect({0, 0, 10, 10});
    f.Canvas.SetOpacity(0.5f);
    f.Canvas.SetDim(0.5f);
    EXPECT_EQ(f.Canvas.Origin(), (TPointF{10, 0}));
    f.Canvas.FillRect({0, 0, 30, 10}, 0xFFFFFFFF);  // clipped to 10..20
    f.Canvas.Restore();
    EXPECT_EQ(f.Canvas.Origin(), (TPointF{0, 0}));
    EXPECT_EQ(f.Canvas.Opacity(), 1.0f);
    EXPECT_EQ(f.Canvas.Dim(), 0.0f);
    EXPECT_EQ(f.Probe(5, 5), Green);
    std::uint32_t half = f.Probe(15, 5);  // white dimmed by half at half opacity over green
    EXPECT_NEAR((half >> 16) & 0xFF, 64, 1) << ColourName(half);
    EXPECT_NEAR((half >> 8) & 0xFF, 191, 1) << ColourName(half);
    EXPECT_EQ(f.Probe(25, 5), Green);
    f.Canvas.FillRect({30, 0, 40, 10}, Red);  // no clip left
    EXPECT_EQ(f.Probe(35, 5), Red);
    f.Canvas.Restore();  // one too many does nothing
    EXPECT_EQ(f.Canvas.Origin(), (TPointF{0, 0}));
}

TEST(CanvasTest, DamageClipLetsOnlyTheDamageBePainted) {
    TFrame f(40, 40);
    TRectF damage[] = {{0, 0, 10, 10}, {20.2f, 20.2f, 30, 30}};
    f.Canvas.Save();
    f.Canvas.ClipRects(damage);
    f.Canvas.FillRect({0, 0, 40, 40}, Red);
    f.Canvas.Restore();
    EXPECT_EQ(f.Probe(5, 5), Red);
    EXPECT_EQ(f.Probe(15, 15), Green);
    EXPECT_EQ(f.Probe(25, 25), Red);
    // Widened to whole pixels: the pixel that 20.2 units falls in is painted in full.
    EXPECT_EQ(f.Image.At(static_cast<int>(20.2f * PhoneDensity), 60), Red);
    EXPECT_EQ(f.Probe(35, 35), Green);

    // Where damage rectangles overlap, a translucent fill still blends once.
    TFrame overlap(40, 10, 0xFFFFFFFF);
    TRectF overlapping[] = {{0, 0, 25, 10}, {15, 0, 40, 10}, {10, 2, 30, 8}};
    overlap.Canvas.ClipRects(overlapping);
    overlap.Canvas.FillRect({0, 0, 40, 10}, 0x80000000);
    for (float x : {5.0f, 20.0f, 35.0f}) EXPECT_EQ(overlap.Probe(x, 5), 0xFF7F7F7Fu) << x;

    TFrame empty(10, 10);
    empty.Canvas.ClipRects({});
    empty.Canvas.FillRect({0, 0, 10, 10}, Red);
    EXPECT_EQ(empty.Probe(5, 5), Green);
}

// A rectangle left out of the clip is exactly the one a later fill of it paints: no gap, no overlap.
TEST(CanvasTest, ExcludedRectangleMeetsTheFillThatCoversIt) {
    TFrame f(60, 60);
    TRectF hole{10.3f, 7.9f, 33.33f, 41.1f};
    f.Canvas.Save();
    f.Canvas.ClipRect({5, 5, 50, 50});
    f.Canvas.ExcludeRect(hole);
    f.Canvas.ExcludeRect({45, 0, 60, 60});  // a second hole, partly outside the clip
    f.Canvas.FillRect({0, 0, 60, 60}, Red);
    f.Canvas.StrokeLine({0, 20}, {60, 20}, 2, 0xFF000000);  // lines keep to the same clip
    f.Canvas.Restore();
    std::vector<std::uint32_t> before = f.Image.Pixels;
    f.Canvas.FillRect(hole, 0xFF0000FF);
    for (int y = 0; y < f.Image.Height; ++y)
        for (int x = 0; x < f.Image.Width; ++x) {
            std::uint32_t was = before[static_cast<std::size_t>(y) * f.Image.Width + x], now = f.Image.At(x, y);
            ASSERT_TRUE(was == now || was == Green) << x << ", " << y << ": painted twice";
        }
    EXPECT_EQ(f.Probe(20, 30), 0xFF0000FFu);
    EXPECT_EQ(f.Probe(40, 30), Red);
    EXPECT_EQ(f.Probe(47, 30), Green);
    EXPECT_EQ(f.Probe(2, 30), Green);
    EXPECT_EQ(f.Probe(40, 20), 0xFF000000u);
    EXPECT_EQ(f.Probe(20, 20), 0xFF0000FFu);
    EXPECT_EQ(f.Probe(2, 20), Green);
}

TEST(CanvasTest, ShapesWithSoftEdges) {
    TFrame f(40, 40);
    f.Canvas.FillCircle({20, 20}, 10, Red);
    EXPECT_EQ(f.Probe(20, 20), Red);
    EXPECT_EQ(f.Probe(20, 29.5f), Red);
    EXPECT_EQ(f.Probe(28, 28), Green);  // beyond the radius along the diagonal
    f.Canvas.FillRoundRect({0, 0, 10, 10}, 4, 0xFF0000FF);
    EXPECT_EQ(f.Probe(5, 5), 0xFF0000FF);
    EXPECT_EQ(f.Probe(0.2f, 0.2f), Green);  // the rounded corner
    f.Canvas.StrokeLine({0, 35}, {40, 35}, 2, 0xFF000000);
    EXPECT_EQ(f.Probe(20, 35), 0xFF000000);
    EXPECT_EQ(f.Probe(20, 37.5f), Green);
}

// The antialiased outlines cover just the shape's area: summed coverage equals the exact area.
TEST(CanvasTest, ShapesCoverTheirExactArea) {
    auto coveredPixels = [](const TFrame& f) {
        double sum = 0;
        for (std::uint32_t p : f.Image.Pixels) sum += (255 - (p & 0xFF)) / 255.0;
        return sum;
    };
    const double s = PhoneDensity;
    TFrame circle(40, 40, 0xFFFFFFFF);
    circle.Canvas.FillCircle({20.3f, 19.8f}, 10, 0xFF000000);
    EXPECT_NEAR(coveredPixels(circle), M_PI * 10 * s * 10 * s, 0.002 * M_PI * 100 * s * s);
    TFrame rounded(40, 40, 0xFFFFFFFF);
    rounded.Canvas.FillRoundRect({4, 4, 36, 24}, 6, 0xFF000000);
    double w = std::round(36 * s) - std::round(4 * s), h = std::round(24 * s) - std::round(4 * s), r = 6 * s;
    EXPECT_NEAR(coveredPixels(rounded), w * h - (4 - M_PI) * r * r, 0.002 * w * h);
    // A translucent shape blends every pixel it covers once: the middle is the plain blend.
    TFrame translucent(40, 40, 0xFFFFFFFF);
    translucent.Canvas.FillRoundRect({4, 4, 36, 24}, 6, 0x80000000);
    EXPECT_EQ(translucent.Probe(20, 14), 0xFF7F7F7Fu);
    EXPECT_EQ(translucent.Probe(4.2f, 14), 0xFF7F7F7Fu);    // the straight edge is crisp
    EXPECT_EQ(translucent.Probe(4.2f, 4.2f), 0xFFFFFFFFu);  // beyond the corner's arc
}

TEST(CanvasTest, TextIsPlacedByItsAlignment) {
    TTextFormat format{18, TFontWeight::Regular, TTextAlign::Leading, TTextAlign::Center};
    TRectF box{0, 0, 200, 44};
    for (TTextAlign align : {TTextAlign::Leading, TTextAlign::Center, TTextAlign::Trailing}) {
        TFrame f(200, 44, 0xFFFFFFFF);
        format.Horizontal = align;
        f.Canvas.DrawText(box, "Menu 1", format, 0xFF222222);
        TTextMetrics m = f.Canvas.MeasureText("Menu 1", format);
        float left = align == TTextAlign::Leading  ? 0
                     : align == TTextAlign::Center ? (200 - m.Width) / 2
                                                   : 200 - m.Width;
        SCOPED_TRACE(static_cast<int>(align));
        EXPECT_TRUE(HasInkOtherThan(f.Image, left, 10, left + m.Width, 34, PhoneDensity, 0xFFFFFFFF));
        EXPECT_FALSE(HasInkOtherThan(f.Image, 0, 0, left - 1, 44, PhoneDensity, 0xFFFFFFFF));
        EXPECT_FALSE(HasInkOtherThan(f.Image, left + m.Width + 1, 0, 200, 44, PhoneDensity, 0xFFFFFFFF));
        // Centred vertically: nothing in the top and bottom fifth.
        EXPECT_FALSE(HasInkOtherThan(f.Image, 0, 0, 200, 8, PhoneDensity, 0xFFFFFFFF));
        EXPECT_FALSE(HasInkOtherThan(f.Image, 0, 36, 200, 44, PhoneDensity, 0xFFFFFFFF));
    }
}

TEST(CanvasTest, TextMeasuresLikeRobotoAndWraps) {
    TTextFormat format{18};
    TTextMetrics menu = MeasureText("Menu 1", format, PhoneDensity);
    // Roboto at 18: line height about 21, "Menu 1" about 55 wide.
    EXPECT_NEAR(menu.Height, 21, 1.5);
    EXPECT_NEAR(menu.Width, 55, 6);
    EXPECT_GT(menu.Baseline, menu.Height / 2);
    EXPECT_LT(menu.Baseline, menu.Height);
    EXPECT_GT(MeasureText("Menu 1", {18, TFontWeight::Medium}, PhoneDensity).Width, menu.Width);

    const char* text = "An error message long enough to need more than one line in a dialog";
    TTextFormat wrapped{16, TFontWeight::Regular, TTextAlign::Leading, TTextAlign::Leading, true};
    TTextMetrics one = MeasureText(text, {16}, PhoneDensity);
    TTextMetrics many = MeasureText(text, wrapped, PhoneDensity, 200);
    EXPECT_GT(one.Width, 200);
    EXPECT_LE(many.Width, 200);
    EXPECT_GE(many.Height, 2.5 * one.Height);
}

// A repaint of text it has drawn before neither shapes nor renders it again.
TEST(CanvasTest, UnchangedTextIsNotShapedAgain) {
    TFrame f(100, 44, 0xFFFFFFFF);
    TTextFormat format{18};
    f.Canvas.DrawText({0, 0, 100, 44}, "Cached once", format, 0xFF222222);
    long shaped = TextShapeCount();
    TImage first = f.Image;
    for (int i = 0; i < 3; ++i) {
        f.Image.Pixels.assign(f.Image.Pixels.size(), 0xFFFFFFFF);
        f.Canvas.DrawText({0, 0, 100, 44}, "Cached once", format, 0xFF222222);
    }
    EXPECT_EQ(TextShapeCount(), shaped);
    EXPECT_EQ(f.Image.Pixels, first.Pixels);
    f.Canvas.DrawText({0, 0, 100, 44}, "Cached once", {20}, 0xFF222222);  // another size is another layout
    EXPECT_EQ(TextShapeCount(), shaped + 1);
}

}  // namespace
