#include "platform/style/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "platform/style/CairoLibrary.h"
#include "platform/style/Raster.h"

namespace {

int RoundPixel(double v) { return static_cast<int>(std::floor(v + 0.5)); }

int Channel(TAlphaColor color, int shift) { return static_cast<int>((color >> shift) & 0xFF); }

}  // namespace

TCanvas::TCanvas(void* pixels, int pixelWidth, int pixelHeight, int stride, float scale)
    : FPixels(static_cast<std::uint32_t*>(pixels)),
      FStride(stride / 4),
      FPixelWidth(pixelWidth),
      FPixelHeight(pixelHeight),
      FScale(scale) {
    if (!pixels || pixelWidth <= 0 || pixelHeight <= 0 || stride < pixelWidth * 4 || stride % 4 != 0 || !(scale > 0))
        throw EArgumentException("Canvas: a " + std::to_string(pixelWidth) + " x " + std::to_string(pixelHeight) +
                                 " buffer with stride " + std::to_string(stride) + " at density " +
                                 std::to_string(scale) + " cannot be drawn into");
    FState.Clip.push_back({0, 0, pixelWidth, pixelHeight});
}

TCanvas::~TCanvas() {
    if (!FCairo) return;
    Cairo().cairo_surface_flush(FSurface);
    Cairo().cairo_destroy(FCairo);
    Cairo().cairo_surface_destroy(FSurface);
}

// Cairo draws only lines: its context is made for the first one, and takes the canvas's clip
// afresh for each, so it follows no Save or Restore of its own.
cairo_t* TCanvas::LineContext() {
    const TCairo& cairo = Cairo();
    if (!FCairo) {
        FSurface = cairo.cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(FPixels), CAIRO_FORMAT_ARGB32, FPixelWidth, FPixelHeight, FStride * 4);
        FCairo = cairo.cairo_create(FSurface);
        // Unit rectangles are snapped to pixels here, so cairo works in plain device pixels.
        cairo.cairo_set_antialias(FCairo, CAIRO_ANTIALIAS_GRAY);
    }
    // What the canvas's own fills changed since the last line.
    cairo.cairo_surface_mark_dirty_rectangle(FSurface, 0, 0, FPixelWidth, FPixelHeight);
    cairo.cairo_reset_clip(FCairo);
    for (const TPixelRect& r : FState.Clip)
        cairo.cairo_rectangle(FCairo, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    // With no rectangle at all the clip becomes empty.
    cairo.cairo_clip(FCairo);
    return FCairo;
}

void TCanvas::Save() { FSaved.push_back(FState); }

void TCanvas::Restore() {
    if (FSaved.empty()) return;
    FState = FSaved.back();
    FSaved.pop_back();
}

void TCanvas::Translate(float dx, float dy) {
    FState.OffsetX += dx;
    FState.OffsetY += dy;
}

TPixelRect TCanvas::SnapRect(const TRectF& rect) const {
    return {RoundPixel(DeviceX(rect.Left)), RoundPixel(DeviceY(rect.Top)), RoundPixel(DeviceX(rect.Right)),
            RoundPixel(DeviceY(rect.Bottom))};
}

TPixelRect TCanvas::OuterPixels(const TRectF& rect) const {
    return {static_cast<int>(std::floor(DeviceX(rect.Left))), static_cast<int>(std::floor(DeviceY(rect.Top))),
            static_cast<int>(std::ceil(DeviceX(rect.Right))), static_cast<int>(std::ceil(DeviceY(rect.Bottom)))};
}

namespace {

// Pushes what is left of from around hole: the bands above and below it, then the sides between them.
void Subtract(const TPixelRect& from, const TPixelRect& hole, std::vector<TPixelRect>& out) {
    TPixelRect i = from.Intersect(hole);
    if (i.IsEmpty()) return out.push_back(from);
    if (from.Top < i.Top) out.push_back({from.Left, from.Top, from.Right, i.Top});
    if (i.Bottom < from.Bottom) out.push_back({from.Left, i.Bottom, from.Right, from.Bottom});
    if (from.Left < i.Left) out.push_back({from.Left, i.Top, i.Left, i.Bottom});
    if (i.Right < from.Right) out.push_back({i.Right, i.Top, from.Right, i.Bottom});
}

// Adds the part of rect that the list does not hold yet, so the list stays disjoint: a translucent
// fill must blend each pixel once, however the damage rectangles overlap.
void AddDisjoint(std::vector<TPixelRect>& list, const TPixelRect& rect) {
    std::vector<TPixelRect> pieces{rect}, rest;
    for (const TPixelRect& held : list) {
        rest.clear();
        for (const TPixelRect& piece : pieces) Subtract(piece, held, rest);
        pieces.swap(rest);
        if (pieces.empty()) return;
    }
    list.insert(list.end(), pieces.begin(), pieces.end());
}

}  // namespace

