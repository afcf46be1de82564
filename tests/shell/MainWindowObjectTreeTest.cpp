// The main window as its design builds it: components, bindings, references and layout.
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/rtl/Resources.h"

namespace {

TEST_F(ShellTest, PublishedTablesNameTheComponentsAndTheHandlersOnly) {
    std::vector<std::string> fields, methods;
    // Only the entries TForm1 itself declares are collected, and they are compared in order, so
    // adding or moving a published member means changing these lists.
    for (const TPublishedField& f : TForm1::ClassInfo.OwnFields()) fields.emplace_back(f.Name);
    for (const TPublishedMethod& m : TForm1::ClassInfo.OwnMethods()) methods.emplace_back(m.Name);
    EXPECT_EQ(fields, (std::vector<std::string>{"MultiView1", "Base", "Layoutprincipal", "ToolBar1", "Button1",
                                                "ListBox1", "ListBoxItem1", "ListBoxItem2", "ListBoxItem3"}));
    EXPECT_EQ(methods, (std::vector<std::string>{"ListBoxItem1Click", "ListBoxItem2Click", "ListBoxItem3Click"}));
    // The design can bind only what the tables name, so these two must stay unknown to it.
    EXPECT_EQ(TForm1::ClassInfo.FindField("FActiveForm"), nullptr);
    EXPECT_EQ(TForm1::ClassInfo.FindMethod("FormOpen"), nullptr);
    EXPECT_EQ(TForm1::ClassInfo.Parent(), &TForm::ClassInfo);
}

TEST_F(ShellTest, TheDesignBuildsEveryComponentBindingAndReference) {
    TForm1& f = MainWindow();
    EXPECT_EQ(f.Name(), "Form1");
    EXPECT_EQ(f.Caption(), "Form1");
    EXPECT_EQ(f.Owner(), Application.Get());
    EXPECT_FALSE(f.Visible());  // the application shows its main form; the design stores no Visible
    EXPECT_EQ(f.FormFactor().Devices, unsigned(dkDesktop));
    EXPECT_EQ(f.ComponentCount(), 9);
    const std::pair<const char*, TComponent*> fields[] = {
        {"MultiView1", f.MultiView1.Get()},
        {"Base", f.Base.Get()},
        {"Layoutprincipal", f.Layoutprincipal.Get()},
        {"ToolBar1", f.ToolBar1.Get()},
        {"Button1", f.Button1.Get()},
        {"ListBox1", f.ListBox1.Get()},
        {"ListBoxItem1", f.ListBoxItem1.Get()},
        {"ListBoxItem2", f.ListBoxItem2.Get()},
        {"ListBoxItem3", f.ListBoxItem3.Get()},
    };
    for (auto [name, field] : fields) {
        // Without this check a null field would pass the next one whenever the lookup found
        // nothing either.
        EXPECT_NE(field, nullptr) << name;
        EXPECT_EQ(f.FindComponent(name), field) << name;
    }
    // Parents: the form holds Base, then the drawer above it.
    ASSERT_EQ(f.ChildrenCount(), 2);
    EXPECT_EQ(f.Children()[0].Get(), f.Base.Get());
    EXPECT_EQ(f.Children()[1].Get(), f.MultiView1.Get());
    ASSERT_EQ(f.Base->ControlsCount(), 2);
    EXPECT_EQ(f.Base->Controls(0), f.Layoutprincipal.Get());
    EXPECT_EQ(f.Base->Controls(1), f.ToolBar1.Get());
    EXPECT_EQ(f.Button1->Parent(), f.ToolBar1.Get());
    EXPECT_EQ(f.ListBox1->Parent(), f.MultiView1.Get());
    EXPECT_EQ(f.ListBox1->Count(), 3);
    // No screen is hosted before a menu entry has been chosen.
    EXPECT_EQ(f.Layoutprincipal->ControlsCount(), 0);

    // Bindings by name, with the window as the object, and the references between components.
    const std::pair<TListBoxItem*, const char*> entries[] = {{f.ListBoxItem1.Get(), "ListBoxItem1Click"},
                                                             {f.ListBoxItem2.Get(), "ListBoxItem2Click"},
                                                             {f.ListBoxItem3.Get(), "ListBoxItem3Click"}};
    for (auto [item, handler] : entries) {
        // A handler is a pair, the object and the code. Both halves are checked, since the right
        // method on the wrong object would still be a wrong binding.
        EXPECT_EQ(item->OnClick().Data, &f);
        EXPECT_EQ(item->OnClick().Code, TForm1::ClassInfo.FindMethod(handler)->Code);
    }
    EXPECT_EQ(f.MultiView1->TargetControl(), f.Base.Get());
    EXPECT_EQ(f.MultiView1->MasterButton(), f.Button1.Get());
    EXPECT_EQ(f.Button1->OnClick().Data, f.MultiView1.Get());  // the drawer took over its click

    // Stored values and what they yield.
    EXPECT_EQ(f.MultiView1->Mode(), TMultiViewMode::PlatformBehaviour);
    EXPECT_EQ(f.MultiView1->Width(), 250);
    EXPECT_EQ(f.ToolBar1->Align(), TAlignLayout::Top);
    EXPECT_EQ(f.ToolBar1->Height(), 48);
    EXPECT_EQ(f.Button1->Align(), TAlignLayout::Left);
    EXPECT_EQ(f.Button1->StyleLookup(), "drawertoolbutton");
    EXPECT_EQ(f.Button1->ImageIndex(), 5);
    EXPECT_EQ(f.Button1->Text(), "Button1");
    EXPECT_EQ(f.Button1->Margins(), (TBoundsF{5, 5, 0, 5}));
    // The button is 48 high and starts 5 down because of its top margin, so it ends at 53, 5 units
    // below the toolbar of 48.
    EXPECT_EQ(f.Button1->BoundsRect(), (TRectF{5, 5, 53, 53}));
    EXPECT_EQ(f.Button1->TouchTargetExpansion(), (TBoundsF{6, 6, 6, 6}));
    EXPECT_TRUE(f.ListBox1->DisableFocusEffect());
    EXPECT_EQ(f.ListBox1->Align(), TAlignLayout::Client);
    EXPECT_EQ(f.ListBox1->DefaultItemStyles().ItemStyle, "");
    EXPECT_EQ(f.ListBox1->ItemIndex(), -1);
    const char* texts[] = {"Menu 1", "Menu 2", "Menu 3"};
    // Rows of 44 units follow each other without a gap across the whole width of the list: entry 1
    // runs from 44 to 88.
    for (int i = 0; i < 3; ++i) {
        TListBoxItem* item = f.ListBox1->ItemByIndex(i);
        EXPECT_EQ(item->Text(), texts[i]);
        EXPECT_EQ(item->TabOrder(), i);
        EXPECT_EQ(item->BoundsRect(), (TRectF{0, 44.0f * i, f.ListBox1->Width(), 44.0f * (i + 1)}));
    }
}

TEST_F(ShellTest, TheMainAreaLaysOutBelowTheToolbar) {
    TForm1& f = MainWindow();
    f.SetClientSize(400, 700);  // as the window maximises it
    // The left edge is read back, not assumed, so the checks hold wherever the main area starts:
    // at 0 the toolbar is 400 wide, at 250 it would be 150.
    float left = f.Base->Position().X;
    EXPECT_EQ(f.Base->BoundsRect(), (TRectF{left, 0, 400, 700}));
    // These bounds are relative to Base, which is why they start at 0 and their right edge is 400
    // - left.
    EXPECT_EQ(f.ToolBar1->BoundsRect(), (TRectF{0, 0, 400 - left, 48}));
    EXPECT_EQ(f.Layoutprincipal->BoundsRect(), (TRectF{0, 48, 400 - left, 700}));
    // The drawer button reaches 5 units over the host layout and takes touches there.
    TPointF belowBar = f.ToolBar1->LocalToAbsolute({20, 50});
    EXPECT_EQ(f.ObjectAtPoint(belowBar), f.Button1.Get());
}

// A main window of a derived class, to look at Form1 while the constructor runs.
class TForm1Probe : public TForm1 {
    DECLARE_CLASS()
public:
    bool Form1WasThis = false;
    // Notes the state before the inherited Loaded runs, while the window is still being
    // constructed, so the test sees what code called from there would see.
    void Loaded() override {
        Form1WasThis = Form1.Get() == this;
        TForm1::Loaded();
    }
};
// Naming TForm1 as the parent is what makes the ancestor's design apply to the probe as well.
const TClass TForm1Probe::ClassInfo{"TForm1Probe", &TForm1::ClassInfo, &NewObject<TForm1Probe>};
// Adds no component of its own, so whatever the probe holds comes from TForm1's design.
const char ProbeDesign[] = R"(<TForm1Probe Name="Form1"/>)";
// The length leaves out the terminating zero of the array. The object registers the design under
// the class name and has to exist before the probe is created.
const TResourceRegistration ProbeResource{"TForm1Probe", "probe.xml", ProbeDesign, sizeof(ProbeDesign) - 1};

TEST_F(ShellTest, Form1RefersToTheWindowWhileItsConstructorRuns) {
    // The window is stored into the variable Form1 itself, and the probe tells whether that
    // happened before its constructor had finished.
    Application->CreateForm(&TForm1Probe::ClassInfo, Form1);
    auto* probe = dynamic_cast<TForm1Probe*>(Form1.Get());
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->Form1WasThis);
    // The same nine components as in the plain main window.
    EXPECT_EQ(probe->ComponentCount(), 9);  // the ancestor's design came first
}

// Two initialisations need two finalisations: the first leaves the window in place and the second
// releases it.
TEST(MainWindowModule, FinalisationReleasesForm1Once) {
    multi1::Initialization();
    multi1::Initialization();
    // Assigned only after the initialisations, with no owner, so this variable is what the module
    // has to release.
    Form1 = Ref<TForm1>(new TForm1());
    multi1::Finalization();
    EXPECT_TRUE(Form1);
    multi1::Finalization();
    EXPECT_FALSE(Form1);
    // One call more than the initialisations must pass with Form1 already empty.
    multi1::Finalization();
}

}  // namespace
