/*
 * Shows a message over a form's window until a touch that began on its button also lifts there.
 * All touches go through Touch, which works out the layout anew from the current window size,
 * message and scale.
 */
#include "platform/controls/ErrorDialog.h"

#include "platform/style/Painters.h"
#include "platform/ui/FormWindow.h"

namespace {
enum { KindDown, KindMove, KindUp };
}  // namespace

const TErrorDialog* TErrorDialog::Of(const TFormWindow& window) {
    // Gives null when the window has no overlay or one of another type.
    return dynamic_cast<const TErrorDialog*>(window.Overlay());
}

void TErrorDialog::Show(const std::string& message) {
    FShown = true;
    FPressed = false;
    FMessage = message;
    FWindow.InvalidateAll();
}

void TErrorDialog::Paint(TCanvas& canvas, const TRectF& window) const {
    TStyleSnapshot dialog;
    dialog.Bounds = window;
    dialog.Text = FMessage;
    dialog.Pressed = FPressed;
    PaintDialog(canvas, dialog);
}

void TErrorDialog::TouchDown(TPointF point) { Touch(KindDown, point); }
void TErrorDialog::TouchMove(TPointF point) { Touch(KindMove, point); }
void TErrorDialog::TouchUp(TPointF point) { Touch(KindUp, point); }

void TErrorDialog::Touch(int kind, TPointF point) {
    const TSizeF client = FWindow.ClientSize();
    const TDialogGeometry geometry = DialogGeometry({0, 0, client.Width, client.Height}, FMessage, FWindow.Scale());
    const bool onButton = geometry.Button.ContainsInclusive(point);
    const bool wasPressed = FPressed;
    // Only a touch down can set the pressed state. Sliding off clears it for good, so coming back
    // and lifting does not close the dialog.
    if (kind == KindDown)
        FPressed = onButton;
    else if (kind == KindMove)
        FPressed = FPressed && onButton;
    else {
        FPressed = false;
        if (wasPressed && onButton) {
            FShown = false;
            FMessage.clear();
            // Closing uncovers the whole window, not just the button's area.
            FWindow.InvalidateAll();
            return;
        }
    }
    if (wasPressed != FPressed) FWindow.Invalidate(geometry.Button.Inflate(1));
}
