// TButton: the push button, with its caption, its pressed state and a touch target that the
// platform widens on touch screens.
#pragma once

#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Ripple.h"

class TButton : public TControl {
    DECLARE_CLASS()
public:
    void Create(TComponent* owner) override;
    // 73 by 44 on Android and iOS, 80 by 22 on the desktop systems.
    TSizeF DefaultSize() const override;

    const std::string& Text() const { return FText; }
    void SetText(std::string_view text);
    // -1: no image.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index);
    // Down under a touch that has not left it: the pressed look.
    bool IsPressed() const { return FIsPressed; }
    void SetPressed(bool pressed);

    void MouseDown(TPointF local) override;
    void MouseMove(TPointF local) override;
    void MouseUp(TPointF local) override;
    void MouseCancel() override;
    void Paint(TCanvas& canvas) override;
    void DumpState(TJsonWriter& json) const override;
    const TRipple& Ripple() const { return FRipple; }

    // How far beyond each edge a touch still lands on a push button on a touch screen.
    static constexpr float TouchExpansion = 6;
    // The size that the drawer-button style fixes.
    static constexpr float DrawerButtonSize = 48;

protected:
    void ConstrainSize(float& width, float& height) const override;
    void Destroy() override;

private:
    std::string FText;
    int FImageIndex = -1;
    bool FIsPressed = false;
    bool FTouchLeft = false;  // the finger left the touch target: this touch gives no click
    TRipple FRipple{this};
};
