// The push-button styles: buttonstyle (a captioned panel) and drawertoolbutton (the three bars).
#include "platform/style/AndroidStyle.h"
#include "platform/style/Painters.h"

using namespace AndroidStyle;

void PaintButton(TCanvas& canvas, const TStyleSnapshot& state) {
    TRectF panel = state.Bounds.Inflate(-ButtonInset);
    canvas.FillRoundRect(panel, ButtonCornerRadius, state.Pressed ? ButtonPressedColor : ButtonColor);
    if (state.Pressed) PaintRipple(canvas, state, panel);
    // A caption wider than the button is cut at its edges, still centred: nothing of a button is
    // drawn outside it, so one beyond the window's edge shows nothing.
    TTextFormat caption{ButtonFontSize, TFontWeight::Regular, TTextAlign::Center, TTextAlign::Center};
    canvas.Save();
    canvas.ClipRect(state.Bounds);
    canvas.DrawText(state.Bounds, state.Text, caption, ButtonTextColor);
    canvas.Restore();
}

void PaintDrawerToolButton(TCanvas& canvas, const TStyleSnapshot& state) {
    const TRectF& b = state.Bounds;
    if (state.Pressed) canvas.FillRect(b, DrawerPressedColor);
    PaintRipple(canvas, state, b);
    constexpr float iconHeight = (DrawerBarCount - 1) * DrawerBarPitch + DrawerBarHeight;
    float left = b.Left + (b.Width() - DrawerBarWidth) / 2;
    float top = b.Top + (b.Height() - iconHeight) / 2;
    for (int i = 0; i < DrawerBarCount; ++i)
        canvas.FillRect(TRectF::FromSize(left, top + i * DrawerBarPitch, DrawerBarWidth, DrawerBarHeight),
                        DrawerBarColor);
}
