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

// A rectangle (window units) that an opaque control paints over, with the control's place in the
// painting order: what is painted before it there would be painted over.
struct THole {
    int Order;
    TRectF Rect;
};

// The painting of a frame: the controls in order, each leaving out what a later opaque control
// covers, so a pixel under the drawer's panel or the toolbar is painted once, not two or three times.
class TTreePainter {
public:
    TTreePainter(TCanvas& canvas, const TRectF& damage, float scale) : FCanvas(canvas), FDamage(damage), FScale(scale) {}

    // First the holes, then the painting, both walking the tree in the same order.
    void Collect(const TControl& control) { Collect(control, FCanvas.Origin(), Everywhere); }
    void StartPainting() { FOrder = 0; }
    void Paint(TControl& control) { PaintControl(control); }
    // What lies under every control (the background): everything painted later may cover it.
    template <class F>
    void PaintBeneath(const TRectF& bounds, F&& paint) { WithHoles(-1, bounds, paint); }

private:
    TCanvas& FCanvas;
    TRectF FDamage;
    float FScale;
    std::vector<THole> FHoles;
    int FOrder = 0;
    static constexpr TRectF Everywhere{-1e9f, -1e9f, 1e9f, 1e9f};

    // Controls whose painter, the one their resolved style name finds, covers their bounds opaque.
    static bool IsOpaque(const TControl& control) { return control.PaintsOpaque(); }

    static bool PaintsChildren(const TControl& control, const TRectF& absolute, const TRectF& damage) {
        return control.ControlsCount() > 0 && !(control.ClipChildren() && !absolute.Intersects(damage));
    }

    void Collect(const TControl& control, TPointF origin, TRectF clip) {
        if (!control.Visible()) return;
        const TPointF at = control.Position();
        origin = {origin.X + at.X, origin.Y + at.Y};
        const TRectF own = control.LocalRect().Offset(origin.X, origin.Y);
        const int order = FOrder++;
        // Whole, not cut to the damage: the damage's pixels reach past its units, and the hole must
        // hold every one of them that the control fills.
        if (IsOpaque(control))
            if (const TRectF hole = own.Intersect(clip); hole.Intersects(FDamage)) FHoles.push_back({order, hole});
        if (!PaintsChildren(control, own.Inflate(PaintOverhang), FDamage)) return;
        if (control.ClipChildren()) clip = clip.Intersect(own);
        for (int i = 0, count = control.ControlsCount(); i < count; ++i) Collect(*control.Controls(i), origin, clip);
    }

    // Runs paint with the holes of controls later than `order` left out of the clip; not at all
    // when they cover every pixel of `bounds` that the frame repaints. Judged in pixels: the frame's
    // clip takes every pixel its damage touches, so a hole that covers the damage in units may
    // still leave a pixel column beside it, which must be painted like the rest.
    template <class F>
    void WithHoles(int order, const TRectF& bounds, F&& paint) {
        const TPointF origin = FCanvas.Origin();
        const TRectF local = bounds.Offset(-origin.X, -origin.Y);
        const TPixelRect area = FCanvas.ClipBounds(local);
        if (area.IsEmpty()) return;
        // A quarter pixel in from each edge: rounded to pixels, a hole never reaches beyond the
        // pixels its control fills, though the two are placed from different sums.
        const float inset = 0.25f / FScale;
        bool saved = false;
        for (const THole& hole : FHoles) {
            if (hole.Order <= order) continue;
            const TRectF cut = hole.Rect.Inflate(-inset).Offset(-origin.X, -origin.Y);
            const TPixelRect covered = FCanvas.FilledPixels(cut).Intersect(area);
            if (covered.IsEmpty()) continue;
            if (covered == area) {
                if (saved) FCanvas.Restore();
                return;
            }
            if (!saved) FCanvas.Save();
            saved = true;
            FCanvas.ExcludeRect(cut);
        }
        if (!saved || !FCanvas.ClipBounds(local).IsEmpty()) paint();
        if (saved) FCanvas.Restore();
    }

    // Paints `control` and its subtree.
    void PaintControl(TControl& control) {
        if (!control.Visible()) return;
        const int order = FOrder++;
        const TPointF at = control.Position();
        FCanvas.Save();
        FCanvas.Translate(at.X, at.Y);
        const TPointF origin = FCanvas.Origin();
        const TRectF absolute = control.LocalRect().Offset(origin.X, origin.Y).Inflate(PaintOverhang);
        WithHoles(order, absolute, [&] { control.Paint(FCanvas); });
        if (PaintsChildren(control, absolute, FDamage)) {
            if (control.ClipChildren()) FCanvas.ClipRect(control.LocalRect());
            for (int i = 0, count = control.ControlsCount(); i < count; ++i) PaintControl(*control.Controls(i));
        }
        FCanvas.Restore();
    }
};

}  // namespace

void TFormWindow::PaintTree(TCanvas& canvas, const TRectF& damage) {
    if (FForm->Disposed()) return;
    // The shade of a layer dims everything painted before it; painting it into those colours
    // touches each pixel once instead of laying black over the finished picture.
    float shade = 0;
    for (const auto& child : FForm->Children())
        if (auto* layer = dynamic_cast<TWindowLayer*>(child.Get()))
            if (auto* c = dynamic_cast<TControl*>(child.Get()); c && c->Visible()) shade = std::max(shade, layer->ShadeOpacity());
    TTreePainter painter(canvas, damage, FScale);
    for (const auto& child : FForm->Children())
        if (auto* control = dynamic_cast<TControl*>(child.Get())) painter.Collect(*control);
    painter.StartPainting();
    canvas.SetDim(shade);
    TStyleSnapshot background;
    background.Bounds = {0, 0, FClientSize.Width, FClientSize.Height};
    painter.PaintBeneath(background.Bounds, [&] { PaintBackground(canvas, background); });
    for (const auto& child : FForm->Children()) {
        auto* control = dynamic_cast<TControl*>(child.Get());
        if (!control) continue;
        if (dynamic_cast<TWindowLayer*>(control)) canvas.SetDim(0);
        painter.Paint(*control);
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

void TFormWindow::TouchDown(int pointerId, TPointF point, int64_t time) {
    if (FPointer != -1 || FForm->Disposed()) return;
    FPointer = pointerId;
    FDownPoint = FTouchPoint = point;
    FDownTime = time;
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
        if (!target) return;
        FCapturedAt = target->AbsoluteToLocal(point);
        target->MouseDown(FCapturedAt);
    });
}

void TFormWindow::TouchMove(int pointerId, TPointF point, int64_t) {
    if (pointerId != FPointer) return;
    if (FDialogShown) return DialogTouch(KindMove, point);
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
    if (FDialogShown) return DialogTouch(KindUp, point);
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
    if (FPointer == -1 || FDialogShown) return;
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
