// The window paints each pixel once, leaving out beneath an opaque control what it covers: the
// left-out pixels must still all be painted, by the control on top, in every state of the window.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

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

const TState States[] = {
    {"closed drawer", Phone, [](TAppHarness&) {}},
    {"company screen", Phone, [](TAppHarness& app) { OpenDrawer(app); app.Wait(300); app.Tap(100, 22); app.Wait(300); }},
    {"slide a third open", Phone, [](TAppHarness& app) { OpenDrawer(app); app.Wait(33); }},
    {"slide nearly open", Phone, [](TAppHarness& app) { OpenDrawer(app); app.Wait(200); }},
    {"drawer open", Phone, [](TAppHarness& app) { OpenDrawer(app); app.Wait(300); }},
    {"drawer dragged half open", Phone, [](TAppHarness& app) { app.Down(2, 300); app.Move(60, 300); app.Move(125, 300); app.Wait(20); }},
    {"entry pressed", Phone, [](TAppHarness& app) { OpenDrawer(app); app.Wait(300); app.Down(100, 66); app.Wait(120); }},
    {"docked menu", DockedTablet, [](TAppHarness&) {}},
    {"docked, client screen", DockedTablet, [](TAppHarness& app) { app.Tap(100, 66); app.Wait(300); }},
    {"docked, button pressed", DockedTablet, [](TAppHarness& app) { app.Tap(100, 66); app.Wait(300); PressScreenButton(app); }},
};

TEST(PaintOnce, EveryPixelIsPaintedAndMatchesTheFramesShownInEveryState) {
    for (const TState& state : States) {
        SCOPED_TRACE(state.Name);
        TAppHarness app(state.Device);
        state.Reach(app);
        app.Frame();
        const TMemorySurface& surface = app.Surface();

        // A full painting over a buffer of a colour nobody paints.
        std::vector<uint32_t> pixels(surface.Pixels().size(), Unpainted);
        {
            TCanvas canvas(pixels.data(), surface.Width(), surface.Height(), surface.Width() * 4, app.Device().Scale);
            const TSizeF size = app.Window().ClientSize();
            app.Window().PaintArea(canvas, {0, 0, size.Width, size.Height});
        }
        int unpainted = 0, differing = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            unpainted += pixels[i] == Unpainted;
            differing += pixels[i] != surface.Pixels()[i];
        }
        EXPECT_EQ(unpainted, 0) << "pixels painted by no control";
        // The frames shown so far, each repainting only its damage, add up to the same picture.
        EXPECT_EQ(differing, 0) << "pixels that differ from the frames shown";
    }
}

}  // namespace
