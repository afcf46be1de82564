// TListBoxItem: one entry of a list, with its text and its selected state.
#pragma once

#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/PressFeedback.h"

class TListBox;

class TListBoxItem : public TControl {
    DECLARE_CLASS()
public:
    // The style's entry height on Android and iOS (44), its desktop height elsewhere; the list sets
    // the width.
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
    bool IsPressed() const { return FPress.Pressed(); }
    void MouseDown(TPointF local) override;
    void MouseMove(TPointF local) override;
    void MouseUp(TPointF local) override;
    void MouseCancel() override;
    void DumpState(TJsonWriter& json) const override;

protected:
    std::string DefaultStyleName() const override;
    void FillStyleSnapshot(TStyleSnapshot& state) const override;
    void Destroy() override;

private:
    std::string FText;
    bool FIsSelected = false;
    unsigned FTouch = 0;  // counts touches, so a hold timer knows whether its touch still lasts
    TPressFeedback FPress{this};
};
