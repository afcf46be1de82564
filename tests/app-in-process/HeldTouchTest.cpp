// A finger that stays down while the shell hides or takes away the control under it: the control
// is left as by a finger moving off it, so a hold selects nothing and the lift clicks nothing.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "shell/multi1.h"
#include "support/AppHarness.h"
#include "support/PrintRow.h"

namespace {

const THarnessDevice Tablet{1600, 2560, 320, false, false, TScreenOrientation::Landscape};  // the panel docked
const THarnessDevice Phone{};                                                               // the drawer closed

struct THiddenCase {
    const char* Name;
    THarnessDevice Device;
    TPointF Finger;
    void (*Hide)(TForm1&);
    const char* Drawer;  // the drawer's state after the lift: nothing toggled it
    // Hide, a function, is left out: the name says what it hides.
    friend void PrintTo(const THiddenCase& c, std::ostream* os) { PrintRow(os, c.Name, c.Device, c.Finger, c.Drawer); }
};

class HiddenUnderTheFinger : public ::testing::TestWithParam<THiddenCase> {};

TEST_P(HiddenUnderTheFinger, LosesTheTouch) {
    const THiddenCase& c = GetParam();
    TAppHarness app(c.Device);
    TForm1& w = app.MainWindow();
    app.Down(c.Finger.X, c.Finger.Y);
    TControl* pressed = app.Window().Captured();
    ASSERT_NE(pressed, nullptr);
    app.Wait(100);
    c.Hide(w);
    app.Wait(300);  // past the hold
    EXPECT_EQ(app.Window().Captured(), nullptr);
    EXPECT_EQ(w.ListBox1->ItemIndex(), -1) << "a hidden entry was selected by the hold";
    for (TListBoxItem* item : {w.ListBoxItem1.Get(), w.ListBoxItem2.Get(), w.ListBoxItem3.Get()})
        EXPECT_FALSE(item->IsPressed()) << item->Name();
    EXPECT_FALSE(w.Button1->IsPressed());
    app.Up();
    app.Wait(300);
    EXPECT_EQ(Application->ComponentCount(), 1) << "a screen was chosen";
    EXPECT_EQ(w.ListBox1->ItemIndex(), -1);
    EXPECT_STREQ(w.MultiView1->StateName(), c.Drawer);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, HiddenUnderTheFinger,
    ::testing::Values(
        THiddenCase{"entry", Tablet, {100, 66}, [](TForm1& w) { w.ListBoxItem2->SetVisible(false); }, "open"},
        THiddenCase{"list", Tablet, {100, 66}, [](TForm1& w) { w.ListBox1->SetVisible(false); }, "open"},
        THiddenCase{"list_taken_out",
                    Tablet,
                    {100, 66},
                    [](TForm1& w) { w.MultiView1->RemoveObject(w.ListBox1.Get()); },
                    "open"},
        THiddenCase{"drawer_button", Phone, {29, 29}, [](TForm1& w) { w.Button1->SetVisible(false); }, "closed"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
