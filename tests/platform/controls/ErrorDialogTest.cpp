// The error message dialog over a form's window: while it shows it takes every touch, so the form
// beneath gets none, and only a lift on its OK button that also went down there closes it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/ErrorDialog.h"
#include "platform/controls/Registration.h"
#include "platform/rtl/Resources.h"
#include "platform/style/Painters.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormWindow.h"

namespace {

// An otherwise empty form with a class of its own, so that it can be created through its
// descriptor and have a design registered under its class name.
class TDialogForm : public TForm {
    DECLARE_CLASS()
};
const TClass TDialogForm::ClassInfo{"TDialogForm", &TForm::ClassInfo, &NewObject<TDialogForm>};
const char DialogFormDesign[] = R"(<TDialogForm Name="DialogForm"/>)";
// The size leaves out the string literal's terminating zero, which is not part of the XML.
const TResourceRegistration DialogFormResource{"TDialogForm", "dialogform.xml", DialogFormDesign,
                                               sizeof(DialogFormDesign) - 1};

// Touches only: the window never gets pixels to paint into.
class TNoSurface final : public TWindowSurface {
public:
    bool Lock(const TPixelRect&, TPixelBuffer&) override { return false; }
    void Post() override {}
};

// Pixels per unit: the window of 400 by 600 units below is given a size of 800 by 1200 pixels.
constexpr float Scale = 2;
constexpr TRectF WindowBounds{0, 0, 400, 600};

// Stacks a form, a button filling it, a window over the form and the dialog as the window's
// overlay. Each layer is built from the one before, so the order in SetUp matters.
class ErrorDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterControlClasses();
        Form = As<TDialogForm>(TComponent::CreateInstance(TDialogForm::ClassInfo, Owner.Get()));
        // A button under the whole window: any touch that gets past the dialog presses it.
        Button = As<TButton>(TComponent::CreateInstance(TButton::ClassInfo, Form.Get()));
        Button->SetBounds(WindowBounds.Left, WindowBounds.Top, WindowBounds.Width(), WindowBounds.Height());
        Button->SetOnClick(
            {reinterpret_cast<TObject*>(&Clicks), [](TObject* self, TObject*) { ++*reinterpret_cast<int*>(self); }});
        Form->AddObject(Button.Get());
        Window = std::make_unique<TFormWindow>(Form.Get(), std::make_unique<TNoSurface>());
        Window->SetSize(int(WindowBounds.Width() * Scale), int(WindowBounds.Height() * Scale), Scale);
        // The window takes ownership of the dialog, so the tests reach it through Dialog() and
        // keep no pointer of their own.
        Window->SetOverlay(std::make_unique<TErrorDialog>(*Window));
    }
    void TearDown() override {
        // The window was built on a plain pointer to the form, so it goes before the form is
        // disposed of.
        Window.reset();
        Owner->DisposeOf();
    }

    // Dereferences without a check, so it may be used only once SetUp has installed the overlay.
    const TErrorDialog& Dialog() const { return *TErrorDialog::Of(*Window); }
    // Works out the button's centre from the same geometry function, window bounds and scale,
    // using the message the dialog holds at that moment. The point may therefore differ between a
    // shown dialog and a closed one, whose message is empty.
    TPointF OkButton() const {
        const TRectF b = DialogGeometry(WindowBounds, Dialog().Message(), Scale).Button;
        return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
    }
    void Tap(TPointF at) {
        Window->TouchDown(0, at, 0);
        Window->TouchUp(0, at, 0);
    }

    Ref<TComponent> Owner = TComponent::CreateInstance(TComponent::ClassInfo, nullptr);
    Ref<TDialogForm> Form;
    Ref<TButton> Button;
    std::unique_ptr<TFormWindow> Window;
    int Clicks = 0;
};

// Each case opens the dialog, plays its steps and compares the result, then closes the dialog if
// need be so that the next case starts afresh. Where the finger lifts is not enough: sliding off
// OK and back ends on the button, yet the dialog stays, because leaving it gave the press up.
TEST_F(ErrorDialogTest, OnlyALiftOnOkThatWentDownThereClosesItAndNoTouchReachesTheFormMeanwhile) {
    enum TStep { DownOk, DownBeside, MoveOk, MoveBeside, UpOk, UpBeside, Cancel };
    const struct {
        const char* Name;
        std::vector<TStep> Steps;
        bool ShownAfter;
    } cases[] = {
        {"a tap on OK", {DownOk, UpOk}, false},
        {"a tap beside OK", {DownBeside, UpBeside}, true},
        {"a press on OK that slides off", {DownOk, MoveBeside, UpBeside}, true},
        {"a press on OK that slides off and back", {DownOk, MoveBeside, MoveOk, UpOk}, true},
        {"a press beside that slides onto OK", {DownBeside, MoveOk, UpOk}, true},
        {"a press on OK that the system cancels", {DownOk, Cancel, UpOk}, true},
    };
    for (const auto& c : cases) {
        Window->ShowErrorDialog("Bad value");
        ASSERT_TRUE(Dialog().Shown()) << c.Name;
        EXPECT_EQ(Dialog().Message(), "Bad value");
        const TPointF beside{5, 5};
        for (TStep step : c.Steps) {
            switch (step) {
                case DownOk: Window->TouchDown(0, OkButton(), 0); break;
                case DownBeside: Window->TouchDown(0, beside, 0); break;
                case MoveOk: Window->TouchMove(0, OkButton(), 0); break;
                case MoveBeside: Window->TouchMove(0, beside, 0); break;
                case UpOk: Window->TouchUp(0, OkButton(), 0); break;
                case UpBeside: Window->TouchUp(0, beside, 0); break;
                // Ends the touch for the window as a whole. The lift that follows in that case has
                // no press to complete and must not close the dialog.
                case Cancel: Window->CancelTouches(); break;
            }
            // Checked after every step, as a touch that leaked through would show as a press
            // before any lift turned it into a click.
            EXPECT_FALSE(Button->IsPressed()) << c.Name;
        }
        EXPECT_EQ(Dialog().Shown(), c.ShownAfter) << c.Name;
        EXPECT_EQ(Clicks, 0) << c.Name;
        // Closed, the window's touches go to the form again.
        if (Dialog().Shown()) Tap(OkButton());
        ASSERT_FALSE(Dialog().Shown()) << c.Name;
        EXPECT_EQ(Dialog().Message(), "") << c.Name;
        // The message is empty by now, but any point inside the window will do, as the form's
        // button fills it. The single click also shows that the button does respond, without which
        // the zero count above would prove nothing.
        Tap(OkButton());
        EXPECT_EQ(Clicks, 1) << c.Name;
        // The next case expects to start from zero clicks.
        Clicks = 0;
    }
}

}  // namespace
