// TListBoxItem: one entry of a list, with its text and its selected state.
#pragma once

#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Ripple.h"

class TListBox;

class TListBoxItem : public TControl {
    DECLARE_CLASS()
public:
    // 44 high on Android and iOS, 19 on the desktop systems; the list sets the width.
    TSizeF DefaultSize() const override;

    const std::string& Text() const { return FText; }
    void SetText(std::string_view text);
    bool IsSelected() const { return FIsSelected; }
    // Selecting an entry of a list deselects the one selected before.
    void SetIsSelected(bool selected);
    // The list that holds the entry, nullptr when it has none.
    TListBox* ListBox() const;
    // The entry's place among the list's entries, -1 outside a list.
    int Index() const;

    // Down under a touch that has not left it.
    bool IsPressed() const { return FIsPressed; }
    void MouseDown(TPointF local) override;
    void MouseMove(TPointF local) override;
    void MouseUp(TPointF local) override;
    void MouseCancel() override;
    void Paint(TCanvas& canvas) override;
    void DumpState(TJsonWriter& json) const override;

    // A press held this long on an entry not yet selected selects it before the finger lifts.
    static constexpr unsigned HoldMilliseconds = 250;

protected:
    void Destroy() override;

private:
    void SetPressed(bool pressed);

    std::string FText;
    bool FIsSelected = false;
    bool FIsPressed = false;
    unsigned FTouch = 0;  // counts touches, so a hold timer knows whether its touch still lasts
    TRipple FRipple{this};
};
