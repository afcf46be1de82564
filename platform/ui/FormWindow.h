// TFormWindow: a form shown in a native window. Keeps the form maximised in the window, collects
// the damage its controls report, repaints only that in a frame, and dispatches touches.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/rtl/Object.h"
#include "platform/rtl/Types.h"
#include "platform/ui/WindowOverlay.h"

class TForm;
class TControl;
class TCanvas;

struct TPixelBuffer {
    unsigned char* Bits = nullptr;
    int Width = 0, Height = 0;
    int StrideBytes = 0;
};

// Where a window's pixels live: the native window on a device, memory in tests and benchmarks.
class TWindowSurface {
public:
    virtual ~TWindowSurface() = default;
    virtual bool Lock(const TPixelRect& dirty, TPixelBuffer& out) = 0;
    virtual void Post() = 0;
};

class TFormWindow {
public:
    TFormWindow(TForm* form, std::unique_ptr<TWindowSurface> surface);
    ~TFormWindow();
    TFormWindow(const TFormWindow&) = delete;
    TFormWindow& operator=(const TFormWindow&) = delete;

    TForm* Form() const { return FForm; }
    void SetSurface(std::unique_ptr<TWindowSurface> surface);
    // The window's size in pixels and the density; the form fills it (every form is maximised).
    void SetSize(int widthPixels, int heightPixels, float scale);
    TSizeF ClientSize() const { return FClientSize; }
    float Scale() const { return FScale; }

    void Invalidate(const TRectF& rect);
    void InvalidateAll();
    // Told by the form when its controls report new damage: asks for a frame.
    void FormDamaged();
    bool NeedsPaint() const;
    // Repaints the damaged area and posts it; nothing when nothing changed.
    void Paint();
    // Paints everything into `canvas` without touching the surface (screenshots of state, benchmarks).
    void PaintArea(TCanvas& canvas, const TRectF& area);
    void PaintAreas(TCanvas& canvas, std::span<const TRectF> areas);

    // One finger at a time, the first one down; others are ignored, as a single-touch UI does.
    void TouchDown(int pointerId, TPointF point, int64_t time);
    void TouchMove(int pointerId, TPointF point, int64_t time);
    void TouchUp(int pointerId, TPointF point, int64_t time);
    void CancelTouches();
    TControl* Captured() const { return FCaptured.Get(); }

    // What lies over the form: the platform's error message dialog, which the platform hands over.
    void SetOverlay(std::unique_ptr<TWindowOverlay> overlay);
    TWindowOverlay* Overlay() const { return FOverlay.get(); }
    // Shows the error message dialog over the window at once; nothing without one.
    void ShowErrorDialog(const std::string& message);

private:
    template <class F>
    void Dispatch(F&& body);
    void PaintTree(TCanvas& canvas, const TRectF& damage);
    bool OverlayActive() const { return FOverlay && FOverlay->Active(); }
    // A layout that moved or hid the captured control under the finger leaves it as a move off would.
    void FollowCapture();

    TForm* FForm;  // back link: the application owns the form and destroys the window's use of it
    Ref<TObject> FFormRef;
    std::unique_ptr<TWindowSurface> FSurface;
    TSizeF FClientSize;
    float FScale = 1;
    int FPixelWidth = 0, FPixelHeight = 0;

    int FPointer = -1;  // the finger being followed, -1 for none
    TPointF FDownPoint;
    int64_t FDownTime = 0;
    TPointF FTouchPoint;  // where the finger is now
    Ref<TControl> FCaptured;
    TPointF FCapturedAt;  // the finger's place the captured control was last told, in its own terms

    std::unique_ptr<TWindowOverlay> FOverlay;  // last: it goes first, while the window is whole
};
