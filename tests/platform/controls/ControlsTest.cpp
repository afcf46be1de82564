// The controls' defaults, their platform-dependent sizes, the list's layout and selection, and the
// drawer control's settings and references.
#include <gtest/gtest.h>

#include "platform/controls/Button.h"
#include "platform/controls/Layout.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListBoxItem.h"
#include "platform/controls/MultiView.h"
#include "platform/controls/Registration.h"
#include "platform/controls/ToolBar.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Platform.h"
#include "platform/ui/PlatformServices.h"

namespace {

// A device whose information a test sets; time, frames and delayed calls never come.
class TStillDevice final : public TPlatformServices {
public:
    // Handed out by value, so a change made here reaches only callers that ask for the device
    // afterwards.
    TDeviceInfo Info;
    TDeviceInfo Device() const override { return Info; }
    int64_t Now() const override { return 0; }
    void RequestFrame() override {}
    void PostDelayed(uint32_t, std::function<void()>) override {}
};

// Every control a test makes has Owner as its owner. The platform information and services are
// global and outlive a test, so TearDown puts both back for the next one.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterControlClasses(); }
    void TearDown() override {
        // The controls go first, while the platform they were made under is still installed.
        Owner->DisposeOf();
        SetPlatformInfo({});
        // The installed pointer may lead to this fixture's own member, which dies with the test
        // and would leave the global dangling. It is cleared only if this test installed it.
        if (PlatformServices() == &Device) SetPlatformServices(nullptr);
    }
    template <class T>
    Ref<T> Make() {
        // Goes through the class descriptor, as creation by class does, so the defaults under test
        // are those of a control made without constructor arguments.
        return As<T>(TComponent::CreateInstance(T::ClassInfo, Owner.Get()));
    }
    Ref<TComponent> Owner = TComponent::CreateInstance(TComponent::ClassInfo, nullptr);
    // Declared after Owner and therefore destructed before it; by then TearDown has disposed of
    // the controls and uninstalled this.
    TStillDevice Device;
};

TEST_F(ControlsTest, RegisteredByClassName) {
    for (const char* name : {"TLayout", "TToolBar", "TButton", "TListBox", "TListBoxItem", "TMultiView"}) {
        const TClass* cls = TClassRegistry::Find(name);
        // Must be an ASSERT, as the next line dereferences the result.
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_EQ(cls->Name(), name);
    }
}

TEST_F(ControlsTest, Defaults) {
    auto layout = Make<TLayout>();
    EXPECT_FALSE(layout->HitTest());
    EXPECT_FALSE(layout->ClipChildren());
    EXPECT_TRUE(layout->Visible());
    EXPECT_EQ(layout->Margins(), TBoundsF{});

    auto bar = Make<TToolBar>();
    EXPECT_EQ(bar->Align(), TAlignLayout::Top);
    EXPECT_EQ(bar->ResolvedStyleLookup(), "toolbarstyle");
    bar->SetSize({590, 80});
    EXPECT_EQ(bar->Height(), 48);  // the style fixes the height

    auto button = Make<TButton>();
    EXPECT_EQ(button->Align(), TAlignLayout::None);
    EXPECT_EQ(button->Anchors(), akLeft | akTop);
    EXPECT_EQ(button->ImageIndex(), -1);
    EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(button->PlatformDefaultSize());
    EXPECT_EQ(button->ResolvedStyleLookup(), "buttonstyle");
    // This style fixes both dimensions, so the 10 by 10 asked for next comes out as 48 by 48.
    button->SetStyleLookup("drawertoolbutton");
    button->SetSize({10, 10});
    EXPECT_EQ(button->Size(), (TSizeF{48, 48}));

    auto list = Make<TListBox>();
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_FALSE(list->DisableFocusEffect());

    auto drawer = Make<TMultiView>();
    EXPECT_EQ(drawer->Width(), 250);
    EXPECT_EQ(drawer->Mode(), TMultiViewMode::PlatformBehaviour);
    EXPECT_EQ(drawer->DrawerOptions().Mode, TSlidingMode::OverlapDetailView);
    EXPECT_EQ(drawer->DrawerOptions().Placement, TPanelPlacement::Left);
    EXPECT_FLOAT_EQ(drawer->DrawerOptions().DurationSliding, 0.25f);
    EXPECT_EQ(drawer->DrawerOptions().TouchAreaSize, 20);
    EXPECT_TRUE(drawer->ShadowOptions().Enabled);
    EXPECT_EQ(drawer->ShadowOptions().Color, 0xFF000000u);
    EXPECT_FLOAT_EQ(drawer->ShadowOptions().Opacity, 0.3f);
    EXPECT_TRUE(drawer->BorderOptions().Visible);
    EXPECT_EQ(drawer->BorderOptions().Color, 0u);
}

