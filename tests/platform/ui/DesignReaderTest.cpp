// Reading form designs: what a good design builds, and the clear error of each kind of bad design.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/Layout.h"
#include "platform/controls/MultiView.h"
#include "platform/controls/Registration.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/Resources.h"
#include "platform/ui/DesignReader.h"
#include "platform/ui/Form.h"
#include "support/PrintRow.h"

namespace {

// Registers XML design texts for form classes, creates the forms and checks either the finished
// tree or the error raised. A design becomes a resource through the fixture's Design, and
// TComponent::CreateInstance then reads it, so the registration has to come before the creation.
// Probe classes write to the shared GLog as they are loaded, which makes the loading order
// visible; SetUp empties it for the next test. Faulty designs sit in one table that a
// parameterised test walks, comparing the owner's component count and the count of live objects
// before and after each failure.
std::vector<std::string> GLog;

// A control that reports Loaded.
class TLoadProbe : public TControl {
    DECLARE_CLASS()
public:
    void Loaded() override {
        GLog.push_back(Name());
        TControl::Loaded();
    }
};
const TClass TLoadProbe::ClassInfo{"TLoadProbe", &TControl::ClassInfo, &NewObject<TLoadProbe>};

// A control whose construction fails.
class TFailingControl : public TControl {
    DECLARE_CLASS()
public:
    void Create(TComponent* owner) override {
        TControl::Create(owner);
        // Thrown after the inherited Create has run, so the failure hits a control that has
        // already been given its owner. Cleaning up has to cope with that half-built state, which
        // the live count in the bad design test would reveal.
        throw EInvalidOperation("the failing control refuses");
    }
};
const TClass TFailingControl::ClassInfo{"TFailingControl", &TControl::ClassInfo, &NewObject<TFailingControl>};

// Classes a design must not name as components.
class TPlainObject : public TObject {
    DECLARE_CLASS()
};
// Descends straight from TObject yet has a factory and gets registered, so the class lookup
// succeeds and the refusal has to come from the check that it is a component.
const TClass TPlainObject::ClassInfo{"TPlainObject", &TObject::ClassInfo, &NewObject<TPlainObject>};

class TReaderForm : public TForm {
    DECLARE_CLASS()
public:
    // Filled in by the design through ReaderFields, matched on the component's name. The class
    // must fit as well: a TButton named Panel is refused because this field holds a TLayout.
    Ref<TLayout> Panel;
    Ref<TButton> Go;
    int Clicks = 0;
    // A bare pointer kept for comparison with the clicked button; it holds no reference to the
    // sender.
    TObject* LastSender = nullptr;
    void GoClick(TObject* sender) {
        ++Clicks;
        LastSender = sender;
    }
    void Loaded() override {
        // Logged under a fixed word instead of Name(), so the expected order reads the same
        // whatever name the design gives the form.
        GLog.push_back("form");
        TForm::Loaded();
    }
};
// These two tables are what the reader can reach by name. OnClick="GoClick" binds because GoClick
// is listed here, whereas a handler name missing from the table ends in the "no published method"
// error.
constexpr TPublishedField ReaderFields[] = {PUBLISHED_FIELD(TReaderForm, Panel), PUBLISHED_FIELD(TReaderForm, Go)};
constexpr TPublishedMethod ReaderMethods[] = {PUBLISHED_METHOD(TReaderForm, GoClick)};
const TClass TReaderForm::ClassInfo{"TReaderForm", &TForm::ClassInfo, &NewObject<TReaderForm>, {},
                                    ReaderFields,  ReaderMethods};

class TNoDesignForm : public TForm {
    DECLARE_CLASS()
};
const TClass TNoDesignForm::ClassInfo{"TNoDesignForm", &TForm::ClassInfo, &NewObject<TNoDesignForm>};

class TBaseDesignForm : public TForm {
    DECLARE_CLASS()
};
const TClass TBaseDesignForm::ClassInfo{"TBaseDesignForm", &TForm::ClassInfo, &NewObject<TBaseDesignForm>};
class TDerivedDesignForm : public TBaseDesignForm {
    DECLARE_CLASS()
};
const TClass TDerivedDesignForm::ClassInfo{"TDerivedDesignForm", &TBaseDesignForm::ClassInfo,
                                           &NewObject<TDerivedDesignForm>};

// Classes that design texts look up by name. TReaderForm is among them so that a form nested in a
// form fails as "not a control" and not as an unknown class. The forms with no design, a base
// design or a derived design are left out, because their tests pass ClassInfo directly.
const TClass* const TestClasses[] = {&TReaderForm::ClassInfo, &TLoadProbe::ClassInfo, &TFailingControl::ClassInfo,
                                     &TPlainObject::ClassInfo, &TComponent::ClassInfo};

class DesignTest : public ::testing::Test {
protected:
    // Classes are registered before a test can create a form, since child elements are resolved by
    // class name. The owner is a plain component with no owner of its own, so TearDown has to
    // dispose of it.
    void SetUp() override {
        GLog.clear();
        RegisterControlClasses();
        for (const TClass* c : TestClasses) TClassRegistry::Register(*c);
        Owner = TComponent::CreateInstance(TComponent::ClassInfo, nullptr);
    }
    // Disposing of the owner also destroys the forms it owns, and this happens while their classes
    // are still registered. The designs go later, when the fixture's members are destroyed.
    void TearDown() override {
        Owner->DisposeOf();
        for (const TClass* c : TestClasses) TClassRegistry::Unregister(*c);
    }