void TCanvas::NarrowClip(const std::vector<TPixelRect>& rects) {
    std::vector<TPixelRect> clip;
    for (const TPixelRect& r : rects)
        for (const TPixelRect& c : FState.Clip)
            if (TPixelRect i = c.Intersect(r); !i.IsEmpty()) AddDisjoint(clip, i);
    SetClip(std::move(clip));
}

void TCanvas::SetClip(std::vector<TPixelRect> clip) { FState.Clip = std::move(clip); }

void TCanvas::ExcludeRect(const TRectF& rect) {
    TPixelRect hole = SnapRect(rect);
    std::vector<TPixelRect> clip;
    for (const TPixelRect& c : FState.Clip) Subtract(c, hole, clip);
    SetClip(std::move(clip));
}

TPixelRect TCanvas::ClipBounds(const TRectF& rect) const {
    const TPixelRect outer = OuterPixels(rect);
    TPixelRect bounds;
    for (const TPixelRect& c : FState.Clip) {
        const TPixelRect i = c.Intersect(outer);
        if (i.IsEmpty()) continue;
        bounds = bounds.IsEmpty() ? i
                                  : TPixelRect{std::min(bounds.Left, i.Left), std::min(bounds.Top, i.Top),
                                               std::max(bounds.Right, i.Right), std::max(bounds.Bottom, i.Bottom)};
    }
    return bounds;
}

void TCanvas::ClipRect(const TRectF& rect) { NarrowClip({SnapRect(rect)}); }

void TCanvas::ClipRects(std::span<const TRectF> rects) {
    std::vector<TPixelRect> pixels;
    for (const TRectF& rect : rects)
        if (!rect.IsEmpty()) pixels.push_back(OuterPixels(rect));
    NarrowClip(pixels);
}

void TCanvas::SetOpacity(float opacity) { FState.Opacity = std::clamp(opacity, 0.0f, 1.0f); }

void TCanvas::SetDim(float dim) { FState.Dim = std::clamp(dim, 0.0f, 1.0f); }

TAlphaColor TCanvas::EffectiveColor(TAlphaColor color) const {
    if (FState.Opacity >= 1 && FState.Dim <= 0) return color;
    // In millionths and whole numbers, so a blend that falls on a half rounds up whatever the float was.
    long long opacity = std::llround(FState.Opacity * 1e6), keep = 1000000 - std::llround(FState.Dim * 1e6);
    auto scaled = [&](int shift, long long factor) {
        return static_cast<TAlphaColor>((Channel(color, shift) * factor + 500000) / 1000000) << shift;
    };
    return scaled(24, opacity) | scaled(16, keep) | scaled(8, keep) | scaled(0, keep);
}

