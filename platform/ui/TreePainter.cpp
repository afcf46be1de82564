#include "platform/ui/TreePainter.h"

#include <algorithm>
#include <vector>

#include "platform/style/AndroidStyle.h"
#include "platform/style/Canvas.h"
#include "platform/style/Painters.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowLayer.h"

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
    TTreePainter(TCanvas& canvas, const TRectF& damage, float scale)
        : FCanvas(canvas), FDamage(damage), FScale(scale) {}

    // First the holes, then the painting, both walking the tree in the same order.
    void Collect(const TControl& control) { Collect(control, FCanvas.Origin(), Everywhere); }
    void StartPainting() { FOrder = 0; }
    void Paint(TControl& control) { PaintControl(control); }
    // What lies under every control (the background): everything painted later may cover it.
    template <class F>
    void PaintBeneath(const TRectF& bounds, F&& paint) {
        WithHoles(-1, bounds, paint);
    }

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
        if (!PaintsChildren(control, own.Inflate(AndroidStyle::PaintOverhang), FDamage)) return;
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
        const TRectF absolute = control.LocalRect().Offset(origin.X, origin.Y).Inflate(AndroidStyle::PaintOverhang);
        WithHoles(order, absolute, [&] { control.Paint(FCanvas); });
        if (PaintsChildren(control, absolute, FDamage)) {
            if (control.ClipChildren()) FCanvas.ClipRect(control.LocalRect());
            for (int i = 0, count = control.ControlsCount(); i < count; ++i) PaintControl(*control.Controls(i));
        }
        FCanvas.Restore();
    }
};

}  // namespace

void PaintFormTree(TCanvas& canvas, TForm& form, const TRectF& damage, TSizeF clientSize, float scale) {
    // The shade of a layer dims everything painted before it; painting it into those colours
    // touches each pixel once instead of laying black over the finished picture.
    float shade = 0;
    for (const auto& child : form.Children())
        if (auto* layer = dynamic_cast<TWindowLayer*>(child.Get()))
            if (auto* c = dynamic_cast<TControl*>(child.Get()); c && c->Visible())
                shade = std::max(shade, layer->ShadeOpacity());
    TTreePainter painter(canvas, damage, scale);
    for (const auto& child : form.Children())
        if (auto* control = dynamic_cast<TControl*>(child.Get())) painter.Collect(*control);
    painter.StartPainting();
    canvas.SetDim(shade);
    TStyleSnapshot background;
    background.Bounds = {0, 0, clientSize.Width, clientSize.Height};
    painter.PaintBeneath(background.Bounds, [&] { PaintBackground(canvas, background); });
    for (const auto& child : form.Children()) {
        auto* control = dynamic_cast<TControl*>(child.Get());
        if (!control) continue;
        if (dynamic_cast<TWindowLayer*>(control)) canvas.SetDim(0);
        painter.Paint(*control);
    }
    canvas.SetDim(0);
}
