#include "platform/ui/FormWindow.h"

#include <cmath>
#include <exception>

#include "platform/style/Canvas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/PlatformServices.h"
#include "platform/ui/TreePainter.h"
#include "platform/ui/WindowLayer.h"

TFormWindow::TFormWindow(TForm* form, std::unique_ptr<TWindowSurface> surface)
    : FForm(form), FFormRef(form), FSurface(std::move(surface)) {
    FForm->SetWindow(this);
}

TFormWindow::~TFormWindow() {
    if (!FForm->Disposed()) FForm->SetWindow(nullptr);
}

void TFormWindow::SetSurface(std::unique_ptr<TWindowSurface> surface) {
    FSurface = std::move(surface);
    InvalidateAll();
}

void TFormWindow::SetSize(int widthPixels, int heightPixels, float scale) {
    const bool changed = widthPixels != FPixelWidth || heightPixels != FPixelHeight || scale != FScale;
    FPixelWidth = widthPixels;
    FPixelHeight = heightPixels;
    FScale = scale > 0 ? scale : 1;
    FClientSize = {float(widthPixels) / FScale, float(heightPixels) / FScale};
    if (!FForm->Disposed()) FForm->SetClientSize(FClientSize.Width, FClientSize.Height);
    if (changed) {
        InvalidateAll();
        NotifyScreenChanged();
    }
    // A turn or a new size may have laid the shell out anew under a finger.
    FollowCapture();
}

void TFormWindow::Invalidate(const TRectF& rect) {
    if (!FForm->Disposed()) FForm->InvalidateAbsolute(rect.Intersect({0, 0, FClientSize.Width, FClientSize.Height}));
}

void TFormWindow::InvalidateAll() { Invalidate({0, 0, FClientSize.Width, FClientSize.Height}); }

void TFormWindow::FormDamaged() {
    if (TPlatformServices* p = PlatformServices()) p->RequestFrame();
}

bool TFormWindow::NeedsPaint() const { return !FForm->Disposed() && !FForm->Damage().empty(); }

void TFormWindow::Paint() {
    // This frame's animations have moved what they move; a finger they left is told first.
    FollowCapture();
    if (!NeedsPaint() || !FSurface || FPixelWidth <= 0 || FPixelHeight <= 0) return;
    const std::vector<TRectF> damage = FForm->Damage();
    FForm->ClearDamage();
    TRectF bounds;
    for (const TRectF& r : damage) bounds = bounds.Union(r);
    TPixelRect dirty{int(std::floor(bounds.Left * FScale)), int(std::floor(bounds.Top * FScale)),
                     int(std::ceil(bounds.Right * FScale)), int(std::ceil(bounds.Bottom * FScale))};
    dirty.Left = std::max(dirty.Left, 0);
    dirty.Top = std::max(dirty.Top, 0);
    dirty.Right = std::min(dirty.Right, FPixelWidth);
    dirty.Bottom = std::min(dirty.Bottom, FPixelHeight);
    if (dirty.IsEmpty()) return;
    TPixelBuffer buffer;
    if (!FSurface->Lock(dirty, buffer)) return;
    {
        TCanvas canvas(buffer.Bits, buffer.Width, buffer.Height, buffer.StrideBytes, FScale);
        PaintAreas(canvas, damage);
    }
    FSurface->Post();
}

void TFormWindow::PaintArea(TCanvas& canvas, const TRectF& area) {
    PaintAreas(canvas, std::span<const TRectF>(&area, 1));
}

void TFormWindow::PaintAreas(TCanvas& canvas, std::span<const TRectF> areas) {
    TRectF bounds;
    for (const TRectF& r : areas) bounds = bounds.Union(r);
    canvas.Save();
    canvas.ClipRects(areas);
    PaintTree(canvas, bounds);
    canvas.Restore();
}

void TFormWindow::PaintTree(TCanvas& canvas, const TRectF& damage) {
    if (FForm->Disposed()) return;
    PaintFormTree(canvas, *FForm, damage, FClientSize, FScale);
    if (OverlayActive()) FOverlay->Paint(canvas, {0, 0, FClientSize.Width, FClientSize.Height});
}

template <class F>
void TFormWindow::Dispatch(F&& body) {
    // An exception out of a handler ends the handling of this touch and goes to the application,
    // which shows it; the program goes on.
    try {
        body();
    } catch (...) {
        if (Application) Application->HandleException(FForm, std::current_exception());
    }
}

