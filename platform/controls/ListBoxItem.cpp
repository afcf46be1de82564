#include "platform/controls/ListBoxItem.h"

#include "platform/controls/ListBox.h"
#include "platform/rtl/Json.h"
#include "platform/rtl/Published.h"
#include "platform/style/Painters.h"
#include "platform/ui/PlatformServices.h"
#include "platform/ui/Platform.h"

namespace {
constexpr TPropertyInfo ListBoxItemProperties[] = {
    STORED_PROPERTY(TListBoxItem, "Text", String, self.SetText(value.Text)),
    STORED_PROPERTY(TListBoxItem, "IsSelected", Boolean, self.SetIsSelected(value.Boolean)),
};
}  // namespace

const TClass TListBoxItem::ClassInfo{"TListBoxItem", &TControl::ClassInfo, &NewObject<TListBoxItem>,
                                     ListBoxItemProperties};

TSizeF TListBoxItem::DefaultSize() const { return {100, IsMobilePlatform() ? 44.0f : 19.0f}; }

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

void TListBoxItem::SetPressed(bool pressed) {
    if (pressed == FIsPressed) return;
    FIsPressed = pressed;
    Repaint();
}

void TListBoxItem::MouseDown(TPointF local) {
    const unsigned touch = ++FTouch;
    SetPressed(true);
    FRipple.Start(local);
    if (FIsSelected) return;
    if (TPlatformServices* platform = PlatformServices()) {
        Ref<TListBoxItem> self(this);
        platform->PostDelayed(HoldMilliseconds, [self, touch] {
            if (!self->Disposed() && self->FTouch == touch && self->FIsPressed) self->SetIsSelected(true);
        });
    }
}

// The finger may wander and come back: what counts is where it lifts.
void TListBoxItem::MouseMove(TPointF local) { SetPressed(TouchTargetContains(local)); }

// A tap on an entry raises its OnClick, then makes it the selected entry. When the handler raises,
// the rest of the touch is abandoned, the selection included.
void TListBoxItem::MouseUp(TPointF local) {
    ++FTouch;
    SetPressed(false);
    FRipple.Release();
    if (!TouchTargetContains(local)) return;
    Ref<TListBoxItem> self(this);
    Click();
    if (!Disposed()) SetIsSelected(true);
}

void TListBoxItem::MouseCancel() {
    ++FTouch;
    SetPressed(false);
    FRipple.Release();
}

void TListBoxItem::Paint(TCanvas& canvas) {
    TStyleSnapshot state;
    state.Bounds = LocalRect();
    state.Text = FText;
    state.Selected = FIsSelected;
    state.Pressed = FIsPressed;
    if (FRipple.Active()) {
        state.RippleCentre = FRipple.Centre();
        state.RippleProgress = FRipple.Progress();
        state.RippleAlpha = FRipple.Alpha();
    }
    PaintListBoxItem(canvas, state);
}

void TListBoxItem::DumpState(TJsonWriter& json) const {
    json.Field("text", FText).Field("pressed", FIsPressed).Field("selected", FIsSelected);
}

void TListBoxItem::Destroy() {
    FRipple.Stop();
    TControl::Destroy();
}
