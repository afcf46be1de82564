// listboxitemstyle: an entry of a list, its text on one line at the left.
#include "platform/style/AndroidStyle.h"
#include "platform/style/Painters.h"

using namespace AndroidStyle;

void PaintListBoxItem(TCanvas& canvas, const TStyleSnapshot& state) {
    const TRectF& b = state.Bounds;
    if (state.Selected) canvas.FillRect(b, ListItemSelectedColor);
    PaintRipple(canvas, state, b);
    TTextFormat format{ListItemFontSize, TFontWeight::Regular, TTextAlign::Leading, TTextAlign::Center};
    canvas.DrawText({b.Left + ListItemTextLeft, b.Top, b.Right, b.Bottom}, state.Text, format, ListItemTextColor);
}
