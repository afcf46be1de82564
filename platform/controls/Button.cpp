#include "platform/controls/Button.h"

#include "platform/rtl/Json.h"
#include "platform/rtl/Published.h"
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

void TButton::Create(TComponent* owner) {
    TControl::Create(owner);
    // Without a platform (the controls alone in a test) the device is Android's default: touch.
    const TPlatformServices* platform = PlatformServices();
    if (!platform || platform->Device().HasTouchScreen)
        SetTouchTargetExpansion({TouchExpansion, TouchExpansion, TouchExpansion, TouchExpansion});
}

TSizeF TButton::DefaultSize() const {
    return IsMobilePlatform() ? TSizeF{73, 44} : TSizeF{80, 22};
}

void TButton::ConstrainSize(float& width, float& height) const {
    if (StyleLookup() == "drawertoolbutton") width = height = DrawerButtonSize;
}

void TButton::SetText(std::string_view text) {
    if (text == FText) return;
    FText = text;
    Repaint();
}

void TButton::SetImageIndex(int index) {
    if (index == FImageIndex) return;
    FImageIndex = index;
    Repaint();
}

void TButton::SetPressed(bool pressed) {
    if (pressed == FIsPressed) return;
    FIsPressed = pressed;
    Repaint();
}

void TButton::MouseDown(TPointF local) {
    FTouchLeft = false;
    SetPressed(true);
    FRipple.Start(local);
}

// The pressed look lasts until the finger lifts or leaves the touch target; a touch that left
// gives no click, even when it comes back.
void TButton::MouseMove(TPointF local) {
    if (FTouchLeft || TouchTargetContains(local)) return;
    FTouchLeft = true;
    SetPressed(false);
    FRipple.Release();
}

void TButton::MouseUp(TPointF local) {
    bool click = FIsPressed && !FTouchLeft && TouchTargetContains(local);
    SetPressed(false);
    FRipple.Release();
    if (click) Click();
}

void TButton::MouseCancel() {
    SetPressed(false);
    FRipple.Release();
}

void TButton::Paint(TCanvas& canvas) {
    TStylePainter painter = FindStylePainter(StyleLookup().empty() ? "buttonstyle" : StyleLookup());
    if (!painter) painter = &PaintButton;
    TStyleSnapshot state;
    state.Bounds = LocalRect();
    state.Text = FText;
    state.Pressed = FIsPressed;
    if (FRipple.Active()) {
        state.RippleCentre = FRipple.Centre();
        state.RippleProgress = FRipple.Progress();
        state.RippleAlpha = FRipple.Alpha();
    }
    painter(canvas, state);
}

void TButton::DumpState(TJsonWriter& json) const {
    json.Field("text", FText).Field("pressed", FIsPressed);
}

void TButton::Destroy() {
    FRipple.Stop();
    TControl::Destroy();
}
