// The touch ripple a pressed button or list entry plays: it spreads from the touch point while the
// finger is down and fades once it lifts. Ticks on the platform's frames; repaints its control.
#pragma once

#include <cstdint>

#include "platform/rtl/Types.h"
#include "platform/ui/Animation.h"

class TControl;

class TRipple final : public TAnimated {
public:
    explicit TRipple(TControl* control) : FControl(control) {}

    void Start(TPointF centre);
    void Release();
    void Stop();
    bool AnimationTick(int64_t now) override;

    bool Active() const { return FActive; }
    TPointF Centre() const { return FCentre; }
    // How far it has spread (0 to 1) and how much of it still shows (1 to 0).
    float Progress() const { return FProgress; }
    float Alpha() const { return FAlpha; }

private:
    TControl* FControl;  // back link: the control owns its ripple
    bool FActive = false;
    bool FReleased = false;
    TPointF FCentre;
    int64_t FStart = 0, FReleaseTime = 0;
    float FProgress = 0, FAlpha = 0;
};
