#include "platform/controls/ListBoxItem.h"

#include "platform/controls/ListBox.h"
#include "platform/rtl/Json.h"
#include "platform/rtl/Published.h"
#include "platform/style/AndroidStyle.h"
#include "platform/style/Painters.h"
#include "platform/ui/Platform.h"
#include "platform/ui/PlatformServices.h"

namespace {
constexpr TPropertyInfo ListBoxItemProperties[] = {
    STORED_PROPERTY(TListBoxItem, "Text", String, self.SetText(value.Text)),
    STORED_PROPERTY(TListBoxItem, "IsSelected", Boolean, self.SetIsSelected(value.Boolean)),
};
}  // namespace

const TClass TListBoxItem::ClassInfo{"TListBoxItem", &TControl::ClassInfo, &NewObject<TListBoxItem>,
                                     ListBoxItemProperties};

TSizeF TListBoxItem::DefaultSize() const {
    return {100, IsMobilePlatform() ? AndroidStyle::ListItemHeight : AndroidStyle::DesktopListItemHeight};
}

std::string TListBoxItem::DefaultStyleName() const { return std::string(AndroidStyle::ListBoxItemStyleName); }

void TListBoxItem::SetText(std::string_view text) {
    if (text == FText) return;
    FText = text;
    Repaint();
}

void TListBoxItem::SetIsSelected(bool selected) {
    if (selected == FIsSelected) return;
    FIsSelected = selected;
    if (selected)
        if (TListBox* list = ListBox())
            for (int i = 0; i < list->Count(); ++i)
                if (TListBoxItem* other = list->ItemByIndex(i); other != this) other->SetIsSelected(false);
    Repaint();
}

TListBox* TListBoxItem::ListBox() const { return dynamic_cast<TListBox*>(Parent()); }

int TListBoxItem::Index() const {
    if (TListBox* list = ListBox())
        for (int i = 0; i < list->Count(); ++i)
            if (list->ItemByIndex(i) == this) return i;
    return -1;
}

// A press held long enough on an entry not yet selected selects it before the finger lifts.
void TListBoxItem::MouseDown(TPointF local) {
    const unsigned touch = ++FTouch;
    FPress.Press(local);
    if (FIsSelected) return;
    if (TPlatformServices* platform = PlatformServices()) {
        Ref<TListBoxItem> self(this);
        platform->PostDelayed(AndroidStyle::ListItemHoldMilliseconds, [self, touch] {
            if (!self->Disposed() && self->FTouch == touch && self->IsPressed()) self->SetIsSelected(true);
        });
    }
}

// The finger may wander and come back: what counts is where it lifts.
void TListBoxItem::MouseMove(TPointF local) { FPress.SetPressed(TouchTargetContains(local)); }

// A tap on an entry raises its OnClick, then makes it the selected entry. When the handler raises,
// the rest of the touch is abandoned, the selection included.
void TListBoxItem::MouseUp(TPointF local) {
    ++FTouch;
    FPress.Release();
    if (!TouchTargetContains(local)) return;
    Ref<TListBoxItem> self(this);
    Click();
    if (!Disposed()) SetIsSelected(true);
}

void TListBoxItem::MouseCancel() {
    ++FTouch;
    FPress.Release();
}

void TListBoxItem::FillStyleSnapshot(TStyleSnapshot& state) const {
    TControl::FillStyleSnapshot(state);
    state.Text = FText;
    state.Selected = FIsSelected;
    FPress.FillStyleSnapshot(state);
}

void TListBoxItem::DumpState(TJsonWriter& json) const {
    json.Field("text", FText).Field("pressed", IsPressed()).Field("selected", FIsSelected);
}

void TListBoxItem::Destroy() {
    FPress.Stop();
    TControl::Destroy();
}
