// Every metric, colour and timing of the Android style, in one place; painters and controls read them here.
#pragma once

#include <string_view>

#include "platform/rtl/Types.h"

namespace AndroidStyle {

// The style names: the painter table and the controls that take a style's measures share them.
inline constexpr std::string_view BackgroundStyleName = "backgroundstyle";
inline constexpr std::string_view ToolBarStyleName = "toolbarstyle";
inline constexpr std::string_view ButtonStyleName = "buttonstyle";
inline constexpr std::string_view DrawerToolButtonStyleName = "drawertoolbutton";
inline constexpr std::string_view ListBoxStyleName = "listboxstyle";
inline constexpr std::string_view ListBoxItemStyleName = "listboxitemstyle";
inline constexpr std::string_view MultiViewStyleName = "multiviewstyle";
inline constexpr std::string_view DialogStyleName = "dialogstyle";

// Window background (backgroundstyle) and the drawer panel's own fill (multiviewstyle).
inline constexpr TAlphaColor BackgroundColor = 0xFFEEEEEE;
inline constexpr TAlphaColor MultiViewColor = 0xFFEEEEEE;
// The drawer panel's right border (dropline), a line this wide just right of the panel.
inline constexpr TAlphaColor DropLineColor = 0xFFD8D8D8;
inline constexpr float DropLineWidth = 1;
// How far any painter of the style may reach beyond its control's bounds: the dropline.
inline constexpr float PaintOverhang = DropLineWidth;
// The dimming of the drawer's target while the panel is open (the drawer's default shadow).
inline constexpr TAlphaColor ShadowColor = 0xFF000000;
inline constexpr float ShadowOpacity = 0.3f;

// toolbarstyle: plain white, fixed height.
inline constexpr TAlphaColor ToolBarColor = 0xFFFFFFFF;
inline constexpr float ToolBarHeight = 48;

// drawertoolbutton: a fixed 48 x 48 button showing three bars centred, no text, no image.
inline constexpr float DrawerButtonSize = 48;
inline constexpr float DrawerBarWidth = 18;
inline constexpr float DrawerBarHeight = 2;
inline constexpr float DrawerBarPitch = 6;  // top to top
inline constexpr int DrawerBarCount = 3;
inline constexpr TAlphaColor DrawerBarColor = 0xFF767676;
inline constexpr TAlphaColor DrawerPressedColor = 0x33000000;

// buttonstyle: a flat translucent grey panel inset from the edges, a caption centred on one line.
inline constexpr float ButtonDefaultWidth = 73;
inline constexpr float ButtonDefaultHeight = 44;
// The push button's default size on the desktop systems.
inline constexpr float DesktopButtonDefaultWidth = 80;
inline constexpr float DesktopButtonDefaultHeight = 22;
inline constexpr float ButtonInset = 2;
inline constexpr float ButtonCornerRadius = 2;
inline constexpr TAlphaColor ButtonColor = 0x1F000000;
inline constexpr TAlphaColor ButtonPressedColor = 0xF2E6E6E6;
inline constexpr float ButtonFontSize = 18;
inline constexpr TAlphaColor ButtonTextColor = 0xFF212121;
// Push buttons answer touches this far beyond each edge on a touch screen.
inline constexpr float TouchTargetExpansion = 6;

// listboxstyle and listboxitemstyle.
inline constexpr TAlphaColor ListBoxColor = 0xFFFFFFFF;
inline constexpr float ListItemHeight = 44;
inline constexpr float DesktopListItemHeight = 19;  // on the desktop systems
inline constexpr float ListItemTextLeft = 3;
inline constexpr float ListItemFontSize = 18;
inline constexpr TAlphaColor ListItemTextColor = 0xFF222222;
inline constexpr TAlphaColor ListItemSelectedColor = 0xFFDFDFDF;
// A press held this long on an entry not yet selected selects it before the finger lifts.
inline constexpr unsigned ListItemHoldMilliseconds = 250;

// The touch ripple: a translucent dark circle spreading from the touch point until it covers the
// control, fading once the finger lifts.
inline constexpr TAlphaColor RippleColor = 0x1F000000;
inline constexpr double RippleSpreadSeconds = 0.3;
inline constexpr double RippleFadeSeconds = 0.15;

// The error message dialog: a white card centred over the dimmed window, the message wrapped, one
// borderless "OK" button at its bottom right.
inline constexpr TAlphaColor DialogScrimColor = 0x99000000;
inline constexpr TAlphaColor DialogColor = 0xFFFFFFFF;
inline constexpr float DialogCornerRadius = 2;
inline constexpr float DialogMargin = 24;  // least room between the card and the window's edges
inline constexpr float DialogMaxWidth = 360;
inline constexpr float DialogPadding = 24;
inline constexpr float DialogMessageFontSize = 16;
inline constexpr TAlphaColor DialogMessageColor = 0xFF5F5F5F;
inline constexpr float DialogButtonBarHeight = 52;  // the row holding the button, below the message
inline constexpr float DialogButtonHeight = 36;
inline constexpr float DialogButtonMinWidth = 64;
inline constexpr float DialogButtonPadding = 8;  // around the button, and the text's side padding
inline constexpr float DialogButtonFontSize = 14;
inline constexpr TAlphaColor DialogButtonTextColor = 0xFF009688;
inline constexpr TAlphaColor DialogButtonPressedColor = 0x33000000;
inline constexpr const char* DialogButtonText = "OK";

}  // namespace AndroidStyle
