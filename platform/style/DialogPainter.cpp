// The error message dialog: a card centred over the darkened window, the message, one OK button.
#include <algorithm>
#include <cmath>

#include "platform/style/AndroidStyle.h"
#include "platform/style/Painters.h"

using namespace AndroidStyle;

namespace {

const TTextFormat MessageFormat{DialogMessageFontSize, TFontWeight::Regular, TTextAlign::Leading, TTextAlign::Leading,
                                true};
const TTextFormat ButtonFormat{DialogButtonFontSize, TFontWeight::Medium, TTextAlign::Center, TTextAlign::Center};

}  // namespace

TDialogGeometry DialogGeometry(const TRectF& window, std::string_view message, float scale) {
    float width = std::max(0.0f, std::min(window.Width() - 2 * DialogMargin, DialogMaxWidth));
    float textWidth = std::max(1.0f, width - 2 * DialogPadding);
    float textHeight = MeasureText(message, MessageFormat, scale, textWidth).Height;
    // The card stays within the window less its margins, so the button row always shows (on the
    // watch a long message would push it off the screen, and the dialog could not be closed): the
    // message gets what room is left, in whole lines. Only a window too low for the button row
    // gives up the margins for it.
    const float room = std::max(window.Height() - 2 * DialogMargin, std::min(DialogButtonBarHeight, window.Height()));
    const float messageRoom = room - 2 * DialogPadding - DialogButtonBarHeight;
    if (textHeight > messageRoom) {
        const float lineHeight = MeasureText("x", MessageFormat, scale).Height;
        textHeight = messageRoom > 0 && lineHeight > 0 ? std::floor(messageRoom / lineHeight) * lineHeight : 0;
    }
    float height = std::min(room, DialogPadding + textHeight + DialogPadding + DialogButtonBarHeight);
    float left = window.Left + (window.Width() - width) / 2;
    float top = window.Top + std::max(0.0f, (window.Height() - height) / 2);
    TDialogGeometry g;
    g.Card = TRectF::FromSize(left, top, width, height);
    float barTop = g.Card.Bottom - DialogButtonBarHeight;
    g.Message = TRectF::FromSize(left + DialogPadding, std::min(top + DialogPadding, barTop), textWidth, textHeight);
    float buttonWidth = std::max(DialogButtonMinWidth,
                                 MeasureText(DialogButtonText, ButtonFormat, scale).Width + 2 * DialogButtonPadding);
    g.Button =
        TRectF::FromSize(g.Card.Right - DialogButtonPadding - buttonWidth,
                         barTop + (DialogButtonBarHeight - DialogButtonHeight) / 2, buttonWidth, DialogButtonHeight);
    return g;
}

void PaintDialog(TCanvas& canvas, const TStyleSnapshot& state) {
    TDialogGeometry g = DialogGeometry(state.Bounds, state.Text, canvas.Scale());
    canvas.FillRect(state.Bounds, DialogScrimColor);
    canvas.FillRoundRect(g.Card, DialogCornerRadius, DialogColor);
    // A message longer than its room is cut below its last whole line.
    canvas.Save();
    canvas.ClipRect({g.Card.Left, g.Card.Top, g.Card.Right, g.Message.Bottom});
    canvas.DrawText(g.Message, state.Text, MessageFormat, DialogMessageColor);
    canvas.Restore();
    if (state.Pressed) canvas.FillRoundRect(g.Button, DialogCornerRadius, DialogButtonPressedColor);
    canvas.DrawText(g.Button, DialogButtonText, ButtonFormat, DialogButtonTextColor);
}
