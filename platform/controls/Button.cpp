/*
 * Gives the push button its stored properties, style defaults and touch handling. MouseDown starts
 * a press, MouseMove can spoil it, and MouseUp turns it into a click if it survived. FPress holds
 * the pressed look, FTouchLeft remembers that the current touch went outside, and
 * FillStyleSnapshot hands caption and press state to the style.
 */
#include "platform/controls/Button.h"

#include "platform/rtl/Json.h"
#include "platform/rtl/Published.h"
#include "platform/style/AndroidStyle.h"
#include "platform/style/Painters.h"
#include "platform/ui/Platform.h"
#include "platform/ui/PlatformServices.h"

namespace {
constexpr TPropertyInfo ButtonProperties[] = {
    STORED_PROPERTY(TButton, "Text", String, self.SetText(value.Text)),
    STORED_PROPERTY(TButton, "ImageIndex", Integer, self.SetImageIndex(static_cast<int>(value.Integer))),
};
}  // namespace

const TClass TButton::ClassInfo{"TButton", &TControl::ClassInfo, &NewObject<TButton>, ButtonProperties};

using namespace AndroidStyle;

void TButton::Create(TComponent* owner) {
    TControl::Create(owner);
    // Without a platform (the controls alone in a test) the device is Android's default: touch.
    const TPlatformServices* platform = PlatformServices();
    if (!platform || platform->Device().HasTouchScreen) {
        constexpr float e = AndroidStyle::TouchTargetExpansion;
        SetTouchTargetExpansion({e, e, e, e});
    }
}

TSizeF TButton::DefaultSize() const {
    return IsMobilePlatform() ? TSizeF{ButtonDefaultWidth, ButtonDefaultHeight}
                              : TSizeF{DesktopButtonDefaultWidth, DesktopButtonDefaultHeight};
}

std::string TButton::DefaultStyleName() const { return std::string(ButtonStyleName); }

void TButton::ConstrainSize(float& width, float& height) const {
    // The drawer style forces a fixed square whatever size was asked for; other styles leave both
    // values unchanged.
    if (ResolvedStyleLookup() == DrawerToolButtonStyleName) width = height = DrawerButtonSize;
}

void TButton::SetText(std::string_view text) {
    // An unchanged caption costs no repaint.
    if (text == FText) return;
    FText = text;
    Repaint();
}

void TButton::SetImageIndex(int index) {
    if (index == FImageIndex) return;
    FImageIndex = index;
    Repaint();
}

void TButton::SetPressed(bool pressed) { FPress.SetPressed(pressed); }

void TButton::MouseDown(TPointF local) {
    FTouchLeft = false;
    FPress.Press(local);
}

// The pressed look lasts until the finger lifts or leaves the touch target; a touch that left
// gives no click, even when it comes back.
void TButton::MouseMove(TPointF local) {
    if (FTouchLeft || TouchTargetContains(local)) return;
    FTouchLeft = true;
    FPress.Release();
}

void TButton::MouseUp(TPointF local) {
    // Decided before Release ends the press. A press cancelled or switched off in mid-touch
    // therefore gives no click either.
    bool click = FPress.Pressed() && !FTouchLeft && TouchTargetContains(local);
    FPress.Release();
    // Click comes last, so the handler runs with the press already released and no member is used
    // after it.
    if (click) Click();
}

void TButton::MouseCancel() { FPress.Release(); }

void TButton::FillStyleSnapshot(TStyleSnapshot& state) const {
    TControl::FillStyleSnapshot(state);
    state.Text = FText;
    FPress.FillStyleSnapshot(state);
}

void TButton::DumpState(TJsonWriter& json) const { json.Field("text", FText).Field("pressed", FPress.Pressed()); }

void TButton::Destroy() {
    // The feedback works on this button, so it stops before the base class tears the control down.
    FPress.Stop();
    TControl::Destroy();
}
