// The error message dialog: a card centred over the darkened window, the message, one OK button.
#include <algorithm>

#include "platform/style/AndroidStyle.h"
#include "platform/style/Painters.h"

using namespace AndroidStyle;

namespace {

const TTextFormat MessageFormat{DialogMessageFontSize, TFontWeight::Regular, TTextAlign::Leading, TTextAlign::Leading, true};
const TTextFormat ButtonFormat{DialogButtonFontSize, TFontWeight::Medium, TTextAlign::Center, TTextAlign::Center};

}  // namespace

TDialogGeometry DialogGeometry(const TRectF& window, std::string_view message, float scale) {
    float width = std::max(0.0f, std::min(window.Width() - 2 * DialogMargin, DialogMaxWidth));
    float textWidth = std::max(1.0f, width - 2 * DialogPadding);
    float textHeight = MeasureText(message, MessageFormat, scale, textWidth).Height;
    float height = DialogPadding + textHeight + DialogPadding + DialogButtonBarHeight;
    float left = window.Left + (window.Width() - width) / 2;
    float top = window.Top + std::max(0.0f, (window.Height() - height) / 2);
    TDialogGeometry g;
    g.Card = TRectF::FromSize(left, top, width, height);
    g.Message = TRectF::FromSize(left + DialogPadding, top + DialogPadding, textWidth, textHeight);
    float buttonWidth = std::max(DialogButtonMinWidth,
                                 MeasureText(DialogButtonText, ButtonFormat, scale).Width + 2 * DialogButtonPadding);
    float barTop = g.Card.Bottom - DialogButtonBarHeight;
    g.Button = TRectF::FromSize(g.Card.Right - DialogButtonPadding - buttonWidth,
                                barTop + (DialogButtonBarHeight - DialogButtonHeight) / 2, buttonWidth, DialogButtonHeight);
    return g;
}

void PaintDialog(TCanvas& canvas, const TStyleSnapshot& state) {
    TDialogGeometry g = DialogGeometry(state.Bounds, state.Text, canvas.Scale());
    canvas.FillRect(state.Bounds, DialogScrimColor);
    canvas.FillRoundRect(g.Card, DialogCornerRadius, DialogColor);
    canvas.DrawText(g.Message, state.Text, MessageFormat, DialogMessageColor);
    if (state.Pressed) canvas.FillRoundRect(g.Button, DialogCornerRadius, DialogButtonPressedColor);
    canvas.DrawText(g.Button, DialogButtonText, ButtonFormat, DialogButtonTextColor);
}