// The system decides the sizes and the touch screen decides the touch expansion, independently of
// each other. Windows is listed twice to show it: the button stays 80 by 22 and the entry 19 high,
// while the expansion goes from 0 to 6 once there is a touch screen.
TEST_F(ControlsTest, SizesFollowTheReportedSystem) {
    struct TCase {
        TOSPlatform OS;
        bool TouchScreen;
        TSizeF Button;
        float ItemHeight;
        float Expansion;
    } cases[] = {
        {TOSPlatform::Android, true, {73, 44}, 44, 6},  {TOSPlatform::iOS, true, {73, 44}, 44, 6},
        {TOSPlatform::Windows, false, {80, 22}, 19, 0}, {TOSPlatform::MacOS, false, {80, 22}, 19, 0},
        {TOSPlatform::Windows, true, {80, 22}, 19, 6},
    };
    // With no platform installed the device is Android's default, a touch screen.
    EXPECT_EQ(Make<TButton>()->TouchTargetExpansion(), (TBoundsF{6, 6, 6, 6}));
    for (const TCase& c : cases) {
        // System and services are both set before the button and the entry are made, so that new
        // controls meet this case's platform and not that of the case before.
        SetPlatformInfo({c.OS});
        Device.Info.HasTouchScreen = c.TouchScreen;
        SetPlatformServices(&Device);
        auto button = Make<TButton>();
        EXPECT_EQ(button->Size(), c.Button) << int(c.OS);
        EXPECT_EQ(button->TouchTargetExpansion(), (TBoundsF{c.Expansion, c.Expansion, c.Expansion, c.Expansion}));
        EXPECT_EQ(Make<TListBoxItem>()->Height(), c.ItemHeight);
    }
}

