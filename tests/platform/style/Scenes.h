// The phone's main window drawn with the style's painters alone, in the order its controls paint,
// for the style's image tests and the painting benchmarks.
#pragma once

#include "platform/style/AndroidStyle.h"
#include "platform/style/Painters.h"

namespace Scenes {

inline constexpr float PanelWidth = 250;
inline constexpr TRectF DrawerButton{5, 5, 53, 53};
// The employees screen's button, in the window below the toolbar.
inline constexpr TRectF ScreenButton{112, 48 + 136, 112 + 73, 48 + 180};
inline constexpr const char* MenuTexts[] = {"Menu 1", "Menu 2", "Menu 3"};

struct TMainArea {
    bool ButtonPressed = false;
    float Dim = 0;
};

// The main area: background, toolbar, drawer button, the screen's button. Like the window, it leaves
// out of each opaque fill what a later opaque fill covers.
inline void PaintMainArea(TCanvas& canvas, float width, float height, const TMainArea& area = {}) {
    canvas.Save();
    canvas.SetDim(area.Dim);
    TRectF toolBar{0, 0, width, AndroidStyle::ToolBarHeight};
    canvas.Save();
    canvas.ExcludeRect(toolBar);
    PaintBackground(canvas, {.Bounds = {0, 0, width, height}});
    canvas.Restore();
    PaintToolBar(canvas, {.Bounds = toolBar});
    PaintDrawerToolButton(canvas, {.Bounds = DrawerButton});
    TStyleSnapshot button{.Bounds = ScreenButton, .Text = "empleados", .Pressed = area.ButtonPressed};
    if (area.ButtonPressed) {
        button.RippleCentre = {ScreenButton.Left + 20, ScreenButton.Top + 20};
        button.RippleProgress = 0.5f;
    }
    PaintButton(canvas, button);
    canvas.Restore();
}

// The drawer's panel with its left edge at left, the list and its three entries.
inline void PaintPanel(TCanvas& canvas, float left, float height, int selected) {
    TRectF panel{left, 0, left + PanelWidth, height};
    canvas.Save();
    canvas.ExcludeRect(panel);  // the list fills the panel
    PaintMultiView(canvas, {.Bounds = panel});
    canvas.Restore();
    PaintListBox(canvas, {.Bounds = panel});
    for (int i = 0; i < 3; ++i) {
        float top = i * AndroidStyle::ListItemHeight;
        PaintListBoxItem(canvas, {.Bounds = {left, top, left + PanelWidth, top + AndroidStyle::ListItemHeight},
                                  .Text = MenuTexts[i],
                                  .Selected = i == selected});
    }
}

// A frame of the opening slide: progress 0 closed, 1 open.
inline void PaintSlide(TCanvas& canvas, float width, float height, float progress, int selected = 1) {
    float left = -PanelWidth + PanelWidth * progress;
    canvas.Save();
    canvas.ExcludeRect({left, 0, left + PanelWidth, height});
    PaintMainArea(canvas, width, height, {.Dim = AndroidStyle::ShadowOpacity * progress});
    canvas.Restore();
    PaintPanel(canvas, left, height, selected);
}

}  // namespace Scenes