    // Registers `text` as the design of `className` for the rest of the test.
    void Design(const char* className, std::string text, const char* file = "test.xml") {
        // The registration receives a bare pointer and a length, so the text needs a fixed
        // address. Each string is allocated separately: were the strings stored directly in the
        // vector, growth could move a short one together with its characters.
        FTexts.push_back(std::make_unique<std::string>(std::move(text)));
        FDesigns.push_back(
            std::make_unique<TResourceRegistration>(className, file, FTexts.back()->data(), FTexts.back()->size()));
    }

    Ref<TComponent> Owner;

private:
    // Declared before FDesigns because members are destroyed in reverse order: the registrations
    // end first, while the texts they were given still exist.
    std::vector<std::unique_ptr<std::string>> FTexts;
    std::vector<std::unique_ptr<TResourceRegistration>> FDesigns;
};

TEST_F(DesignTest, BuildsTheTreeBindsEventsResolvesReferencesThenLoadsEveryComponent) {
    Design("TReaderForm",
           R"(<TReaderForm Name="Reader" Caption="Hello" ClientWidth="300" ClientHeight="200" Visible="True">
  <TLayout Name="Target" Visible="False"/>
  <TLayout Name="Panel" Align="Client" Margins.Left="10">
    <TButton Name="Go" Position.X="10" Position.Y="20" Text="Go" OnClick="GoClick"/>
    <TLoadProbe Name="P1"/>
  </TLayout>
  <TMultiView Name="Drawer" TargetControl="Target" MasterButton="Menu" DrawerOptions.TouchAreaSize="30" ShadowOptions.Color="#80FF0000"/>
  <TButton Name="Menu"/>
  <TLoadProbe Name="P2"/>
</TReaderForm>)");
    Ref<TReaderForm> form = As<TReaderForm>(TComponent::CreateInstance(TReaderForm::ClassInfo, Owner.Get()));
    EXPECT_EQ(form->Name(), "Reader");
    EXPECT_EQ(form->Caption(), "Hello");
    EXPECT_TRUE(form->Visible());
    // Counts what the form owns at any depth: Target, Panel, Go, P1, Drawer, Menu and P2. Go and
    // P1 are included although their parent is Panel.
    ASSERT_EQ(form->ComponentCount(), 7);
    EXPECT_EQ(form->Panel.Get(), form->FindComponent("Panel"));
    // The lower-case "go" finds the component named Go, so names are matched without regard to
    // case. That is also why "same" and "SAME" collide in the table of bad designs.
    EXPECT_EQ(form->Go.Get(), form->FindComponent("go"));
    // Owned by the form, parented by the enclosing element.
    EXPECT_EQ(form->Go->Owner(), form.Get());
    EXPECT_EQ(form->Go->Parent(), form->Panel.Get());
    EXPECT_EQ(form->Panel->Parent(), form.Get());
    // Client alignment fills the 300 by 200 client area and the left margin takes 10 from it,
    // which leaves 10 to 300 across and 0 to 200 down.
    EXPECT_EQ(form->Panel->BoundsRect(), (TRectF{10, 0, 300, 200}));
    // The design gives a position but no size, so the extent is the button's default: 10 + 73 = 83
    // and 20 + 44 = 64.
    EXPECT_EQ(form->Go->BoundsRect(), (TRectF{10, 20, 83, 64}));
    form->Go->Click();
    EXPECT_EQ(form->Clicks, 1);
    EXPECT_EQ(form->LastSender, form->Go.Get());
    auto* drawer = dynamic_cast<TMultiView*>(form->FindComponent("Drawer"));
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->TargetControl(), form->FindComponent("Target"));  // a reference backwards
    EXPECT_EQ(drawer->MasterButton(), form->FindComponent("Menu"));     // and one forwards
    EXPECT_EQ(drawer->DrawerOptions().TouchAreaSize, 30);
    EXPECT_EQ(drawer->ShadowOptions().Color, 0x80FF0000u);
    // P1 lies inside Panel and still precedes P2, following the order of the text; the form comes
    // last, once its components are loaded.
    EXPECT_EQ(GLog, (std::vector<std::string>{"P1", "P2", "form"}));
    for (int i = 0; i < form->ComponentCount(); ++i) EXPECT_FALSE(form->Components(i)->Loading());

