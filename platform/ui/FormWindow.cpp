#include "platform/ui/FormWindow.h"

#include <cmath>
#include <exception>

#include "platform/style/Canvas.h"
#include "platform/style/Painters.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/PlatformServices.h"
#include "platform/ui/WindowLayer.h"

namespace {
enum { KindDown, KindMove, KindUp };

// The painters of a few styles reach a unit beyond their bounds (the panel's border line).
constexpr float PaintOverhang = 1;
}  // namespace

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

void TFormWindow::PaintArea(TCanvas& canvas, const TRectF& area) { PaintAreas(canvas, std::span<const TRectF>(&area, 1)); }

void TFormWindow::PaintAreas(TCanvas& canvas, std::span<const TRectF> areas) {
    TRectF bounds;
    for (const TRectF& r : areas) bounds = bounds.Union(r);
    canvas.Save();
    canvas.ClipRects(areas);
    PaintTree(canvas, bounds);
    canvas.Restore();
}

namespace {

// Paints `control` and its subtree; `origin` is the control's parent in window units.
void PaintControl(TCanvas& canvas, TControl& control, const TRectF& damage) {
    if (!control.Visible()) return;
    const TPointF at = control.Position();
    canvas.Save();
    canvas.Translate(at.X, at.Y);
    const TPointF origin = canvas.Origin();
    const TRectF absolute = control.LocalRect().Offset(origin.X, origin.Y).Inflate(PaintOverhang);
    if (absolute.Intersects(damage)) control.Paint(canvas);
    const int count = control.ControlsCount();
    if (count > 0 && !(control.ClipChildren() && !absolute.Intersects(damage))) {
        if (control.ClipChildren()) canvas.ClipRect(control.LocalRect());
        for (int i = 0; i < count; ++i) PaintControl(canvas, *control.Controls(i), damage);
    }
    canvas.Restore();
}

}  // namespace

void TFormWindow::PaintTree(TCanvas& canvas, const TRectF& damage) {
    if (FForm->Disposed()) return;
    // The shade of a layer dims everything painted before it; painting it into those colours
    // touches each pixel once instead of laying black over the finished picture.
    float shade = 0;
    for (const auto& child : FForm->Children())
        if (auto* layer = dynamic_cast<TWindowLayer*>(child.Get()))
            if (auto* c = dynamic_cast<TControl*>(child.Get()); c && c->Visible()) shade = std::max(shade, layer->ShadeOpacity());
    canvas.SetDim(shade);
    TStyleSnapshot background;
    background.Bounds = {0, 0, FClientSize.Width, FClientSize.Height};
    PaintBackground(canvas, background);
    for (const auto& child : FForm->Children()) {
        auto* control = dynamic_cast<TControl*>(child.Get());
        if (!control) continue;
        if (dynamic_cast<TWindowLayer*>(control)) canvas.SetDim(0);
        PaintControl(canvas, *control, damage);
    }
    canvas.SetDim(0);
    if (FDialogShown) {
        TStyleSnapshot dialog;
        dialog.Bounds = {0, 0, FClientSize.Width, FClientSize.Height};
        dialog.Text = FDialogMessage;
        dialog.Pressed = FDialogPressed;
        PaintDialog(canvas, dialog);
    }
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

void TFormWindow::TouchDown(int pointerId, TPointF point, int64_t) {
    if (FPointer != -1 || FForm->Disposed()) return;
    FPointer = pointerId;
    FDownPoint = point;
    if (FDialogShown) return DialogTouch(KindDown, point);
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
        if (target) target->MouseDown(target->AbsoluteToLocal(point));
    });
}

void TFormWindow::TouchMove(int pointerId, TPointF point, int64_t) {
    if (pointerId != FPointer) return;
    if (FDialogShown) return DialogTouch(KindMove, point);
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
                control->MouseDown(control->AbsoluteToLocal(FDownPoint));
                break;
            }
        target->MouseMove(target->AbsoluteToLocal(point));
    });
}

void TFormWindow::TouchUp(int pointerId, TPointF point, int64_t) {
    if (pointerId != FPointer) return;
    FPointer = -1;
    if (FDialogShown) return DialogTouch(KindUp, point);
    Ref<TControl> target = std::move(FCaptured);
    if (target && !target->Disposed()) Dispatch([&] { target->MouseUp(target->AbsoluteToLocal(point)); });
}

void TFormWindow::CancelTouches() {
    FPointer = -1;
    FDialogPressed = false;
    Ref<TControl> target = std::move(FCaptured);
    if (target && !target->Disposed()) Dispatch([&] { target->MouseCancel(); });
}

void TFormWindow::ShowErrorDialog(const std::string& message) {
    FDialogShown = true;
    FDialogPressed = false;
    FDialogMessage = message;
    InvalidateAll();
}

void TFormWindow::DialogTouch(int kind, TPointF point) {
    const TDialogGeometry geometry = DialogGeometry({0, 0, FClientSize.Width, FClientSize.Height}, FDialogMessage, FScale);
    const bool onButton = geometry.Button.ContainsInclusive(point);
    const bool wasPressed = FDialogPressed;
    if (kind == KindDown) FDialogPressed = onButton;
    else if (kind == KindMove) FDialogPressed = FDialogPressed && onButton;
    else {
        FDialogPressed = false;
        if (wasPressed && onButton) {
            FDialogShown = false;
            FDialogMessage.clear();
            InvalidateAll();
            return;
        }
    }
    if (wasPressed != FDialogPressed) Invalidate(geometry.Button.Inflate(1));
}
