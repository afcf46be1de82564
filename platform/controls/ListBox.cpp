#include "platform/controls/ListBox.h"

#include <vector>

#include "platform/controls/ListBoxItem.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Json.h"
#include "platform/rtl/Published.h"
#include "platform/style/AndroidStyle.h"

namespace {
constexpr TPropertyInfo ListBoxProperties[] = {
    STORED_PROPERTY(TListBox, "ItemIndex", Integer, self.SetStoredItemIndex(static_cast<int>(value.Integer))),
    STORED_PROPERTY(TListBox, "DisableFocusEffect", Boolean, self.SetDisableFocusEffect(value.Boolean)),
    STORED_PROPERTY(TListBox, "DefaultItemStyles.ItemStyle", String, self.DefaultItemStyles().ItemStyle = value.Text),
    STORED_PROPERTY(TListBox, "DefaultItemStyles.GroupHeaderStyle", String,
                    self.DefaultItemStyles().GroupHeaderStyle = value.Text),
    STORED_PROPERTY(TListBox, "DefaultItemStyles.GroupFooterStyle", String,
                    self.DefaultItemStyles().GroupFooterStyle = value.Text),
    STORED_PROPERTY(TListBox, "Viewport.Width", Float,
                    self.SetViewportSize({StoredExtent(value), self.ViewportSize().Height})),
    STORED_PROPERTY(TListBox, "Viewport.Height", Float,
                    self.SetViewportSize({self.ViewportSize().Width, StoredExtent(value)})),
};
}  // namespace

const TClass TListBox::ClassInfo{"TListBox", &TControl::ClassInfo, &NewObject<TListBox>, ListBoxProperties};

int TListBox::Count() const { return ChildCountOf<TListBoxItem>(); }

TListBoxItem* TListBox::ItemByIndex(int index) const { return ChildOf<TListBoxItem>(index); }

int TListBox::ItemIndex() const {
    for (int i = 0; i < Count(); ++i)
        if (ItemByIndex(i)->IsSelected()) return i;
    return -1;
}

void TListBox::SetItemIndex(int index) {
    if (index < -1 || index >= Count()) throw EArgumentOutOfRangeException(std::string(SArgumentOutOfRange));
    if (index >= 0) {
        ItemByIndex(index)->SetIsSelected(true);
    } else if (TListBoxItem* item = Selected()) {
        item->SetIsSelected(false);
    }
}

TListBoxItem* TListBox::Selected() const {
    int index = ItemIndex();
    return index < 0 ? nullptr : ItemByIndex(index);
}

void TListBox::Realign() {
    // An aligned entry that the loop below moves asks its parent to align again; the generic pass
    // and this one would place it by turns for ever.
    if (FPlacingEntries) return;
    TControl::Realign();
    if (Loading()) return;
    FPlacingEntries = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{FPlacingEntries};
    // The entries stand top down in child order, each as wide as the list and as high as it is.
    // One pass over the children: looking each entry up by its index made long lists slow to build.
    std::vector<Ref<TListBoxItem>> items;
    for (const auto& child : Children())
        if (auto* item = dynamic_cast<TListBoxItem*>(child.Get())) items.emplace_back(item);
    float y = 0;
    for (const Ref<TListBoxItem>& item : items) {
        if (!item->Visible()) continue;
        item->SetBounds(0, y, Width(), item->Height());
        y += item->Height();
    }
}

void TListBox::ChildAdded(TUiObject* child) {
    TControl::ChildAdded(child);
    if (auto* item = dynamic_cast<TListBoxItem*>(child)) {
        Realign();
        // A selected entry that joins keeps single selection: it stays the selected one.
        if (item->IsSelected())
            for (int i = 0; i < Count(); ++i)
                if (ItemByIndex(i) != item) ItemByIndex(i)->SetIsSelected(false);
    }
}

void TListBox::ChildRemoved(TUiObject* child) {
    TControl::ChildRemoved(child);
    // A form being destroyed takes its entries one by one: placing the rest each time is waste.
    const bool formGoing = Owner() && Owner()->Disposed();
    if (dynamic_cast<TListBoxItem*>(child) && !formGoing) Realign();
}

void TListBox::SetStoredItemIndex(int index) {
    if (Loading())
        FStoredItemIndex = index;
    else
        SetItemIndex(index);
}

void TListBox::Loaded() {
    TControl::Loaded();
    if (FStoredItemIndex >= 0) SetItemIndex(FStoredItemIndex);
}

void TListBox::Resized() { FViewportSize = Size(); }

std::string TListBox::DefaultStyleName() const { return std::string(AndroidStyle::ListBoxStyleName); }

void TListBox::DumpState(TJsonWriter& json) const { json.Field("itemIndex", ItemIndex()); }