    // A second form is built from the same design afresh.
    Ref<TReaderForm> again = As<TReaderForm>(TComponent::CreateInstance(TReaderForm::ClassInfo, Owner.Get()));
    // Different Panel objects show that the published fields of the second form were bound to its
    // own components and not to those of the first.
    EXPECT_NE(again->Panel.Get(), form->Panel.Get());
    EXPECT_EQ(again->ComponentCount(), 7);
}

TEST_F(DesignTest, AFormWithoutItsOwnDesignRaisesResourceNotFound) {
    // Taken after SetUp, so the owner is already counted and any difference later comes from the
    // failed creation alone.
    std::size_t live = TObject::LiveCount();
    try {
        TComponent::CreateInstance(TNoDesignForm::ClassInfo, Owner.Get());
        FAIL() << "no exception";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource TNoDesignForm not found");
    }
    EXPECT_EQ(Owner->ComponentCount(), 0);
    EXPECT_EQ(TObject::LiveCount(), live);
}

// One form object receives both designs, the ancestor's first. The derived design therefore
// replaces the name "base" with "derived", while the caption survives because the derived text
// does not set one. The registered names differ in case from the class names on purpose.
TEST_F(DesignTest, AncestorsDesignsComeFirstAndDesignsAreFoundWithoutRegardToCase) {
    Design("TBASEDESIGNFORM",
           R"(<TBaseDesignForm Name="base" Caption="base"><TLayout Name="FromBase"/></TBaseDesignForm>)");
    Design("tderiveddesignform",
           R"(<TDerivedDesignForm Name="derived"><TLayout Name="FromDerived"/></TDerivedDesignForm>)");
    Ref<TComponent> form = TComponent::CreateInstance(TDerivedDesignForm::ClassInfo, Owner.Get());
    EXPECT_EQ(form->Name(), "derived");
    EXPECT_EQ(static_cast<TForm&>(*form).Caption(), "base");
    ASSERT_EQ(form->ComponentCount(), 2);
    EXPECT_EQ(form->Components(0)->Name(), "FromBase");
    EXPECT_EQ(form->Components(1)->Name(), "FromDerived");
    EXPECT_FALSE(static_cast<TForm&>(*form).Visible());  // no design stores Visible
}

TEST_F(DesignTest, AnInheritedFormIsBuiltWholeWhileTheKeptDesignsAreRenewed) {
    // Every new pair of texts is checked and kept; wherever the store of kept designs stands, one of
    // these rounds fills it between the ancestor's design and the derived one.
    for (int round = 0; round < 70; ++round) {
        // The round number goes into both texts, so a result kept from an earlier round cannot
        // pass for the current one: round 3 must give caption "base3" and name "derived3".
        const std::string n = std::to_string(round);
        // Registrations of earlier rounds stay in force until the fixture is destroyed, so the
        // checks below also require the latest design of a class to win.
        Design("TBaseDesignForm", R"(<TBaseDesignForm Name="base" Caption="base)" + n +
                                      R"("><TLayout Name="FromBase"/></TBaseDesignForm>)");
        Design("TDerivedDesignForm",
               R"(<TDerivedDesignForm Name="derived)" + n + R"("><TLayout Name="FromDerived"/></TDerivedDesignForm>)");
        Ref<TComponent> form = TComponent::CreateInstance(TDerivedDesignForm::ClassInfo, Owner.Get());
        ASSERT_EQ(static_cast<TForm&>(*form).Caption(), "base" + n);
        ASSERT_EQ(form->Name(), "derived" + n);
        ASSERT_EQ(form->ComponentCount(), 2);
        // Leaves the owner empty before the next round, so forms do not pile up over the 70
        // rounds.
        form->DisposeOf();
    }
}