bool TCanvas::UseColor(cairo_t* cr, TAlphaColor color) {
    TAlphaColor c = EffectiveColor(color);
    int alpha = Channel(c, 24);
    if (alpha == 0) return false;
    Cairo().cairo_set_operator(cr, alpha == 255 ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
    Cairo().cairo_set_source_rgba(cr, Channel(c, 16) / 255.0, Channel(c, 8) / 255.0, Channel(c, 0) / 255.0,
                                  alpha / 255.0);
    return true;
}

// Fills go straight into the buffer through the canvas's own rasteriser, clip rectangle by clip
// rectangle: an opaque rectangle is stored row by row with the C library's wide memset, as fast as
// filling memory gets, and shapes blend only the pixels at their outline one by one. Cairo's fills
// take half as long again for plain rectangles and several times as long for shapes.
template <typename TFill>
void TCanvas::EachClip(const TPixelRect& bounds, TFill fill) {
    TRasterTarget target{FPixels, FStride};
    for (const TPixelRect& c : FState.Clip) {
        TPixelRect r = c.Intersect(bounds);
        if (r.IsEmpty()) continue;
        fill(target, r);
    }
}

void TCanvas::FillRect(const TRectF& rect, TAlphaColor color) {
    TPixelRect r = SnapRect(rect);
    std::uint32_t c = Premultiply(EffectiveColor(color));
    if (r.IsEmpty() || c == 0) return;
    EachClip(r, [&](TRasterTarget target, const TPixelRect& part) { FillPixels(target, part, c); });
}

void TCanvas::FillRoundRect(const TRectF& rect, float radius, TAlphaColor color) {
    TPixelRect r = SnapRect(rect);
    std::uint32_t c = Premultiply(EffectiveColor(color));
    if (r.IsEmpty() || c == 0) return;
    EachClip(r, [&](TRasterTarget target, const TPixelRect& part) {
        FillRounded(target, part, r.Left, r.Top, r.Right, r.Bottom, radius * static_cast<double>(FScale), c);
    });
}

void TCanvas::FillCircle(TPointF centre, float radius, TAlphaColor color) {
    std::uint32_t c = Premultiply(EffectiveColor(color));
    if (!(radius > 0) || c == 0) return;
    double x = DeviceX(centre.X), y = DeviceY(centre.Y), r = radius * static_cast<double>(FScale);
    TPixelRect bounds{static_cast<int>(std::floor(x - r)), static_cast<int>(std::floor(y - r)),
                      static_cast<int>(std::ceil(x + r)), static_cast<int>(std::ceil(y + r))};
    EachClip(bounds, [&](TRasterTarget target, const TPixelRect& part) {
        FillRounded(target, part, x - r, y - r, x + r, y + r, r, c);
    });
}

void TCanvas::StrokeLine(TPointF from, TPointF to, float width, TAlphaColor color) {
    if (!(width > 0) || EffectiveColor(color) >> 24 == 0) return;
    cairo_t* cr = LineContext();
    UseColor(cr, color);
    const TCairo& cairo = Cairo();
    cairo.cairo_set_line_width(cr, width * static_cast<double>(FScale));
    cairo.cairo_move_to(cr, DeviceX(from.X), DeviceY(from.Y));
    cairo.cairo_line_to(cr, DeviceX(to.X), DeviceY(to.Y));
    cairo.cairo_stroke(cr);
}

void TCanvas::DrawText(const TRectF& box, std::string_view text, const TTextFormat& format, TAlphaColor color) {
    if (text.empty()) return;
    TTextLayout& layout =
        CachedTextLayout(text, format.Size * FScale, format.Weight, TextWrapPixels(format, FScale, box.Width()));
    cairo_surface_t* mask = layout.Mask();
    std::uint32_t c = Premultiply(EffectiveColor(color));
    if (!mask || c == 0) return;
    TPixelRect r = SnapRect(box);
    auto place = [](TTextAlign align, int start, int end, int size) {
        switch (align) {
            case TTextAlign::Leading: return start;
            case TTextAlign::Center: return start + (end - start - size) / 2;
            case TTextAlign::Trailing: return end - size;
        }
        return start;
    };
    int x = place(format.Horizontal, r.Left, r.Right, layout.Width()) + layout.MaskX();
    int y = place(format.Vertical, r.Top, r.Bottom, layout.Height()) + layout.MaskY();
    int width = Cairo().cairo_image_surface_get_width(mask), height = Cairo().cairo_image_surface_get_height(mask);
    const std::uint8_t* coverage = Cairo().cairo_image_surface_get_data(mask);
    int stride = Cairo().cairo_image_surface_get_stride(mask);
    EachClip({x, y, x + width, y + height}, [&](TRasterTarget target, const TPixelRect& part) {
        FillMask(target, part, coverage, stride, width, height, x, y, c);
    });
}

TTextMetrics TCanvas::MeasureText(std::string_view text, const TTextFormat& format, float wrapWidth) const {
    return ::MeasureText(text, format, FScale, wrapWidth);
}
