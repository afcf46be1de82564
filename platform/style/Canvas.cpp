#include "platform/style/Canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "platform/rtl/Exceptions.h"

namespace {

int RoundPixel(double v) { return static_cast<int>(std::floor(v + 0.5)); }

int Channel(TAlphaColor color, int shift) { return static_cast<int>((color >> shift) & 0xFF); }

}  // namespace

TCanvas::TCanvas(void* pixels, int pixelWidth, int pixelHeight, int stride, float scale)
    : FPixels(static_cast<std::uint32_t*>(pixels)), FStride(stride / 4), FPixelWidth(pixelWidth),
      FPixelHeight(pixelHeight), FScale(scale) {
    if (!pixels || pixelWidth <= 0 || pixelHeight <= 0 || stride < pixelWidth * 4 || stride % 4 != 0 ||
        !(scale > 0))
        throw EArgumentException("Canvas: a " + std::to_string(pixelWidth) + " x " + std::to_string(pixelHeight) +
                                 " buffer with stride " + std::to_string(stride) + " at density " +
                                 std::to_string(scale) + " cannot be drawn into");
    cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels),
                                                                   CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight, stride);
    FCairo = cairo_create(surface);
    cairo_surface_destroy(surface);  // the context keeps it
    // Unit rectangles are snapped to pixels here, so cairo works in plain device pixels.
    cairo_set_antialias(FCairo, CAIRO_ANTIALIAS_GRAY);
    FState.Clip.push_back({0, 0, pixelWidth, pixelHeight});
}

TCanvas::~TCanvas() {
    cairo_surface_t* surface = cairo_get_target(FCairo);
    cairo_surface_flush(surface);
    cairo_destroy(FCairo);
}

void TCanvas::Save() {
    FSaved.push_back(FState);
    cairo_save(FCairo);
}

void TCanvas::Restore() {
    if (FSaved.empty()) return;
    FState = FSaved.back();
    FSaved.pop_back();
    cairo_restore(FCairo);
}

void TCanvas::Translate(float dx, float dy) {
    FState.OffsetX += dx;
    FState.OffsetY += dy;
}

TCanvas::TPixelRect TCanvas::SnapRect(const TRectF& rect) const {
    return {RoundPixel(DeviceX(rect.Left)), RoundPixel(DeviceY(rect.Top)), RoundPixel(DeviceX(rect.Right)),
            RoundPixel(DeviceY(rect.Bottom))};
}

TCanvas::TPixelRect TCanvas::TPixelRect::Intersect(const TPixelRect& o) const {
    return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
}

