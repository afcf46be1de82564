// Text in Roboto through Pango: formats, measuring, and the layout cache behind TCanvas::DrawText.
#pragma once

#include <string_view>

typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoLayout PangoLayout;

// The weights the style uses; only their faces are loaded.
enum class TFontWeight { Regular, Medium };
enum class TTextAlign { Leading, Center, Trailing };

struct TTextFormat {
    float Size = 14;  // font size in units
    TFontWeight Weight = TFontWeight::Regular;
    TTextAlign Horizontal = TTextAlign::Leading;
    TTextAlign Vertical = TTextAlign::Center;
    bool WordWrap = false;  // off: one line, a line break shows as a glyph
};

// The logical box of a text (font ascent to descent, advance widths), in units.
struct TTextMetrics {
    float Width = 0, Height = 0;
    float Baseline = 0;  // from the box's top
};

// Measures text as a canvas of the given density draws it; wrapWidth (units) applies with WordWrap.
TTextMetrics MeasureText(std::string_view text, const TTextFormat& format, float scale, float wrapWidth = 0);

// One shaped text at one pixel size, with its glyphs rendered once into an alpha mask. Owned by the
// cache; only TCanvas draws it.
class TTextLayout {
public:
    TTextLayout(PangoLayout* layout);
    ~TTextLayout();
    TTextLayout(const TTextLayout&) = delete;
    TTextLayout& operator=(const TTextLayout&) = delete;

    // The logical box in device pixels.
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Baseline() const { return FBaseline; }
    // The rendered glyphs, null for text without ink; its top-left lies at (MaskX, MaskY) from the box's.
    cairo_surface_t* Mask();
    int MaskX() const { return FInkX; }
    int MaskY() const { return FInkY; }

private:
    PangoLayout* FLayout;
    cairo_surface_t* FMask = nullptr;
    int FWidth = 0, FHeight = 0, FBaseline = 0;
    int FInkX = 0, FInkY = 0, FInkWidth = 0, FInkHeight = 0;
};

// The layout of a text at a pixel size, shaped on first use and kept for later frames; wrapPixels
// above 0 wraps at that width. Valid until the next call.
TTextLayout& CachedTextLayout(std::string_view text, float pixelSize, TFontWeight weight, int wrapPixels);

// The wrap width in pixels for a format drawn into a box wrapWidth units wide; 0 for one line.
int TextWrapPixels(const TTextFormat& format, float scale, float wrapWidth);

// Shapings done since start (each a cache miss), so tests can see that a repaint does not shape again.
long TextShapeCount();
