#include "platform/style/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// (c * f + 127) / 255 for the two 8-bit channels held in bits 0-7 and 16-23.
inline std::uint32_t ScalePair(std::uint32_t pair, std::uint32_t f) {
    std::uint32_t t = pair * f + 0x00800080;
    return ((t + ((t >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
}

// A premultiplied colour scaled by f (0..255).
inline std::uint32_t Scale(std::uint32_t c, std::uint32_t f) {
    return ScalePair(c & 0x00FF00FF, f) | ScalePair((c >> 8) & 0x00FF00FF, f) << 8;
}

// Premultiplied source over destination.
inline std::uint32_t Over(std::uint32_t dst, std::uint32_t src) { return src + Scale(dst, 255 - (src >> 24)); }

#if defined(__SSE2__)
// Scale and Over four pixels at a time in 16-bit lanes, with the same rounding as the scalar forms:
// (c * f + 128 + ((c * f + 128) >> 8)) >> 8 never leaves 16 bits, and premultiplied channels
// never carry into each other.
inline __m128i ScaleLanes(__m128i channels, __m128i factors) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(channels, factors), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// What the source's alpha leaves through, 255 - alpha, in every lane of its pixel.
inline __m128i KeepLanes(__m128i source) {
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
    return _mm_sub_epi16(_mm_set1_epi16(255), alpha);
}

// Two pixels (16-bit lanes) of source over two of destination.
inline __m128i OverLanes(__m128i destination, __m128i source) {
    return _mm_add_epi16(source, ScaleLanes(destination, KeepLanes(source)));
}

// Four pixels of the colour through four coverages over the destination.
inline void MaskFour(std::uint32_t* p, const std::uint8_t* m, __m128i color) {
    const __m128i zero = _mm_setzero_si128();
    std::int32_t coverage;
    std::memcpy(&coverage, m, sizeof coverage);
    __m128i f = _mm_cvtsi32_si128(coverage);
    f = _mm_unpacklo_epi8(f, f);
    f = _mm_unpacklo_epi8(f, f);  // each coverage four times, one for each channel
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i low = OverLanes(_mm_unpacklo_epi8(d, zero), ScaleLanes(color, _mm_unpacklo_epi8(f, zero)));
    __m128i high = OverLanes(_mm_unpackhi_epi8(d, zero), ScaleLanes(color, _mm_unpackhi_epi8(f, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(low, high));
}
#endif

inline void Store(std::uint32_t* p, int count, std::uint32_t color) {
    if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t))
        std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(color), count);
    else
        std::fill_n(p, count, color);
}

// A run of pixels under one colour: a plain store when it is opaque, blending otherwise.
inline void Span(std::uint32_t* row, int from, int to, std::uint32_t color) {
    if (to <= from) return;
    if ((color >> 24) == 255) return Store(row + from, to - from, color);
#if defined(__SSE2__)
    // One pass, four pixels at a time: the colour plus what it leaves through of each.
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i source = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
        const __m128i keep = KeepLanes(source), add = _mm_set1_epi32(static_cast<int>(color));
        for (; from + 4 <= to; from += 4) {
            auto* p = reinterpret_cast<__m128i*>(row + from);
            __m128i d = _mm_loadu_si128(p);
            __m128i scaled = _mm_packus_epi16(ScaleLanes(_mm_unpacklo_epi8(d, zero), keep),
                                              ScaleLanes(_mm_unpackhi_epi8(d, zero), keep));
            _mm_storeu_si128(p, _mm_add_epi32(scaled, add));
        }
        if (from == to) return;
    }
#endif
    // Two simple passes the vectoriser turns into 16-bit lanes: scale every byte by what the colour
    // leaves through, then add the colour (premultiplied, so no channel can carry into the next).
    std::uint16_t keep = static_cast<std::uint16_t>(255 - (color >> 24));
    auto* bytes = reinterpret_cast<std::uint8_t*>(row + from);
    for (int i = 0, n = (to - from) * 4; i < n; ++i) {
        std::uint16_t t = static_cast<std::uint16_t>(bytes[i] * keep + 128);
        bytes[i] = static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
    }
    for (std::uint32_t* p = row + from; p != row + to; ++p) *p += color;
}

inline void Cover(std::uint32_t* p, std::uint32_t color, double coverage) {
    if (coverage <= 0) return;
    if (coverage >= 1) {
        *p = (color >> 24) == 255 ? color : Over(*p, color);
        return;
    }
    *p = Over(*p, Scale(color, static_cast<std::uint32_t>(coverage * 255 + 0.5)));
}

}  // namespace

std::uint32_t Premultiply(TAlphaColor color) {
    std::uint32_t a = color >> 24;
    return a << 24 | Scale(color & 0x00FFFFFF, a);
}

void FillPixels(TRasterTarget target, const TPixelRect& rect, std::uint32_t color) {
    for (int y = rect.Top; y < rect.Bottom; ++y)
        Span(target.Pixels + static_cast<std::size_t>(y) * target.Stride, rect.Left, rect.Right, color);
}

// Row by row: the pixels whose centres lie a half pixel inside the outline take the colour as a run;
// only those near the outline get a coverage of their own, from their distance to it (the distance
// to a corner's arc, or to a straight edge).
void FillRounded(TRasterTarget target, const TPixelRect& clip, double left, double top, double right, double bottom,
                 double radius, std::uint32_t color) {
    radius = std::clamp(radius, 0.0, std::min(right - left, bottom - top) / 2);
    double cxLeft = left + radius, cxRight = right - radius;
    double cyTop = top + radius, cyBottom = bottom - radius;
    int y0 = std::max(clip.Top, static_cast<int>(std::floor(top))),
        y1 = std::min(clip.Bottom, static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y < y1; ++y) {
        double py = y + 0.5;
        double dy = std::max({cyTop - py, py - cyBottom, 0.0});  // into a corner's band, or 0 between them
        double outer = radius + 0.5;
        if (dy >= outer) continue;
        double outerChord = std::sqrt(outer * outer - dy * dy);
        int x0 = std::max(clip.Left, static_cast<int>(std::floor(cxLeft - outerChord)));
        int x1 = std::min(clip.Right, static_cast<int>(std::ceil(cxRight + outerChord)));
        if (x1 <= x0) continue;
        // The run fully inside: centres within radius - 0.5 of a corner's centre, or between them.
        int runFrom = x1, runTo = x1;
        double inner = radius - 0.5;
        if (dy <= inner) {
            double innerChord = std::sqrt(std::max(0.0, inner * inner - dy * dy));
            runFrom = std::clamp(static_cast<int>(std::ceil(cxLeft - innerChord - 0.5)), x0, x1);
            runTo = std::clamp(static_cast<int>(std::floor(cxRight + innerChord - 0.5)) + 1, runFrom, x1);
        }
        std::uint32_t* row = target.Pixels + static_cast<std::size_t>(y) * target.Stride;
        auto edge = [&](int from, int to) {
            for (int x = from; x < to; ++x) {
                double dx = std::max({cxLeft - (x + 0.5), (x + 0.5) - cxRight, 0.0});
                Cover(row + x, color, radius + 0.5 - std::sqrt(dx * dx + dy * dy));
            }
        };
        edge(x0, runFrom);
        Span(row, runFrom, runTo, color);
        edge(runTo, x1);
    }
}

void FillMask(TRasterTarget target, const TPixelRect& clip, const std::uint8_t* mask, int maskStride, int width,
              int height, int x, int y, std::uint32_t color) {
    TPixelRect r = clip.Intersect({x, y, x + width, y + height});
    for (int py = r.Top; py < r.Bottom; ++py) {
        const std::uint8_t* m = mask + static_cast<std::size_t>(py - y) * maskStride + (r.Left - x);
        std::uint32_t* p = target.Pixels + static_cast<std::size_t>(py) * target.Stride + r.Left;
        // Most of a text's box is empty: skip eight clear pixels at a time, and blend the rest eight at
        // a time without branches, so the vectoriser takes them (a zero coverage blends nothing).
        int i = 0, n = r.Right - r.Left;
#if defined(__SSE2__)
        const __m128i lanes = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), _mm_setzero_si128());
#endif
        for (; i + 8 <= n; i += 8) {
            std::uint64_t block;
            std::memcpy(&block, m + i, sizeof block);
            if (block == 0) continue;
#if defined(__SSE2__)
            MaskFour(p + i, m + i, lanes);
            MaskFour(p + i + 4, m + i + 4, lanes);
#else
            for (int k = i; k < i + 8; ++k) p[k] = Over(p[k], Scale(color, m[k]));
#endif
        }
        for (; i < n; ++i) p[i] = Over(p[i], Scale(color, m[i]));
    }
}
