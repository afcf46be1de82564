// The Android style's painters, one per style name, each drawing a control from a snapshot of its state.
#pragma once

#include <string_view>

#include "platform/rtl/Types.h"
#include "platform/style/Canvas.h"

// What a painter needs to know of a control, copied from it just before painting. Coordinates are in
// the canvas's units (after its translation). Fields a style does not use are ignored.
struct TStyleSnapshot {
    TRectF Bounds{};
    std::string_view Text{};
    bool Pressed = false;
    bool Selected = false;
    // The touch ripple: its centre, how far it has spread (0 none, 1 covering the control) and its
    // fading (1 full, 0 gone).
    TPointF RippleCentre{};
    float RippleProgress = 0;
    float RippleAlpha = 1;
};

using TStylePainter = void (*)(TCanvas& canvas, const TStyleSnapshot& state);

// One style name of the style, its painter, and whether it paints every pixel of its Bounds opaque.
struct TStyleEntry {
    std::string_view Name;
    TStylePainter Painter;
    bool Opaque;
};

// The entry of a style name ("buttonstyle", "drawertoolbutton", ...), compared without regard to
// case; null for a name the style does not know. Controls find theirs when their style name changes.
// An opaque style paints every pixel of its Bounds opaque, whatever the state: the window can then
// leave that rectangle out of what it paints beneath, so each pixel is painted once.
const TStyleEntry* FindStyle(std::string_view styleName);

// backgroundstyle: the window's light grey.
void PaintBackground(TCanvas& canvas, const TStyleSnapshot& state);
// toolbarstyle: plain white.
void PaintToolBar(TCanvas& canvas, const TStyleSnapshot& state);
// buttonstyle: the grey panel, the ripple while pressed, the caption.
void PaintButton(TCanvas& canvas, const TStyleSnapshot& state);
// drawertoolbutton: the three bars, with a grey background while pressed.
void PaintDrawerToolButton(TCanvas& canvas, const TStyleSnapshot& state);
// listboxstyle: white.
void PaintListBox(TCanvas& canvas, const TStyleSnapshot& state);
// listboxitemstyle: the selection background, the ripple, the text.
void PaintListBoxItem(TCanvas& canvas, const TStyleSnapshot& state);
// multiviewstyle: the panel's grey and its dropline border, which lies in the unit just right of
// Bounds (so the panel's children never cover it): invalidate one unit more on that side.
void PaintMultiView(TCanvas& canvas, const TStyleSnapshot& state);
// The error message dialog over the whole window (Bounds); Text is the message, Pressed the OK
// button's state. It darkens what was painted before it.
void PaintDialog(TCanvas& canvas, const TStyleSnapshot& state);

// Where the error dialog's parts lie in a window of the given bounds, so touches can find its button.
struct TDialogGeometry {
    TRectF Card;
    TRectF Message;
    TRectF Button;
};
TDialogGeometry DialogGeometry(const TRectF& window, std::string_view message, float scale);

// The ripple of state, clipped to area; nothing while it has not started or has faded.
void PaintRipple(TCanvas& canvas, const TStyleSnapshot& state, const TRectF& area);
// The ripple's radius: at progress 1 it reaches the farthest corner of bounds from the centre.
float RippleRadius(const TRectF& bounds, TPointF centre, float progress);
