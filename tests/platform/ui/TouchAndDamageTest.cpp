// Touch hit testing and the damage a form collects.
#include <gtest/gtest.h>

#include "platform/rtl/Resources.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"

namespace {

// Places plain controls on a 400 by 300 form, then asks which one a point hits and which
// rectangles a change marks for repainting. The form class counts its damage notifications, and
// its design is registered for the whole program because creating a form needs one. Controls are
// positioned relative to their parent, while hits and damage are expressed in the form's
// coordinates.
class THitForm : public TForm {
    DECLARE_CLASS()
public:
    int Notified = 0;

protected:
    void DamageChanged() override { ++Notified; }
};
const TClass THitForm::ClassInfo{"THitForm", &TForm::ClassInfo, &NewObject<THitForm>};
const char HitFormDesign[] = R"(<THitForm Name="HitForm" ClientWidth="400" ClientHeight="300"/>)";
// The size leaves out the terminating zero of the array, which is no part of the XML.
const TResourceRegistration HitFormResource{"THitForm", "hitform.xml", HitFormDesign, sizeof(HitFormDesign) - 1};

class TouchAndDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Owner = TComponent::CreateInstance(TComponent::ClassInfo, nullptr);
        Form = As<THitForm>(TComponent::CreateInstance(THitForm::ClassInfo, Owner.Get()));
    }
    void TearDown() override { Owner->DisposeOf(); }

    // The form owns the control whichever parent it gets, so disposing of Owner clears up the
    // whole tree. Bounds come as edges, but SetBounds wants a width and height.
    Ref<TControl> Add(TUiObject* parent, TRectF bounds) {
        Ref<TControl> c = As<TControl>(TComponent::CreateInstance(TControl::ClassInfo, Form.Get()));
        c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        parent->AddObject(c.Get());
        return c;
    }

    Ref<TComponent> Owner;
    Ref<THitForm> Form;
};

TEST_F(TouchAndDamageTest, TheTopmostControlThatTakesTouchesAnswers) {
    Ref<TControl> back = Add(Form.Get(), {0, 0, 400, 300});
    Ref<TControl> panel = Add(back.Get(), {100, 100, 300, 200});
    Ref<TControl> button = Add(panel.Get(), {10, 10, 83, 54});  // absolute 110,110 .. 183,154
    Ref<TControl> over = Add(Form.Get(), {0, 0, 50, 50});       // a later child lies above
    // Widens the touch area to 104..189 across and 104..160 down. Hence x = 104 and the corner
    // 189,160 hit the button, while 103 and 190 fall to the panel.
    button->SetTouchTargetExpansion({6, 6, 6, 6});

    struct TCase {
        TPointF Point;
        TControl* Expected;
    } cases[] = {
        {{120, 120}, button.Get()}, {{104, 120}, button.Get()}, {{103, 120}, panel.Get()}, {{189, 160}, button.Get()},
        {{190, 120}, panel.Get()},  {{20, 20}, over.Get()},     {{60, 60}, back.Get()},    {{500, 20}, nullptr},
    };
    for (const TCase& c : cases) EXPECT_EQ(Form->ObjectAtPoint(c.Point), c.Expected) << c.Point.X << "," << c.Point.Y;

    // HitTest False lets the touch through to what lies beneath; an invisible control takes none.
    panel->SetHitTest(false);
    EXPECT_EQ(Form->ObjectAtPoint({150, 180}), back.Get());
    EXPECT_EQ(Form->ObjectAtPoint({120, 120}), button.Get());
    // Hiding the panel takes its button out of play too, whereas switching off HitTest left the
    // button reachable.
    panel->SetVisible(false);
    EXPECT_EQ(Form->ObjectAtPoint({120, 120}), back.Get());
    // A child outside a clipping parent is not hit there.
    panel->SetVisible(true);
    panel->SetClipChildren(true);
    // The button now spans 250 to 323 across, but the panel ends at 300, so x = 310 lies on the
    // clipped part.
    button->SetPosition({150, 10});
    EXPECT_EQ(Form->ObjectAtPoint({310, 120}), back.Get());
}

TEST_F(TouchAndDamageTest, ChangesDamageTheirAbsoluteRectangles) {
    Ref<TControl> panel = Add(Form.Get(), {100, 100, 300, 200});
    Ref<TControl> button = Add(panel.Get(), {10, 10, 83, 54});
    EXPECT_EQ(button->AbsoluteRect(), (TRectF{110, 110, 183, 154}));
    EXPECT_EQ(button->LocalToAbsolute({1, 2}), (TPointF{111, 112}));
    Form->ClearDamage();
    int before = Form->Notified;
    button->InvalidateRect({0, 0, 10, 10});
    ASSERT_EQ(Form->Damage().size(), 1u);
    EXPECT_EQ(Form->Damage()[0], (TRectF{110, 110, 120, 120}));
    EXPECT_GT(Form->Notified, before);

    // Moving repaints where it was and where it is; far apart rectangles stay apart.
    Form->ClearDamage();
    Ref<TControl> far = Add(Form.Get(), {0, 0, 5, 5});
    // Discards any damage from adding the control, so that the move alone is measured.
    Form->ClearDamage();
    far->SetPosition({390, 290});
    EXPECT_EQ(Form->Damage().size(), 2u);
    // The smallest rectangle around the old place 0,0..5,5 and the new one 390,290..395,295.
    EXPECT_EQ(Form->DamageBounds(), (TRectF{0, 0, 395, 295}));

    // Removing a child repaints the area it covered.
    Form->ClearDamage();
    panel->RemoveObject(button.Get());
    EXPECT_EQ(Form->DamageBounds(), (TRectF{110, 110, 183, 154}));
}

}  // namespace
