// Geometry in device-independent units (floats), as controls, painters and touch use it.
#pragma once

#include <algorithm>
#include <cmath>

struct TPointF {
    float X = 0, Y = 0;
    friend bool operator==(const TPointF&, const TPointF&) = default;
};

struct TSizeF {
    float Width = 0, Height = 0;
    friend bool operator==(const TSizeF&, const TSizeF&) = default;
};

struct TRectF {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;

    static TRectF FromSize(float x, float y, float width, float height) { return {x, y, x + width, y + height}; }
    float Width() const { return Right - Left; }
    float Height() const { return Bottom - Top; }
    bool IsEmpty() const { return !(Right > Left && Bottom > Top); }
    bool Contains(TPointF p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    // Like Contains, but the right and bottom edges count as inside (touch targets are inclusive).
    bool ContainsInclusive(TPointF p) const { return p.X >= Left && p.X <= Right && p.Y >= Top && p.Y <= Bottom; }
    TRectF Offset(float dx, float dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    TRectF Inflate(float d) const { return {Left - d, Top - d, Right + d, Bottom + d}; }
    TRectF Intersect(const TRectF& o) const {
        TRectF r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
        return r.IsEmpty() ? TRectF{} : r;
    }
    TRectF Union(const TRectF& o) const {
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right), std::max(Bottom, o.Bottom)};
    }
    bool Intersects(const TRectF& o) const { return !Intersect(o).IsEmpty(); }
    friend bool operator==(const TRectF&, const TRectF&) = default;
};

// A rectangle of whole device pixels, right and bottom exclusive.
struct TPixelRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TPixelRect&, const TPixelRect&) = default;
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    TPixelRect Intersect(const TPixelRect& o) const {
        return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
    }
};

// A colour as 0xAARRGGBB, the way the style's values are written.
using TAlphaColor = unsigned int;