// No services are installed here, so the button has the default expansion of 6 on each side. Its
// touch target therefore starts at -6, that edge included: a lift at -6 clicks and a move to -7
// gives the press up.
TEST_F(ControlsTest, ButtonClicksOnALiftOnItsTouchTarget) {
    auto button = Make<TButton>();
    int clicks = 0;
    // The event carries a TObject pointer as its data. The counter's address travels in that slot
    // and is cast back before use, so it is never treated as an object.
    TNotifyEvent onClick{reinterpret_cast<TObject*>(&clicks),
                         [](TObject* self, TObject*) { ++*reinterpret_cast<int*>(self); }};
    button->SetOnClick(onClick);
    button->MouseDown({10, 10});
    EXPECT_TRUE(button->IsPressed());
    button->MouseUp({-6, 10});  // 6 beyond the left edge: still the button
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);
    button->MouseDown({10, 10});
    button->MouseMove({-7, 10});  // 7 beyond: off the target
    EXPECT_FALSE(button->IsPressed());
    // The move before has already ended the press, so this lift finds nothing to click.
    button->MouseUp({-7, 10});
    button->MouseDown({10, 10});
    button->MouseCancel();
    EXPECT_FALSE(button->IsPressed());
    // Still 1 from the first lift, which covers both the press that slid off and the one that was
    // cancelled.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ListLaysItsEntriesOutTopDownAndKeepsOneSelected) {
    auto list = Make<TListBox>();
    list->SetSize({250, 600});
    Ref<TListBoxItem> items[3];
    // Taken by reference, so that the loop fills the array itself.
    for (auto& item : items) {
        item = Make<TListBoxItem>();
        item->SetPosition({30, 500});  // the list decides
        list->AddObject(item.Get());
    }
    // With entries 44 high in a list 250 wide, the third one runs from 88 to 132 over the full
    // width.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(items[i]->BoundsRect(), (TRectF{0, 44.0f * i, 250, 44.0f * (i + 1)}));
    // The entries follow a later change of the list's width too, not just the width they were
    // added at.
    list->SetSize({300, 600});
    EXPECT_EQ(items[2]->Width(), 300);
    EXPECT_EQ(list->ViewportSize(), (TSizeF{300, 600}));

    // A lift is enough to select an entry; no MouseDown comes before it.
    items[1]->MouseUp({5, 5});
    EXPECT_EQ(list->ItemIndex(), 1);
    // Selecting through the entry must keep the list in step: its index moves to 2 and the entry
    // selected before is cleared.
    items[2]->SetIsSelected(true);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_FALSE(items[1]->IsSelected());
    list->SetItemIndex(0);
    EXPECT_EQ(list->Selected(), items[0].Get());
    EXPECT_FALSE(items[2]->IsSelected());
    // Three entries make 2 the highest index. An index past the end is refused with an exception,
    // not clamped.
    EXPECT_THROW(list->SetItemIndex(3), EArgumentOutOfRangeException);
    EXPECT_EQ(items[1]->Index(), 1);

    // The removed entry is the selected one. The selection becomes empty and does not pass to a
    // neighbour, and the entry that stood at 44 moves up to 0.
    list->RemoveObject(items[0].Get());
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(items[1]->Position().Y, 0);
}

TEST_F(ControlsTest, AnAlignedEntryIsPlacedOnceAndTheListStaysTopDown) {
    // The generic alignment and the list's own placement used to move such an entry by turns
    // until the stack ran out.
    auto list = Make<TListBox>();
    list->SetSize({250, 600});
    auto first = Make<TListBoxItem>();
    auto filling = Make<TListBoxItem>();
    filling->SetAlign(TAlignLayout::Client);
    list->AddObject(first.Get());
    list->AddObject(filling.Get());
    // Resizing runs the layout again with the aligned entry already in the list, now with a new
    // width and a new height.
    list->SetSize({300, 500});
    EXPECT_EQ(first->BoundsRect(), (TRectF{0, 0, 300, 44}));
    // Only the left edge and the width are checked for the aligned entry. Its height and vertical
    // position are left open here.
    EXPECT_EQ(filling->Position().X, 0);
    EXPECT_EQ(filling->Width(), 300);
}

TEST_F(ControlsTest, DrawerTakesOverItsMasterButtonAndLetsGoOfDestroyedReferences) {
    auto drawer = Make<TMultiView>();
    auto target = Make<TLayout>();
    auto button = Make<TButton>();
    drawer->SetTargetControl(target.Get());
    drawer->SetMasterButton(button.Get());
    // The drawer binds itself as the receiver of the button's click, so the button now holds a
    // pointer to the drawer.
    EXPECT_EQ(button->OnClick().Data, drawer.Get());
    // The local reference keeps the target's memory, so the drawer has to learn of the disposal
    // itself; waiting for the memory to go would be too late.
    target->DisposeOf();
    EXPECT_EQ(drawer->TargetControl(), nullptr);
    // A destroyed drawer leaves its master button unbound.
    drawer->DisposeOf();
    EXPECT_FALSE(button->OnClick());
    // With no handler bound, a click has to pass without effect. A binding left behind would call
    // into the disposed drawer here.
    button->Click();
}

}  // namespace
