/*
 * Plays the ripple from a few flags and clock times: Start, Release and Stop set them, and each
 * tick works out spread and fade from them and repaints. The tick's result says whether more
 * frames are needed.
 */
#include "platform/ui/Ripple.h"

#include "platform/style/AndroidStyle.h"
#include "platform/ui/Control.h"
#include "platform/ui/PlatformServices.h"

namespace {
int64_t Now() {
    TPlatformServices* platform = PlatformServices();
    return platform ? platform->Now() : 0;
}
}  // namespace

void TRipple::Start(TPointF centre) {
    FActive = true;
    FReleased = false;
    FCentre = centre;
    FStart = Now();
    FProgress = 0;
    FAlpha = 1;
    TAnimator::Start(this);
    FControl->Repaint();
}

void TRipple::Release() {
    if (!FActive || FReleased) return;
    FReleased = true;
    FReleaseTime = Now();
    // A fully spread ripple has stopped ticking, so the fade has to start the animator again.
    TAnimator::Start(this);
}

void TRipple::Stop() {
    if (!FActive) return;
    FActive = false;
    TAnimator::Stop(this);
    FControl->Repaint();
}

bool TRipple::AnimationTick(int64_t now) {
    if (!FActive || FControl->Disposed()) return false;
    FProgress = AnimationProgress(FStart, now, AndroidStyle::RippleSpreadSeconds);
    // The fade is timed from the release, while the spread goes on being timed from the start.
    FAlpha = FReleased ? 1 - AnimationProgress(FReleaseTime, now, AndroidStyle::RippleFadeSeconds) : 1;
    FControl->Repaint();
    if (FReleased && FAlpha <= 0) {
        FActive = false;
        return false;
    }
    // Spread out while held; once spread it waits for the release without asking for frames.
    return FReleased || FProgress < 1;
}