void TFormWindow::TouchDown(int pointerId, TPointF point, int64_t time) {
    if (FPointer != -1 || FForm->Disposed()) return;
    FPointer = pointerId;
    FDownPoint = FTouchPoint = point;
    FDownTime = time;
    if (OverlayActive()) return FOverlay->TouchDown(point);
    Dispatch([&] {
        TControl* target = nullptr;
        const auto& children = FForm->Children();
        for (auto it = children.rbegin(); it != children.rend() && !target; ++it) {
            auto* c = dynamic_cast<TControl*>(it->Get());
            auto* layer = dynamic_cast<TWindowLayer*>(it->Get());
            // A hidden layer may still take touches: the closed drawer's edge strip.
            if (c && layer && layer->InterceptsTouch(point)) target = c;
        }
        if (!target) target = FForm->ObjectAtPoint(point);
        FCaptured = target;
        if (!target) return;
        FCapturedAt = target->AbsoluteToLocal(point);
        target->MouseDown(FCapturedAt);
    });
}

void TFormWindow::TouchMove(int pointerId, TPointF point, int64_t) {
    if (pointerId != FPointer) return;
    if (OverlayActive()) return FOverlay->TouchMove(point);
    FollowCapture();
    FTouchPoint = point;
    Ref<TControl> target = FCaptured;
    if (!target || target->Disposed()) return;
    Dispatch([&] {
        // A drag that belongs to a layer (the open drawer's panel) is taken from the control under it.
        if (!dynamic_cast<TWindowLayer*>(target.Get()))
            for (const auto& child : FForm->Children()) {
                auto* layer = dynamic_cast<TWindowLayer*>(child.Get());
                auto* control = dynamic_cast<TControl*>(child.Get());
                if (!layer || !control || !control->Visible() || !layer->TakesDrag(FDownPoint, point)) continue;
                target->MouseCancel();
                FCaptured = target = control;
                layer->TakeDrag(FDownPoint, FDownTime);
                break;
            }
        FCapturedAt = target->AbsoluteToLocal(point);
        target->MouseMove(FCapturedAt);
    });
}

void TFormWindow::TouchUp(int pointerId, TPointF point, int64_t) {
    if (pointerId != FPointer) return;
    FollowCapture();
    FPointer = -1;
    if (OverlayActive()) return FOverlay->TouchUp(point);
    Ref<TControl> target = std::move(FCaptured);
    if (target && !target->Disposed()) Dispatch([&] { target->MouseUp(target->AbsoluteToLocal(point)); });
}

namespace {
// On the window: the control and every control above it visible, up to the form.
bool ShownIn(const TControl& control, const TForm* form) {
    for (const TUiObject* object = &control; object; object = object->Parent()) {
        if (object == form) return true;
        auto* c = dynamic_cast<const TControl*>(object);
        if (!c || !c->Visible()) return false;
    }
    return false;
}
}  // namespace

// A control that moves away from a finger that stays put is left by it as by a finger moving off
// it: it is told the finger's place in its new terms. A hidden or detached one loses the touch, as
// a cancelled touch. Layers take touches beyond their bounds and move with the finger themselves.
void TFormWindow::FollowCapture() {
    if (FPointer == -1 || OverlayActive()) return;
    Ref<TControl> target = FCaptured;
    if (!target || target->Disposed() || dynamic_cast<TWindowLayer*>(target.Get())) return;
    if (!ShownIn(*target, FForm)) {
        FCaptured = nullptr;
        Dispatch([&] { target->MouseCancel(); });
        return;
    }
    const TPointF local = target->AbsoluteToLocal(FTouchPoint);
    if (local == FCapturedAt) return;
    FCapturedAt = local;
    Dispatch([&] { target->MouseMove(local); });
}

void TFormWindow::CancelTouches() {
    FPointer = -1;
    if (FOverlay) FOverlay->CancelTouch();
    Ref<TControl> target = std::move(FCaptured);
    if (target && !target->Disposed()) Dispatch([&] { target->MouseCancel(); });
}

void TFormWindow::SetOverlay(std::unique_ptr<TWindowOverlay> overlay) {
    // Only what shows needs painting anew: a dialog handed over before it shows costs no frame.
    const bool shows = OverlayActive() || (overlay && overlay->Active());
    FOverlay = std::move(overlay);
    if (shows) InvalidateAll();
}

void TFormWindow::ShowErrorDialog(const std::string& message) {
    if (FOverlay) FOverlay->Show(message);
}
