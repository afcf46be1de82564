// Every control draws through one path: the snapshot it fills, painted by the painter that its
// resolved style name finds, with the pressed look and ripple that buttons and entries share.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/Layout.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListBoxItem.h"
#include "platform/controls/MultiView.h"
#include "platform/controls/Registration.h"
#include "platform/controls/ToolBar.h"
#include "platform/style/AndroidStyle.h"
#include "platform/style/Painters.h"
#include "platform/ui/Animation.h"

namespace {

constexpr float Density = 2.625f;
constexpr float Width = 120, Height = 48;

// A window buffer of the control's size; the canvas paints into it.
struct TPixels {
    std::vector<std::uint32_t> Data = std::vector<std::uint32_t>(Columns() * Rows(), 0xFF00FF00);
    static int Columns() { return static_cast<int>(Width * Density); }
    static int Rows() { return static_cast<int>(Height * Density); }
    TCanvas Canvas{Data.data(), Columns(), Rows(), Columns() * 4, Density};
};

class StylePaintingTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterControlClasses(); }
    void TearDown() override { Owner->DisposeOf(); }
    Ref<TControl> Make(const TClass& cls) { return As<TControl>(TComponent::CreateInstance(cls, Owner.Get())); }
    Ref<TComponent> Owner = TComponent::CreateInstance(TComponent::ClassInfo, nullptr);
};

TEST_F(StylePaintingTest, EveryControlDrawsWithThePainterItsStyleNameFinds) {
    constexpr TPointF touch{20, 10};
    constexpr int64_t halfSpread = static_cast<int64_t>(AndroidStyle::RippleSpreadSeconds * 0.5e9);
    struct TCase {
        const TClass& Class;
        const char* StyleLookup;
        const char* Drawn;  // the style whose painter draws it; null: nothing is drawn
        bool Press;         // a finger down at `touch`, the ripple half spread
    } cases[] = {
        {TToolBar::ClassInfo, "", "toolbarstyle", false},
        {TListBox::ClassInfo, "", "listboxstyle", false},
        {TMultiView::ClassInfo, "", "multiviewstyle", false},
        {TLayout::ClassInfo, "", nullptr, false},
        {TButton::ClassInfo, "", "buttonstyle", false},
        {TButton::ClassInfo, "", "buttonstyle", true},
        {TButton::ClassInfo, "drawertoolbutton", "drawertoolbutton", true},
        {TListBoxItem::ClassInfo, "", "listboxitemstyle", false},
        {TListBoxItem::ClassInfo, "", "listboxitemstyle", true},
        // A name the style does not know draws in the class's own style.
        {TButton::ClassInfo, "nosuchstyle", "buttonstyle", false},
        {TToolBar::ClassInfo, "nosuchstyle", "toolbarstyle", false},
        {TListBoxItem::ClassInfo, "nosuchstyle", "listboxitemstyle", true},
        // A name the style knows draws in that style, whatever the class.
        {TLayout::ClassInfo, "toolbarstyle", "toolbarstyle", false},
        {TListBoxItem::ClassInfo, "DrawerToolButton", "drawertoolbutton", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Class.Name() + " \"" + c.StyleLookup + "\"" + (c.Press ? " pressed" : ""));
        Ref<TControl> control = Make(c.Class);
        control->SetStyleLookup(c.StyleLookup);
        control->SetBounds(0, 0, Width, Height);
        if (auto* button = dynamic_cast<TButton*>(control.Get())) button->SetText("Menu 1");
        if (auto* item = dynamic_cast<TListBoxItem*>(control.Get())) item->SetText("Menu 1");
        if (c.Press) {
            control->MouseDown(touch);
            TAnimator::Tick(halfSpread);
        }
        TPixels painted, expected;
        control->Paint(painted.Canvas);

        const TStyleEntry* style = c.Drawn ? FindStyle(c.Drawn) : nullptr;
        EXPECT_EQ(control->PaintsOpaque(), style && style->Opaque);
        if (style) {
            TStyleSnapshot state{.Bounds = control->LocalRect(), .Text = "Menu 1", .Pressed = c.Press};
            if (c.Press) {
                state.RippleCentre = touch;
                state.RippleProgress = AnimationProgress(0, halfSpread, AndroidStyle::RippleSpreadSeconds);
            }
            style->Painter(expected.Canvas, state);
        }
        EXPECT_TRUE(painted.Data == expected.Data);
        if (c.Press) control->MouseCancel();
    }
}

}  // namespace
