// The three screen forms: what construction builds from each design, the content layout in a host
// of another size, owner and parent apart, and the module bodies.
#include <gtest/gtest.h>

#include "platform/controls/Registration.h"
#include "screens/lycliente.h"
#include "screens/lyempleados.h"
#include "screens/lyempresa.h"
#include "support/PrintRow.h"

namespace {

// One row describes a screen completely, and every test in the suite runs once for each row.
struct TScreen {
    const TClass* Class;
    const char* Name;  // root name, button name and field name
    const char* Caption;
    float X, Y;  // the button's design position
    // Reaches the button through the screen's own field, not by name, so a test can compare the
    // field with the lookup. The accessors cast without a check, so a row's accessor must belong
    // to its Class.
    TButton* (*Button)(TForm&);
    // GoogleTest finds this by argument lookup and uses it to print the parameter of a failing
    // test.
    friend void PrintTo(const TScreen& s, std::ostream* os) {
        PrintRow(os, s.Class->Name(), s.Name, s.Caption, s.X, s.Y);
    }
};

const TScreen Screens[] = {
    {&Tempresa::ClassInfo, "empresa", "Form2", 424, 272,
     [](TForm& f) { return static_cast<Tempresa&>(f).empresa.Get(); }},
    {&Tcliente::ClassInfo, "cliente", "Form3", 448, 320,
     [](TForm& f) { return static_cast<Tcliente&>(f).cliente.Get(); }},
    {&Templeados::ClassInfo, "empleados", "Form4", 112, 136,
     [](TForm& f) { return static_cast<Templeados&>(f).empleados.Get(); }},
};

// Null if the form has no component of that name or if it is not a TLayout.
TLayout* ContentOf(TForm& form) { return dynamic_cast<TLayout*>(form.FindComponent("Layouthijo")); }

class ScreenTest : public ::testing::TestWithParam<TScreen> {
protected:
    void SetUp() override {
        RegisterControlClasses();
        // Counted after the registration, so that objects it may leave alive are not taken for a
        // leak, and before the first object of the test.
        FLive = TObject::LiveCount();
        Owner = TComponent::CreateInstance(TComponent::ClassInfo, nullptr);
        // The form is owned by Owner and has no parent, so disposing of Owner in TearDown ends it
        // too.
        Form = As<TForm>(TComponent::CreateInstance(*GetParam().Class, Owner.Get()));
    }
    void TearDown() override {
        // The references must be dropped before the count, because one still held would keep its
        // object alive and counted.
        Form = nullptr;
        Owner->DisposeOf();
        Owner = nullptr;
        EXPECT_EQ(TObject::LiveCount(), FLive);
    }
    Ref<TLayout> Host() {
        // The host belongs to Owner, not to the form, so the form and the host can be destroyed
        // one without the other.
        Ref<TLayout> host = As<TLayout>(TComponent::CreateInstance(TLayout::ClassInfo, Owner.Get()));
        host->SetSize({300, 500});
        return host;
    }
    Ref<TComponent> Owner;
    Ref<TForm> Form;

private:
    std::size_t FLive = 0;
};

TEST_P(ScreenTest, ConstructionBuildsTheDesignAndStaysHidden) {
    const TScreen& s = GetParam();
    ASSERT_TRUE(Form);
    EXPECT_EQ(Form->ClassName(), s.Class->Name());
    EXPECT_EQ(Form->Name(), s.Name);
    EXPECT_EQ(Form->Caption(), s.Caption);
    EXPECT_FALSE(Form->Visible());
    EXPECT_EQ(Form->Left(), 0);
    EXPECT_EQ(Form->ClientWidth(), 640);
    EXPECT_EQ(Form->ClientHeight(), 480);
    EXPECT_EQ(Form->FormFactor().Width, 320);
    EXPECT_EQ(Form->FormFactor().Height, 480);
    EXPECT_EQ(Form->FormFactor().Devices, unsigned(dkDesktop));

    // Exactly the layout and its button; the fields are the components the lookups find, and the
    // screen's word finds the button, not the form.
    ASSERT_EQ(Form->ComponentCount(), 2);
    TLayout* layout = ContentOf(*Form);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(Form->Components(0), layout);
    TButton* button = s.Button(*Form);
    EXPECT_EQ(Form->FindComponent(s.Name), button);
    EXPECT_EQ(Form->Components(1), button);
    // The name is found whatever its case.
    EXPECT_EQ(Form->FindComponent("LAYOUTHIJO"), layout);

    // The form owns both components but is the parent of the layout only; the button is the
    // layout's child.
    ASSERT_EQ(Form->ChildrenCount(), 1);
    EXPECT_EQ(Form->Children()[0].Get(), layout);
    ASSERT_EQ(layout->ControlsCount(), 1);
    EXPECT_EQ(layout->Controls(0), button);

    EXPECT_EQ(layout->Align(), TAlignLayout::Client);
    EXPECT_EQ(layout->Margins(), TBoundsF{});
    EXPECT_EQ(layout->Padding(), TBoundsF{});
    EXPECT_FALSE(layout->HitTest());
    EXPECT_FALSE(layout->ClipChildren());
    EXPECT_FALSE(layout->PlatformDefaultSize());
    EXPECT_EQ(layout->TabOrder(), 0);
    EXPECT_EQ(layout->BoundsRect(), (TRectF{0, 0, 640, 480}));

    EXPECT_EQ(button->Text(), s.Name);
    // The size is the same on all three screens: for empresa the rectangle runs from 424, 272 to
    // 497, 316.
    EXPECT_EQ(button->BoundsRect(), (TRectF{s.X, s.Y, s.X + 73, s.Y + 44}));
    EXPECT_EQ(button->Align(), TAlignLayout::None);
    EXPECT_EQ(button->Anchors(), akLeft | akTop);
    EXPECT_EQ(button->TabOrder(), 0);
    EXPECT_TRUE(button->Enabled());
    EXPECT_FALSE(button->OnClick());
    EXPECT_EQ(button->ImageIndex(), -1);
}

TEST_P(ScreenTest, HostedContentFillsTheHostWhileTheButtonKeepsItsPlace) {
    const TScreen& s = GetParam();
    Ref<TLayout> host = Host();
    TLayout* layout = ContentOf(*Form);
    TButton* button = s.Button(*Form);
    // Adding the layout to the host takes it out of the form's children at once, while the form
    // stays its owner. The next checks cover both sides.
    host->AddObject(layout);
    EXPECT_EQ(layout->BoundsRect(), (TRectF{0, 0, 300, 500}));
    EXPECT_EQ(Form->ChildrenCount(), 0);
    EXPECT_EQ(layout->Owner(), Form.Get());
    // The second size ends exactly at the lower right corner of the empresa button, 424 + 73 by
    // 272 + 44. For the other sizes too, the button, anchored left and top, must not move or
    // stretch with the layout.
    for (TSizeF size : {TSizeF{800, 350}, TSizeF{497, 316}, TSizeF{1024, 768}}) {
        host->SetSize(size);
        EXPECT_EQ(layout->BoundsRect(), (TRectF{0, 0, size.Width, size.Height}));
        EXPECT_EQ(button->BoundsRect(), (TRectF{s.X, s.Y, s.X + 73, s.Y + 44}));
    }

    // The touch target reaches 6 units beyond each edge; the layout itself takes no touch.
    const TPointF inside{s.X + 10, s.Y + 10};
    EXPECT_EQ(host->ObjectAtPoint(inside), button);
    EXPECT_EQ(host->ObjectAtPoint({s.X - 6, s.Y + 10}), button);
    // The far corner is 73 + 6 across and 44 + 6 down, and the limit itself still counts. For
    // empresa, x = 418 hits and 417 does not. The host is 1024 by 768 by now, so all these points
    // lie inside it.
    EXPECT_EQ(host->ObjectAtPoint({s.X + 79, s.Y + 50}), button);
    // A miss gives null, not the host, so the host layout takes no touch either.
    EXPECT_EQ(host->ObjectAtPoint({s.X - 7, s.Y + 10}), nullptr);
    EXPECT_EQ(host->ObjectAtPoint({s.X + 10, s.Y + 51}), nullptr);
}

TEST_P(ScreenTest, OwnerAndParentApart) {
    const TScreen& s = GetParam();
    Ref<TLayout> host = Host();
    TLayout* layout = ContentOf(*Form);
    TButton* button = s.Button(*Form);
    host->AddObject(layout);
    // Removing only undoes the parent link: the layout lives on without a parent and is still
    // found through the form that owns it.
    host->RemoveObject(layout);
    EXPECT_FALSE(layout->Disposed());
    EXPECT_EQ(layout->Parent(), nullptr);
    EXPECT_EQ(ContentOf(*Form), layout);

    // Disposing of the form destroys the layout and its button, also while hosted.
    host->AddObject(layout);
    Form->DisposeOf();
    EXPECT_TRUE(layout->Disposed());
    EXPECT_TRUE(button->Disposed());
    // The destroyed layout must also leave its parent's list, or the host would keep a dead
    // control.
    EXPECT_EQ(host->ControlsCount(), 0);
}

TEST_P(ScreenTest, DestroyingTheHostDestroysTheContentItHoldsWhoeverOwnsIt) {
    Ref<TLayout> host = Host();
    // A reference, not a plain pointer, so that the object can still be asked after the host has
    // destroyed it.
    Ref<TLayout> layout(ContentOf(*Form));
    host->AddObject(layout.Get());
    host->DisposeOf();
    EXPECT_TRUE(layout->Disposed());
    EXPECT_EQ(Form->ComponentCount(), 0);  // the layout and its button left the form's list
}

// The name becomes part of the test's name, so it must be unique and consist of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenTest, ::testing::ValuesIn(Screens),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ScreenModules, EachBodyRunsOnceAndFinalisationReleasesTheVariable) {
    // Puts the three modules into one shape so that a single loop can test them. The lambdas
    // capture nothing, which lets them convert to plain function pointers.
    struct TModule {
        void (*Initialization)();
        void (*Finalization)();
        // Returns a reference by value; the temporary is gone at the end of each check, so it does
        // not keep the object alive.
        Ref<TObject> (*Variable)();
        void (*Assign)(bool set);
    } modules[] = {
        {&lyempresa::Initialization, &lyempresa::Finalization, [] { return Ref<TObject>(empresa); },
         [](bool set) { empresa = set ? Ref<Tempresa>(new Tempresa()) : nullptr; }},
        {&lycliente::Initialization, &lycliente::Finalization, [] { return Ref<TObject>(cliente); },
         [](bool set) { cliente = set ? Ref<Tcliente>(new Tcliente()) : nullptr; }},
        {&lyempleados::Initialization, &lyempleados::Finalization, [] { return Ref<TObject>(empleados); },
         [](bool set) { empleados = set ? Ref<Templeados>(new Templeados()) : nullptr; }},
    };
    for (const TModule& m : modules) {
        EXPECT_FALSE(m.Variable());  // empty from the start
        m.Initialization();
        // Initialization counts down and Finalization counts up, so two calls of the first need
        // two of the second before the body runs.
        m.Initialization();  // counter at -2
        m.Assign(true);
        m.Finalization();  // back to -1: no body
        EXPECT_TRUE(m.Variable());
        m.Finalization();  // 0: the body releases the variable
        EXPECT_FALSE(m.Variable());
        m.Assign(true);
        m.Finalization();  // 1: nothing more, so the variable stays
        EXPECT_TRUE(m.Variable());
        // The last finalisation left the variable set, so it is emptied by hand and the object
        // does not outlive the test.
        m.Assign(false);
    }
}

}  // namespace
