// TPressFeedback: the pressed look and the touch ripple that push buttons and list entries share.
// Each control keeps its own touch rules and tells this when its look changes.
#pragma once

#include "platform/rtl/Types.h"
#include "platform/ui/Ripple.h"

class TControl;
struct TStyleSnapshot;

class TPressFeedback {
public:
    explicit TPressFeedback(TControl* control) : FControl(control), FRipple(control) {}

    bool Pressed() const { return FPressed; }
    // Repaints the control when the look changes.
    void SetPressed(bool pressed);
    // A finger went down at `local`: the pressed look, and the ripple spreading from there.
    void Press(TPointF local);
    // The touch ended here: the look is let go and the ripple fades.
    void Release();
    // The control goes: the ripple stops asking for frames.
    void Stop() { FRipple.Stop(); }
    const TRipple& Ripple() const { return FRipple; }

    // The snapshot's Pressed and ripple fields.
    void FillStyleSnapshot(TStyleSnapshot& state) const;

private:
    TControl* FControl;  // back link: the control owns its feedback
    bool FPressed = false;
    TRipple FRipple;
};