void TCanvas::NarrowClip(const std::vector<TPixelRect>& rects) {
    std::vector<TPixelRect> clip;
    for (const TPixelRect& r : rects) {
        if (r.IsEmpty()) continue;
        cairo_rectangle(FCairo, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
        for (const TPixelRect& c : FState.Clip)
            if (TPixelRect i = c.Intersect(r); !i.IsEmpty()) clip.push_back(i);
    }
    // With no rectangle at all the clip becomes empty.
    cairo_clip(FCairo);
    FState.Clip = std::move(clip);
}

void TCanvas::ClipRect(const TRectF& rect) { NarrowClip({SnapRect(rect)}); }

void TCanvas::ClipRects(std::span<const TRectF> rects) {
    std::vector<TPixelRect> pixels;
    for (const TRectF& rect : rects)
        if (!rect.IsEmpty())
            pixels.push_back({static_cast<int>(std::floor(DeviceX(rect.Left))), static_cast<int>(std::floor(DeviceY(rect.Top))),
                              static_cast<int>(std::ceil(DeviceX(rect.Right))), static_cast<int>(std::ceil(DeviceY(rect.Bottom)))});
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

bool TCanvas::UseColor(TAlphaColor color, bool copyOpaque) {
    TAlphaColor c = EffectiveColor(color);
    int alpha = Channel(c, 24);
    if (alpha == 0) return false;
    // An opaque colour replaces what lies under it: a plain copy, the fastest path cairo has.
    cairo_set_operator(FCairo, copyOpaque && alpha == 255 ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
    cairo_set_source_rgba(FCairo, Channel(c, 16) / 255.0, Channel(c, 8) / 255.0, Channel(c, 0) / 255.0, alpha / 255.0);
    return true;
}

// An opaque rectangle is stored straight into the buffer, row by row with the C library's wide
// memset, as fast as filling memory gets; cairo's own fill takes half as long again.
void TCanvas::CopyFill(const TPixelRect& rect, TAlphaColor color) {
    for (const TPixelRect& c : FState.Clip) {
        TPixelRect r = c.Intersect(rect);
        if (r.IsEmpty()) continue;
        for (int y = r.Top; y < r.Bottom; ++y) {
            std::uint32_t* row = FPixels + static_cast<std::size_t>(y) * FStride + r.Left;
            if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t))
                std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(color), r.Right - r.Left);
            else
                std::fill_n(row, r.Right - r.Left, color);
        }
        cairo_surface_mark_dirty_rectangle(cairo_get_target(FCairo), r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    }
}

void TCanvas::FillRect(const TRectF& rect, TAlphaColor color) {
    TPixelRect r = SnapRect(rect);
    if (r.IsEmpty()) return;
    if (TAlphaColor c = EffectiveColor(color); Channel(c, 24) == 255) return CopyFill(r, c);
    if (!UseColor(color)) return;
    cairo_rectangle(FCairo, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    cairo_fill(FCairo);
}

void TCanvas::FillRoundRect(const TRectF& rect, float radius, TAlphaColor color) {
    TPixelRect r = SnapRect(rect);
    double w = r.Right - r.Left, h = r.Bottom - r.Top;
    if (w <= 0 || h <= 0) return;
    double rad = std::min({radius * static_cast<double>(FScale), w / 2, h / 2});
    if (rad < 0.5) return FillRect(rect, color);
    if (!UseColor(color)) return;
    double x = r.Left, y = r.Top;
    cairo_new_sub_path(FCairo);
    cairo_arc(FCairo, x + w - rad, y + rad, rad, -M_PI / 2, 0);
    cairo_arc(FCairo, x + w - rad, y + h - rad, rad, 0, M_PI / 2);
    cairo_arc(FCairo, x + rad, y + h - rad, rad, M_PI / 2, M_PI);
    cairo_arc(FCairo, x + rad, y + rad, rad, M_PI, 3 * M_PI / 2);
    cairo_close_path(FCairo);
    cairo_fill(FCairo);
}

void TCanvas::FillCircle(TPointF centre, float radius, TAlphaColor color) {
    if (!(radius > 0) || !UseColor(color)) return;
    cairo_new_sub_path(FCairo);
    cairo_arc(FCairo, DeviceX(centre.X), DeviceY(centre.Y), radius * static_cast<double>(FScale), 0, 2 * M_PI);
    cairo_fill(FCairo);
}

void TCanvas::StrokeLine(TPointF from, TPointF to, float width, TAlphaColor color) {
    if (!(width > 0) || !UseColor(color)) return;
    cairo_set_line_width(FCairo, width * static_cast<double>(FScale));
    cairo_move_to(FCairo, DeviceX(from.X), DeviceY(from.Y));
    cairo_line_to(FCairo, DeviceX(to.X), DeviceY(to.Y));
    cairo_stroke(FCairo);
}

void TCanvas::DrawText(const TRectF& box, std::string_view text, const TTextFormat& format, TAlphaColor color) {
    if (text.empty()) return;
    TTextLayout& layout = CachedTextLayout(text, format.Size * FScale, format.Weight,
                                           TextWrapPixels(format, FScale, box.Width()));
    cairo_surface_t* mask = layout.Mask();
    // Glyphs blend over what lies beneath, so text always takes the blending path.
    if (!mask || !UseColor(color, false)) return;
    TPixelRect r = SnapRect(box);
    auto place = [](TTextAlign align, int start, int end, int size) {
        switch (align) {
            case TTextAlign::Leading: return start;
            case TTextAlign::Center: return start + (end - start - size) / 2;
            case TTextAlign::Trailing: return end - size;
        }
        return start;
    };
    int x = place(format.Horizontal, r.Left, r.Right, layout.Width());
    int y = place(format.Vertical, r.Top, r.Bottom, layout.Height());
    cairo_mask_surface(FCairo, mask, x + layout.MaskX(), y + layout.MaskY());
}

TTextMetrics TCanvas::MeasureText(std::string_view text, const TTextFormat& format, float wrapWidth) const {
    return ::MeasureText(text, format, FScale, wrapWidth);
}
