// What a window may show over its form and everything in it: painted last, over the finished
// frame, and while active given every touch, so nothing beneath is reached (the platform's error
// message dialog, which the platform creates and hands to the window).
#pragma once

#include <string>

#include "platform/rtl/Types.h"

class TCanvas;

class TWindowOverlay {
public:
    virtual ~TWindowOverlay() = default;
    // Showing: painted in every frame and given every touch of the followed finger.
    virtual bool Active() const = 0;
    // Shows `message` over the window at once; the application's way to its error dialog.
    virtual void Show(const std::string& message) = 0;
    // Paints over everything else in the frame; `window` is the window's bounds in units.
    virtual void Paint(TCanvas& canvas, const TRectF& window) const = 0;
    // The followed finger's touches while active, in window units.
    virtual void TouchDown(TPointF point) = 0;
    virtual void TouchMove(TPointF point) = 0;
    virtual void TouchUp(TPointF point) = 0;
    // The window's touches were cancelled, whether the overlay is active or not.
    virtual void CancelTouch() = 0;
};
