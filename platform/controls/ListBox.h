// TListBox: a single-selection list that lays its entries out top down, each as wide as the list.
#pragma once

#include <string>

#include "platform/ui/Control.h"

class TListBoxItem;

// The style names new entries, group headers and footers take; empty: each class's own.
struct TListBoxItemStyles {
    std::string ItemStyle, GroupHeaderStyle, GroupFooterStyle;
};

class TListBox : public TControl {
    DECLARE_CLASS()
public:
    TSizeF DefaultSize() const override { return {200, 200}; }

    // The entries, in child order.
    int Count() const;
    TListBoxItem* ItemByIndex(int index) const;
    // The selected entry's index, -1 when none is selected (as at start). Setting it selects that
    // entry alone; an index outside -1 to Count minus 1 raises EArgumentOutOfRangeException.
    int ItemIndex() const;
    void SetItemIndex(int index);
    TListBoxItem* Selected() const;
    // ItemIndex from a design: applied once the entries are read.
    void SetStoredItemIndex(int index);

    bool DisableFocusEffect() const { return FDisableFocusEffect; }
    void SetDisableFocusEffect(bool value) { FDisableFocusEffect = value; }
    TListBoxItemStyles& DefaultItemStyles() { return FDefaultItemStyles; }
    const TListBoxItemStyles& DefaultItemStyles() const { return FDefaultItemStyles; }
    // The visible part of the content; it follows the list's size once the list is placed.
    TSizeF ViewportSize() const { return FViewportSize; }
    void SetViewportSize(TSizeF size) { FViewportSize = size; }

    void Realign() override;
    void Loaded() override;
    void DumpState(TJsonWriter& json) const override;

protected:
    std::string DefaultStyleName() const override;
    void ChildAdded(TUiObject* child) override;
    void ChildRemoved(TUiObject* child) override;
    void Resized() override;

private:
    bool FDisableFocusEffect = false;
    TListBoxItemStyles FDefaultItemStyles;
    TSizeF FViewportSize;
    int FStoredItemIndex = -1;  // a design's ItemIndex waits until the entries are read
    bool FPlacingEntries = false;
};
