// The plain painters of the style, the ripple every touched control shares, and the lookup by name.
#include <strings.h>
#include <algorithm>
#include <cmath>

#include "platform/style/AndroidStyle.h"
#include "platform/style/Painters.h"

using namespace AndroidStyle;

void PaintBackground(TCanvas& canvas, const TStyleSnapshot& state) { canvas.FillRect(state.Bounds, BackgroundColor); }

void PaintToolBar(TCanvas& canvas, const TStyleSnapshot& state) { canvas.FillRect(state.Bounds, ToolBarColor); }

void PaintListBox(TCanvas& canvas, const TStyleSnapshot& state) { canvas.FillRect(state.Bounds, ListBoxColor); }

void PaintMultiView(TCanvas& canvas, const TStyleSnapshot& state) {
    const TRectF& b = state.Bounds;
    canvas.FillRect(b, MultiViewColor);
    // The line lies outside the bounds, from their right edge outwards, so a clip to Bounds would
    // hide it.
    canvas.FillRect({b.Right, b.Top, b.Right + DropLineWidth, b.Bottom}, DropLineColor);
}

// The distance from the centre to the farthest corner, scaled by progress, so at 1 the circle
// reaches the whole area. In a 100 by 40 box at the origin with the centre at (30, 10), dx is 70
// and dy 30: about 76 at full progress, 38 at half.
float RippleRadius(const TRectF& bounds, TPointF centre, float progress) {
    float dx = std::max(centre.X - bounds.Left, bounds.Right - centre.X);
    float dy = std::max(centre.Y - bounds.Top, bounds.Bottom - centre.Y);
    return std::sqrt(dx * dx + dy * dy) * std::clamp(progress, 0.0f, 1.0f);
}

void PaintRipple(TCanvas& canvas, const TStyleSnapshot& state, const TRectF& area) {
    if (state.RippleProgress <= 0 || state.RippleAlpha <= 0) return;
    canvas.Save();
    canvas.ClipRect(area);
    // Multiplied into the current opacity, so the ripple also fades with whatever is already
    // translucent; Restore ends both this and the clip.
    canvas.SetOpacity(canvas.Opacity() * state.RippleAlpha);
    canvas.FillCircle(state.RippleCentre, RippleRadius(area, state.RippleCentre, state.RippleProgress), RippleColor);
    canvas.Restore();
}

namespace {

constexpr TStyleEntry Styles[] = {
    {BackgroundStyleName, PaintBackground, true}, {ToolBarStyleName, PaintToolBar, true},
    {ButtonStyleName, PaintButton, false},        {DrawerToolButtonStyleName, PaintDrawerToolButton, false},
    {ListBoxStyleName, PaintListBox, true},       {ListBoxItemStyleName, PaintListBoxItem, false},
    {MultiViewStyleName, PaintMultiView, true},   {DialogStyleName, PaintDialog, false},
};

}  // namespace

// Ignores case and gives null for an unknown name. Lengths are compared first, since strncasecmp
// alone would accept a mere prefix of an entry's name. The result points into the static table and
// must not be freed.
const TStyleEntry* FindStyle(std::string_view styleName) {
    for (const TStyleEntry& entry : Styles)
        if (entry.Name.size() == styleName.size() &&
            strncasecmp(entry.Name.data(), styleName.data(), styleName.size()) == 0)
            return &entry;
    return nullptr;
}
