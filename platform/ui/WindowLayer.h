// What a control may offer the window beyond drawing itself: a shade over what lies beneath it and
// touches it takes before hit testing (the drawer's dimmed area and its edge strip).
#pragma once

#include <cstdint>

#include "platform/rtl/Types.h"

class TWindowLayer {
public:
    virtual ~TWindowLayer() = default;
    // The opacity of black laid over everything drawn before this control (0 for none).
    virtual float ShadeOpacity() const = 0;
    // True when a touch going down at `absolute` belongs to this control, whatever lies above.
    virtual bool InterceptsTouch(TPointF absolute) = 0;
    // True when a touch that went down at `down` on another control and has moved to `now` is a
    // drag of this control's: the window then cancels that control's touch and hands it over.
    virtual bool TakesDrag(TPointF down, TPointF now) { return (void)down, (void)now, false; }
    // Hands such a drag over, in place of the press this control never had: `down` and `downTime`
    // (uptime nanoseconds, the platform's clock) are the touch's own, so the drag is measured over
    // the whole touch and not from the moment it changed hands.
    virtual void TakeDrag(TPointF down, int64_t downTime) { (void)down, (void)downTime; }
};
