// The window paints each pixel once, leaving out beneath an opaque control what it covers: the
// left-out pixels must still all be painted, by the control on top, in every state of the window,
// and every frame that repaints only its damage must give what painting everything gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/rtl/Resources.h"
#include "platform/style/Canvas.h"
#include "shell/multi1.h"
#include "support/AppHarness.h"

namespace {

// No colour the style uses: a pixel still holding it was painted by nobody.
constexpr uint32_t Unpainted = 0xFFFF00FF;

constexpr THarnessDevice Phone{};
constexpr THarnessDevice DockedTablet{1600, 2560, 320, false, false, TScreenOrientation::Landscape};

struct TState {
    const char* Name;
    THarnessDevice Device;
    std::function<void(TAppHarness&)> Reach;
};

void OpenDrawer(TAppHarness& app) { app.Tap(29, 29); }

// A finger held on the shown screen's button.
void PressScreenButton(TAppHarness& app) {
    const TRectF button = app.MainWindow().Layoutprincipal->Controls(0)->Controls(0)->AbsoluteRect();
    app.Down((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2);
    app.Wait(100);
}

// "Menu 2" chosen while the client screen cannot be built: the error dialog shows at once, and the
// entry's ripple goes on spreading and fading under it.
void ChooseFailingScreen(TAppHarness& app) {
    static constexpr char broken[] =
        "<Tcliente Name=\"cliente\"><TLayout Name=\"Layouthijo\" Align=\"Sideways\"/></Tcliente>";
    TResourceRegistration design("Tcliente", "broken-cliente.xml", broken, sizeof broken - 1);
    app.Tap(100, 66);
    ASSERT_TRUE(app.Dialog().Shown());
}

const TState States[] = {
    {"closed drawer", Phone, [](TAppHarness&) {}},
    {"company screen", Phone,
     [](TAppHarness& app) {
         OpenDrawer(app);
         app.Wait(300);
         app.Tap(100, 22);
         app.Wait(300);
     }},
    {"slide a third open", Phone,
     [](TAppHarness& app) {
         OpenDrawer(app);
         app.Wait(33);
     }},
    {"slide nearly open", Phone,
     [](TAppHarness& app) {
         OpenDrawer(app);
         app.Wait(200);
     }},
    {"drawer open", Phone,
     [](TAppHarness& app) {
         OpenDrawer(app);
         app.Wait(300);
     }},
    {"drawer dragged half open", Phone,
     [](TAppHarness& app) {
         app.Down(2, 300);
         app.Move(60, 300);
         app.Move(125, 300);
         app.Wait(20);
     }},
    {"entry pressed", Phone,
     [](TAppHarness& app) {
         OpenDrawer(app);
         app.Wait(300);
         app.Down(100, 66);
         app.Wait(120);
     }},
    // The employees button's ripple fades while the drawer slides open and its shade deepens over it.
    {"ripple under the shade", Phone,
     [](TAppHarness& app) {
         OpenDrawer(app);
         app.Wait(300);
         app.Tap(100, 110);
         app.Wait(300);
         app.Tap(148, 206);
         OpenDrawer(app);
     }},
    {"error dialog over a ripple", Phone,
     [](TAppHarness& app) {
         OpenDrawer(app);
         app.Wait(300);
         ChooseFailingScreen(app);
     }},
    {"docked menu", DockedTablet, [](TAppHarness&) {}},
    {"docked, client screen", DockedTablet,
     [](TAppHarness& app) {
         app.Tap(100, 66);
         app.Wait(300);
     }},
    {"docked, button pressed", DockedTablet,
     [](TAppHarness& app) {
         app.Tap(100, 66);
         app.Wait(300);
         PressScreenButton(app);
     }},
    {"docked, error dialog over a ripple", DockedTablet, ChooseFailingScreen},
};

// Paints the whole window afresh over a buffer of a colour nobody paints and compares it with what
// the frames shown so far have left in the window.
::testing::AssertionResult FramesMatchAFreshPainting(TAppHarness& app) {
    const TMemorySurface& surface = app.Surface();
    std::vector<uint32_t> pixels(surface.Pixels().size(), Unpainted);
    {
        TCanvas canvas(pixels.data(), surface.Width(), surface.Height(), surface.Width() * 4, app.Device().Scale);
        const TSizeF size = app.Window().ClientSize();
        app.Window().PaintArea(canvas, {0, 0, size.Width, size.Height});
    }
    int unpainted = 0, differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        unpainted += pixels[i] == Unpainted;
        if (pixels[i] != surface.Pixels()[i] && differing++ == 0) first = i;
    }
    if (unpainted > 0) return ::testing::AssertionFailure() << unpainted << " pixels painted by no control";
    // The frames shown so far, each repainting only its damage, add up to the same picture.
    if (differing == 0) return ::testing::AssertionSuccess();
    char where[96];
    std::snprintf(where, sizeof where, "the first at (%zu, %zu): %08X shown, %08X afresh",
                  first % size_t(surface.Width()), first / size_t(surface.Width()), surface.Pixels()[first],
                  pixels[first]);
    return ::testing::AssertionFailure() << differing << " pixels differ from the frames shown, " << where;
}

TEST(PaintOnce, EveryPixelIsPaintedAndEveryFrameMatchesAFreshPaintingInEveryState) {
    for (const TState& state : States) {
        SCOPED_TRACE(state.Name);
        TAppHarness app(state.Device);
        state.Reach(app);
        app.Frame();
        // The state reached, and the frames of whatever still moves in it (ripples, slides).
        for (int frame = 0; frame <= 30; ++frame) {
            const ::testing::AssertionResult matches = FramesMatchAFreshPainting(app);
            EXPECT_TRUE(matches) << "frame " << frame;
            if (!matches) break;
            app.Wait(1000.0 / 60);
        }
    }
}

}  // namespace
