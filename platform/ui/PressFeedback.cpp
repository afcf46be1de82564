/*
 * Pairs a pressed flag with a ripple: a touch changes both, and painting reads them back through
 * the style snapshot.
 */
#include "platform/ui/PressFeedback.h"

#include "platform/style/Painters.h"
#include "platform/ui/Control.h"

void TPressFeedback::SetPressed(bool pressed) {
    if (pressed == FPressed) return;
    FPressed = pressed;
    FControl->Repaint();
}

void TPressFeedback::Press(TPointF local) {
    SetPressed(true);
    FRipple.Start(local);
}

void TPressFeedback::Release() {
    SetPressed(false);
    FRipple.Release();
}

void TPressFeedback::FillStyleSnapshot(TStyleSnapshot& state) const {
    state.Pressed = FPressed;
    // Without an active ripple, its three fields keep whatever the snapshot already held.
    if (FRipple.Active()) {
        state.RippleCentre = FRipple.Centre();
        state.RippleProgress = FRipple.Progress();
        state.RippleAlpha = FRipple.Alpha();
    }
}
