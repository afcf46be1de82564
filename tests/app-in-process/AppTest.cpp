// The app on a device, in one process: the platform's error dialog after a failing screen, the
// handling of exceptions raised by touches, and the order of shut-down.
#include <gtest/gtest.h>

#include "platform/rtl/Resources.h"
#include "platform/style/Painters.h"
#include "platform/ui/Application.h"
#include "shell/multi1.h"
#include "support/AppHarness.h"
#include "support/Form1Access.h"
#include "support/PrintRow.h"

namespace {

// A client screen whose design cannot be read: registered last, so it is the one found.
constexpr char BrokenClient[] =
    "<Tcliente Name=\"cliente\"><TLayout Name=\"Layouthijo\" Align=\"Sideways\"/></Tcliente>";

void OpenDrawer(TAppHarness& app) {
    app.Tap(29, 29);
    app.Wait(300);
}
void TapEntry(TAppHarness& app, int n) { app.Tap(100, 44.0f * (n - 1) + 22); }

std::vector<std::string> FormClasses() {
    std::vector<std::string> classes;
    for (const auto& c : Application->ComponentList()) classes.push_back(c->ClassName());
    return classes;
}

TEST(ErrorDialog, AScreenThatFailsToBuildLeavesNoScreenAndOneDialogThatOkCloses) {
    TResourceRegistration broken("Tcliente", "broken-cliente.xml", BrokenClient, sizeof BrokenClient - 1);
    TAppHarness app;
    TForm1& window = app.MainWindow();
    OpenDrawer(app);
    TapEntry(app, 1);
    app.Wait(300);
    OpenDrawer(app);
    TapEntry(app, 2);

    // The old screen is gone, nothing is shown, the drawer stays open, the entry stays unselected.
    EXPECT_EQ(FormClasses(), std::vector<std::string>{"TForm1"});
    EXPECT_FALSE(TForm1Access::ActiveForm(window));
    EXPECT_EQ(window.Layoutprincipal->ControlsCount(), 0);
    EXPECT_EQ(window.MultiView1->DrawerState(), TDrawerState::Open);
    EXPECT_EQ(window.ListBox1->ItemIndex(), 0);
    ASSERT_TRUE(app.Dialog().Shown());
    EXPECT_NE(app.Dialog().Message().find("Sideways"), std::string::npos) << app.Dialog().Message();

    // The dialog is modal: a tap beside its button does nothing, its OK button closes it.
    app.Tap(5, 880);
    EXPECT_TRUE(app.Dialog().Shown());
    const TSizeF size = app.Window().ClientSize();
    const TDialogGeometry geometry = DialogGeometry({0, 0, size.Width, size.Height}, app.Dialog().Message(), 2.625f);
    app.Tap((geometry.Button.Left + geometry.Button.Right) / 2, (geometry.Button.Top + geometry.Button.Bottom) / 2);
    EXPECT_FALSE(app.Dialog().Shown());

    // The program goes on: the next entry is handled as usual.
    TapEntry(app, 3);
    EXPECT_EQ(FormClasses(), (std::vector<std::string>{"TForm1", "Templeados"}));
    EXPECT_EQ(window.ListBox1->ItemIndex(), 2);
    EXPECT_EQ(window.MultiView1->DrawerState(), TDrawerState::Closing);
}

TEST(ErrorDialog, AnAbortIsDroppedAndAnyOtherExceptionShowsItsMessage) {
    TAppHarness app;
    Application->HandleException(&app.MainWindow(), std::make_exception_ptr(EAbort("quiet")));
    EXPECT_FALSE(app.Dialog().Shown());
    Application->HandleException(&app.MainWindow(), std::make_exception_ptr(EConvertError("Bad value")));
    ASSERT_TRUE(app.Dialog().Shown());
    EXPECT_EQ(app.Dialog().Message(), "Bad value");
}

// A component of the application's that looks, as it is destroyed, at which forms are gone.
struct TShutdownProbe : TComponent {
    DECLARE_CLASS()
public:
    static inline bool ScreenGoneFirst = false;
    static inline bool WindowStillThere = false;
    TForm* Screen = nullptr;

protected:
    void Destroy() override {
        ScreenGoneFirst = Screen && Screen->Disposed();
        WindowStillThere = Form1 && !Form1->Disposed();
        TComponent::Destroy();
    }
};
const TClass TShutdownProbe::ClassInfo{"TShutdownProbe", &TComponent::ClassInfo, &NewObject<TShutdownProbe>};

TEST(Shutdown, TheShownScreenGoesBeforeTheMainWindowAndForm1OutlivesBoth) {
    TAppHarness app;
    // Owned by the application between the main window and the screen made next.
    Ref<TComponent> probe = TComponent::CreateInstance(TShutdownProbe::ClassInfo, Application.Get());
    OpenDrawer(app);
    TapEntry(app, 2);
    Ref<TForm> screen = TForm1Access::ActiveForm(app.MainWindow());
    ASSERT_TRUE(screen);
    static_cast<TShutdownProbe*>(probe.Get())->Screen = screen.Get();

    TApplication::DoneApplication();
    EXPECT_TRUE(TShutdownProbe::ScreenGoneFirst);
    EXPECT_TRUE(TShutdownProbe::WindowStillThere);
    EXPECT_TRUE(screen->Disposed());
    ASSERT_TRUE(Form1);  // released only by its module's finalisation
    EXPECT_TRUE(Form1->Disposed());
    EXPECT_EQ(Application->ComponentCount(), 0);
}

}  // namespace

namespace {

struct THideCase {
    const char* Name;
    THarnessDevice Device;
    friend void PrintTo(const THideCase& c, std::ostream* os) { PrintRow(os, c.Name, c.Device); }
};

class HideMasterWhenClosed : public ::testing::TestWithParam<THideCase> {};

TEST_P(HideMasterWhenClosed, ChangesNothingOnScreen) {
    TAppHarness app(GetParam().Device);
    app.Wait(50);
    const std::vector<uint32_t> before = app.Surface().Pixels();
    const int posts = app.Surface().Posts();
    const std::string state = app.MainWindow().MultiView1->StateName();
    app.MainWindow().MultiView1->HideMaster();
    app.Wait(300);
    EXPECT_EQ(app.Surface().Posts(), posts) << "no frame was drawn";
    EXPECT_EQ(app.Surface().Pixels(), before);
    EXPECT_EQ(app.MainWindow().MultiView1->StateName(), state);
}

INSTANTIATE_TEST_SUITE_P(Presentations, HideMasterWhenClosed,
                         ::testing::Values(THideCase{"closed_drawer", THarnessDevice{}},
                                           THideCase{"docked_panel", THarnessDevice{1600, 2560, 320, false, false,
                                                                                    TScreenOrientation::Landscape}}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
