// TButton: the push button, with its caption, its pressed state and a touch target that the
// platform widens on touch screens.
#pragma once

#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/PressFeedback.h"

class TButton : public TControl {
    DECLARE_CLASS()
public:
    void Create(TComponent* owner) override;
    // The style's size on Android and iOS (73 by 44), its desktop size elsewhere.
    TSizeF DefaultSize() const override;

    const std::string& Text() const { return FText; }
    void SetText(std::string_view text);
    // -1: no image.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index);
    // Down under a touch that has not left it: the pressed look.
    bool IsPressed() const { return FPress.Pressed(); }
    void SetPressed(bool pressed);

    void MouseDown(TPointF local) override;
    void MouseMove(TPointF local) override;
    void MouseUp(TPointF local) override;
    void MouseCancel() override;
    void DumpState(TJsonWriter& json) const override;
    const TRipple& Ripple() const { return FPress.Ripple(); }

protected:
    std::string DefaultStyleName() const override;
    void FillStyleSnapshot(TStyleSnapshot& state) const override;
    void ConstrainSize(float& width, float& height) const override;
    void Destroy() override;

private:
    std::string FText;
    int FImageIndex = -1;
    bool FTouchLeft = false;  // the finger left the touch target: this touch gives no click
    TPressFeedback FPress{this};
};
