// The one drawing surface of the platform, over a window's pixel buffer, drawing in units: its own
// rasteriser for fills and text, cairo for lines.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/rtl/Types.h"
#include "platform/style/Raster.h"
#include "platform/style/Text.h"

typedef struct _cairo cairo_t;

// Draws into an external buffer of premultiplied 32-bit pixels (B, G, R, A in memory), the format of
// an Android window buffer. Coordinates are units; Scale() is the density in pixels per unit. Fills
// snap to whole device pixels so edges stay crisp. Every colour passes through the canvas's opacity
// and dimming before it is drawn (EffectiveColor).
class TCanvas {
public:
    // stride is in bytes. Raises EArgumentException for a buffer that cannot be drawn into.
    TCanvas(void* pixels, int pixelWidth, int pixelHeight, int stride, float scale);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    float Scale() const { return FScale; }
    int PixelWidth() const { return FPixelWidth; }
    int PixelHeight() const { return FPixelHeight; }

    // State: the translation, clip, opacity and dimming; Restore returns to the last Save.
    void Save();
    void Restore();
    void Translate(float dx, float dy);
    TPointF Origin() const { return {FState.OffsetX, FState.OffsetY}; }
    // Narrows the clip to a rectangle, snapped the way fills are, so a control's clip is its fill.
    void ClipRect(const TRectF& rect);
    // Narrows the clip to the union of the rectangles (the damage of a frame), widened to whole pixels.
    void ClipRects(std::span<const TRectF> rects);
    // Takes a rectangle out of the clip, snapped the way fills are: where something opaque will be
    // painted over it later, what lies beneath need not be painted at all.
    void ExcludeRect(const TRectF& rect);
    // The device pixels a fill of rect covers.
    TPixelRect FilledPixels(const TRectF& rect) const { return SnapRect(rect); }
    // The smallest pixel rectangle holding every pixel of the clip that rect (widened to whole
    // pixels) touches; empty when nothing drawn inside rect could show.
    TPixelRect ClipBounds(const TRectF& rect) const;
    // The opacity (0..1) every colour is drawn with.
    void SetOpacity(float opacity);
    float Opacity() const { return FState.Opacity; }
    // While dim d (0..1) is set, every colour is blended with black at opacity d before it is drawn:
    // a dimmed area comes out as if black at d lay over it, painted once.
    void SetDim(float dim);
    float Dim() const { return FState.Dim; }
    TAlphaColor EffectiveColor(TAlphaColor color) const;

    void FillRect(const TRectF& rect, TAlphaColor color);
    void FillRoundRect(const TRectF& rect, float radius, TAlphaColor color);
    void FillCircle(TPointF centre, float radius, TAlphaColor color);
    void StrokeLine(TPointF from, TPointF to, float width, TAlphaColor color);
    // Text placed in box by the format's alignment; wrapped at the box's width when WordWrap is set.
    // Layouts and their rendered glyphs are cached: unchanged text is neither shaped nor rendered again.
    void DrawText(const TRectF& box, std::string_view text, const TTextFormat& format, TAlphaColor color);
    TTextMetrics MeasureText(std::string_view text, const TTextFormat& format, float wrapWidth = 0) const;

private:
    struct TState {
        float OffsetX = 0, OffsetY = 0;
        float Opacity = 1;
        float Dim = 0;
        // The clip as disjoint pixel rectangles, so fills can go round it; lines take it over to cairo.
        std::vector<TPixelRect> Clip;
    };

    TPixelRect SnapRect(const TRectF& rect) const;
    // Every pixel that rect touches, however little.
    TPixelRect OuterPixels(const TRectF& rect) const;
    void NarrowClip(const std::vector<TPixelRect>& rects);
    void SetClip(std::vector<TPixelRect> clip);
    // Calls fill with the buffer and each part of bounds inside the clip.
    template <typename TFill>
    void EachClip(const TPixelRect& bounds, TFill fill);
    double DeviceX(float x) const { return (x + FState.OffsetX) * FScale; }
    double DeviceY(float y) const { return (y + FState.OffsetY) * FScale; }
    // Sets cairo's source colour and operator: a plain copy for opaque colours, blending otherwise.
    // Returns false when nothing would show.
    bool UseColor(cairo_t* cr, TAlphaColor color);
    // Cairo's context over the pixels with the clip now, made for the first line.
    cairo_t* LineContext();

    cairo_t* FCairo = nullptr;  // none until a line is drawn
    cairo_surface_t* FSurface = nullptr;
    std::uint32_t* FPixels;
    int FStride;  // in pixels
    int FPixelWidth, FPixelHeight;
    float FScale;
    TState FState;
    std::vector<TState> FSaved;
};