// One faulty design and what its error must show. Rows that stop after Fragments take the defaults
// below, which means an EReadError and no demand for EClassNotFound.
struct TBadDesign {
    const char* Name;
    std::string Text;
    std::vector<std::string> Fragments;  // each must appear in the message
    // Checked in addition to ReadError, not instead of it: the "unknown class" row sets this and
    // keeps the default of the other, so its exception must be both an EClassNotFound and an
    // EReadError.
    bool ClassNotFound = false;
    bool ReadError = true;  // false: the exception of a failing constructor continues unchanged
    // GoogleTest finds this by argument-dependent lookup and uses it to print the row when a test
    // fails.
    friend void PrintTo(const TBadDesign& d, std::ostream* os) {
        PrintRow(os, d.Name, d.Text, d.Fragments, d.ClassNotFound, d.ReadError);
    }
};

// Nests the layouts inside one another: Deep(2) gives the root, two opening tags, two closing tags
// and the root's end. The table asks for one layout more than MaxDesignDepth.
std::string Deep(int levels) {
    std::string s = R"(<TReaderForm Name="r">)";
    for (int i = 0; i < levels; ++i) s += "<TLayout>";
    for (int i = 0; i < levels; ++i) s += "</TLayout>";
    return s + "</TReaderForm>";
}

const std::string Open = "<TReaderForm Name=\"r\">\n  ";
const std::string Close = "\n</TReaderForm>";

const TBadDesign BadDesigns[] = {
    {"malformed",
     "<TReaderForm Name=\"r\">\n<TLayout Name=\"a\">\n</TReaderForm>",
     {"bad.xml, line ", "malformed design"}},
    {"not xml", "just text", {"bad.xml, line 1", "malformed design"}},
    {"two roots", "<TReaderForm/>\n<TReaderForm/>", {"bad.xml, line 2", "second root element"}},
    {"root of another class", "<TOtherForm Name=\"r\"/>", {"bad.xml, line 1", "<TOtherForm>", "TReaderForm"}},
    {"unknown class",
     Open + "<TNoSuchControl Name=\"x\"/>" + Close,
     {"bad.xml, line 2", "'x'", "TNoSuchControl not found"},
     true},
    {"no component", Open + "<TPlainObject Name=\"x\"/>" + Close, {"line 2", "TPlainObject is not a component"}},
    {"no control", Open + "<TComponent Name=\"x\"/>" + Close, {"line 2", "TComponent is not a control"}},
    {"a form inside a form", Open + "<TReaderForm Name=\"x\"/>" + Close, {"line 2", "TReaderForm is not a control"}},
    {"unknown property",
     Open + "<TButton Name=\"Go\" Colour=\"red\"/>" + Close,
     {"bad.xml, line 2", "component 'Go' (TButton)", "property 'Colour'", "unknown property"}},
    {"unknown form property",
     "<TReaderForm Name=\"r\" Colour=\"red\"/>",
     {"form 'r' (TReaderForm)", "property 'Colour'"}},
    {"not a number",
     Open + "<TButton Name=\"b\" Position.X=\"abc\"/>" + Close,
     {"'b' (TButton)", "'Position.X'", "'abc' is not a number"}},
    {"not a whole number",
     Open + "<TButton Name=\"b\" TabOrder=\"1.5\"/>" + Close,
     {"'TabOrder'", "not a whole number"}},
    {"not a boolean", Open + "<TButton Name=\"b\" Visible=\"yes\"/>" + Close, {"'Visible'", "neither True nor False"}},
    {"unknown enum identifier",
     Open + "<TLayout Name=\"l\" Align=\"Middle\"/>" + Close,
     {"'Align'", "unknown identifier 'Middle'"}},
    {"unknown set identifier",
     Open + "<TLayout Name=\"l\" Anchors=\"[akLeft, akNowhere]\"/>" + Close,
     {"'Anchors'", "unknown identifier 'akNowhere'"}},
    {"set without brackets", Open + "<TLayout Name=\"l\" Anchors=\"akLeft\"/>" + Close, {"'Anchors'", "is not a set"}},
    {"unknown event handler",
     Open + "<TButton Name=\"b\" OnClick=\"Nothing\"/>" + Close,
     {"'OnClick'", "no published method 'Nothing' in TReaderForm"}},
    {"missing reference",
     Open + "<TMultiView Name=\"m\" TargetControl=\"Ghost\"/>" + Close,
     {"'m' (TMultiView)", "'TargetControl'", "no component named 'Ghost'"}},
    {"two components of one name",
     Open + "<TLayout Name=\"same\"/>\n  <TButton Name=\"SAME\"/>" + Close,
     {"line 3", "(TButton)", "a second component named 'SAME'"}},
    {"field of another class",
     Open + "<TButton Name=\"Panel\"/>" + Close,
     {"'Panel' (TButton)", "field Panel is of class TLayout"}},
    {"too deep", Deep(MaxDesignDepth + 1), {"nesting deeper than 100"}},
    {"oversized text",
     Open + "<TButton Name=\"b\" Text=\"" + std::string(MaxDesignText + 1, 'x') + "\"/>" + Close,
     {"'Text'", "longer than 65536"}},
    {"integer out of range",
     Open + "<TButton Name=\"b\" TabOrder=\"99999999999\"/>" + Close,
     {"'TabOrder'", "out of range"}},
    {"float out of range",
     Open + "<TButton Name=\"b\" Position.Y=\"100000000\"/>" + Close,
     {"'Position.Y'", "out of range"}},
    {"negative size", Open + "<TButton Name=\"b\" Size.Width=\"-5\"/>" + Close, {"'Size.Width'", "cannot be negative"}},
    {"bad colour",
     Open + "<TMultiView Name=\"m\" ShadowOptions.Color=\"pink\"/>" + Close,
     {"'ShadowOptions.Color'", "not a colour"}},
    {"text in a component",
     Open + "<TButton Name=\"b\">caption</TButton>" + Close,
     {"'b' (TButton)", "text is no component"}},
    {"late fault after a built tree",
     Open +
         "<TLayout Name=\"Panel\"><TButton Name=\"Go\"/><TLayout Name=\"inner\"><TButton "
         "Name=\"deep\"/></TLayout></TLayout>\n"
         "  <TButton Name=\"last\" Align=\"Sideways\"/>" +
         Close,
     {"line 3", "'last'", "unknown identifier 'Sideways'"}},
    {"a constructor that raises",
     Open + "<TLayout Name=\"Panel\"/><TFailingControl Name=\"f\"/>" + Close,
     {"the failing control refuses"},
     false,
     false},
};

// Inherits the whole fixture, so each row gets its own registrations, owner and cleanup.
class BadDesignTest : public DesignTest, public ::testing::WithParamInterface<TBadDesign> {};

TEST_P(BadDesignTest, RaisesAClearErrorAndLeavesNothingBehind) {
    const TBadDesign& bad = GetParam();
    Design("TReaderForm", bad.Text, "bad.xml");
    std::size_t live = TObject::LiveCount();
    int owned = Owner->ComponentCount();
    for (int attempt = 0; attempt < 2; ++attempt) {  // a failed design is not kept half-read
        try {
            TComponent::CreateInstance(TReaderForm::ClassInfo, Owner.Get());
            // Records the failure without leaving the function, unlike FAIL, so the counts below
            // and the second attempt are still checked.
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            if (bad.ClassNotFound) {
                EXPECT_NE(dynamic_cast<const EClassNotFound*>(&e), nullptr) << e.ClassName();
            }
            if (bad.ReadError) {
                EXPECT_NE(dynamic_cast<const EReadError*>(&e), nullptr) << e.ClassName();
            }
            for (const std::string& f : bad.Fragments)
                EXPECT_NE(e.Message().find(f), std::string::npos)
                    << "'" << f << "' missing from: " << e.Message().substr(0, 300);
        }
        // Placed after the catch block, where the exception object has been destroyed and cannot
        // affect the count. Nothing may remain of a partly built form, not even for the row whose
        // fault follows a nested tree.
        EXPECT_EQ(Owner->ComponentCount(), owned);
        EXPECT_EQ(TObject::LiveCount(), live);
    }
}

// Test names may hold only letters, digits and underscores, so "not xml" becomes "not_xml". Row
// names have to stay distinct after this replacement.
INSTANTIATE_TEST_SUITE_P(Designs, BadDesignTest, ::testing::ValuesIn(BadDesigns), [](const auto& info) {
    std::string name = info.param.Name;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

}  // namespace
